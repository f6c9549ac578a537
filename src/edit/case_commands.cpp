// Upper, Lower and Flip: the case of the ASCII letters of the marked block, or
// of the character at the cursor.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

enum class CaseChange { Upper, Lower, Flip };

// Upper and lower case of an ASCII letter differ only in bit 0x20, so one XOR turns 'a' (0x61)
// into 'A' (0x41) and back. Flip passes both tests, and bytes that are not ASCII letters come back
// as they are.
std::uint8_t changeCase(std::uint8_t c, CaseChange how) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    if ((upper && how != CaseChange::Upper) || (lower && how != CaseChange::Lower))
        return static_cast<std::uint8_t>(c ^ 0x20);
    return c;
}

void changeColumns(EditState& ed, std::int32_t left, std::int32_t right, CaseChange how) {
    TextBuffer& text = ed.ring.cur().text;
    for (std::int32_t col = left; col <= right; ++col)
        text.setChar(col, changeCase(text.line().text[static_cast<std::size_t>(col - 1)], how));
}

void changeBlock(EditState& ed, CaseChange how) {
    FileRecord& f = ed.ring.cur();
    const BlockMarks& b = ed.block;
    const std::int32_t line = f.lineNo();
    // The walk moves the real cursor, so its columns are saved here and its line in `line`;
    // SavedCursor holds no line number.
    const SavedCursor at = saveCursor(ed);
    gotoLine(ed, b.blockBeginLine);
    gotoColumn(ed, b.blockBeginCol);
    for (;;) {
        // An empty range to start with: a line for which BlockColumns sets nothing is passed over
        // by the test below.
        std::int32_t left = 0, right = -1;
        BlockColumns(ed, true, left, right);
        if (left >= 1 && right >= left) changeColumns(ed, left, right, how);
        // The end line is tested before the step, so the cursor does not walk past the block.
        if (f.lineNo() >= b.blockEndLine || !nextLine(ed)) break;
    }
    gotoLine(ed, line);
    restoreCursor(ed, at);
    // The line redraw asked for by the command covers a block of one line only.
    if (b.blockEndLine > b.blockBeginLine) ed.redraw.windowRedraw = true;
}

std::uint16_t changeCaseCommand(EditState& ed, CaseChange how) {
    ed.redraw.lineRedraw = true;
    if (cursorInBlock(ed)) {
        changeBlock(ed, how);
    } else {
        const std::int32_t col = ed.ring.cur().column;
        // Beyond the text there is no character to change, yet the command still returns 1.
        if (col <= curLine(ed).bufferLength) changeColumns(ed, col, col, how);
    }
    return 1;
}

}  // namespace

std::uint16_t Upper(EditState& ed) { return changeCaseCommand(ed, CaseChange::Upper); }
std::uint16_t Lower(EditState& ed) { return changeCaseCommand(ed, CaseChange::Lower); }
std::uint16_t Flip(EditState& ed) { return changeCaseCommand(ed, CaseChange::Flip); }

}  // namespace tovik
