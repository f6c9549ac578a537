// The screen update run before every command.
#pragma once

namespace tovik {

struct ScreenState;

void UpdateScreen(ScreenState& ed);
void RedrawAllWindows(ScreenState& ed);

}  // namespace tovik
