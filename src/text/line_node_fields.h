// The fields of a line node, read and written in place in the arena. These are
// the inline forms behind the node accessors of line_list.h, for the loops that
// run once per line (reading a file, moving along the list).
#pragma once

#include <cstdint>
#include <cstring>

#include "text/far_heap.h"

namespace tovik::node_fields {

// LineNode layout: next (4 bytes), prev (4), length word (2), text.
inline constexpr int kNext = 0;
inline constexpr int kPrev = 4;
inline constexpr int kLength = 8;

inline HeapAddr next(const FarHeap& heap, HeapAddr node) {
    HeapAddr v;
    std::memcpy(&v, heap.at(node) + kNext, 4);
    return v;
}

inline HeapAddr prev(const FarHeap& heap, HeapAddr node) {
    HeapAddr v;
    std::memcpy(&v, heap.at(node) + kPrev, 4);
    return v;
}

inline std::uint16_t lengthWord(const FarHeap& heap, HeapAddr node) {
    std::uint16_t v;
    std::memcpy(&v, heap.at(node) + kLength, 2);
    return v;
}

inline void setNext(FarHeap& heap, HeapAddr node, HeapAddr next) {
    std::memcpy(heap.at(node) + kNext, &next, 4);
}

inline void setPrev(FarHeap& heap, HeapAddr node, HeapAddr prev) {
    std::memcpy(heap.at(node) + kPrev, &prev, 4);
}

inline void setLengthWord(FarHeap& heap, HeapAddr node, std::uint16_t lengthWord) {
    std::memcpy(heap.at(node) + kLength, &lengthWord, 2);
}

// Copies a line's text (at most a line's length): in 16-byte pieces, the last
// one overlapping, rather than the string instruction a compiler may pick for
// a copy of unknown size, which costs more than the short lines themselves.
inline void copyText(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    if (n >= 16) {
        for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

}  // namespace tovik::node_fields
