// Between a line as stored (its bytes) and the line buffer (a position per
// column): reading a line in, and how much of a long line makes one piece.
#pragma once

#include <cstdint>

#include "text/line_buffer.h"
#include "text/text_change.h"

namespace tovik {

// The stored bytes of a line into `out` as the settings read them: tabs as
// runs of blanks when expanded (unless the expansion would pass the last
// column: then the tabs stay single positions), and in the UTF-8 view each
// character of several bytes as its columns. A line that does not fit is
// cut short, with `clipped` set. `continued` is left as it was.
void decodeLine(const std::uint8_t* src, int n, const TextSettings& settings, LineBuffer& out);

// How many of the first `n` bytes of a line make its first piece: as many as
// fit in kMaxLineLength columns (a tab taking one) and kMaxLineBytes bytes,
// ending between two characters (in the UTF-8 view between grapheme
// clusters; in either view never inside a UTF-8 sequence when one can be
// kept whole). `n` itself when the whole line fits.
int pieceLength(const std::uint8_t* src, int n, bool utf8);

}  // namespace tovik
