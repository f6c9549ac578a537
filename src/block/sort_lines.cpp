#include "block/sort_lines.h"

#include <algorithm>

namespace tovik {

namespace {

constexpr int kPrefixBytes = 8;

std::uint8_t folded(std::uint8_t c, bool ignoreCase) {
    return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 0x20) : c;
}

// A line in the sort: its node, where its key lies in its text, and the
// key's first bytes packed so that comparing them is comparing the numbers.
struct Entry {
    std::uint64_t prefix;
    HeapAddr node;
    std::uint16_t length;  // of the key
};

}  // namespace

std::vector<HeapAddr> sortedLines(const TextBuffer& text, std::int32_t first, std::int32_t last, const SortKey& key) {
    std::vector<HeapAddr> order;
    if (last < first || first < 1 || last > text.lineCount()) return order;
    const int from = std::max<int>(key.firstColumn, 1) - 1;
    const int to = std::max<int>(key.lastColumn, from);
    const bool fold = key.ignoreCase;

    std::vector<Entry> lines(static_cast<std::size_t>(last - first + 1));
    HeapAddr node = text.nodeOfLine(first);
    for (Entry& e : lines) {
        const int length = text.length(node);
        const int n = std::max(std::min(length, to) - from, 0);
        const std::uint8_t* k = text.textOf(node) + from;
        std::uint64_t prefix = 0;
        for (int i = 0; i < kPrefixBytes; ++i) prefix = prefix << 8 | (i < n ? folded(k[i], fold) : 0);
        e = {prefix, node, static_cast<std::uint16_t>(n)};
        node = text.next(node);
    }

    // Keys equal in their first bytes are compared on from there.
    auto less = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int common = std::min(a.length, b.length);
        if (common > kPrefixBytes) {
            const std::uint8_t* p = text.textOf(a.node) + from;
            const std::uint8_t* q = text.textOf(b.node) + from;
            for (int i = kPrefixBytes; i < common; ++i) {
                const std::uint8_t x = folded(p[i], fold), y = folded(q[i], fold);
                if (x != y) return x < y;
            }
        }
        return a.length < b.length;
    };
    // A merge sort: equal keys never change places.
    if (key.descending)
        std::stable_sort(lines.begin(), lines.end(), [&](const Entry& a, const Entry& b) { return less(b, a); });
    else
        std::stable_sort(lines.begin(), lines.end(), less);

    order.reserve(lines.size());
    for (const Entry& e : lines) order.push_back(e.node);
    return order;
}

}  // namespace tovik
