// Help: one screen of the most used commands and their keys, unpacked from
// the configuration block's help text, shown until any key.
#include <algorithm>

#include "base/help_text.h"
#include "screen/full_screen_action.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/menu_commands.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t Help(UiState& ed) {
    return FullScreenAction(ed, [&ed](ScreenState&) -> std::uint16_t {
        SetCursorShape(ed, kCursorHidden);
        ed.video.currentAttr = ed.cfg.byte(cfg::HelpColor);
        // Rows below the help text keep what was on them.
        int row = 1;
        for (const std::string& line : unpackHelpText(ed.cfg)) {
            if (row > ed.video.screenRows) break;
            GotoXY(ed, 1, row++);
            // The help text is in the glyphs of code page 437, whatever the view.
            const int n = std::min<int>(static_cast<int>(line.size()), ed.video.screenCols);
            WriteGlyphs(ed, reinterpret_cast<const std::uint8_t*>(line.data()), n);
            FillChar(ed, ' ', ed.video.screenCols - n);
        }
        GetCommand(ed, kAnyKeyMode);
        return 1;
    });
}

}  // namespace tovik
