// Spaces to tab characters, for writing files with TabsOut and for CompressTabs.
#pragma once

#include <cstdint>

namespace tovik {

struct Editor;

// Compresses `text` in place with the current file's physical tab width: a
// stretch of two or more spaces that ends at a tab stop becomes one tab
// character. After the first quote or tab character of the line nothing more
// is compressed. Returns the new length.
int compressTabs(const Editor& ed, std::uint8_t* text, int length);

}  // namespace tovik
