// The commands of the user-interface layer.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

std::uint16_t ResizeWindow(UiState& ed);

}  // namespace tovik
