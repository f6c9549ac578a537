// The window commands: close, zoom, move between windows, and the
// character-code field of the status line.
#include <algorithm>

#include "screen/screen_state.h"
#include "screen/screen_commands.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

// FitWindow moves `top` one row below a status line at the top, so the smaller of the two is the
// window's outer edge wherever the status line stands.
int outerTop(const WindowRecord& w) { return std::min(w.top, w.statusRow); }

}  // namespace

int CloseCurrentWindow(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1) return 0;
    Unzoom(ed);
    // Taken back to its outer rectangle, so that the rows handed over include the status row.
    UnfitWindow(wr.cur());
    WindowRecord* closing = wr.currentWindow;
    const int top = wr.cur().top, bottom = wr.cur().bottom;
    // The top window gives its rows to the window below, any other to the one above.
    const bool topWindow = top < outerTop(*closing->prev);
    // Must come before the unlinking: SwitchWindow finds the heir through the closing record's own
    // links.
    SwitchWindow(ed, topWindow ? 0 : 1);
    WindowRecord& heir = wr.cur();
    // The heir's edge has to be an outer one while it is replaced. With windows on rows 1-12 and
    // 13-24, closing the lower one gives the upper one bottom 24, and FitWindow then sets its
    // status row aside again.
    UnfitWindow(heir);
    (topWindow ? heir.top : heir.bottom) = topWindow ? top : bottom;
    FitWindow(ed, heir);
    // Unlinked first, because FreeWindow destroys the record that holds the links.
    WindowRing::Links::unlink(*closing);
    FreeWindow(ed, closing);
    ClampCursorRow(ed);
    ed.redraw.windowRedraw = true;
    UpdateScreen(ed);
    return 1;
}

std::uint16_t CloseWindow(ScreenState& ed) { return static_cast<std::uint16_t>(CloseCurrentWindow(ed)); }

std::uint16_t ZoomWindow(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1) return 0;
    if (wr.zoomed) {
        Unzoom(ed);
        return 1;
    }
    WindowRecord& w = wr.cur();
    // The zoom fields must hold the outer rectangle, since Unzoom runs FitWindow on them.
    UnfitWindow(w);
    wr.zoomLeft = w.left;
    wr.zoomTop = w.top;
    wr.zoomRight = w.right;
    wr.zoomBottom = w.bottom;
    FitWindow(ed, w);
    FullWindow(ed);
    wr.zoomed = true;
    return 1;
}

std::uint16_t NextWindow(ScreenState& ed) {
    if (ed.windows.windowCount <= 1) return 0;
    return static_cast<std::uint16_t>(SwitchWindow(ed, 0));
}

std::uint16_t PrevWindow(ScreenState& ed) {
    if (ed.windows.windowCount <= 1) return 0;
    return static_cast<std::uint16_t>(SwitchWindow(ed, 1));
}

std::uint16_t ToggleShowCharValue(ScreenState& ed) {
    ed.cfg.setFlag(cfg::ShowCharValue, !ed.cfg.flag(cfg::ShowCharValue));
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
