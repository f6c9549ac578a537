// The window commands: split, close, zoom, move between windows, resize, and
// the character-code field of the status line.
#include <algorithm>

#include "core/command_table.h"
#include "core/editor.h"
#include "core/handlers.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "ui/key_reader.h"

namespace tovik {
namespace {

int outerTop(const WindowRecord& w) { return std::min(w.top, w.statusRow); }

void setBothRedraws(Editor& ed) {
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
}

// Changes the outer top or bottom of the current window by `delta`, then
// fits and draws it.
void moveEdge(Editor& ed, bool bottomEdge, int delta) {
    WindowRecord& w = ed.windows.current;
    UnfitWindow(w);
    (bottomEdge ? w.bottom : w.top) += delta;
    FitWindow(ed, w);
    setBothRedraws(ed);
    ClampCursorRow(ed);
    UpdateScreen(ed);
}

// One step of the interactive resize: the border between the current window
// and its neighbour below (or above) moves one row down (+1) or up (-1).
void moveBorder(Editor& ed, bool borderBelow, int delta) {
    WindowRing& wr = ed.windows;
    const WindowRecord& neighbour = borderBelow ? *wr.currentWindow->next : *wr.currentWindow->prev;
    // The window that would shrink keeps at least three rows.
    const bool currentShrinks = borderBelow ? delta < 0 : delta > 0;
    const int shrinking = currentShrinks ? wr.current.outerHeight : neighbour.outerHeight;
    if (shrinking <= 3) return;
    const int toNeighbour = borderBelow ? 0 : 1;
    SwitchWindow(ed, toNeighbour);
    moveEdge(ed, !borderBelow, delta);
    SwitchWindow(ed, 1 - toNeighbour);
    moveEdge(ed, borderBelow, delta);
}

}  // namespace

std::uint16_t SplitWindow(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return 0;
    if (wr.zoomed) {
        Unzoom(ed);
        OneWindow(ed);
    }
    if (wr.current.outerHeight < 6) return 0;
    WindowRecord& w = wr.current;
    UnfitWindow(w);
    const int bottom = w.bottom;
    const int newBottom = (w.top + bottom) / 2;
    w.bottom = newBottom;
    FitWindow(ed, w);
    setBothRedraws(ed);
    UpdateScreen(ed);
    ClampCursorRow(ed);
    if (CreateWindow(ed, w.left, newBottom + 1, w.right, bottom)) {
        commandEntry(cmd::NextFile).handler(ed);
        setBothRedraws(ed);
        ClampCursorRow(ed);
        if (ed.cfg.flag(cfg::SplitPromptsFile)) commandEntry(cmd::EditFile).handler(ed);
    } else {
        UnfitWindow(w);
        w.bottom = bottom;
        FitWindow(ed, w);
        // The half drawn before the failure is drawn over again.
        setBothRedraws(ed);
    }
    return 1;
}

std::uint16_t CloseWindow(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1) return 0;
    Unzoom(ed);
    UnfitWindow(wr.current);
    WindowRecord* closing = wr.currentWindow;
    const int top = wr.current.top, bottom = wr.current.bottom;
    // The top window gives its rows to the window below, any other to the one above.
    const bool topWindow = top < outerTop(*closing->prev);
    SwitchWindow(ed, topWindow ? 0 : 1);
    WindowRecord& heir = wr.current;
    UnfitWindow(heir);
    (topWindow ? heir.top : heir.bottom) = topWindow ? top : bottom;
    FitWindow(ed, heir);
    closing->prev->next = closing->next;
    closing->next->prev = closing->prev;
    FreeWindow(ed, closing);
    ClampCursorRow(ed);
    ed.redraw.windowRedraw = true;
    UpdateScreen(ed);
    return 1;
}

std::uint16_t ZoomWindow(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1) return 0;
    if (wr.zoomed) {
        Unzoom(ed);
        return 1;
    }
    WindowRecord& w = wr.current;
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

std::uint16_t NextWindow(Editor& ed) {
    if (ed.windows.windowCount <= 1) return 0;
    return static_cast<std::uint16_t>(SwitchWindow(ed, 0));
}

std::uint16_t PrevWindow(Editor& ed) {
    if (ed.windows.windowCount <= 1) return 0;
    return static_cast<std::uint16_t>(SwitchWindow(ed, 1));
}

std::uint16_t ResizeWindow(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.windowCount <= 1 || wr.zoomed) return 0;
    for (;;) {
        ShowMessage(ed, " Press \x18\x19 to expand window up/down, <Esc> to quit.");
        const CommandCode c = GetCommand(ed, kDialogMode);
        if (c == cmd::Escape || c == cmd::Return) break;
        if (c != cmd::CursorDown && c != cmd::CursorUp) continue;
        const WindowRecord* self = wr.currentWindow;
        const int top = outerTop(wr.current);
        const bool isTop = top < outerTop(*self->prev);
        const bool isBottom = !isTop && top > outerTop(*self->next);
        const bool borderBelow = isTop || (!isBottom && ed.cfg.flag(cfg::StatusAtBottom));
        moveBorder(ed, borderBelow, c == cmd::CursorDown ? 1 : -1);
    }
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t ToggleShowCharValue(Editor& ed) {
    ed.cfg.setFlag(cfg::ShowCharValue, !ed.cfg.flag(cfg::ShowCharValue));
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
