// Moving to another window: the current file's image and the window's working
// copy go back to their records, the neighbour's file becomes current with the
// neighbour's own view of it.
#include "core/editor.h"
#include "core/later_steps.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"

namespace tovik {
namespace {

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
    StoreCurrent(ed);
    StoreWindow(ed);
    WindowRecord* to = direction == 0 ? from->next : from->prev;
    wr.currentWindow = to;
    wr.current = *to;
    if (to->file != nullptr) {
        // Taking the file in makes the window show it from the file's own
        // position; the window's saved view then goes back over that.
        const SavedView view = to->view;
        ed.ring.currentRecord = to->file;
        LoadCurrent(ed);
        if (view.fileId == ed.ring.cur.fileId) {
            applyView(ed.ring.cur, view);
            loadLine(ed);
            StoreWindow(ed);
        }
    }
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    return to != from ? 1 : 0;
}

}  // namespace tovik
