// The editor's own allocator for everything whose size depends on the text.
// One arena, 8-byte granules, no header on allocated blocks, one address-ordered
// free list with first fit and immediate coalescing, and a cached free summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/free_index.h"
#include "text/prefaulter.h"

namespace tovik {

// A place in the arena: a byte offset from its base. 0 is null (the first
// granule of the arena is never handed out).
using HeapAddr = std::uint32_t;
inline constexpr HeapAddr kNullAddr = 0;

class FarHeap {
public:
    static constexpr std::uint32_t kGranule = 8;
    static constexpr std::uint32_t kUnit = 16;
    // The first unit of the mapping is never part of the arena, so that offset
    // 0 can stand for null; the arena proper starts here.
    static constexpr HeapAddr kArenaStart = kUnit;
    // Offsets are 32-bit: the arena ends at the latest at 4 GiB.
    static constexpr std::size_t kMaxArenaUnits = (std::size_t{1} << 28) - 1;
    // The reserve is honoured only when more than this many units stay for the editor.
    static constexpr std::size_t kReserveThresholdUnits = 4096;
    static constexpr int kErrNotEnoughMemory = 8;

    struct FreeChunk {
        HeapAddr addr;
        std::uint32_t size;  // bytes
        bool operator==(const FreeChunk&) const = default;
    };

    FarHeap() = default;
    ~FarHeap();
    FarHeap(const FarHeap&) = delete;
    FarHeap& operator=(const FarHeap&) = delete;

    // Takes the arena: `largestBlockUnits` is what the platform offers (16-byte
    // units), `reserveUnits` what to leave to it. Returns 0 or an error code
    // (kErrNotEnoughMemory). When the system refuses a mapping that large,
    // smaller ones are tried, halving down to 4 MiB (or the size asked, if
    // less); of the largest that fits, the arena then takes half, leaving the
    // other half of what was free to the rest of the program. arenaUnits()
    // tells what was taken.
    int create(std::uint16_t reserveUnits, std::size_t largestBlockUnits);
    // What to tell the user after create failed: how the arena's size is set.
    static constexpr char kSizeHint[] =
        "TOVIK_HEAP_MB sets the size of the text memory in MiB (ulimit -v limits it)";
    // The arena size the platform offers by default (TOVIK_HEAP_MB, or a quarter
    // of physical memory between 256 MiB and 4 GiB), in 16-byte units.
    static std::size_t platformLargestBlockUnits();

    HeapAddr allocate(std::uint16_t size);

    // Blocks carved one after another from the low end of the chunk the last
    // allocation came from, for a caller that takes many in a row (the lines
    // of a file being read): the blocks allocate() would hand out, as long as
    // each fits the rule below. While a run is open nothing else may use the
    // heap; closeRun puts what it took into the heap's books.
    struct Run {
        HeapAddr at = kNullAddr;     // the next block; null: no run is open
        std::uint32_t room = 0;      // bytes of the chunk from `at`
        std::uint32_t belowMax = 0;  // a block of at most this many bytes has its first fit lower down
        std::uint64_t touched = 0;   // a block ending past this goes through allocate()
        HeapAddr next = kNullAddr;   // the chunk's successor in the free list
        std::uint32_t taken = 0;
        // The next block of n bytes (a whole number of granules), or null when
        // allocate() must place it.
        HeapAddr take(std::uint32_t n) {
            if (n <= belowMax || n >= room || at + std::uint64_t{n} > touched) return kNullAddr;
            const HeapAddr block = at;
            at += n;
            room -= n;
            taken += n;
            return block;
        }
    };
    // False (and `run` closed) when no run is going on.
    bool openRun(Run& run);
    void closeRun(Run& run);
    void release(HeapAddr addr, std::uint16_t size);
    std::uint32_t largestFree();
    std::uint32_t totalFree();
    bool lendTail();
    bool reclaimTail();
    // Gives the pages of every free run of at least kGiveBackBytes back to
    // the system (madvise); they come back, zero-filled, when next touched.
    // For when much was freed at once (a file closed).
    void giveBackFreeRuns();
    static constexpr std::uint32_t kGiveBackBytes = 64 << 10;

