// Going to a line or column given at a prompt, and back to the previous
// position.
#include <algorithm>
#include <string>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "edit/number_prompt.h"
#include "ui/current_line.h"

namespace tovik {

std::uint16_t GotoLine(EditState& ed) {
    std::int32_t n = 0;
    // Nine digits: every line of a file that fits in memory can be named.
    if (!askNumber(ed, "Goto line:", ed.cursorMoves.gotoLineReply, 9, n)) return 0;
    if (!gotoLine(ed, n)) return 0;
    snapToCharacter(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t GotoColumn(EditState& ed) {
    std::int32_t n = 0;
    if (!askNumber(ed, "Goto column:", ed.cursorMoves.gotoColumnReply, 4, n)) return 0;
    if (gotoColumn(ed, n) == 0) return 0;
    ed.redraw.windowRedraw = true;
    return 1;
}

// Swaps the cursor position with the previous one, so that pressing it twice
// comes back to where it started.
std::uint16_t PrevPosition(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo(), column = f.column, row = f.cursorRow;
    gotoLine(ed, f.prevLineNo);
    gotoColumn(ed, f.prevColumn);
    setRow(ed, f.prevCursorRow);
    f.prevLineNo = line;
    f.prevColumn = column;
    f.prevCursorRow = row;
    return 1;
}

}  // namespace tovik
