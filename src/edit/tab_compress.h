// Spaces to tab characters, for writing files with TabsOut and for CompressTabs.
#pragma once

#include <cstdint>

namespace tovik {

struct EditState;

struct LineBuffer;

// The line's text as stored, compressed with the current file's physical tab
// width: a stretch of two or more spaces that ends at a tab stop becomes one
// tab character. After the first quote or tab character of the line nothing
// more is compressed. Columns are counted as the buffer has them (a character
// of several bytes gives its bytes). `out` holds kMaxLineBytes; returns the length.
int compressTabs(const EditState& ed, const LineBuffer& line, std::uint8_t* out);
// The same for `text` (each byte a column), in place.
int compressTabs(const EditState& ed, std::uint8_t* text, int length);

// Which lines the tab commands work on: the marked block's lines when a block
// is marked in the file, else the whole file; or the whole file in any case.
enum class TabRange { BlockOrFile, WholeFile };
// Every line of the range loaded with its tabs expanded and stored again,
// compressed when asked; the cursor line is loaded again afterwards. True
// when every line was stored.
bool rewriteTabs(EditState& ed, bool compress, TabRange range);

}  // namespace tovik
