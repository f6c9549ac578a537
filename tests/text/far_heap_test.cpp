#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "os/child_process.h"
#include "text/far_heap.h"

namespace tovik {
namespace {

using Chunk = FarHeap::FreeChunk;
constexpr HeapAddr kBase = FarHeap::kArenaStart;

// Every heap behaviour must hold with the search index and with the plain walk.
class FarHeapTest : public ::testing::TestWithParam<bool> {
protected:
    void make(std::size_t units) {
        heap.setIndexed(GetParam());
        ASSERT_EQ(heap.create(0, units), 0);
    }
    FarHeap heap;
};

TEST_P(FarHeapTest, RequestsTakeWholeGranules) {
    make(64);
    const std::uint32_t size = 64 * 16;
    struct Case { std::uint16_t request; std::uint32_t taken; };
    const Case cases[] = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}, {10, 16}};
    HeapAddr expect = kBase;
    std::uint32_t used = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(heap.allocate(c.request), expect) << c.request;
        expect += c.taken;
        used += c.taken;
    }
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{expect, size - used}}));
    EXPECT_EQ(heap.totalFree(), (size - used) / 16 * 16);
}

TEST_P(FarHeapTest, ExactFitRemovesTheChunkAndALesserFitKeepsItsPlace) {
    make(64);
    std::vector<HeapAddr> a;
    for (int i = 0; i < 6; ++i) a.push_back(heap.allocate(32));
    heap.release(a[1], 32);
    heap.release(a[3], 32);
    const HeapAddr tail = a[5] + 32;
    ASSERT_EQ(heap.freeList(), (std::vector<Chunk>{{a[1], 32}, {a[3], 32}, {tail, 64 * 16 - 6 * 32}}));

    // Less than the first chunk: carved from its low end, the rest stays first in the list.
    EXPECT_EQ(heap.allocate(8), a[1]);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{a[1] + 8, 24}, {a[3], 32}, {tail, 64 * 16 - 6 * 32}}));
    // Exactly the size of the second: it leaves the list, its neighbours are linked.
    EXPECT_EQ(heap.allocate(25), a[3]);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{a[1] + 8, 24}, {tail, 64 * 16 - 6 * 32}}));
    // Exactly the first chunk: the list head moves on.
    EXPECT_EQ(heap.allocate(24), a[1] + 8);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{tail, 64 * 16 - 6 * 32}}));
    // Too large for every chunk: null, nothing changed.
    EXPECT_EQ(heap.allocate(65535), kNullAddr);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{tail, 64 * 16 - 6 * 32}}));
}

TEST_P(FarHeapTest, ReleasingBetweenTwoFreeNeighboursLeavesOneChunk) {
    make(64);
    std::vector<HeapAddr> a;
    for (int i = 0; i < 5; ++i) a.push_back(heap.allocate(24));
    heap.release(a[1], 24);
    heap.release(a[3], 24);
    heap.release(a[2], 24);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{a[1], 72}, {a[4] + 24, 64 * 16 - 5 * 24}}));
    // Joining only the lower neighbour, then only the upper one.
    heap.release(a[0], 24);
    EXPECT_EQ(heap.freeList().front(), (Chunk{a[0], 96}));
    heap.release(a[4], 24);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{kBase, 64 * 16}}));
}

TEST_P(FarHeapTest, ReleaseOrderDoesNotMatterAndFullReleaseRestoresTheArena) {
    std::mt19937 rng(7);
    const std::size_t units = 4096;
    make(units);
    std::vector<std::pair<HeapAddr, std::uint16_t>> blocks;
    for (;;) {
        const auto size = static_cast<std::uint16_t>(1 + rng() % 60);
        const HeapAddr p = heap.allocate(size);
        if (p == kNullAddr) break;
        blocks.push_back({p, size});
    }
    ASSERT_GT(blocks.size(), 1000u);
    // Release a random half in address order on one heap, shuffled on another.
    std::vector<std::pair<HeapAddr, std::uint16_t>> half;
    for (auto& b : blocks)
        if (rng() % 2) half.push_back(b);
    FarHeap other;
    other.setIndexed(GetParam());
    ASSERT_EQ(other.create(0, units), 0);
    for (auto& b : blocks) ASSERT_EQ(other.allocate(b.second), b.first);
    for (auto& b : half) heap.release(b.first, b.second);
    std::shuffle(half.begin(), half.end(), rng);
    for (auto& b : half) other.release(b.first, b.second);
    EXPECT_EQ(heap.freeList(), other.freeList());
    EXPECT_EQ(heap.totalFree(), other.totalFree());
    EXPECT_EQ(heap.largestFree(), other.largestFree());
    // No two chunks of the list touch.
    auto list = heap.freeList();
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].addr + list[i - 1].size, list[i].addr);

    std::shuffle(blocks.begin(), blocks.end(), rng);
    for (auto& b : blocks)
        if (std::find(half.begin(), half.end(), b) == half.end()) other.release(b.first, b.second);
    EXPECT_EQ(other.freeList(), (std::vector<Chunk>{{kBase, units * 16}}));
    EXPECT_EQ(other.totalFree(), units * 16);
    EXPECT_EQ(other.largestFree(), units * 16);
}

