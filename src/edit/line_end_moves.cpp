// Moves within the cursor line: its start, its end and its first non-blank
// character, with the helpers that read the line buffer.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "text/line_buffer.h"

namespace tovik {
namespace {

bool isBlankChar(std::uint8_t c) { return c == ' ' || c == '\t'; }

}  // namespace

// Only the count shrinks, the buffer keeps its blanks: "ab" followed by a space and a tab gives 2,
// a line of blanks 0.
int trimmedLength(const EditState& ed) {
    int n = curLine(ed).bufferLength;
    while (n > 0 && isBlankChar(curLine(ed).text[static_cast<std::size_t>(n - 1)])) --n;
    return n;
}

bool lineIsBlank(const EditState& ed) { return trimmedLength(ed) == 0; }

bool utf8View(const EditState& ed) { return ed.cfg.byte(cfg::Utf8View) == 1; }

// Columns count from 1 and line_chars from 0, hence the shift both ways. For a character covering
// columns 5 to 8, column 6 gives 5 here and 9 from charAfter.
int charStart(const EditState& ed, int column) { return line_chars::startOf(curLine(ed), column - 1) + 1; }

int charAfter(const EditState& ed, int column) { return line_chars::after(curLine(ed), column - 1) + 1; }

std::uint8_t charAtColumn(const EditState& ed, int column) {
    if (column < 1 || column > curLine(ed).bufferLength) return ' ';
    return curLine(ed).text[static_cast<std::size_t>(column - 1)];
}

// The result 1 also stands for a blank line; callers that must tell the two apart ask lineIsBlank.
int firstNonBlankColumn(const EditState& ed) {
    for (int i = 0; i < curLine(ed).bufferLength; ++i)
        if (!isBlankChar(curLine(ed).text[static_cast<std::size_t>(i)])) return i + 1;
    return 1;
}

int gotoLineEnd(EditState& ed) {
    // With "abc" and two trailing blanks the cursor goes to column 4 if the file drops such
    // blanks, else to 6. On a full line gotoColumn holds it at the last column.
    const int length =
        ed.ring.cur().removesTrailingBlanks() ? trimmedLength(ed) : curLine(ed).bufferLength;
    return gotoColumn(ed, length + 1);
}

std::uint16_t BegLine(EditState& ed) { return static_cast<std::uint16_t>(gotoColumn(ed, 1)); }

std::uint16_t EndLine(EditState& ed) { return static_cast<std::uint16_t>(gotoLineEnd(ed)); }

std::uint16_t GotoFirstNonBlank(EditState& ed) {
    return static_cast<std::uint16_t>(gotoColumn(ed, firstNonBlankColumn(ed)));
}

}  // namespace tovik
