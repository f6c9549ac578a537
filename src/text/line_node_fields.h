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

}  // namespace tovik::node_fields
