/*
 * Keeps a set of address and size pairs in a treap ordered by address, where each node also caches
 * the largest size in its subtree. That cache lets the searches skip whole subtrees that hold
 * nothing big enough. Nodes sit in one vector and link by slot number, with -1 for no child, so
 * growth of the vector breaks no link. Queries that find nothing return 0, hence 0 cannot serve as
 * a stored address.
 */
#include "text/free_index.h"

#include <algorithm>

namespace tovik {

// The free slot chain points into the vector, so it has to be reset together with it.
void FreeIndex::clear() {
    nodes_.clear();
    nodes_.shrink_to_fit();
    root_ = -1;
    freeSlot_ = -1;
    count_ = 0;
}

std::uint32_t FreeIndex::nextPriority() {
    // xorshift32: any well-mixed sequence keeps the treap balanced on average.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
}

// Reads the children's cached maxima, so they must be correct first; callers therefore work from
// the bottom up.
void FreeIndex::pull(std::int32_t t) {
    Node& n = nodes_[t];
    std::uint32_t m = n.size;
    if (n.left >= 0) m = std::max(m, nodes_[n.left].max);
    if (n.right >= 0) m = std::max(m, nodes_[n.right].max);
    n.max = m;
}

// Addresses below key go to l, the others to r: {16, 64, 128} split at 64 gives {16} and {64,
// 128}. The outputs may be the very links being followed, since t is passed by value.
void FreeIndex::split(std::int32_t t, Addr key, std::int32_t& l, std::int32_t& r) {
    if (t < 0) {
        l = r = -1;
        return;
    }
    if (nodes_[t].addr < key) {
        split(nodes_[t].right, key, nodes_[t].right, r);
        l = t;
    } else {
        split(nodes_[t].left, key, l, nodes_[t].left);
        r = t;
    }
    pull(t);
}

// Every address in a must lie below every address in b, as only priorities are compared here.
std::int32_t FreeIndex::merge(std::int32_t a, std::int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (nodes_[a].prio > nodes_[b].prio) {
        nodes_[a].right = merge(nodes_[a].right, b);
        pull(a);
        return a;
    }
    nodes_[b].left = merge(a, nodes_[b].left);
    pull(b);
    return b;
}

void FreeIndex::insert(Addr addr, std::uint32_t size) {
    std::int32_t slot;
    // A slot is secured before any link changes, so a failed allocation leaves the tree intact.
    if (freeSlot_ >= 0) {
        slot = freeSlot_;
        freeSlot_ = nodes_[slot].left;
    } else {
        nodes_.emplace_back();  // the only step that can throw
        slot = static_cast<std::int32_t>(nodes_.size() - 1);
    }
    Node& n = nodes_[slot];
    n.addr = addr;
    n.size = size;
    n.max = size;
    n.prio = nextPriority();
    n.left = n.right = -1;
    std::int32_t l, r;
    split(root_, addr, l, r);
    root_ = merge(merge(l, slot), r);
    ++count_;
}

// Returns the subtree's new root for the parent to link; an unknown key changes nothing.
std::int32_t FreeIndex::eraseAt(std::int32_t t, Addr key) {
    if (t < 0) return t;
    Node& n = nodes_[t];
    if (n.addr == key) {
        std::int32_t rest = merge(n.left, n.right);
        // Erased slots are chained through their left link, which insert follows.
        nodes_[t].left = freeSlot_;
        nodes_[t].right = -1;
        freeSlot_ = t;
        --count_;
        return rest;
    }
    if (key < n.addr) {
        std::int32_t c = eraseAt(n.left, key);
        nodes_[t].left = c;
    } else {
        std::int32_t c = eraseAt(n.right, key);
        nodes_[t].right = c;
    }
    pull(t);
    return t;
}

void FreeIndex::erase(Addr addr) { root_ = eraseAt(root_, addr); }

// The node stays in place, so newAddr must keep its order among the neighbours.
void FreeIndex::changeAt(std::int32_t t, Addr key, Addr newAddr, std::uint32_t newSize) {
    if (t < 0) return;
    Node& n = nodes_[t];
    if (n.addr == key) {
        n.addr = newAddr;
        n.size = newSize;
    } else if (key < n.addr) {
        changeAt(n.left, key, newAddr, newSize);
    } else {
        changeAt(n.right, key, newAddr, newSize);
    }
    pull(t);
}

void FreeIndex::change(Addr addr, Addr newAddr, std::uint32_t newSize) {
    changeAt(root_, addr, newAddr, newSize);
}

FreeIndex::Addr FreeIndex::firstFit(std::uint32_t size) const {
    std::int32_t t = root_;
    // Once the root's maximum suffices, the descent must end at a fit.
    if (t < 0 || nodes_[t].max < size) return 0;
    for (;;) {
        const Node& n = nodes_[t];
        if (n.left >= 0 && nodes_[n.left].max >= size) {
            t = n.left;
        } else if (n.size >= size) {
            return n.addr;
        } else {
            t = n.right;  // the subtree's maximum lies on this side
        }
    }
}

FreeIndex::Addr FreeIndex::before(Addr addr) const {
    Addr best = 0;
    for (std::int32_t t = root_; t >= 0;) {
        const Node& n = nodes_[t];
        if (n.addr < addr) {
            best = n.addr;
            t = n.right;
        } else {
            t = n.left;
        }
    }
    return best;
}

FreeIndex::Addr FreeIndex::after(Addr addr) const {
    Addr best = 0;
    for (std::int32_t t = root_; t >= 0;) {
        const Node& n = nodes_[t];
        if (n.addr > addr) {
            best = n.addr;
            t = n.left;
        } else {
            t = n.right;
        }
    }
    return best;
}

FreeIndex::Addr FreeIndex::last() const {
    std::int32_t t = root_;
    if (t < 0) return 0;
    while (nodes_[t].right >= 0) t = nodes_[t].right;
    return nodes_[t].addr;
}

// A node below addr has its whole left subtree below too, so the cached maximum covers it without
// a visit.
std::uint32_t FreeIndex::maxBelow(Addr addr) const {
    std::uint32_t m = 0;
    for (std::int32_t t = root_; t >= 0;) {
        const Node& n = nodes_[t];
        if (n.addr < addr) {
            if (n.left >= 0) m = std::max(m, nodes_[n.left].max);
            m = std::max(m, n.size);
            t = n.right;
        } else {
            t = n.left;
        }
    }
    return m;
}

std::uint32_t FreeIndex::largest() const { return root_ < 0 ? 0 : nodes_[root_].max; }

}  // namespace tovik
