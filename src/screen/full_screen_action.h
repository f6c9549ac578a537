// Runs an action that takes the whole screen (help, the user's screen, a
// shell, a change of the screen lines) and lays the editor's screen out again
// afterwards.
#pragma once

#include <cstdint>
#include <functional>

namespace tovik {

struct ScreenState;

// Keeps the attribute and the screen size, gives the action the whole screen,
// then reads the screen again, puts the attribute and the editing cursor
// back, prepares the editing area (one window when the size changed) and
// redraws every window. Returns the action's result.
std::uint16_t FullScreenAction(ScreenState& ed, const std::function<std::uint16_t(ScreenState&)>& action);

}  // namespace tovik
