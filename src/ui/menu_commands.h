// The commands of the menus, the help screen and the entry screen.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

std::uint16_t MainMenu(UiState& ed);
std::uint16_t Escape(UiState& ed);
std::uint16_t Help(UiState& ed);
std::uint16_t ShowEntryScreen(UiState& ed);

}  // namespace tovik