TEST_P(FarHeapTest, SummaryCountsOnlyWhole16ByteUnits) {
    make(100);
    ASSERT_NE(heap.allocate(1600 - 8), kNullAddr);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{kBase + 1592, 8}}));
    EXPECT_EQ(heap.largestFree(), 0u);
    EXPECT_EQ(heap.totalFree(), 0u);
    EXPECT_EQ(heap.allocate(8), kBase + 1592);
    EXPECT_EQ(heap.allocate(1), kNullAddr);

    // A 24-byte chunk counts 16; two 24-byte chunks total 48.
    heap.release(kBase + 8, 24);
    EXPECT_EQ(heap.largestFree(), 16u);
    heap.release(kBase + 64, 24);
    EXPECT_EQ(heap.largestFree(), 16u);
    EXPECT_EQ(heap.totalFree(), 48u);
    heap.release(kBase + 32, 32);  // joins both into 80 bytes
    EXPECT_EQ(heap.largestFree(), 80u);
}

TEST_P(FarHeapTest, LendTailOnlyAFreeTailOfTwoUnitsOrMore) {
    make(512);
    // The whole arena is the last chunk: all of it but one unit is lent.
    EXPECT_TRUE(heap.lendTail());
    EXPECT_EQ(heap.lentUnits(), 511u);
    EXPECT_TRUE(heap.reclaimTail());
    EXPECT_EQ(heap.lentUnits(), 0u);
    // The header survived: the arena is still one chunk and usable.
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{kBase, 512 * 16}}));

    // A free chunk followed by an allocated block: nothing is lent.
    const HeapAddr a = heap.allocate(64);
    const HeapAddr b = heap.allocate(512 * 16 - 64);
    ASSERT_NE(b, kNullAddr);
    heap.release(a, 64);
    EXPECT_FALSE(heap.lendTail());
    EXPECT_EQ(heap.lentUnits(), 0u);

    // An empty free list: nothing to lend.
    ASSERT_EQ(heap.allocate(64), a);
    EXPECT_FALSE(heap.lendTail());

    // A tail chunk of 24 bytes is less than two units; one of 32 is enough.
    heap.release(b + (512 * 16 - 64) - 24, 24);
    EXPECT_FALSE(heap.lendTail());
    heap.release(b + (512 * 16 - 64) - 32, 8);
    EXPECT_TRUE(heap.lendTail());
    EXPECT_EQ(heap.lentUnits(), 1u);
    EXPECT_TRUE(heap.reclaimTail());
}

TEST_P(FarHeapTest, LentTailStillHoldsItsChunkAfterReclaim) {
    make(4096);  // 64 KiB: several pages are really given back
    const HeapAddr keep = heap.allocate(100);
    std::fill_n(heap.at(keep), 100, std::uint8_t{0x5A});
    ASSERT_TRUE(heap.lendTail());
    ASSERT_TRUE(heap.reclaimTail());
    EXPECT_EQ(std::count(heap.at(keep), heap.at(keep) + 100, 0x5A), 100);
    EXPECT_EQ(heap.freeList(), (std::vector<Chunk>{{keep + 104, 4096 * 16 - 104}}));
    const HeapAddr big = heap.allocate(60000);
    EXPECT_EQ(big, keep + 104);
    std::fill_n(heap.at(big), 60000, std::uint8_t{1});
}

// Past the first stretch of the arena the pages ahead of the highest block
// come in beside the caller: what is written stays written, and the tail can
// still be lent and taken back.
TEST_P(FarHeapTest, PagesComingInAheadLeaveTheBlocksAsWritten) {
    make((std::size_t{64} << 20) / 16);
    std::vector<HeapAddr> blocks;
    const auto fillOf = [](std::size_t i) { return static_cast<std::uint8_t>(i % 255 + 1); };
    while (blocks.size() < 700) {  // about 40 MiB
        const HeapAddr b = heap.allocate(60000);
        ASSERT_NE(b, kNullAddr);
        std::fill_n(heap.at(b), 60000, fillOf(blocks.size()));
        blocks.push_back(b);
    }
    const auto intact = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t fill = fillOf(i);
            if (std::count(heap.at(blocks[i]), heap.at(blocks[i]) + 60000, fill) != 60000) return false;
        }
        return true;
    };
    EXPECT_TRUE(intact(blocks.size()));
    for (std::size_t i = 350; i < blocks.size(); ++i) heap.release(blocks[i], 60000);
    ASSERT_TRUE(heap.lendTail());
    EXPECT_TRUE(intact(350));
    ASSERT_TRUE(heap.reclaimTail());
    const HeapAddr again = heap.allocate(60000);
    EXPECT_EQ(again, blocks[350]);
    std::fill_n(heap.at(again), 60000, std::uint8_t{0xEE});
    EXPECT_TRUE(intact(350));
}

