// A stored line seen as the line buffer would hold it: which buffer column
// each stored byte takes. With tabs expanded a tab character takes the
// columns up to the next stop, unless the expanded line would not fit in a
// line (it then keeps its tab characters, one column each, as the buffer
// does); in the UTF-8 view a character of several bytes takes its columns.
#pragma once

#include <cstdint>
#include <vector>

#include "text/text_change.h"

namespace tovik {

class StoredLineColumns {
public:
    StoredLineColumns(const std::uint8_t* text, int length, const TextSettings& settings);

    bool expanded() const { return expanded_; }
    // The 0-based buffer position where the character holding the byte at
    // `offset` begins; offsets past the end of the text take one column each.
    int positionOf(int offset) const;
    // The offset of the first byte of the character that covers the 0-based
    // buffer position `position` (past the end of the text: one byte per column).
    int offsetAt(int position) const;
    // The offset just after the character that covers `position`.
    int offsetAfter(int position) const;
    // The columns the whole line takes.
    int columns() const;

private:
    const std::uint8_t* text_;
    int length_;
    int width_;
    bool expanded_;
    // In the UTF-8 view, for a line with characters of several bytes: the
    // position of each byte's character, and the first byte at each position.
    std::vector<std::uint16_t> positions_;
    std::vector<std::uint16_t> offsets_;
};

}  // namespace tovik
