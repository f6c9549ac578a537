// ShiftLeft and ShiftRight: the marked block's lines, or the cursor line, one
// column left or right. A column block shifts only its own columns, so the
// text right of it stays in place. Columns are counted as the screen shows
// them: a character of two columns at a block's edge is never cut in two.
#include "doc/block_marks.h"
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

// A block still following the cursor stops growing; an invalid block of
// this file goes.
void finishMarking(EditState& ed) {
    BlockMarks& b = ed.block;
    if (b.blockFileId == 0 || b.blockFileId != ed.ring.cur().fileId) return;
    if (!blockIsValid(b)) {
        unmarkBlock(ed);
        return;
    }
    b.blockExtending = false;
}

void insertSpaceAt(EditState& ed, int column) {
    ed.ring.cur().column = column;
    insertChar(ed, ' ');
}

// The character at `column` goes. A wide one goes whole and blanks take the
// columns it had beyond one, so that the text after it moves by one column:
// it is never cut in two. (A tab that stays a tab goes whole.)
void deleteAt(EditState& ed, int column) {
    FileRecord& f = ed.ring.cur();
    f.column = charStart(ed, column);
    const int columns = line_chars::at(curLine(ed), f.column - 1).columns;
    const bool wide = curLine(ed).kind(f.column - 1) == kCharHead;
    if (deleteChars(ed, 1) && wide) insertRepeat(ed, ' ', columns - 1);
}

void shiftLine(EditState& ed, bool right, bool columnBlock) {
    const BlockMarks& b = ed.block;
    const int length = curLine(ed).bufferLength;
    if (!columnBlock) {
        if (right)
            insertSpaceAt(ed, 1);
        else
            deleteAt(ed, 1);
        return;
    }
    if (right) {
        if (length >= b.blockEndCol - 1) deleteAt(ed, b.blockEndCol - 1);
        insertSpaceAt(ed, b.blockBeginCol);
    } else {
        if (length >= b.blockEndCol) insertSpaceAt(ed, b.blockEndCol);
        deleteAt(ed, b.blockBeginCol);
    }
}

}  // namespace

std::uint16_t shiftLines(EditState& ed, bool right) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo(), row = f.cursorRow;
    const SavedCursor at = saveCursor(ed);
    finishMarking(ed);
    const BlockMarks& b = ed.block;
    std::int32_t first = line, last = line;
    bool columnBlock = false;
    if (BlockInThisFile(ed) && line >= b.blockBeginLine && line <= b.blockEndLine) {
        first = b.blockBeginLine;
        last = b.blockEndLine;
        const bool charBlock = b.blockType == kCharBlock || b.blockType == kAnchoredCharBlock;
        if (charBlock && b.blockEndCol == 1 && last > first) --last;
        columnBlock = b.blockType == kColumnBlock;
    }
    if (f.lineNo() != first) gotoLine(ed, first);
    bool stored = true;
    for (std::int32_t at = first; stored && at <= last && f.lineNo() == at; ++at) {
        shiftLine(ed, right, columnBlock);
        stored = storeLine(ed).ok();
        if (stored && at < last) nextLine(ed);
    }
    if (f.lineNo() != line) gotoLine(ed, line);
    if (last > first) ed.redraw.windowRedraw = true;
    restoreCursor(ed, at);
    f.cursorRow = row;
    // A line that could not be stored (out of memory, said) fails the shift.
    return stored ? 1 : 0;
}


std::uint16_t ShiftLeft(EditState& ed) { return shiftLines(ed, false); }

std::uint16_t ShiftRight(EditState& ed) { return shiftLines(ed, true); }

}  // namespace tovik
