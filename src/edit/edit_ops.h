// Operations of the character and line editing commands that other editing
// code builds on (word wrap, paragraph reformatting, block deletion).
#pragma once

#include <cstdint>

namespace tovik {

struct EditState;

// Appends the next line to the cursor line: after its text, or at the cursor
// column when the cursor stands beyond the end (spaces fill the gap, and are
// stored). When the next line does not fit, only what fits is moved; with
// `keepWords` the cut is moved left to a space so that no word is split.
// False on the last line or a full line.
bool joinLine(EditState& ed, bool keepWords);

// Splits the cursor line at the cursor: the rest becomes the next line; the
// cursor stays. False when memory ran out (said).
bool splitLine(EditState& ed);
// A new empty line after the cursor line, the cursor on it.
bool addLine(EditState& ed);
// Deletes the character left of the cursor (joining the line to the one
// above at its start); 1 done, 0 at the start of the file.
std::uint16_t backSpace(EditState& ed);
// Types one character of `n` bytes at the cursor as TypeChar does (closing
// brace, bracket pairs, word wrap; a full line goes on in its next piece):
// 1, or 0 when memory ran out. `pasted`: it came from a paste and keeps its
// layout.
std::uint16_t typeChars(EditState& ed, const std::uint8_t* text, int n, bool pasted);
// The lines of the block (or the cursor line) one column right or left.
std::uint16_t shiftLines(EditState& ed, bool right);
// To the next or previous tab stop (or the block shifted, as the Tab keys do).
std::uint16_t tabRight(EditState& ed);
std::uint16_t tabLeft(EditState& ed);
// A typed character that goes beyond the right margin with word wrap on.
bool typedCharWraps(const EditState& ed, std::uint8_t c);

}  // namespace tovik
