// Moves to the ends of the file and of the window.
#include "core/editor.h"
#include "core/handlers.h"
#include "edit/cursor_moves.h"
#include "text/line_list.h"

namespace tovik {

std::uint16_t BegFile(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo == 1) {
        BegLine(ed);
        return 1;
    }
    gotoLine(ed, 1);
    gotoColumn(ed, 1);
    f.cursorRow = 1;
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t EndFile(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo >= f.lineCount) {
        EndLine(ed);
        return 1;
    }
    gotoLine(ed, f.lineCount);
    EndLine(ed);
    setRow(ed, ed.windows.current.textRows - 1);
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t BegScreen(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.cursorRow <= 1) return 0;
    while (f.cursorRow > 1 && cursorUp(ed)) {
    }
    return 1;
}

std::uint16_t EndScreen(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    const int rows = ed.windows.current.textRows;
    if (f.cursorRow >= rows || f.lineNo >= f.lineCount) return 0;
    while (f.cursorRow < rows && cursorDown(ed)) {
    }
    return 1;
}

}  // namespace tovik
