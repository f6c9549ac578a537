/*
 * Lends the whole screen to a callback, then reads the screen again and refits the windows to it.
 */
#include "screen/full_screen_action.h"

#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace tovik {

std::uint16_t FullScreenAction(ScreenState& ed, const std::function<std::uint16_t(ScreenState&)>& action) {
    // Taken before the action, so that RefitScreen can detect a changed size.
    const int cols = ed.video.screenCols, rows = ed.video.screenRows;
    std::uint16_t result = 0;
    {
        const ScopedValue keepAttr(ed.video.currentAttr);
        FullScreenWindow(ed);
        result = action(ed);
        VideoInit(ed);
    }
    // The attribute is already back here, before RefitScreen draws.
    SetCursorShape(ed, kCursorEditing);
    RefitScreen(ed, cols, rows);
    return result;
}

}  // namespace tovik
