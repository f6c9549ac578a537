// The commands that hand the terminal to a shell or a command.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

std::uint16_t Shell(UiState& ed);
std::uint16_t DosCommand(UiState& ed);
std::uint16_t ToggleSwap(UiState& ed);

}  // namespace tovik
