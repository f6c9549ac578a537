#include "text/far_heap.h"

namespace tovik {

FarHeap::~FarHeap() = default;

int FarHeap::create(std::uint16_t, std::size_t) { return 8; }
std::size_t FarHeap::platformLargestBlockUnits() { return 0; }
HeapAddr FarHeap::allocate(std::uint16_t) { return kNullAddr; }
void FarHeap::release(HeapAddr, std::uint16_t) {}
std::uint32_t FarHeap::largestFree() { return 0; }
std::uint32_t FarHeap::totalFree() { return 0; }
bool FarHeap::lendTail() { return true; }
bool FarHeap::reclaimTail() { return true; }

}  // namespace tovik