INSTANTIATE_TEST_SUITE_P(Search, FarHeapTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Indexed" : "Walk"; });

TEST(FarHeapCreate, ReserveIsHonouredOnlyWhenMoreThan64KiBRemains) {
    struct Case { std::uint16_t reserve; std::size_t largest; std::size_t arena; };
    const Case cases[] = {
        {0, 10000, 10000},    {100, 10000, 9900},
        {5903, 10000, 4097},  {5904, 10000, 10000},  // exactly 4096 would remain: not honoured
        {10000, 10000, 10000}, {20000, 10000, 10000}, {0, 1, 1},
    };
    for (const Case& c : cases) {
        FarHeap heap;
        ASSERT_EQ(heap.create(c.reserve, c.largest), 0);
        EXPECT_EQ(heap.arenaUnits(), c.arena) << c.reserve << " of " << c.largest;
        EXPECT_EQ(heap.totalFree(), c.arena * 16);
    }
    FarHeap none;
    EXPECT_NE(none.create(0, 0), 0);
    EXPECT_FALSE(none.created());
    EXPECT_EQ(none.allocate(8), kNullAddr);
}

// The address space this process has mapped now, in bytes.
std::uint64_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// As under `ulimit -v`: the address space left is far below the arena asked for.
TEST(FarHeapCreate, ALimitedAddressSpaceGetsASmallerArenaNotNone) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    const std::string out = test::RunInChild([] {
        auto limitTo = [](std::uint64_t more) {
            const rlim_t bytes = AddressSpaceInUse() + more;
            const rlimit limit{bytes, bytes};
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        };
        std::string r;
        {
            if (!limitTo(96 * kMiB)) return std::string("no limit");
            FarHeap heap;
            r += "made " + std::to_string(heap.create(0, FarHeap::kMaxArenaUnits));
            // At most half of the room, so that the rest of the program keeps some.
            const std::uint64_t bytes = std::uint64_t{heap.arenaUnits()} * FarHeap::kUnit;
            r += bytes >= 4 * kMiB && bytes <= 48 * kMiB ? " in range"
                                                         : " out of range: " + std::to_string(bytes);
            std::uint64_t got = 0;
            for (HeapAddr a; (a = heap.allocate(60000)) != kNullAddr; got += 60000) {
                heap.at(a)[0] = 1;
                heap.at(a)[59999] = 1;
            }
            r += got + 60000 > bytes ? ", all of it usable" : ", short";
        }
        {
            if (!limitTo(kMiB)) return std::string("no limit");
            FarHeap heap;
            r += "; tight " + std::to_string(heap.create(0, FarHeap::kMaxArenaUnits));
            r += heap.created() ? " made" : " none";
            FarHeap small;  // asked for less than the smallest fallback: that as before
            r += "; small " + std::to_string(small.create(0, 1024));
            r += " " + std::to_string(small.arenaUnits());
        }
        return r;
    });
    EXPECT_EQ(out, "made 0 in range, all of it usable; tight 8 none; small 0 1024");
}

TEST(FarHeapCreate, DefaultSizeFollowsTheLimits) {
    const std::size_t units = FarHeap::platformLargestBlockUnits();
    // TOVIK_HEAP_MB may be set by whoever runs the tests; otherwise 256 MiB to 4 GiB.
    EXPECT_GE(units, 1u);
    EXPECT_LE(units, FarHeap::kMaxArenaUnits);
}

// The index must pick exactly the chunk the first-fit walk picks.
// The same heap twice, one searched with the index and one with the walk.
class FarHeapIndex : public ::testing::Test {
protected:
    void make(std::size_t units) {
        fast.setIndexed(true);
        plain.setIndexed(false);
        ASSERT_EQ(fast.create(0, units), 0);
        ASSERT_EQ(plain.create(0, units), 0);
    }
    FarHeap fast, plain;
    std::vector<std::pair<HeapAddr, std::uint16_t>> live;
};

