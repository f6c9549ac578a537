// Row moves: the cursor line and its row in the window, and rolling the text
// under a cursor that keeps its row.
#include <algorithm>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

bool cursorDown(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const int rows = ed.windows.cur().textRows;
    if (!nextLine(ed)) {
        // On the last line the text still moves up a row from the bottom.
        if (f.cursorRow == rows) scrollDown(ed);
        return false;
    }
    if (f.cursorRow + 1 > rows) {
        f.cursorRow = rows;
        ed.redraw.windowRedraw = true;
    } else {
        ++f.cursorRow;
    }
    snapToCharacter(ed);
    return true;
}

bool cursorUp(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    if (!prevLine(ed)) return false;
    if (f.cursorRow <= 1)
        ed.redraw.windowRedraw = true;
    else
        --f.cursorRow;
    snapToCharacter(ed);
    return true;
}

int setRow(EditState& ed, int r) {
    FileRecord& f = ed.ring.cur();
    r = std::clamp(r, 1, std::max(ed.windows.cur().textRows, 1));
    r = std::min<std::int32_t>(r, f.lineNo());
    f.cursorRow = std::max(r, 1);
    ed.redraw.windowRedraw = true;
    return 1;
}

int rollDown(EditState& ed, int n) {
    FileRecord& f = ed.ring.cur();
    if (n > 1 && f.lineNo() >= f.lineCount() && f.cursorRow != 1) {
        // Paging on at the end brings the last line to the top.
        f.cursorRow = 1;
        ed.redraw.windowRedraw = true;
    }
    const std::int32_t target = std::min<std::int64_t>(std::int64_t{f.lineNo()} + n, f.lineCount());
    if (!gotoLine(ed, target)) return 0;
    ed.redraw.windowRedraw = true;
    snapToCharacter(ed);
    return 1;
}

int rollUp(EditState& ed, int n) {
    FileRecord& f = ed.ring.cur();
    std::int32_t target = f.lineNo();
    if (f.lineNo() > f.cursorRow) {
        // The window's top line never goes above line 1.
        target = std::max<std::int64_t>(std::int64_t{f.lineNo()} - n, f.cursorRow);
        ed.redraw.windowRedraw = true;
    } else if (n > 1) {
        f.cursorRow = 1;
        target = 1;
    }
    const bool moved = gotoLine(ed, target);
    snapToCharacter(ed);
    return moved ? 1 : 0;
}

}  // namespace tovik
