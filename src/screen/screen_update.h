// The screen update run before every command.
#pragma once

namespace tovik {

struct Editor;

void UpdateScreen(Editor& ed);
void RedrawAllWindows(Editor& ed);

}  // namespace tovik
