// ResizeWindow: the border between the current window and its neighbour
// moves with the cursor keys until Escape or Enter.
#include <algorithm>

#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "ui/key_reader.h"
#include "ui/ui_commands.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

int outerTop(const WindowRecord& w) { return std::min(w.top, w.statusRow); }

// Changes the outer top or bottom of the current window by `delta`, then
// fits and draws it.
void moveEdge(UiState& ed, bool bottomEdge, int delta) {
    WindowRecord& w = ed.windows.cur();
    UnfitWindow(w);
    (bottomEdge ? w.bottom : w.top) += delta;
    FitWindow(ed, w);
    ed.redraw.windowAndStatus();
    ClampCursorRow(ed);
    UpdateScreen(ed);
}

// One step of the interactive resize: the border between the current window
// and its neighbour below (or above) moves one row down (+1) or up (-1).
void moveBorder(UiState& ed, bool borderBelow, int delta) {
    WindowRing& wr = ed.windows;
    const WindowRecord& neighbour = borderBelow ? *wr.currentWindow->next : *wr.currentWindow->prev;
    // The window that would shrink keeps at least three rows.
    const bool currentShrinks = borderBelow ? delta < 0 : delta > 0;
    const int shrinking = currentShrinks ? wr.cur().outerHeight : neighbour.outerHeight;
    if (shrinking <= 3) return;
    const int toNeighbour = borderBelow ? 0 : 1;
    SwitchWindow(ed, toNeighbour);
    moveEdge(ed, !borderBelow, delta);
    SwitchWindow(ed, 1 - toNeighbour);
    moveEdge(ed, borderBelow, delta);
}

}  // namespace

std::uint16_t ResizeWindow(UiState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1 || wr.zoomed) return 0;
    for (;;) {
        ShowMessage(ed, " Press \x18\x19 to expand window up/down, <Esc> to quit.");
        const CommandCode c = GetCommand(ed, kDialogMode).command;
        if (c == cmd::Escape || c == cmd::Return) break;
        if (c != cmd::CursorDown && c != cmd::CursorUp) continue;
        const WindowRecord* self = wr.currentWindow;
        const int top = outerTop(wr.cur());
        const bool isTop = top < outerTop(*self->prev);
        const bool isBottom = !isTop && top > outerTop(*self->next);
        const bool borderBelow = isTop || (!isBottom && ed.cfg.flag(cfg::StatusAtBottom));
        moveBorder(ed, borderBelow, c == cmd::CursorDown ? 1 : -1);
    }
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
