#include "screen/screen_update.h"

#include "core/editor.h"

namespace tovik {

// Placeholder bodies until the screen subsystem lands.
void UpdateScreen(Editor&) {}
void RedrawAllWindows(Editor&) {}

}  // namespace tovik
