// Stand-ins for the commands of menu_commands.h that are not built yet: each
// fails without an effect.
#include "ui/menu_commands.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t MainMenu(UiState&) { return 0; }
std::uint16_t Escape(UiState&) { return 0; }
std::uint16_t Help(UiState&) { return 0; }
std::uint16_t AsciiChart(UiState&) { return 0; }
std::uint16_t ShowEntryScreen(UiState&) { return 0; }

}  // namespace tovik
