/*
 * Finds the list node of a line by its number without walking the whole list. It keeps the address
 * of some lines only, each with the count of lines up to the next kept one (a gap), in a treap
 * ordered by position; line numbers are never stored but come from summing counts. Edits reach it
 * one at a time, with changes to the last edited gap collected in hotDelta_, or as a run that
 * settle() folds in before the next edit or search. The tree's counts are therefore current only
 * after settle() and flushHot(). When memory runs out the index switches itself off, and find()
 * answers false.
 */
#include "text/line_index.h"

#include <limits>
#include <new>

#include "text/line_node_fields.h"

namespace tovik {

void LineIndex::clear() {
    nodes_.clear();
    nodes_.shrink_to_fit();
    runSamples_.clear();
    runSamples_.shrink_to_fit();
    root_ = -1;
    freeSlots_ = -1;
    freeCount_ = 0;
    hot_ = -1;
    hotDelta_ = 0;
    running_ = false;
    runLines_ = 0;
    on_ = false;
    heap_ = nullptr;
    head_ = kNullAddr;
}

void LineIndex::reset(const FarHeap& heap, HeapAddr head) {
    clear();
    heap_ = &heap;
    head_ = head;
    try {
        root_ = newSlot(head, 1);
        on_ = true;
    } catch (const std::bad_alloc&) {
        fail();
    }
}

// Gives up the index but remembers the heap and the head. With on_ false, later edits return at
// once, so a half-changed tree is never used.
void LineIndex::fail() {
    const FarHeap* heap = heap_;
    const HeapAddr head = head_;
    clear();
    heap_ = heap;
    head_ = head;
}

// The steps can each be undone, so two slots never get equal priorities. As the priority belongs
// to the slot number, a node moved to another slot needs the tree rebuilt, as compact() does.
std::uint32_t LineIndex::priority(std::int32_t slot) {
    // Any well-mixed value keeps the treap balanced on average; a slot's own
    // scrambled number needs no room.
    std::uint32_t x = static_cast<std::uint32_t>(slot) + 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Growing the pool moves the nodes, so no reference into nodes_ may be held across this call; slot
// numbers, such as the one in a Gap, stay good.
std::int32_t LineIndex::newSlot(HeapAddr line, std::int32_t count) {
    std::int32_t slot;
    if (freeSlots_ >= 0) {
        slot = freeSlots_;
        freeSlots_ = nodes_[slot].left;
        --freeCount_;
    } else {
        // The only steps that can throw; the pool grows by a quarter.
        if (nodes_.size() == nodes_.capacity()) nodes_.reserve(nodes_.size() + nodes_.size() / 4 + 64);
        nodes_.emplace_back();
        slot = static_cast<std::int32_t>(nodes_.size() - 1);
    }
    Node& n = nodes_[slot];
    n.line = line;
    n.count = n.sum = count;
    n.left = n.right = -1;
    return slot;
}

void LineIndex::freeSlot(std::int32_t t) {
    nodes_[t].left = freeSlots_;
    nodes_[t].right = -1;
    freeSlots_ = t;
    ++freeCount_;
}

// Puts the gaps that start before line `key` into `l` and the others into `r`. A gap is never cut
// here, so a caller who wants a cut inside one must shorten it first. The pool does not grow,
// which keeps the references into nodes_ valid through the recursion.
void LineIndex::split(std::int32_t t, std::int32_t key, std::int32_t& l, std::int32_t& r) {
    if (t < 0) {
        l = r = -1;
        return;
    }
    const std::int32_t before = sumOf(nodes_[t].left);
    if (key <= before) {
        split(nodes_[t].left, key, l, nodes_[t].left);
        r = t;
    } else {
        split(nodes_[t].right, key - before - nodes_[t].count, nodes_[t].right, r);
        l = t;
    }
    pull(t);
}

// All lines of `a` come before those of `b`; the higher priority becomes the root, and sums are
// renewed on the way back up.
std::int32_t LineIndex::merge(std::int32_t a, std::int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (priority(a) > priority(b)) {
        nodes_[a].right = merge(nodes_[a].right, b);
        pull(a);
        return a;
    }
    nodes_[b].left = merge(a, nodes_[b].left);
    pull(b);
    return b;
}

std::int32_t LineIndex::fixSums(std::int32_t t) {
    if (t < 0) return 0;
    Node& n = nodes_[t];
    n.sum = fixSums(n.left) + n.count + fixSums(n.right);
    return n.sum;
}

// Takes slots in line order with their counts already set. Each is pushed once and popped at most
// once, so linking takes linear time; the sums are filled in at the end.
std::int32_t LineIndex::build(const std::vector<std::int32_t>& slots) {
    // The right spine of the tree built so far, on a stack: each new slot,
    // last in order, takes the lower-priority part of the spine as its left.
    std::vector<std::int32_t> spine;
    for (const std::int32_t s : slots) {
        std::int32_t last = -1;
        while (!spine.empty() && priority(spine.back()) < priority(s)) {
            last = spine.back();
            spine.pop_back();
        }
        nodes_[s].left = last;
        nodes_[s].right = -1;
        if (!spine.empty()) nodes_[spine.back()].right = s;
        spine.push_back(s);
    }
    if (spine.empty()) return -1;
    fixSums(spine.front());
    return spine.front();
}

LineIndex::Gap LineIndex::locate(std::int32_t n) const {
    Gap g;
    std::int32_t t = root_;
    std::int32_t base = 0;
    while (t >= 0) {
        const Node& x = nodes_[t];
        const std::int32_t before = base + sumOf(x.left);
        if (n < before) {
            t = x.left;
        } else if (n < before + x.count) {
            g.slot = t;
            g.start = before;
            g.count = x.count;
            return g;
        } else {
            base = before + x.count;
            t = x.right;
        }
    }
    return g;
}

// Line `n` must be in the tree, because the sums are changed on the way down and not put back if
// the search finds nothing.
void LineIndex::addAt(std::int32_t n, std::int32_t delta) {
    std::int32_t t = root_;
    std::int32_t base = 0;
    while (t >= 0) {
        Node& x = nodes_[t];
        x.sum += delta;
        const std::int32_t before = base + sumOf(x.left);
        if (n < before) {
            t = x.left;
        } else if (n < before + x.count) {
            x.count += delta;
            return;
        } else {
            base = before + x.count;
            t = x.right;
        }
    }
}

void LineIndex::flushHot() {
    // The tree without the hot gap's change is an older but whole tree in
    // which the hot gap still starts where it does.
    if (hot_ >= 0 && hotDelta_ != 0) addAt(hotStart_, hotDelta_);
    // hot_ stays set, so further edits in the same gap go on collecting from zero.
    hotDelta_ = 0;
}

void LineIndex::splitGap(const Gap& g, std::int32_t offset) {
    // The walk follows the list itself, so the list must already hold the edit being counted.
    HeapAddr at = nodes_[g.slot].line;
    for (std::int32_t i = 0; i < offset; ++i) at = node_fields::next(*heap_, at);
    const std::int32_t rest = g.count - offset;
    const std::int32_t slot = newSlot(at, rest);
    // Shortening the gap first makes it end where the split falls. A gap of 130 lines from 100 cut
    // at offset 65 keeps 100 to 164, and the new slot takes 165 to 229.
    addAt(g.start, -rest);
    std::int32_t l;
    std::int32_t r;
    split(root_, g.start + offset, l, r);
    root_ = merge(merge(l, slot), r);
}

// Takes the slot at order position `at` out of the tree and frees it.
void LineIndex::dropSlotAt(std::int32_t at) {
    std::int32_t l;
    std::int32_t r;
    std::int32_t alone;
    std::int32_t after;
    split(root_, at, l, r);
    // Key 1 separates just the first gap, whatever its count, since every gap holds at least one
    // line and the next one starts at 1 or later.
    split(r, 1, alone, after);
    root_ = merge(l, after);
    freeSlot(alone);
}

void LineIndex::joinToPrevious(const Gap& g) {
    dropSlotAt(g.start);
    // The dropped slot took its lines out of the sums; they are added back to the gap that holds
    // line g.start - 1, now the one before.
    addAt(g.start - 1, g.count);
}

// Brings the gap around line `n` within bounds, then looks again at what the step produced: the
// rest after a cut, or the joined gap, which may now be too long. The first gap has nothing before
// it and may stay short.
void LineIndex::normalize(std::int32_t n) {
    flushHot();
    hot_ = -1;
    for (;;) {
        const Gap g = locate(n);
        if (g.slot < 0) return;
        if (g.count > kMaxGap) {
            const std::int32_t offset = g.count <= 2 * kMaxGap ? g.count / 2 : kSpacing;
            splitGap(g, offset);
            n = g.start + offset;
        } else if (g.count < kMinGap && g.start > 0) {
            joinToPrevious(g);
            n = g.start - 1;
        } else {
            return;
        }
    }
}

void LineIndex::insertedInTree(std::int32_t after) {
    if (!on_) return;
    try {
        settle();
        // Inside the hot gap only a counter changes, so typing many lines in one place does not
        // touch the tree.
        if (hot_ >= 0 && after >= hotStart_ && after < hotStart_ + nodes_[hot_].count + hotDelta_) {
            ++hotDelta_;
        } else {
            flushHot();
            const Gap g = locate(after);
            // Also reached when settle() has just given up, since an emptied tree finds nothing.
            if (g.slot < 0) return fail();
            hot_ = g.slot;
            hotStart_ = g.start;
            hotDelta_ = 1;
        }
        if (nodes_[hot_].count + hotDelta_ > kMaxGap) normalize(hotStart_);
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void LineIndex::deletedInTree(std::int32_t line, HeapAddr taking) {
    if (!on_) return;
    try {
        settle();
        // Strictly greater: deleting the kept line itself must go the long way, because the gap
        // then needs another address.
        if (hot_ >= 0 && line > hotStart_ && line < hotStart_ + nodes_[hot_].count + hotDelta_) {
            --hotDelta_;
        } else {
            flushHot();
            const Gap g = locate(line);
            if (g.slot < 0 || line < 1) return fail();
            if (line == g.start) {
                if (g.count == 1) {
                    // The gap was that line alone: it goes.
                    dropSlotAt(g.start);
                    hot_ = -1;
                    return;
                }
                // The line that moves up into the deleted number becomes the gap's kept line.
                nodes_[g.slot].line = taking;
            }
            hot_ = g.slot;
            hotStart_ = g.start;
            hotDelta_ = -1;
        }
        if (nodes_[hot_].count + hotDelta_ < kMinGap && hotStart_ > 0) normalize(hotStart_);
        // Waits until more than half the pool is unused: with 200 slots, 101 free ones trigger it
        // and 100 do not.
        if (freeCount_ > 64 && 2 * freeCount_ > static_cast<std::int32_t>(nodes_.size())) compact();
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void LineIndex::compact() {
    flushHot();
    // Slot numbers change below, so the hot slot must be forgotten once its change is in the tree.
    hot_ = -1;
    std::vector<Node> packed;
    packed.reserve(nodes_.size() - static_cast<std::size_t>(freeCount_));
    // In order, with an explicit stack.
    std::vector<std::int32_t> stack;
    for (std::int32_t t = root_; t >= 0 || !stack.empty();) {
        while (t >= 0) {
            stack.push_back(t);
            t = nodes_[t].left;
        }
        t = stack.back();
        stack.pop_back();
        packed.push_back(nodes_[t]);
        t = nodes_[t].right;
    }
    nodes_.swap(packed);
    freeSlots_ = -1;
    freeCount_ = 0;
    std::vector<std::int32_t> slots(nodes_.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<std::int32_t>(i);
    root_ = build(slots);
}

void LineIndex::replaced(std::int32_t line, HeapAddr node) {
    if (!on_) return;
    settle();
    if (!on_) return;
    if (hot_ >= 0 && line >= hotStart_ && line < hotStart_ + nodes_[hot_].count + hotDelta_) {
        // Only a kept line's address is stored here; replacing another line of the gap changes
        // nothing.
        if (line == hotStart_) nodes_[hot_].line = node;
        return;
    }
    flushHot();
    const Gap g = locate(line);
    if (g.slot >= 0 && g.start == line) nodes_[g.slot].line = node;
}

void LineIndex::openRun(std::int32_t after) {
    settle();
    if (!on_) return;
    running_ = true;
    runAfter_ = after;
    runLines_ = 0;
    runSamples_.clear();
}

std::int32_t LineIndex::runNext() const {
    if (!running_) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(runSamples_.size()) * kSpacing;
}

void LineIndex::runSample(HeapAddr node) {
    if (!running_) return;
    try {
        runSamples_.push_back(node);
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void LineIndex::settle() {
    if (!running_) return;
    running_ = false;
    const std::int32_t lines = runLines_;
    const std::int32_t after = runAfter_;
    runLines_ = 0;
    if (!on_ || lines == 0) {
        std::vector<HeapAddr>().swap(runSamples_);
        return;
    }
    try {
        flushHot();
        hot_ = -1;
        const Gap g = locate(after);
        if (g.slot < 0) return fail();
        const auto samples = static_cast<std::int32_t>(runSamples_.size());
        if (samples == 0) {
            addAt(after, lines);
            normalize(after);
            return;
        }
        // The gap keeps its lines up to `after`; the run's kept nodes take
        // the run, the last one also what followed `after` in the gap.
        const std::int32_t tail = g.start + g.count - 1 - after;
        std::vector<std::int32_t> slots;
        slots.reserve(static_cast<std::size_t>(samples));
        if (nodes_.capacity() < nodes_.size() + static_cast<std::size_t>(samples))
            nodes_.reserve(nodes_.size() + static_cast<std::size_t>(samples));
        for (std::int32_t i = 0; i < samples; ++i) {
            const std::int32_t count = i + 1 < samples ? kSpacing : lines - i * kSpacing + tail;
            slots.push_back(newSlot(runSamples_[static_cast<std::size_t>(i)], count));
        }
        const std::int32_t batch = build(slots);
        // Cuts the gap off right behind `after`, so that the split at after + 1 falls between two
        // gaps.
        if (tail > 0) addAt(after, -tail);
        std::int32_t l;
        std::int32_t r;
        split(root_, after + 1, l, r);
        root_ = merge(merge(l, batch), r);
        std::vector<HeapAddr>().swap(runSamples_);
        normalize(after);
        // The last gap of the run may be too short, or too long with the tail. The call before
        // regroups lines but does not renumber them, so this position still holds.
        normalize(after + 1 + (samples - 1) * kSpacing);
    } catch (const std::bad_alloc&) {
        fail();
    }
}

bool LineIndex::find(std::int32_t n, HeapAddr& from, std::int32_t& steps) {
    settle();
    if (!on_) return false;
    flushHot();
    const Gap g = locate(n);
    if (g.slot < 0) return false;
    const std::int32_t end = g.start + g.count;  // the next kept line; the head again after the last
    if (n - g.start <= end - n) {
        from = nodes_[g.slot].line;
        steps = n - g.start;
        return true;
    }
    const Gap following = locate(end);
    // Behind the last gap the list comes round to its head, so the head serves as the node at
    // `end`.
    from = following.slot >= 0 ? nodes_[following.slot].line : head_;
    steps = n - end;
    return true;
}

std::vector<LineIndex::Kept> LineIndex::kept() {
    settle();
    std::vector<Kept> out;
    if (!on_) return out;
    // The numbers below are running totals of the counts, so the pending change must be in them.
    flushHot();
    // In order, with an explicit stack.
    std::vector<std::int32_t> stack;
    std::int32_t line = 0;
    std::int32_t t = root_;
    while (t >= 0 || !stack.empty()) {
        while (t >= 0) {
            stack.push_back(t);
            t = nodes_[t].left;
        }
        t = stack.back();
        stack.pop_back();
        out.push_back({line, nodes_[t].line});
        line += nodes_[t].count;
        t = nodes_[t].right;
    }
    return out;
}

std::size_t LineIndex::bytes() const {
    // Counts capacity, so room reserved but not yet used is included.
    return nodes_.capacity() * sizeof(Node) + runSamples_.capacity() * sizeof(HeapAddr);
}

}  // namespace tovik
