// A search index over the heap's free chunks: a treap keyed by address whose
// nodes also hold the largest chunk size of their subtree. It answers the
// first-fit question (the lowest address whose chunk holds at least n bytes)
// and the neighbour questions of coalescing in logarithmic time. The nodes live
// in their own pool, outside the arena.
#pragma once

#include <cstdint>
#include <vector>

namespace tovik {

class FreeIndex {
public:
    using Addr = std::uint32_t;  // 0: none

    void clear();
    bool empty() const { return root_ < 0; }
    std::size_t size() const { return count_; }

    // May throw std::bad_alloc when the pool cannot grow; the index is then unchanged.
    void insert(Addr addr, std::uint32_t size);
    void erase(Addr addr);
    // Gives the chunk at `addr` a new address and size; `newAddr` must keep its
    // place in the order (no other chunk lies between the two addresses).
    void change(Addr addr, Addr newAddr, std::uint32_t newSize);

    Addr firstFit(std::uint32_t size) const;
    Addr before(Addr addr) const;  // the greatest address below `addr`
    Addr after(Addr addr) const;   // the least address above `addr`
    Addr last() const;
    std::uint32_t maxBelow(Addr addr) const;  // the largest size at addresses below `addr`; 0: none
    std::uint32_t largest() const;

private:
    struct Node {
        Addr addr = 0;
        std::uint32_t size = 0;
        std::uint32_t max = 0;
        std::uint32_t prio = 0;
        std::int32_t left = -1;   // also links unused pool slots
        std::int32_t right = -1;
    };

    std::uint32_t nextPriority();
    void pull(std::int32_t t);
    void split(std::int32_t t, Addr key, std::int32_t& l, std::int32_t& r);
    std::int32_t merge(std::int32_t a, std::int32_t b);
    std::int32_t eraseAt(std::int32_t t, Addr key);
    void changeAt(std::int32_t t, Addr key, Addr newAddr, std::uint32_t newSize);

    std::vector<Node> nodes_;
    std::int32_t root_ = -1;
    std::int32_t freeSlot_ = -1;
    std::size_t count_ = 0;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace tovik
