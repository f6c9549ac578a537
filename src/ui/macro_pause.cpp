// MacroPause, until the macro commands are built.
#include "ui/macro_commands.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t MacroPause(UiState& ed) {
    if ((!ed.modes.macroRecording && !ed.macros.playing) || ed.modes.macroPaused) return 0;
    ed.redraw.statusRedraw = true;
    ed.modes.macroPaused = true;
    return 1;
}

}  // namespace tovik
