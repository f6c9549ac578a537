// The ring of windows: records, geometry, the saved views of the windows that
// are not current, and how those views follow the edits of their files.
#include <algorithm>

#include "screen/screen_state.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

// What a window record costs in the far heap.
constexpr std::uint16_t kWindowRecordBytes = 48;

using Kind = TextChange::Kind;

// A window shows files only; while a buffer is current it keeps what it had.
void takeCurrentFile(const ScreenState& ed, WindowRecord& w) {
    const FileRecord* r = ed.ring.currentRecord;
    if (r == nullptr || r->kind != RecordKind::File) return;
    w.file = ed.ring.currentRecord;
    w.view = savedViewOf(*r);
}

// One saved view on the changed file.
void follow(SavedView& v, const TextChange& c) {
    switch (c.kind) {
        case Kind::LinesInserted:
            if (v.lineNo > c.line) v.lineNo += c.count;
            break;
        case Kind::LineSplit:
            if (v.lineNo > c.line) ++v.lineNo;
            break;
        case Kind::LineDeleted:
            // A view on the deleted line keeps its number and takes the node the change reports.
            if (v.lineNo > c.line)
                --v.lineNo;
            else if (v.lineNo == c.line)
                v.currentNode = c.node;
            break;
        case Kind::LinesJoined:
            if (!c.whole) break;
            if (v.lineNo > c.line + 1)
                --v.lineNo;
            else if (v.lineNo == c.line + 1)
                v.currentNode = c.node;
            break;
        case Kind::LineReplaced:
            if (v.lineNo == c.line) v.currentNode = c.node;
            break;
        case Kind::CharsInserted:
        case Kind::CharsDeleted:
        case Kind::Cleared:
            break;
    }
}

}  // namespace

void WindowRing::recordChanged(const FileRecord& record, const TextChange& change) {
    if (currentWindow == nullptr) return;
    // Starting at `next` leaves out the current window, whose live position is in the file record;
    // a ring of one ends at once.
    for (WindowRecord* w = currentWindow->next; w != currentWindow; w = w->next)
        if (w->view.fileId == record.fileId) follow(w->view, change);
}

const FileRecord* WindowFile(const ScreenState& ed, const WindowRecord& w) {
    return &w == ed.windows.currentWindow ? ed.ring.shownFile : w.file;
}

// Works in place, so a second call without UnfitWindow between would take another row. Rows 1-24
// with the status line at the bottom give outerHeight 24, statusRow 24, bottom 23 and textRows 23.
void FitWindow(const ScreenState& ed, WindowRecord& w) {
    w.outerHeight = w.bottom - w.top + 1;
    if (ed.cfg.flag(cfg::StatusAtBottom)) {
        w.statusRow = w.bottom;
        w.bottom -= 1;
    } else {
        w.statusRow = w.top;
        w.top += 1;
    }
    w.textRows = w.bottom - w.top + 1;
    w.width = w.right - w.left + 1;
}

// The side is read from the record and not from the setting, so it also undoes a fit made before
// StatusAtBottom was changed. The derived sizes stay as they were until the next FitWindow.
void UnfitWindow(WindowRecord& w) {
    if (w.statusRow < w.top)
        w.top = w.statusRow;
    else
        w.bottom = w.statusRow;
}

void ClampCursorRow(ScreenState& ed) {
    FileRecord& f = ed.ring.cur();
    f.cursorRow = std::min<std::int32_t>(f.cursorRow, ed.windows.cur().textRows);
    f.cursorRow = std::min<std::int32_t>(f.cursorRow, f.lineNo());
    // Comes last so that the row is at least 1 even when the window has no text rows.
    f.cursorRow = std::max<std::int32_t>(f.cursorRow, 1);
}

void ClampScreenColumn(ScreenState& ed) {
    FileRecord& f = ed.ring.cur();
    const int width = std::max(ed.windows.cur().width, 1);
    if (f.screenCol <= width) return;
    // The file was last shown in a wider window: the view scrolls so that the
    // cursor stands in the window's last column.
    f.screenCol = width;
    // With the cursor in column 100 and a width of 80, the offset becomes 20.
    f.leftOffset = f.column - f.screenCol;
    ed.redraw.windowRedraw = true;
}

void StoreWindow(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return;
    takeCurrentFile(ed, *wr.currentWindow);
}

int CreateWindow(ScreenState& ed, int left, int top, int right, int bottom) {
    WindowRing& wr = ed.windows;
    HeapAddr charge = kNullAddr;
    // The charge is taken before anything changes, so that on failure the ring of windows is left
    // as it was.
    if (ed.heap.created()) {
        charge = ed.heap.allocate(kWindowRecordBytes);
        if (charge == kNullAddr) {
            ed.ring.outOfMemory = true;
            return 0;
        }
    }
    // Must run while currentWindow is still the old window, which otherwise would not keep its
    // latest view.
    StoreWindow(ed);
    WindowRecord& rec = wr.storage.emplace_back();
    rec.recordCharge = charge;
    WindowRing::Links::insertAfter(wr.currentWindow, rec);
    wr.currentWindow = &rec;
    rec.left = left;
    rec.top = top;
    rec.right = right;
    rec.bottom = bottom;
    // FreeWindow does not lower windowCounter, so a closed window's number is not given out again.
    rec.windowNumber = ++wr.windowCounter;
    takeCurrentFile(ed, rec);
    // Needed before ClampCursorRow, which reads the new window's textRows.
    FitWindow(ed, rec);
    ++wr.windowCount;
    ClampCursorRow(ed);
    return 1;
}

// The caller must already have made another window current and unlinked this record: neither is
// done here, and the erase ends the record's life.
void FreeWindow(ScreenState& ed, WindowRecord* record) {
    WindowRing& wr = ed.windows;
    if (record->recordCharge != kNullAddr) ed.heap.release(record->recordCharge, kWindowRecordBytes);
    auto it = std::find_if(wr.storage.begin(), wr.storage.end(),
                           [record](const WindowRecord& r) { return &r == record; });
    if (it == wr.storage.end()) return;
    wr.storage.erase(it);
    --wr.windowCount;
    // The last window's links must point to itself, as walks round the ring rely on it. `record`
    // is only compared as an address here, its object being gone.
    if (wr.windowCount == 1 && wr.currentWindow != nullptr && wr.currentWindow != record)
        wr.currentWindow->next = wr.currentWindow->prev = wr.currentWindow;
}

void FullWindow(ScreenState& ed) {
    const Video& v = ed.video;
    WindowRecord& w = ed.windows.cur();
    // All four edges are overwritten, so no UnfitWindow is needed first. An area on absolute rows
    // 2-24 becomes rows 1-23.
    w.left = 1;
    w.top = 1;
    w.right = v.areaRight - v.areaLeft + 1;
    w.bottom = v.areaBottom - v.areaTop + 1;
    FitWindow(ed, w);
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
}

// Restores the current window, so it has to run before currentWindow moves, as SwitchWindow does;
// otherwise the saved rectangle would land on another window.
void Unzoom(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (!wr.zoomed || wr.windowCount <= 1) return;
    wr.zoomed = false;
    WindowRecord& w = wr.cur();
    w.left = wr.zoomLeft;
    w.top = wr.zoomTop;
    w.right = wr.zoomRight;
    w.bottom = wr.zoomBottom;
    FitWindow(ed, w);
    RedrawAllWindows(ed);
}

}  // namespace tovik
