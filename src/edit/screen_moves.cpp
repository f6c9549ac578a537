// Moves to the ends of the file and of the window.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

std::uint16_t BegFile(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    if (f.lineNo() == 1) {
        gotoColumn(ed, 1);
        return 1;
    }
    gotoLine(ed, 1);
    gotoColumn(ed, 1);
    f.cursorRow = 1;
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t EndFile(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    if (f.lineNo() >= f.lineCount()) {
        gotoLineEnd(ed);
        return 1;
    }
    gotoLine(ed, f.lineCount());
    gotoLineEnd(ed);
    // Must follow gotoLine, because setRow limits the row to the cursor's line number: in a file
    // of 3 lines with 25 text rows, 24 is asked for and 3 is set.
    setRow(ed, ed.windows.cur().textRows - 1);
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t BegScreen(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    if (f.cursorRow <= 1) return 0;
    // Each step lowers the row by one; cursorUp returning false ends the loop if the file's first
    // line comes before the top row.
    while (f.cursorRow > 1 && cursorUp(ed)) {
    }
    return 1;
}

std::uint16_t EndScreen(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const int rows = ed.windows.cur().textRows;
    if (f.cursorRow >= rows || f.lineNo() >= f.lineCount()) return 0;
    // The row test comes first, since cursorDown on the bottom row would scroll the text.
    while (f.cursorRow < rows && cursorDown(ed)) {
    }
    return 1;
}

}  // namespace tovik
