#include "text/far_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace tovik {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kMinDefaultBytes = 256 * kMiB;
constexpr std::uint64_t kMaxArenaBytes = 4096 * kMiB;
// The smallest arena a refused mapping falls back to.
constexpr std::size_t kMinFallbackUnits = 4 * kMiB / FarHeap::kUnit;

// How far beyond the highest block handed out the arena is made resident in
// one go: one system call instead of a page fault per page.
constexpr std::uint64_t kPrefaultStep = kMiB;
// Past this much of the arena (a large file coming in), the pages ahead come
// in on the prefaulter's thread; the prefaulter is asked again after this
// much more has been handed out.
constexpr std::uint64_t kPrefaultAsyncFrom = 2 * kMiB;
constexpr std::uint64_t kPrefaultAskStep = 128 << 10;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels answer EINVAL
#endif

}  // namespace

FarHeap::~FarHeap() { unmap(); }

void FarHeap::unmap() {
    prefaulter_.settle();
    if (base_ != nullptr) munmap(base_, mappedBytes_);
    base_ = nullptr;
    mappedBytes_ = 0;
    arenaUnits_ = 0;
    head_ = kNullAddr;
    freeBytes_ = 0;
    loanChunk_ = kNullAddr;
    lentUnits_ = 0;
    touchedEnd_ = 0;
    dirty_ = true;
    index_.clear();
    runChunk_ = kNullAddr;
    staleAddr_ = kNullAddr;
    mergeChunk_ = kNullAddr;
    mergeStale_ = false;
}

std::size_t FarHeap::platformLargestBlockUnits() {
    std::uint64_t bytes = 0;
    if (const char* env = std::getenv("TOVIK_HEAP_MB"); env != nullptr) {
        std::string_view s(env);
        std::uint64_t mb = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), mb);
        if (ec == std::errc() && end == s.data() + s.size() && mb > 0)
            bytes = std::min(mb, kMaxArenaBytes / kMiB) * kMiB;
    }
    if (bytes == 0) {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        std::uint64_t phys = (pages > 0 && pageSize > 0)
                                 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
                                 : 0;
        bytes = std::clamp(phys / 4, kMinDefaultBytes, kMaxArenaBytes);
    }
    return std::min<std::size_t>(bytes / kUnit, kMaxArenaUnits);
}

int FarHeap::create(std::uint16_t reserveUnits, std::size_t largestBlockUnits) {
    unmap();
    const std::size_t l = std::min(largestBlockUnits, kMaxArenaUnits);
    const std::size_t r = reserveUnits;
    const std::size_t request = (l > r && l - r > kReserveThresholdUnits) ? l - r : l;
    if (request == 0) return kErrNotEnoughMemory;
    std::size_t units = request;
    void* p = mapArena(units);
    if (p == nullptr) {
        // The address space is limited (ulimit -v) or the system does not
        // overcommit: smaller arenas, halving, down to a few MiB.
        const std::size_t floor = std::min(request, kMinFallbackUnits);
        while (p == nullptr && units > floor) {
            units = std::max(units / 2, floor);
            p = mapArena(units);
        }
        // What fits is at most twice what is left beside it: the arena takes
        // half of it, so that the rest of the editor keeps as much room again.
        if (p != nullptr && units / 2 >= floor) {
            munmap(p, kArenaStart + units * kUnit);
            units /= 2;
            p = mapArena(units);
        }
    }
    if (p == nullptr) return kErrNotEnoughMemory;
    base_ = static_cast<std::uint8_t*>(p);
    mappedBytes_ = kArenaStart + units * kUnit;
    arenaUnits_ = units;
    head_ = kArenaStart;
    const auto size = static_cast<std::uint32_t>(units * kUnit);
    setChunk(head_, kNullAddr, size);
    freeBytes_ = size;
    dirty_ = true;
    if (indexed_) {
        try {
            index_.insert(head_, size);
        } catch (const std::bad_alloc&) {
            dropIndex();
        }
    }
    return 0;
}

