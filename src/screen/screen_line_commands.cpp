// The commands that switch the screen's line count.
#include "screen/screen_state.h"
#include "screen/screen_commands.h"
#include "screen/video_ops.h"

namespace tovik {

std::uint16_t Toggle43or50Lines(ScreenState& ed) {
    ChangeScreenLines(ed, ed.video.screenRows > 25 ? kLines25 : kLines43or50);
    return 1;
}

std::uint16_t Set43or50Lines(ScreenState& ed) {
    ChangeScreenLines(ed, kLines43or50);
    return 1;
}

std::uint16_t Set25Lines(ScreenState& ed) {
    ChangeScreenLines(ed, kLines25);
    return 1;
}

}  // namespace tovik
