/*
 * Finds a cluster by hashing its code points and probing slot by slot, comparing contents; a miss
 * appends to the arrays from which grow() can rebuild all slots.
 */
#include "base/cell.h"

#include <algorithm>

namespace tovik {
namespace {

std::uint64_t hashPoints(const char32_t* cps, std::size_t n) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ cps[i]) * 0x100000001B3ull;
    // Folds high bits into the low ones, the only ones the callers' masks keep.
    return h ^ (h >> 29);
}

}  // namespace

void ClusterTable::grow() {
    // Sizes stay powers of two, so size - 1 works as a mask.
    std::vector<std::uint32_t> slots(slots_.empty() ? 256 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t i = 0; i + 1 < ends_.size(); ++i) {
        std::size_t at = hashPoints(points_.data() + ends_[i], ends_[i + 1] - ends_[i]) & mask;
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = i + 1;
    }
    slots_ = std::move(slots);
}

std::uint32_t ClusterTable::intern(const char32_t* cps, std::size_t n) {
    if (n == 0) return U' ';
    if (n == 1) return static_cast<std::uint32_t>(cps[0]) & kCodeMask;
    // Cut before hashing, so clusters differing only past the 32nd code point share an entry.
    n = std::min(n, kMaxCodePoints);
    if (slots_.empty()) grow();
    std::size_t mask = slots_.size() - 1;
    std::size_t at = hashPoints(cps, n) & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const std::u32string_view there = codePoints(slots_[at] - 1);
        if (there.size() == n && std::equal(there.begin(), there.end(), cps)) return kClusterBit | (slots_[at] - 1);
    }
    // Tested after the search, so a full table still finds clusters it holds.
    if (size() >= kMaxEntries) return static_cast<std::uint32_t>(cps[0]) & kCodeMask;
    const auto index = static_cast<std::uint32_t>(size());
    points_.insert(points_.end(), cps, cps + n);
    ends_.push_back(static_cast<std::uint32_t>(points_.size()));
    // At most half full, so that a search always ends at a free slot soon.
    if (2 * size() > slots_.size()) {
        // Also places the new cluster, already appended; `at` is stale afterwards. The 129th
        // cluster (258 > 256) brings 512 slots.
        grow();
    } else {
        slots_[at] = index + 1;
    }
    return kClusterBit | index;
}

}  // namespace tovik
