#include "block/sort_lines.h"

#include <algorithm>
#include <cstring>

#include "block/search_line.h"
#include "text/unicode.h"

namespace tovik {

namespace {

constexpr int kPrefixBytes = 8;

std::uint8_t folded(std::uint8_t c, bool ignoreCase) {
    return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 0x20) : c;
}

// Where a line's key lies in its text, packed: the offset, the length, and
// whether it is compared as characters folded to upper case.
constexpr std::uint32_t kFieldBits = 12;
constexpr std::uint32_t kFieldMask = (1u << kFieldBits) - 1;
constexpr std::uint32_t kFoldsChars = 1u << (2 * kFieldBits);
static_assert(kMaxLineBytes <= static_cast<int>(kFieldMask));

// A line in the sort: its node, where its key lies in its text, and the
// key's first bytes packed so that comparing them is comparing the numbers.
struct Entry {
    std::uint64_t prefix;
    HeapAddr node;
    std::uint32_t key;
    int offset() const { return static_cast<int>(key & kFieldMask); }
    int length() const { return static_cast<int>(key >> kFieldBits & kFieldMask); }
};

// A key's characters folded to upper case, as UTF-8 bytes one at a time (a
// byte that is no part of UTF-8 stands for itself); -1 after the last.
class FoldedBytes {
public:
    FoldedBytes(const std::uint8_t* p, int n) : p_(p), end_(p + n) {}
    int next() {
        if (at_ == size_) {
            if (p_ == end_) return -1;
            char32_t cp = 0;
            const int n = unicode::decode(p_, static_cast<std::size_t>(end_ - p_), cp);
            if (n == 0) {
                bytes_[0] = *p_++;
                size_ = 1;
            } else {
                p_ += n;
                size_ = unicode::encode(unicode::toUpper(cp), bytes_);
            }
            at_ = 0;
        }
        return bytes_[at_++];
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint8_t bytes_[4] = {};
    int size_ = 0, at_ = 0;
};

}  // namespace

std::vector<HeapAddr> sortedLines(const TextBuffer& text, std::int32_t first, std::int32_t last, const SortKey& key) {
    std::vector<HeapAddr> order;
    if (last < first || first < 1 || last > text.lineCount()) return order;
    const int from = std::max<int>(key.firstColumn, 1) - 1;
    const int to = std::max<int>(key.lastColumn, from);
    const bool fold = key.ignoreCase;
    const bool utf8 = key.settings.utf8;

    std::vector<Entry> lines;
    lines.reserve(static_cast<std::size_t>(last - first + 1));
    HeapAddr node = text.nodeOfLine(first);
    bool piece = false;  // the line goes on from the one before
    bool pieces = false;  // some line does
    for (std::int32_t line = first; line <= last; ++line, node = text.next(node)) {
        const std::uint16_t word = text.lengthWord(node);
        const bool wasPiece = piece;
        piece = (word & kPartialLineMark) != 0;
        // The pieces after the first go with it.
        if (wasPiece) {
            pieces = true;
            continue;
        }
        const std::uint8_t* t = text.textOf(node);
        const int length = word & kLengthBits;
        int offset = from;
        int n = std::max(std::min(length, to) - from, 0);
        bool chars = false;
        // In the UTF-8 view columns are bytes only up to the first character of several.
        if (utf8 && unicode::hasNonAscii(t, static_cast<std::size_t>(std::min(length, to + 1)))) {
            const StoredLineColumns columns(t, length, key.settings);
            offset = std::min(columns.offsetAt(from), length);
            n = std::max(std::min(columns.offsetAfter(to - 1), length) - offset, 0);
            chars = fold && unicode::hasNonAscii(t + offset, static_cast<std::size_t>(n));
        }
        std::uint64_t prefix = 0;
        if (chars) {
            FoldedBytes bytes(t + offset, n);
            for (int i = 0; i < kPrefixBytes; ++i)
                prefix = prefix << 8 | static_cast<std::uint64_t>(std::max(bytes.next(), 0));
        } else {
            const std::uint8_t* k = t + offset;
            for (int i = 0; i < kPrefixBytes; ++i) prefix = prefix << 8 | (i < n ? folded(k[i], fold) : 0);
        }
        lines.push_back({prefix, node,
                         static_cast<std::uint32_t>(offset) | static_cast<std::uint32_t>(n) << kFieldBits |
                             (chars ? kFoldsChars : 0)});
    }

    // Keys equal in their first bytes are compared on from there.
    auto less = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (((a.key | b.key) & kFoldsChars) != 0) {
            FoldedBytes x(text.textOf(a.node) + a.offset(), a.length());
            FoldedBytes y(text.textOf(b.node) + b.offset(), b.length());
            for (;;) {
                const int c = x.next(), d = y.next();
                if (c != d) return c < d;
                if (c < 0) return false;
            }
        }
        const int common = std::min(a.length(), b.length());
        if (common > kPrefixBytes) {
            const std::uint8_t* p = text.textOf(a.node) + a.offset();
            const std::uint8_t* q = text.textOf(b.node) + b.offset();
            for (int i = kPrefixBytes; i < common; ++i) {
                const std::uint8_t x = folded(p[i], fold), y = folded(q[i], fold);
                if (x != y) return x < y;
            }
        }
        return a.length() < b.length();
    };
    // A merge sort: equal keys never change places.
    if (key.descending)
        std::stable_sort(lines.begin(), lines.end(), [&](const Entry& a, const Entry& b) { return less(b, a); });
    else
        std::stable_sort(lines.begin(), lines.end(), less);

    order.reserve(static_cast<std::size_t>(last - first + 1));
    if (!pieces) {
        for (const Entry& e : lines) order.push_back(e.node);
        return order;
    }
    const HeapAddr lastNode = text.nodeOfLine(last);
    for (const Entry& e : lines) {
        HeapAddr n = e.node;
        order.push_back(n);
        while (n != lastNode && (text.lengthWord(n) & kPartialLineMark) != 0) {
            n = text.next(n);
            order.push_back(n);
        }
    }
    return order;
}

}  // namespace tovik
