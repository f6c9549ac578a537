// ShowEntryScreen: the user's own screen, as it was when the editor started
// (the terminal's normal screen, kept while the editor works on the
// alternate one), until any key.
#include "base/scope_exit.h"
#include "screen/full_screen_action.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/menu_commands.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t ShowEntryScreen(UiState& ed) {
    const Video& v = ed.video;
    // Without a kept screen, or at another size than at start, there is nothing to show.
    if (!ed.cfg.flag(cfg::RestoreDosScreen) || v.screenCols != v.startCols || v.screenRows != v.startRows)
        return 0;
    return FullScreenAction(ed, [&ed](ScreenState&) -> std::uint16_t {
        SetCursorShape(ed, kCursorHidden);
        DisplayBackend& display = ed.platform.display;
        display.showUserScreen(true);
        const OnScopeEnd back([&display] { display.showUserScreen(false); });
        GetCommand(ed, kAnyKeyMode);
        return 1;
    });
}

}  // namespace tovik
