// A stored line seen as the line buffer would hold it: which buffer column
// each stored byte takes. With tabs expanded a tab character takes the
// columns up to the next stop, unless the expanded line would not fit in a
// line (it then keeps its tab characters, one column each, as the buffer does).
#pragma once

#include <cstdint>

#include "text/text_change.h"

namespace tovik {

class StoredLineColumns {
public:
    StoredLineColumns(const std::uint8_t* text, int length, const TextSettings& settings);

    bool expanded() const { return expanded_; }
    // The 0-based buffer position where the byte at `offset` begins; offsets
    // past the end of the text take one column each.
    int positionOf(int offset) const;
    // The offset of the byte that covers the 0-based buffer position `position`
    // (past the end of the text: one byte per column).
    int offsetAt(int position) const;

private:
    const std::uint8_t* text_;
    int length_;
    int width_;
    bool expanded_;
};

}  // namespace tovik
