// OneWindow: every other window is closed and the current one fills the area.
#include "screen/screen_state.h"
#include "screen/screen_commands.h"
#include "screen/windows_ops.h"

namespace tovik {

void MakeOneWindow(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    wr.zoomed = false;
    if (wr.currentWindow == nullptr) return;
    StoreWindow(ed);
    while (wr.windowCount > 1) {
        WindowRecord* other = wr.currentWindow->next;
        WindowRing::Links::unlink(*other);
        FreeWindow(ed, other);
    }
    wr.currentWindow->next = wr.currentWindow->prev = wr.currentWindow;
    FullWindow(ed);
    ClampCursorRow(ed);
}

std::uint16_t OneWindow(ScreenState& ed) {
    MakeOneWindow(ed);
    return 1;
}

}  // namespace tovik
