// Return: splits the line (or moves to the next one) and indents the new line
// from the text above; in C mode a line that opens a brace indents one step
// more. Inside a piece of a long line the line ends at the cursor.
#include <algorithm>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include "edit/line_pieces.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

// The nearest brace left of `from` (a 1-based column) in the line buffer, or 0.
std::uint8_t nearestBrace(const EditState& ed, std::int32_t from) {
    for (std::int32_t i = std::min(from, curLine(ed).bufferLength); i >= 1; --i) {
        const std::uint8_t c = curLine(ed).text[i - 1];
        if (c == '{' || c == '}') return c;
    }
    return 0;
}

}  // namespace

std::uint16_t Return(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const bool split = ed.cfg.flag(cfg::InsertMode) && !ed.cfg.flag(cfg::ReturnNoSplit);
    // A line break in pasted text brings its own indentation.
    const bool pasted = ed.keyboard.pastedKey;
    const bool autoIndent = ed.cfg.flag(cfg::AutoIndent) && !pasted;
    const bool cMode = f.cMode && !pasted;
    std::int32_t indent = 0;
    bool openBrace = false;
    const std::int32_t line = f.lineNo();
    if (!ensureLine(ed)) return 0;

    if ((cMode || autoIndent) && skipBlankLinesBackward(ed)) {
        const bool onCursorLine = f.lineNo() == line;
        if (cMode) openBrace = nearestBrace(ed, onCursorLine ? f.column - 1 : curLine(ed).bufferLength) == '{';
        if (autoIndent && (onCursorLine || ed.cfg.flag(cfg::IndentFromAbove))) indent = firstNonBlankColumn(ed);
    }
    gotoLine(ed, line);

    if (split) {
        const SavedCursor at = saveCursor(ed);
        if (indent > f.column) gotoColumn(ed, indent);
        // Out of memory: the indentation must not go into the line below.
        if (!splitLine(ed)) {
            restoreCursor(ed, at);
            return 0;
        }
        // Inside a long line the line ends here; empty pieces left on either
        // side go.
        foldSplitPiece(ed, false);
        if (cursorDown(ed)) {
            foldSplitPiece(ed, true);
            if (autoIndent) {
                gotoColumn(ed, 1);
                insertRepeat(ed, ' ', indent - 1);
            }
        }
    } else {
        if (!cursorDown(ed) && !addLine(ed)) return 0;
        if (autoIndent && !lineIsBlank(ed)) indent = firstNonBlankColumn(ed);
    }
    gotoColumn(ed, std::max<std::int32_t>(indent, 1));
    if (openBrace) tabRight(ed);
    return 1;
}

}  // namespace tovik
