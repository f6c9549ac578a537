// Upper, Lower and Flip: the case of the letters of the marked block, or of
// the character at the cursor: ASCII letters, and in the UTF-8 view every
// letter by its simple case mapping (a character whose other form does not
// fit in the line stays as it is).
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "text/unicode.h"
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

char32_t changeCase(char32_t cp, CaseChange how) {
    if (how == CaseChange::Upper || (how == CaseChange::Flip && unicode::isLower(cp))) return unicode::toUpper(cp);
    if (how == CaseChange::Lower || (how == CaseChange::Flip && unicode::isUpper(cp))) return unicode::toLower(cp);
    return cp;
}

// A character of several bytes (a grapheme cluster) with each of its code
// points mapped: the new bytes into `out` (room for twice its own: a code point
// of k bytes maps to one of at most 2k), their length.
int changeCase(const BufferChar& c, CaseChange how, std::uint8_t* out) {
    int n = 0;
    for (int i = 0; i < c.size;) {
        char32_t cp;
        const int k = unicode::decode(c.bytes + i, static_cast<std::size_t>(c.size - i), cp);
        if (k == 0) return 0;
        n += unicode::encode(changeCase(cp, how), out + n);
        i += k;
    }
    return n;
}

// The characters that begin in columns left..right.
void changeColumns(EditState& ed, std::int32_t left, std::int32_t right, CaseChange how) {
    TextBuffer& text = ed.ring.cur().text;
    const bool utf8 = utf8View(ed);
    for (std::int32_t col = left; col <= right && col <= text.line().bufferLength;) {
        const LineBuffer& b = text.line();
        const std::uint8_t kind = b.kind(col - 1);
        if (kind == kCharTail) {
            ++col;
            continue;
        }
        if (kind != kCharHead) {
            const std::uint8_t c = b.text[static_cast<std::size_t>(col - 1)];
            // In the UTF-8 view a byte beyond ASCII is no letter: none of UTF-8.
            if (!utf8 || c < 0x80) text.setChar(col, changeCase(c, how));
            ++col;
            continue;
        }
        const BufferChar c = line_chars::at(b, col - 1);
        std::uint8_t changed[2 * unicode::kMaxCharBytes];
        const int n = changeCase(c, how, changed);
        // A form that does not fit leaves the character as it was.
        if (n > 0) text.replaceChar(col, changed, n);
        col = line_chars::after(text.line(), col - 1) + 1;
    }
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
