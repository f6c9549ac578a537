// The order of a sort of lines by a range of their columns: stable, keys
// compared as unsigned bytes, a shorter key before a longer one that starts
// with it.
#pragma once

#include <cstdint>
#include <vector>

#include "text/text_buffer.h"

namespace tovik {

struct SortKey {
    std::int32_t firstColumn = 1;  // the key's columns, 1-based, inclusive
    std::int32_t lastColumn = 1;
    bool ignoreCase = false;       // a-z compare as A-Z (in the UTF-8 view every letter as its upper case)
    bool descending = false;
    // How the lines are read: in the UTF-8 view a key's columns are those of
    // its characters (a character the key's edges cut belongs to it).
    TextSettings settings{};
};

// The nodes of lines first..last of the text, in sorted order: lines with
// equal keys keep their order. A line cut into pieces is one line, its key
// that of its first piece, its pieces staying together (first..last must
// hold whole lines). The texts are read in place; nothing is changed.
// Throws std::bad_alloc when there is no memory for the order.
std::vector<HeapAddr> sortedLines(const TextBuffer& text, std::int32_t first, std::int32_t last, const SortKey& key);

}  // namespace tovik