    std::uint8_t* at(HeapAddr addr) { return base_ + addr; }
    const std::uint8_t* at(HeapAddr addr) const { return base_ + addr; }
    bool created() const { return base_ != nullptr; }

    // What the shell's swap-out must preserve: the arena from its base, less the lent tail.
    const std::uint8_t* arenaBase() const { return base_ ? base_ + kArenaStart : nullptr; }
    std::size_t arenaUnits() const { return arenaUnits_; }
    std::size_t lentUnits() const { return lentUnits_; }

    // The free list in address order (for checks and diagnostics; walks the list).
    std::vector<FreeChunk> freeList() const;
    // The address-ordered search index beside the free list: on by default. It
    // finds exactly the chunk the first-fit walk would find, in logarithmic time.
    void setIndexed(bool on);
    bool indexed() const { return indexed_; }

    static constexpr std::uint32_t roundUp(std::uint32_t n) {
        return n == 0 ? kGranule : (n + kGranule - 1) & ~(kGranule - 1);
    }

private:
    // The first fit for n bytes (a whole number of granules) by the index or the walk.
    HeapAddr allocateSearched(std::uint32_t n);
    // Chunk header in the first granule of a free chunk: next offset, then size in bytes.
    std::uint32_t chunkNext(HeapAddr c) const {
        std::uint32_t v;
        std::memcpy(&v, base_ + c, 4);
        return v;
    }
    std::uint32_t chunkSize(HeapAddr c) const {
        std::uint32_t v;
        std::memcpy(&v, base_ + c + 4, 4);
        return v;
    }
    void setChunk(HeapAddr c, HeapAddr next, std::uint32_t size) {
        std::memcpy(base_ + c, &next, 4);
        std::memcpy(base_ + c + 4, &size, 4);
    }
    void setNext(HeapAddr prevChunk, HeapAddr next) {  // prevChunk null: the list head
        if (prevChunk == kNullAddr)
            head_ = next;
        else
            std::memcpy(base_ + prevChunk, &next, 4);
    }
    std::uint64_t arenaEnd() const { return kArenaStart + std::uint64_t{arenaUnits_} * kUnit; }
    void dropIndex();
    void syncIndex();
    void endRun();
    void endMerge();
    void refreshSummary();
    void unmap();
    static void* mapArena(std::size_t units);  // nullptr when refused
    void touchUpTo(std::uint64_t end);

    std::uint8_t* base_ = nullptr;
    std::size_t mappedBytes_ = 0;
    std::size_t arenaUnits_ = 0;
    HeapAddr head_ = kNullAddr;
    std::uint64_t freeBytes_ = 0;

    bool dirty_ = true;
    std::uint32_t largestUnits_ = 0;
    std::uint32_t totalUnits_ = 0;

    // The arena below this offset has been handed out or made resident ahead
    // (see touchUpTo); prefault_ false once the system refused.
    std::uint64_t touchedEnd_ = 0;
    bool prefault_ = true;
    Prefaulter prefaulter_;

    HeapAddr loanChunk_ = kNullAddr;
    std::size_t lentUnits_ = 0;

    bool indexed_ = true;
    FreeIndex index_;

    // The chunk the last indexed allocation carved its block from, while no
    // release came between. A request that fits it, larger than every chunk
    // below it, is its first fit without a search, and the index learns the
    // chunk's new place and size only when it is next asked (see syncIndex):
    // runs of allocations, such as the lines of a file being read, then cost
    // no index work per block.
    HeapAddr runChunk_ = kNullAddr;
    HeapAddr runPrev_ = kNullAddr;  // its predecessor in the list; null: it is the head
    std::uint32_t runBelowMax_ = 0; // the largest free chunk below it, once known
    bool runBelowKnown_ = false;
    HeapAddr staleAddr_ = kNullAddr; // where the index still has the run chunk; null: up to date

    // The same for releases: the free chunk the last indexed release ended in,
    // while no allocation came between. A block released right at its end (as
    // when a list is freed in address order) only grows it; the index learns
    // the new size when next asked.
    HeapAddr mergeChunk_ = kNullAddr;
    bool mergeStale_ = false;  // the index has mergeChunk_ with an older size
};

}  // namespace tovik
