// The commands of the user-interface layer.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

std::uint16_t ResizeWindow(UiState& ed);
// Stands in until the macro commands are built: pauses a recording or a playback.
std::uint16_t MacroPause(UiState& ed);

}  // namespace tovik
