// Moving to another window: the window left keeps its view of its file, the
// neighbour's file becomes current with the neighbour's own view of it.
#include "doc/record_ops.h"
#include "screen/screen_state.h"
#include "screen/windows_ops.h"

namespace tovik {

int SwitchWindow(ScreenState& ed, int direction) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return 0;
    Unzoom(ed);
    WindowRecord* from = wr.currentWindow;
    StoreCurrent(ed);
    StoreWindow(ed);
    WindowRecord* to = direction == 0 ? from->next : from->prev;
    wr.currentWindow = to;
    if (to->file != nullptr) {
        // Taking the file in makes the window show it from the file's own
        // position; the window's saved view then goes back over that.
        const SavedView view = to->view;
        ed.ring.currentRecord = to->file;
        LoadCurrent(ed);
        FileRecord& f = ed.ring.cur();
        if (view.fileId == f.fileId) {
            static_cast<CursorView&>(f) = view;
            f.text.setPosition(view.lineNo, view.currentNode);
            f.text.loadLine();
        }
    }
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    return to != from ? 1 : 0;
}

}  // namespace tovik
