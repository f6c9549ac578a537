// The screen update run before every command.
#pragma once

namespace tovik {

struct ScreenState;

void UpdateScreen(ScreenState& ed);
void RedrawAllWindows(ScreenState& ed);
// The n columns from the cursor are shown in the found colour from the next
// update on, for as long as the cursor stays there and the line is not edited.
void MarkFoundText(ScreenState& ed, int n);

}  // namespace tovik
