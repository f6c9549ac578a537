// The commands that switch the screen's line count.
#include "core/editor.h"
#include "core/handlers.h"
#include "screen/video_ops.h"

namespace tovik {

std::uint16_t Toggle43or50Lines(Editor& ed) {
    ChangeScreenLines(ed, ed.video.screenRows > 25 ? kLines25 : kLines43or50);
    return 1;
}

std::uint16_t Set43or50Lines(Editor& ed) {
    ChangeScreenLines(ed, kLines43or50);
    return 1;
}

std::uint16_t Set25Lines(Editor& ed) {
    ChangeScreenLines(ed, kLines25);
    return 1;
}

}  // namespace tovik
