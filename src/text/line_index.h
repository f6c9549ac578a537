// Where the lines of a text are: every so many lines one node is kept, with
// the number of lines from it to the next kept one (its gap), in a treap
// ordered by line whose nodes also hold the lines of their subtree. Any line
// is then a descent and a walk of at most half a gap away; a line inserted or
// deleted changes one gap and the sums above it, and gaps that grow too long
// are split, gaps that shrink too short joined to the one before.
//
// The head node counts as line 0 and is always kept: the first gap starts
// there. The text tells the index of every line it links in or takes out and
// of every line that moves to another node, as it happens; the index walks
// the list only to find the node at which a long gap is split.
//
// Runs of edits at one place cost no descent each: the gap last changed keeps
// its change to itself until something else is asked of the index. The lines
// of a file being read come as a run whose kept nodes the reader names as it
// links them in; they join the tree in one go.
//
// The nodes live in their own pool, outside the arena. When the pool cannot
// grow the index switches itself off (the text then walks, as it would
// without it) until the text is emptied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/far_heap.h"

namespace tovik {

class LineIndex {
public:
    // Gaps are cut this long (every this many lines of a file read in), split
    // in two past kMaxGap lines, joined to the one before below kMinGap.
    static constexpr std::int32_t kSpacing = 128;
    static constexpr std::int32_t kMaxGap = 2 * kSpacing;
    static constexpr std::int32_t kMinGap = kSpacing / 2;

    // A text of no lines but its head.
    void reset(const FarHeap& heap, HeapAddr head);
    // No text at all.
    void clear();
    bool usable() const { return on_; }

    // One line linked in after line `after` (0: before the first). Within
    // the hot gap, while it stays in bounds, that is all it costs.
    void inserted(std::int32_t after) {
        if (inHot(after, after) && hotLines() < kMaxGap) {
            ++hotDelta_;
            return;
        }
        insertedInTree(after);
    }
    // Line `line` taken out; `taking` is the node that has its number now
    // (null: it was the last line).
    void deleted(std::int32_t line, HeapAddr taking) {
        if (inHot(line, line - 1) && hotLines() > kMinGap) {
            --hotDelta_;
            return;
        }
        deletedInTree(line, taking);
    }
    // Line `line` is in `node` now.
    void replaced(std::int32_t line, HeapAddr node);

    // A run of lines linked in one after another after line `after`, named
    // as they come: the one at each multiple of kSpacing from the first
    // (offset 0) is given to runSample in order, and runLines tells how many
    // there are so far. Nothing else may change the text until the run is
    // settled (any other call settles it).
    void openRun(std::int32_t after);
    bool running() const { return running_; }
    std::int32_t runLines() const { return runLines_; }
    void setRunLines(std::int32_t lines) { runLines_ = lines; }
    // The offset from the run's first line of the next node to name (past
    // any offset when no run is open).
    std::int32_t runNext() const;
    void runSample(HeapAddr node);
    void settle();

    // A kept node near line n (1 <= n <= the lines there are): the node and
    // the steps from it to line n (negative: backwards). False when the
    // index is off.
    bool find(std::int32_t n, HeapAddr& from, std::int32_t& steps);

    // --- For checks and figures.
    struct Kept {
        std::int32_t line;
        HeapAddr node;
        bool operator==(const Kept&) const = default;
    };
    // Every kept node with its line, in order (settles first).
    std::vector<Kept> kept();
    // Bytes the index holds.
    std::size_t bytes() const;

private:
    struct Node {
        HeapAddr line = kNullAddr;  // the kept node
        std::int32_t count = 0;     // lines from it to the next kept one
        std::int32_t sum = 0;       // lines of the subtree
        std::int32_t left = -1;     // also links unused pool slots
        std::int32_t right = -1;
    };
    struct Gap {
        std::int32_t slot = -1;
        std::int32_t start = 0;  // its first line
        std::int32_t count = 0;
    };

    // Lines from..n lie in the hot gap, and no run is open. The tree takes
    // the changes that leave it, or its bounds.
    bool inHot(std::int32_t n, std::int32_t from) const {
        return hot_ >= 0 && !running_ && from >= hotStart_ && n < hotStart_ + hotLines();
    }
    std::int32_t hotLines() const { return nodes_[static_cast<std::size_t>(hot_)].count + hotDelta_; }
    void insertedInTree(std::int32_t after);
    void deletedInTree(std::int32_t line, HeapAddr taking);
    // A slot's priority in the treap: its number scrambled.
    static std::uint32_t priority(std::int32_t slot);
    std::int32_t sumOf(std::int32_t t) const { return t < 0 ? 0 : nodes_[t].sum; }
    void pull(std::int32_t t) { nodes_[t].sum = sumOf(nodes_[t].left) + nodes_[t].count + sumOf(nodes_[t].right); }
    std::int32_t newSlot(HeapAddr line, std::int32_t count);
    void freeSlot(std::int32_t t);
    void dropSlotAt(std::int32_t at);
    void split(std::int32_t t, std::int32_t key, std::int32_t& l, std::int32_t& r);
    std::int32_t merge(std::int32_t a, std::int32_t b);
    // A treap of the slots in that order, built in one pass.
    std::int32_t build(const std::vector<std::int32_t>& slots);
    std::int32_t fixSums(std::int32_t t);

    // The gap holding line n (0 <= n < the lines counted).
    Gap locate(std::int32_t n) const;
    // Adds delta to the gap holding line n and to the sums above it.
    void addAt(std::int32_t n, std::int32_t delta);
    // The gap is cut after `offset` lines, the rest becoming a gap of its own.
    void splitGap(const Gap& g, std::int32_t offset);
    // The gap goes; the one before takes its lines.
    void joinToPrevious(const Gap& g);
    // Splits or joins the gap holding line n until its length is in bounds.
    void normalize(std::int32_t n);
    // The hot gap's change into the tree.
    void flushHot();
    // The pool packed when most of it lies unused.
    void compact();
    void fail();

    const FarHeap* heap_ = nullptr;
    HeapAddr head_ = kNullAddr;
    bool on_ = false;
    std::vector<Node> nodes_;
    std::int32_t root_ = -1;
    std::int32_t freeSlots_ = -1;
    std::int32_t freeCount_ = 0;

    // The gap last changed: its slot, first line, and the lines it gained
    // (lost) that neither its count nor the sums above it show yet.
    std::int32_t hot_ = -1;
    std::int32_t hotStart_ = 0;
    std::int32_t hotDelta_ = 0;

    // A run being read in.
    bool running_ = false;
    std::int32_t runAfter_ = 0;
    std::int32_t runLines_ = 0;
    std::vector<HeapAddr> runSamples_;
};

}  // namespace tovik
