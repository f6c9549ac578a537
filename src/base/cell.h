// A screen cell and the table of the characters that take more than one code
// point to draw.
//
// A cell is 32 bits: bits 0-20 a Unicode code point, or with kClusterBit the
// index of a cluster in the screen's ClusterTable (a base with the zero-width
// code points drawn with it); kRightHalfBit marks the right half of the wide
// character in the cell to its left, which shows nothing of its own; bits
// 24-31 are the PC attribute (background, foreground, blink).
//
// The screen keeps its grid whole: a wide character is always followed by its
// right half in the same row, a right half always follows a wide character,
// and the first code point of a cell has a width of its own. The display
// relies on it; it knows no widths but what the right halves tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tovik {

using Cell = std::uint32_t;

inline constexpr Cell kCodeMask = 0x1FFFFF;      // bits 0-20
inline constexpr Cell kClusterBit = Cell{1} << 21;
inline constexpr Cell kRightHalfBit = Cell{1} << 22;
inline constexpr Cell kCellFlags = kClusterBit | kRightHalfBit;
inline constexpr int kAttrShift = 24;

// A cell of code point `cp`, or of a cluster code as ClusterTable::intern gives it.
constexpr Cell makeCell(char32_t cp, std::uint8_t attr) {
    return (static_cast<Cell>(cp) & (kCodeMask | kClusterBit)) | (static_cast<Cell>(attr) << kAttrShift);
}
constexpr std::uint8_t cellAttr(Cell c) { return static_cast<std::uint8_t>(c >> kAttrShift); }
constexpr Cell cellWithAttr(Cell c, std::uint8_t attr) {
    return (c & ~(Cell{0xFF} << kAttrShift)) | (static_cast<Cell>(attr) << kAttrShift);
}
// The code point, or the cluster's index for a cluster cell.
constexpr std::uint32_t cellCode(Cell c) { return c & kCodeMask; }
constexpr bool isClusterCell(Cell c) { return (c & kClusterBit) != 0; }
constexpr bool isRightHalf(Cell c) { return (c & kRightHalfBit) != 0; }
// The right half of a wide character drawn in `attr`.
constexpr Cell rightHalfCell(std::uint8_t attr) { return kRightHalfBit | (static_cast<Cell>(attr) << kAttrShift); }

inline constexpr Cell kBlankCell = makeCell(U' ', 0x07);

// The characters of the screen that are more than one code point: each is
// interned once and keeps its index for as long as the table lives (entries
// are never taken out), so that equal cells show equal characters. The table
// is bounded; once it is full, a new cluster is drawn as its first code point
// alone.
class ClusterTable {
public:
    static constexpr std::size_t kMaxEntries = 65536;
    // The most code points kept of one cluster; any further marks are dropped.
    static constexpr std::size_t kMaxCodePoints = 32;

    // The cell code of the character of `n` code points at `cps` (n > 0):
    // the code point itself when it is one, else kClusterBit | its index.
    std::uint32_t intern(const char32_t* cps, std::size_t n);
    std::uint32_t intern(std::u32string_view cps) { return intern(cps.data(), cps.size()); }

    // The code points of cluster `index` (empty when there is none such).
    std::u32string_view codePoints(std::uint32_t index) const {
        if (index >= size()) return {};
        return {points_.data() + ends_[index], ends_[index + 1] - ends_[index]};
    }
    // The code points a cell shows: those of its cluster, or its code point
    // alone (nothing for a right half). `one` holds the lone code point.
    std::u32string_view codePoints(Cell c, char32_t& one) const {
        if (isRightHalf(c)) return {};
        if (isClusterCell(c)) return codePoints(cellCode(c));
        one = static_cast<char32_t>(cellCode(c));
        return {&one, 1};
    }
    std::size_t size() const { return ends_.size() - 1; }

private:
    void grow();

    std::vector<char32_t> points_;          // every cluster's code points, one after another
    std::vector<std::uint32_t> ends_{0};    // cluster i is points_[ends_[i], ends_[i + 1])
    std::vector<std::uint32_t> slots_;      // open addressing by content: index + 1, 0 free
};

}  // namespace tovik
