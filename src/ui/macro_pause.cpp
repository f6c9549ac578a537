// MacroPause: the recording or the playback waits while the user types.
#include "ui/macro_commands.h"
#include "ui/macro_playback.h"
#include "ui/ui_state.h"

namespace tovik {

bool PauseMacro(UiState& ed) {
    if ((!ed.modes.macroRecording && !ed.macros.playing) || ed.modes.macroPaused) return false;
    ed.redraw.statusRedraw = true;
    ed.modes.macroPaused = true;
    return true;
}

std::uint16_t MacroPause(UiState& ed) { return PauseMacro(ed) ? 1 : 0; }

}  // namespace tovik
