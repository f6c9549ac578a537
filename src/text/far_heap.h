// The editor's own allocator for everything whose size depends on the text.
// One arena, 8-byte granules, no header on allocated blocks, one address-ordered
// free list with first fit and immediate coalescing, and a cached free summary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovik {

// A place in the arena: a byte offset from its base. 0 is null (the first
// granule of the arena is never handed out).
using HeapAddr = std::uint32_t;
inline constexpr HeapAddr kNullAddr = 0;

class FarHeap {
public:
    FarHeap() = default;
    ~FarHeap();
    FarHeap(const FarHeap&) = delete;
    FarHeap& operator=(const FarHeap&) = delete;

    // Takes the arena: `largestBlockUnits` is what the platform offers (16-byte
    // units), `reserveUnits` what to leave to it. Returns 0 or an error code.
    int create(std::uint16_t reserveUnits, std::size_t largestBlockUnits);
    // The arena size the platform offers by default (TOVIK_HEAP_MB, or a quarter
    // of physical memory between 256 MiB and 4 GiB), in 16-byte units.
    static std::size_t platformLargestBlockUnits();

    HeapAddr allocate(std::uint16_t size);
    void release(HeapAddr addr, std::uint16_t size);
    std::uint32_t largestFree();
    std::uint32_t totalFree();
    bool lendTail();
    bool reclaimTail();

    std::uint8_t* at(HeapAddr addr) { return base_ + addr; }
    const std::uint8_t* at(HeapAddr addr) const { return base_ + addr; }
    bool created() const { return base_ != nullptr; }

private:
    std::uint8_t* base_ = nullptr;
    std::size_t mappedBytes_ = 0;
    // The text helper owns the rest of the representation.
};

}  // namespace tovik
