// Moving by words, and the choice of the characters that make up a word.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "text/line_buffer.h"
#include "text/unicode.h"

namespace tovik {

bool isWordChar(const EditState& ed, std::uint8_t c) {
    const Field set = ed.cursorMoves.fileNameWordSet ? cfg::FileNameChars : cfg::IdentifierChars;
    return (ed.cfg.at(set)[c / 8] >> (c % 8) & 1) != 0;
}

bool isWordCharAt(const EditState& ed, int column) {
    const LineBuffer& b = curLine(ed);
    if (column < 1 || column > b.bufferLength) return isWordChar(ed, ' ');
    const int p = column - 1;
    const std::uint8_t k = b.kind(p);
    if (k == kCharHead || k == kCharTail) return unicode::isLetterOrDigit(line_chars::codePointAt(b, p));
    const std::uint8_t c = b.text[static_cast<std::size_t>(p)];
    if (c >= 0x80 && utf8View(ed)) return false;  // a byte that is no part of UTF-8
    return isWordChar(ed, c);
}

std::uint16_t UseFilenameWordSet(EditState& ed) {
    ed.cursorMoves.fileNameWordSet = true;
    return 1;
}

std::uint16_t UseDefaultWordSet(EditState& ed) {
    ed.cursorMoves.fileNameWordSet = false;
    return 1;
}

namespace {

bool onWordChar(const EditState& ed) { return isWordCharAt(ed, ed.ring.cur().column); }

}  // namespace

// To the first character of the word before the cursor; from column 1 (or
// with only non-word characters to the left), to the end of the line above.
std::uint16_t WordLeft(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t startColumn = f.column;
    do {
        if (f.column == 1) {
            if (!cursorUp(ed)) return f.column != startColumn ? 1 : 0;
            gotoLineEnd(ed);
            return 1;
        }
        cursorLeft(ed);
    } while (!onWordChar(ed));
    while (f.column > 1) {
        cursorLeft(ed);
        if (!onWordChar(ed)) {
            cursorRight(ed);
            break;
        }
    }
    return 1;
}

// To the first character of the next word, or just past the last non-blank
// character of the line; past the end of a line, to the next line.
std::uint16_t WordRight(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    int last = trimmedLength(ed);
    if (f.column > last || f.column == kMaxLineLength) {
        if (!cursorDown(ed)) return 0;
        gotoColumn(ed, 1);
        last = trimmedLength(ed);
    } else {
        while (f.column <= last && onWordChar(ed))
            if (!cursorRight(ed)) return 1;
    }
    while (f.column <= last && !onWordChar(ed))
        if (!cursorRight(ed)) break;
    return 1;
}

}  // namespace tovik
