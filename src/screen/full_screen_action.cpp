/*
 * Wraps an action between saving the screen's state and rebuilding it.
 */
#include "screen/full_screen_action.h"

#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace tovik {

std::uint16_t FullScreenAction(ScreenState& ed, const std::function<std::uint16_t(ScreenState&)>& action) {
    const std::uint8_t attr = ed.video.currentAttr;
    const int cols = ed.video.screenCols, rows = ed.video.screenRows;
    FullScreenWindow(ed);
    const std::uint16_t result = action(ed);
    // Must come before RefitScreen, which compares the size now in `ed.video` with the one saved
    // above.
    VideoInit(ed);
    ed.video.currentAttr = attr;
    SetCursorShape(ed, kCursorEditing);
    RefitScreen(ed, cols, rows);
    return result;
}

}  // namespace tovik