void* FarHeap::mapArena(std::size_t units) {
    void* p = mmap(nullptr, kArenaStart + units * kUnit, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void FarHeap::touchUpTo(std::uint64_t end) {
    // Memory is committed on first touch anyway; taking it a step ahead costs
    // the kernel far less than a fault per page. Failure only means the pages
    // fault in one by one as before.
    const std::uint64_t from = touchedEnd_ & ~std::uint64_t{4095};
    const std::uint64_t to = std::min<std::uint64_t>(end + kPrefaultStep, mappedBytes_);
    if (prefault_ && to > kPrefaultAsyncFrom && prefaulter_.ask(base_, end & ~std::uint64_t{4095}, to)) {
        touchedEnd_ = std::min<std::uint64_t>(end + kPrefaultAskStep, mappedBytes_);
        return;
    }
    touchedEnd_ = to;
    if (!prefault_ || to <= from) return;
    if (madvise(base_ + from, to - from, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) prefault_ = false;
}

void FarHeap::dropIndex() {
    indexed_ = false;
    index_.clear();
    runChunk_ = kNullAddr;
    staleAddr_ = kNullAddr;
    mergeChunk_ = kNullAddr;
    mergeStale_ = false;
}

void FarHeap::syncIndex() {
    if (staleAddr_ != kNullAddr) {
        index_.change(staleAddr_, runChunk_, chunkSize(runChunk_));
        staleAddr_ = kNullAddr;
    }
    if (mergeStale_) {
        index_.change(mergeChunk_, mergeChunk_, chunkSize(mergeChunk_));
        mergeStale_ = false;
    }
}

void FarHeap::endMerge() {
    syncIndex();
    mergeChunk_ = kNullAddr;
}

void FarHeap::endRun() {
    syncIndex();
    runChunk_ = kNullAddr;
}

void FarHeap::setIndexed(bool on) {
    if (!on) {
        dropIndex();
        return;
    }
    if (indexed_) return;
    indexed_ = true;
    index_.clear();
    try {
        for (HeapAddr c = head_; c != kNullAddr; c = chunkNext(c)) index_.insert(c, chunkSize(c));
    } catch (const std::bad_alloc&) {
        dropIndex();
    }
}

HeapAddr FarHeap::allocate(std::uint16_t size) {
    dirty_ = true;
    if (base_ == nullptr) return kNullAddr;
    const std::uint32_t n = roundUp(size);
    if (mergeChunk_ != kNullAddr) endMerge();

    if (runChunk_ != kNullAddr) {
        const std::uint32_t have = chunkSize(runChunk_);
        if (n < have) {
            if (!runBelowKnown_) {
                syncIndex();
                runBelowMax_ = index_.maxBelow(runChunk_);
                runBelowKnown_ = true;
            }
            if (n > runBelowMax_) {
                // No chunk below fits: the run chunk is the first fit. The
                // chunks below stay as they are, and so does the bound.
                const HeapAddr c = runChunk_;
                const HeapAddr rest = c + n;
                setChunk(rest, chunkNext(c), have - n);
                setNext(runPrev_, rest);
                if (staleAddr_ == kNullAddr) staleAddr_ = c;
                runChunk_ = rest;
                freeBytes_ -= n;
                if (rest > touchedEnd_) touchUpTo(rest);
                return c;
            }
        }
        endRun();
    }
    return allocateSearched(n);
}

bool FarHeap::openRun(Run& run) {
    run = Run{};
    if (base_ == nullptr || runChunk_ == kNullAddr) return false;
    if (mergeChunk_ != kNullAddr) endMerge();
    if (!runBelowKnown_) {
        syncIndex();
        runBelowMax_ = index_.maxBelow(runChunk_);
        runBelowKnown_ = true;
    }
    run.at = runChunk_;
    run.room = chunkSize(runChunk_);
    run.belowMax = runBelowMax_;
    run.touched = touchedEnd_;
    run.next = chunkNext(runChunk_);
    return true;
}

void FarHeap::closeRun(Run& run) {
    if (run.at != kNullAddr && run.taken > 0) {
        // As allocate() leaves it after the same blocks: the chunk's rest in
        // its place, the index told when next asked.
        dirty_ = true;
        setChunk(run.at, run.next, run.room);
        setNext(runPrev_, run.at);
        if (staleAddr_ == kNullAddr) staleAddr_ = runChunk_;
        runChunk_ = run.at;
        freeBytes_ -= run.taken;
    }
    run = Run{};
}

HeapAddr FarHeap::allocateSearched(std::uint32_t n) {
    HeapAddr prev = kNullAddr;
    HeapAddr c;
    if (indexed_) {
        // The head is the lowest chunk: when it fits, it is the first fit.
        if (head_ != kNullAddr && chunkSize(head_) >= n) {
            c = head_;
        } else {
            c = index_.firstFit(n);
            if (c == kNullAddr) return kNullAddr;
            prev = index_.before(c);
        }
    } else {
        c = head_;
        while (c != kNullAddr && chunkSize(c) < n) {
            prev = c;
            c = chunkNext(c);
        }
        if (c == kNullAddr) return kNullAddr;
    }

    const std::uint32_t have = chunkSize(c);
    const HeapAddr next = chunkNext(c);
    if (have == n) {
        setNext(prev, next);
        if (indexed_) index_.erase(c);
    } else {
        // The allocation is carved from the low end; the rest keeps the chunk's place.
        const HeapAddr rest = c + n;
        setChunk(rest, next, have - n);
        setNext(prev, rest);
        if (indexed_) {
            index_.change(c, rest, have - n);
            runChunk_ = rest;
            runPrev_ = prev;
            runBelowKnown_ = prev == kNullAddr;  // the head has nothing below it
            runBelowMax_ = 0;
        }
    }
    freeBytes_ -= n;
    if (std::uint64_t{c} + n > touchedEnd_) touchUpTo(std::uint64_t{c} + n);
    return c;
}

void FarHeap::release(HeapAddr addr, std::uint16_t size) {
    dirty_ = true;
    if (base_ == nullptr || addr == kNullAddr) return;
    const std::uint32_t n = roundUp(size);
    if (runChunk_ != kNullAddr) endRun();

    if (mergeChunk_ != kNullAddr) {
        const std::uint32_t have = chunkSize(mergeChunk_);
        const HeapAddr next = chunkNext(mergeChunk_);
        // The chunk ends where the block begins, so it is the block's
        // predecessor in the list; it only grows unless the next chunk
        // follows the block directly.
        if (std::uint64_t{mergeChunk_} + have == addr && (next == kNullAddr || std::uint64_t{addr} + n < next)) {
            setChunk(addr, next, n);  // what the general path writes there too
            setChunk(mergeChunk_, next, have + n);
            freeBytes_ += n;
            mergeStale_ = true;
            return;
        }
        endMerge();
    }

    HeapAddr prev = kNullAddr;
    HeapAddr next;
    if (indexed_) {
        prev = head_ == kNullAddr || addr < head_ ? kNullAddr : index_.before(addr);
        next = prev == kNullAddr ? head_ : chunkNext(prev);
    } else {
        next = head_;
        while (next != kNullAddr && next < addr) {
            prev = next;
            next = chunkNext(next);
        }
    }

    setChunk(addr, next, n);
    setNext(prev, addr);
    std::uint32_t merged = n;
    const bool joinNext = next != kNullAddr && std::uint64_t{addr} + n == next;
    if (joinNext) {
        merged += chunkSize(next);
        setChunk(addr, chunkNext(next), merged);
    }
    const bool joinPrev = prev != kNullAddr && std::uint64_t{prev} + chunkSize(prev) == addr;
    std::uint32_t prevMerged = 0;
    if (joinPrev) {
        prevMerged = chunkSize(prev) + merged;
        setChunk(prev, chunkNext(addr), prevMerged);
    }
    freeBytes_ += n;

    if (!indexed_) return;
    try {
        if (joinPrev) {
            if (joinNext) index_.erase(next);
            index_.change(prev, prev, prevMerged);
        } else if (joinNext) {
            index_.change(next, addr, merged);
        } else {
            index_.insert(addr, n);
        }
        mergeChunk_ = joinPrev ? prev : addr;
    } catch (const std::bad_alloc&) {
        dropIndex();  // the list itself is already complete
    }
}

void FarHeap::refreshSummary() {
    if (!dirty_) return;
    syncIndex();
    std::uint64_t largest = 0;
    std::uint64_t total = 0;
    if (indexed_) {
        largest = index_.largest() / kUnit;
        total = freeBytes_;
    } else {
        for (HeapAddr c = head_; c != kNullAddr; c = chunkNext(c)) {
            const std::uint32_t s = chunkSize(c);
            largest = std::max<std::uint64_t>(largest, s / kUnit);
            total += s;
        }
    }
    largestUnits_ = static_cast<std::uint32_t>(largest);
    totalUnits_ = static_cast<std::uint32_t>(total / kUnit);
    dirty_ = false;
}

std::uint32_t FarHeap::largestFree() {
    refreshSummary();
    return largestUnits_ * kUnit;
}

std::uint32_t FarHeap::totalFree() {
    refreshSummary();
    return totalUnits_ * kUnit;
}

bool FarHeap::lendTail() {
    loanChunk_ = kNullAddr;
    lentUnits_ = 0;
    if (base_ == nullptr) return false;
    HeapAddr last = kNullAddr;
    if (indexed_) {
        syncIndex();
        last = index_.last();
    } else {
        for (HeapAddr c = head_; c != kNullAddr; c = chunkNext(c)) last = c;
    }
    if (last == kNullAddr) return false;
    loanChunk_ = last;
    const std::uint32_t size = chunkSize(last);
    if (std::uint64_t{last} + size != arenaEnd() || size / kUnit < 2) return false;

    // Everything of the chunk but its first unit goes back to the system; the
    // header stays as it is, nothing allocates until the tail is reclaimed.
    const std::size_t units = size / kUnit - 1;
    const std::uint64_t from = arenaEnd() - std::uint64_t{units} * kUnit;
    const long page = sysconf(_SC_PAGESIZE);
    const std::uint64_t pageSize = page > 0 ? static_cast<std::uint64_t>(page) : 4096;
    const std::uint64_t alignedFrom = (from + pageSize - 1) / pageSize * pageSize;
    prefaulter_.settle();  // nothing may come in there while it goes back
    if (alignedFrom < mappedBytes_) {
        if (madvise(base_ + alignedFrom, mappedBytes_ - alignedFrom, MADV_DONTNEED) != 0) return false;
    }
    lentUnits_ = units;
    touchedEnd_ = std::min(touchedEnd_, alignedFrom);
    return true;
}

void FarHeap::giveBackFreeRuns() {
    if (base_ == nullptr) return;
    prefaulter_.settle();  // nothing may come in there while it goes back
    const long page = sysconf(_SC_PAGESIZE);
    const std::uint64_t pageSize = page > 0 ? static_cast<std::uint64_t>(page) : 4096;
    for (HeapAddr c = head_; c != kNullAddr; c = chunkNext(c)) {
        const std::uint32_t size = chunkSize(c);
        if (size < kGiveBackBytes) continue;
        // The chunk's header, in its first granule, stays.
        const std::uint64_t from = (std::uint64_t{c} + kGranule + pageSize - 1) / pageSize * pageSize;
        const std::uint64_t to = (std::uint64_t{c} + size) / pageSize * pageSize;
        if (from >= to || madvise(base_ + from, to - from, MADV_DONTNEED) != 0) continue;
        // The pages are made resident ahead again from there on.
        touchedEnd_ = std::min(touchedEnd_, from);
    }
}

bool FarHeap::reclaimTail() {
    // The mapping never shrank: the lent pages come back (zero-filled) when touched.
    lentUnits_ = 0;
    return true;
}

std::vector<FarHeap::FreeChunk> FarHeap::freeList() const {
    std::vector<FreeChunk> out;
    if (base_ == nullptr) return out;
    for (HeapAddr c = head_; c != kNullAddr; c = chunkNext(c)) out.push_back({c, chunkSize(c)});
    return out;
}

}  // namespace tovik