TEST_F(FarHeapIndex, MatchesTheFirstFitWalkOnRandomOperations) {
    std::mt19937 rng(12345);
    make(8192);
    for (int step = 0; step < 60000; ++step) {
        const bool alloc = live.empty() || rng() % 100 < 55;
        if (alloc) {
            const auto size = static_cast<std::uint16_t>(rng() % 8 == 0 ? 1 + rng() % 3000 : 1 + rng() % 80);
            const HeapAddr a = fast.allocate(size);
            ASSERT_EQ(a, plain.allocate(size)) << "step " << step;
            if (a != kNullAddr) live.push_back({a, size});
        } else {
            const std::size_t i = rng() % live.size();
            fast.release(live[i].first, live[i].second);
            plain.release(live[i].first, live[i].second);
            live[i] = live.back();
            live.pop_back();
        }
        if (step % 997 == 0) {
            ASSERT_EQ(fast.freeList(), plain.freeList()) << "step " << step;
            ASSERT_EQ(fast.largestFree(), plain.largestFree());
            ASSERT_EQ(fast.totalFree(), plain.totalFree());
            ASSERT_EQ(fast.lendTail(), plain.lendTail());
            ASSERT_EQ(fast.lentUnits(), plain.lentUnits());
            fast.reclaimTail();
            plain.reclaimTail();
        }
    }
    EXPECT_EQ(fast.freeList(), plain.freeList());
    // Turning the index on over a used heap builds it from the list.
    plain.setIndexed(true);
    for (int i = 0; i < 2000; ++i) {
        const auto size = static_cast<std::uint16_t>(1 + rng() % 200);
        ASSERT_EQ(fast.allocate(size), plain.allocate(size));
    }
    EXPECT_EQ(fast.freeList(), plain.freeList());
}

// Runs of allocations between releases (what reading a file does) and blocks
// released in address order (what emptying a list does) take the index's
// shortcuts past the search: they must still give the walk's chunks, also when
// holes below the run fit some of the requests, and every question asked of
// the index in the middle of a run must see the run's true state.
TEST_F(FarHeapIndex, RunsOfAllocationsAndReleasesMatchTheFirstFitWalk) {
    std::mt19937 rng(777);
    make(16384);
    for (int round = 0; round < 400; ++round) {
        const int run = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < run; ++i) {
            const auto size = static_cast<std::uint16_t>(1 + rng() % (rng() % 4 == 0 ? 400 : 90));
            const HeapAddr a = fast.allocate(size);
            ASSERT_EQ(a, plain.allocate(size)) << "round " << round << " block " << i;
            if (a != kNullAddr) live.push_back({a, size});
            if (rng() % 16 == 0) {
                ASSERT_EQ(fast.largestFree(), plain.largestFree()) << "round " << round;
                ASSERT_EQ(fast.totalFree(), plain.totalFree());
            }
            if (rng() % 64 == 0) {
                ASSERT_EQ(fast.lendTail(), plain.lendTail());
                ASSERT_EQ(fast.lentUnits(), plain.lentUnits());
                fast.reclaimTail();
                plain.reclaimTail();
            }
        }
        ASSERT_EQ(fast.freeList(), plain.freeList()) << "round " << round;
        // A few releases leave holes of all sizes below the next run.
        const int frees = static_cast<int>(rng() % 8);
        for (int i = 0; i < frees && !live.empty(); ++i) {
            const std::size_t k = rng() % live.size();
            fast.release(live[k].first, live[k].second);
            plain.release(live[k].first, live[k].second);
            live[k] = live.back();
            live.pop_back();
        }
        if (round % 3 == 0 && !live.empty()) {
            std::sort(live.begin(), live.end());
            const std::size_t from = rng() % live.size();
            const std::size_t to = std::min(live.size(), from + 1 + rng() % 50);
            for (std::size_t k = from; k < to; ++k) {
                fast.release(live[k].first, live[k].second);
                plain.release(live[k].first, live[k].second);
                if (rng() % 8 == 0) {
                    ASSERT_EQ(fast.largestFree(), plain.largestFree()) << "round " << round;
                }
            }
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(from), live.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    EXPECT_EQ(fast.freeList(), plain.freeList());
    // Switching the index off and on in the middle of a run rebuilds it from the list.
    fast.allocate(24);
    plain.allocate(24);
    fast.setIndexed(false);
    fast.setIndexed(true);
    for (int i = 0; i < 500; ++i) {
        const auto size = static_cast<std::uint16_t>(1 + rng() % 120);
        ASSERT_EQ(fast.allocate(size), plain.allocate(size));
    }
    EXPECT_EQ(fast.freeList(), plain.freeList());
}

}  // namespace
}  // namespace tovik
