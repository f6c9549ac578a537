// Pieces of a long line: a line of more than 1,000 columns is kept as lines
// that no line end separates (each but the last marked as going on in the
// next). The editing commands treat the place between two pieces as a place
// inside the line: nothing is joined or split there, and an empty piece left
// next to its line's other pieces goes.
#pragma once

namespace tovik {

struct EditState;

// The cursor line goes on in the next line (no line end follows it).
bool goesOnBelow(const EditState& ed);
// The line above the cursor line goes on in it.
bool goesOnFromAbove(const EditState& ed);

// The empty pieces after the cursor line that it goes on in go; the line
// then ends as the last of them did.
void foldEmptyBelow(EditState& ed);

// After a deletion: an empty cursor line that is a piece of a longer line
// goes. One that goes on below is deleted (the cursor stays, at column 1 of
// the piece that moves up); one that ends the line above's text takes the
// place after that text, the line above then ending as the empty one did,
// when the cursor has a column there (the line above is not full).
void foldEmptyPiece(EditState& ed);

// After Return split the line: an empty first part that the line above goes
// on in is folded into that line, which then ends with the line end (the
// cursor goes to the line above); an empty second part that goes on in the
// line after it is deleted. `second`: the cursor stands on the second part.
void foldSplitPiece(EditState& ed, bool second);

}  // namespace tovik
