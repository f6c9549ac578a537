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
// A typed character that goes beyond the right margin with word wrap on.
bool typedCharWraps(const EditState& ed, std::uint8_t c);

}  // namespace tovik
