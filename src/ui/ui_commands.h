// The commands of the user-interface layer.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

std::uint16_t ResizeWindow(UiState& ed);

// Puts every window into the UTF-8 view (`on`) or the code page 437 one, each
// cursor on the character it was on; lines cut to fit code page 437 clear the
// undo history of their files, which is said. False when memory ran out (said).
bool SwitchUtf8View(UiState& ed, bool on);
// The view switched to the other one.
std::uint16_t ToggleUtf8View(UiState& ed);

}  // namespace tovik
