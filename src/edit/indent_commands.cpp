// AlignIndent, ToggleIndent and CenterLine.
#include <algorithm>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/line_shape.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

// The cursor line's leading blanks made `delta` columns wider (or narrower,
// taking away characters from column 1); a line that would pass the last
// column stays as it is.
void changeIndent(EditState& ed, int delta) {
    FileRecord& f = ed.ring.cur();
    if (curLine(ed).bufferLength + delta > kMaxLineLength) return;
    const std::int32_t column = f.column;
    // The column is set directly instead of through gotoColumn, so the view does not scroll while
    // column 1 is edited.
    f.column = 1;
    if (delta > 0) insertRepeat(ed, ' ', delta);
    f.column = 1;
    if (delta < 0) deleteChars(ed, -delta);
    f.column = column;
}

}  // namespace

// An indent counts from 1 and is 0 on a blank line, so a blank cursor line is only stepped over.
// Otherwise the line with text found above sets the indent: 5 there against 9 here calls
// changeIndent with -4.
std::uint16_t AlignIndent(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo();
    const SavedCursor at = saveCursor(ed);
    const int own = lineIndent(ed);
    if (own > 0 && line > 1 && prevLine(ed) && skipBlankLinesBackward(ed) != 0 && !lineIsBlank(ed)) {
        const int above = lineIndent(ed);
        gotoLine(ed, line);
        changeIndent(ed, above - own);
    } else if (f.lineNo() != line) {
        // The search upward failed after moving the cursor. SavedCursor holds columns only, so the
        // line has to be brought back separately.
        gotoLine(ed, line);
    }
    restoreCursor(ed, at);
    return cursorDown(ed) ? 1 : 0;
}

std::uint16_t ToggleIndent(EditState& ed) {
    ed.cfg.setFlag(cfg::AutoIndent, !ed.cfg.flag(cfg::AutoIndent));
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t CenterLine(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo();
    const SavedCursor at = saveCursor(ed);
    const BlockMarks& b = ed.block;
    int left = 1;
    int right = ed.cfg.word(cfg::RightMargin);
    std::int32_t first = line, last = line;
    if (cursorInBlock(ed) && (b.blockType == kLineBlock || b.blockType == kColumnBlock)) {
        first = b.blockBeginLine;
        last = b.blockEndLine;
        if (b.blockType == kColumnBlock) {
            left = b.blockBeginCol;
            // blockEndCol is taken as the column after the block, hence the minus one.
            right = b.blockEndCol - 1;
        }
    }
    if (right > left) {
        if (f.lineNo() != first) gotoLine(ed, first);
        // This `at` is a line number and hides the saved cursor only inside the loop. Comparing it
        // with lineNo ends the loop if the cursor is not on the expected line.
        for (std::int32_t at = first; at <= last && f.lineNo() == at; ++at) {
            // A blank line has nothing to centre.
            const int indent = lineIndent(ed);
            if (indent > 0) {
                // The middle of the text minus the middle of the margins. Text in columns 1 to 10
                // with margins 1 and 80 gives 5 - 40 = -35, so 35 blanks go in and the text lands
                // in 36 to 45. A move left stops at indent - 1, so that only leading blanks are
                // deleted.
                const int shift = (trimmedLength(ed) + indent) / 2 - (left + right) / 2;
                changeIndent(ed, shift > 0 ? -std::min(shift, indent - 1) : -shift);
            }
            if (at < last && !nextLine(ed)) break;
        }
        if (f.lineNo() != line) gotoLine(ed, line);
    }
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace tovik
