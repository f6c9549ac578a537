// The ring of windows: records, geometry and the working copy of the current one.
#include <algorithm>

#include "core/editor.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

// What a window record costs in the far heap.
constexpr std::uint16_t kWindowRecordBytes = 48;

void takeView(const FileRecord& f, SavedView& v) {
    v.fileId = f.fileId;
    v.screenCol = f.screenCol;
    v.cursorRow = f.cursorRow;
    v.column = f.column;
    v.leftOffset = f.leftOffset;
    v.lineNo = f.lineNo;
    v.currentNode = f.currentNode;
}

// A window shows files only; while a buffer is current it keeps what it had.
void takeCurrentFile(const Editor& ed, WindowRecord& w) {
    if (ed.ring.currentRecord == nullptr || ed.ring.cur.kind != RecordKind::File) return;
    w.file = ed.ring.currentRecord;
    takeView(ed.ring.cur, w.view);
}

void copyKeepingLinks(WindowRecord& to, const WindowRecord& from) {
    WindowRecord* next = to.next;
    WindowRecord* prev = to.prev;
    to = from;
    to.next = next;
    to.prev = prev;
}

}  // namespace

void FitWindow(const Editor& ed, WindowRecord& w) {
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

void UnfitWindow(WindowRecord& w) {
    if (w.statusRow < w.top)
        w.top = w.statusRow;
    else
        w.bottom = w.statusRow;
}

void ClampCursorRow(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    f.cursorRow = std::min<std::int32_t>(f.cursorRow, ed.windows.current.textRows);
    f.cursorRow = std::min<std::int32_t>(f.cursorRow, f.lineNo);
    f.cursorRow = std::max<std::int32_t>(f.cursorRow, 1);
}

void ClampScreenColumn(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    const int width = std::max(ed.windows.current.width, 1);
    if (f.screenCol <= width) return;
    // The file was last shown in a wider window: the view scrolls so that the
    // cursor stands in the window's last column.
    f.screenCol = width;
    f.leftOffset = f.column - f.screenCol;
    ed.redraw.windowRedraw = true;
}

void StoreWindow(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return;
    takeCurrentFile(ed, wr.current);
    copyKeepingLinks(*wr.currentWindow, wr.current);
}

int CreateWindow(Editor& ed, int left, int top, int right, int bottom) {
    WindowRing& wr = ed.windows;
    HeapAddr charge = kNullAddr;
    if (ed.heap.created()) {
        charge = ed.heap.allocate(kWindowRecordBytes);
        if (charge == kNullAddr) {
            OutOfMemory(ed);
            return 0;
        }
    }
    WindowRecord& rec = wr.storage.emplace_back();
    rec.recordCharge = charge;
    if (wr.currentWindow == nullptr) {
        rec.next = rec.prev = &rec;
    } else {
        StoreWindow(ed);
        WindowRecord* cur = wr.currentWindow;
        rec.prev = cur;
        rec.next = cur->next;
        cur->next = &rec;
        rec.next->prev = &rec;
    }
    wr.currentWindow = &rec;
    WindowRecord w;
    w.left = left;
    w.top = top;
    w.right = right;
    w.bottom = bottom;
    w.windowNumber = ++wr.windowCounter;
    w.recordCharge = charge;
    takeCurrentFile(ed, w);
    FitWindow(ed, w);
    wr.current = w;
    copyKeepingLinks(rec, w);
    ++wr.windowCount;
    ClampCursorRow(ed);
    return 1;
}

void FreeWindow(Editor& ed, WindowRecord* record) {
    WindowRing& wr = ed.windows;
    if (record->recordCharge != kNullAddr) ed.heap.release(record->recordCharge, kWindowRecordBytes);
    auto it = std::find_if(wr.storage.begin(), wr.storage.end(),
                           [record](const WindowRecord& r) { return &r == record; });
    if (it == wr.storage.end()) return;
    wr.storage.erase(it);
    --wr.windowCount;
    if (wr.windowCount == 1 && wr.currentWindow != nullptr && wr.currentWindow != record) {
        wr.currentWindow->next = wr.currentWindow->prev = wr.currentWindow;
        wr.current.next = wr.current.prev = wr.currentWindow;
    }
}

void FullWindow(Editor& ed) {
    const Video& v = ed.video;
    WindowRecord& w = ed.windows.current;
    w.left = 1;
    w.top = 1;
    w.right = v.areaRight - v.areaLeft + 1;
    w.bottom = v.areaBottom - v.areaTop + 1;
    FitWindow(ed, w);
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
}

void Unzoom(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (!wr.zoomed || wr.windowCount <= 1) return;
    wr.zoomed = false;
    WindowRecord& w = wr.current;
    w.left = wr.zoomLeft;
    w.top = wr.zoomTop;
    w.right = wr.zoomRight;
    w.bottom = wr.zoomBottom;
    FitWindow(ed, w);
    RedrawAllWindows(ed);
}

}  // namespace tovik
