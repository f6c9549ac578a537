// The commands of the screen layer: windows and screen lines.
#pragma once

#include <cstdint>

namespace tovik {

struct ScreenState;

std::uint16_t OneWindow(ScreenState& ed);
std::uint16_t CloseWindow(ScreenState& ed);
std::uint16_t ZoomWindow(ScreenState& ed);
std::uint16_t NextWindow(ScreenState& ed);
std::uint16_t PrevWindow(ScreenState& ed);
std::uint16_t ToggleShowCharValue(ScreenState& ed);
std::uint16_t Toggle43or50Lines(ScreenState& ed);
std::uint16_t Set43or50Lines(ScreenState& ed);
std::uint16_t Set25Lines(ScreenState& ed);

}  // namespace tovik
