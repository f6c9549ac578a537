// What the block commands need of characters and of long lines: a range of
// columns widened to whole characters, the word characters of the view in
// force, the pieces that make one line, and whether some bytes fit in a line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/text_buffer.h"

namespace tovik {

struct EditState;

// Columns left..right (1-based, inclusive) of a line widened so that a
// character of several columns that either edge cuts lies wholly inside.
// Columns past the end of the line's text stay as they are.
void wholeChars(const LineBuffer& line, std::int32_t& left, std::int32_t& right);

// Whether the character at position `pos` (0-based) of a line is a word
// character. Below 80h the word set in force decides; in the UTF-8 view a
// character of several bytes is one when its first code point is a letter or
// a digit of any script (a byte that is no part of UTF-8 never is); with the
// view off every byte goes by the word set.
bool isWordCharAt(const EditState& ed, const LineBuffer& line, int pos);
// The same for the character whose bytes start at `p` (n > 0 bytes follow),
// in the view given.
bool isWordCharIn(const EditState& ed, const std::uint8_t* p, std::size_t n, bool utf8);

// Lines first..last widened to whole lines: a line that no line end follows
// takes the pieces after it, and a piece takes the lines before it that go
// on in it.
void wholePiecedLines(const TextBuffer& text, std::int32_t& first, std::int32_t& last);
// Whether no line end follows a stored line (a node, or line n): it goes on in the next.
inline bool goesOn(const TextBuffer& text, HeapAddr node) { return (text.lengthWord(node) & kPartialLineMark) != 0; }
inline bool lineGoesOn(const TextBuffer& text, std::int32_t n) {
    return n >= 1 && n <= text.lineCount() && goesOn(text, text.nodeOfLine(n));
}

// Whether `n` bytes make a line as the settings read them: at most
// kMaxLineLength columns and kMaxLineBytes bytes, and tabs that take their
// stops when tabs are expanded.
bool fitsInLine(const std::uint8_t* bytes, int n, const TextSettings& settings);

}  // namespace tovik
