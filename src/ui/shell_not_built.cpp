// Stand-ins for the commands of shell_commands.h that are not built yet: each
// fails without an effect.
#include "ui/shell_commands.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t Shell(UiState&) { return 0; }
std::uint16_t DosCommand(UiState&) { return 0; }
std::uint16_t ToggleSwap(UiState&) { return 0; }

}  // namespace tovik
