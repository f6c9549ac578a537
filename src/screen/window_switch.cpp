// Moving to another window: the current file's image and the window's working
// copy go back to their records, the neighbour's file becomes current with the
// neighbour's own view of it.
#include "core/editor.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"

namespace tovik {
namespace {

// The file ring keeps the current file in a working image; these copy it back
// to its record and take another record in, links left as the ring has them.
void storeFileImage(Editor& ed) {
    FileRecord* rec = ed.ring.currentRecord;
    if (rec == nullptr) return;
    storeLine(ed);
    FileRecord* next = rec->nextRecord;
    FileRecord* prev = rec->prevRecord;
    *rec = ed.ring.cur;
    rec->nextRecord = next;
    rec->prevRecord = prev;
}

void loadFileImage(Editor& ed, FileRecord* rec) {
    ed.ring.currentRecord = rec;
    ed.ring.cur = *rec;
}

void applyView(FileRecord& f, const SavedView& v) {
    f.screenCol = v.screenCol;
    f.cursorRow = v.cursorRow;
    f.column = v.column;
    f.leftOffset = v.leftOffset;
    f.lineNo = v.lineNo;
    f.currentNode = v.currentNode;
}

}  // namespace

int SwitchWindow(Editor& ed, int direction) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return 0;
    Unzoom(ed);
    WindowRecord* from = wr.currentWindow;
    storeFileImage(ed);
    StoreWindow(ed);
    WindowRecord* to = direction == 0 ? from->next : from->prev;
    wr.currentWindow = to;
    wr.current = *to;
    if (to->file != nullptr) {
        loadFileImage(ed, to->file);
        if (to->view.fileId == ed.ring.cur.fileId) applyView(ed.ring.cur, to->view);
    }
    if (ed.ring.currentRecord != nullptr) loadLine(ed);
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    return to != from ? 1 : 0;
}

}  // namespace tovik
