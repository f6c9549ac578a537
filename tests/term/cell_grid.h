// A cell grid for the terminal tests, written the way the screen writes its
// own: code page 437 glyphs, and characters of one or more code points, wide
// ones with their right halves, a wide character covered in part leaving a
// blank in the other half.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/platform.h"

namespace tovik::test {

// A character as the grid holds it: its code points, and whether it is wide.
struct Glyph {
    std::u32string points;
    bool wide = false;
};

// Characters on which utf8proc, libvterm and tmux agree, cell for cell.
inline const std::vector<Glyph>& narrowGlyphs() {
    static const std::vector<Glyph> glyphs = {
        {U"x"}, {U"\u00E9"}, {U"\u03B1"}, {U"\u0416"}, {U"\u2500"}, {U"\u2588"},
        {U"e\u0301"}, {U"a\u0308\u0304"}, {U"\u0E01\u0E31"}, {U"\u05D0\u05B8"}, {U"\u2764\uFE0F"}, {U" \u0301"},
        {U"\U0001F1EB"}, {U"\U0001F1F7"},  // a flag is two regional indicators, a cell each
    };
    return glyphs;
}
inline const std::vector<Glyph>& wideGlyphs() {
    static const std::vector<Glyph> glyphs = {
        {U"\u4E2D", true},     {U"\u65E5", true},      {U"\uFF26", true},          {U"\uD55C", true},
        {U"\U0001F600", true}, {U"\U0001F680", true}, {U"\U00020000", true},
        {U"\U0001F600\uFE0F", true}, {U"\u4E2D\u0301", true},
    };
    return glyphs;
}

struct CellGrid {
    int cols, rows;
    std::vector<Cell> cells;
    ClusterTable clusters;

    CellGrid(int c, int r, Cell fill = kBlankCell) : cols(c), rows(r), cells(static_cast<std::size_t>(c) * r, fill) {}
    Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row) * cols + col]; }
    Cell at(int row, int col) const { return cells[static_cast<std::size_t>(row) * cols + col]; }

    // Code page 437 text from (row, col).
    void put(int row, int col, std::string_view text, std::uint8_t attr) {
        for (char ch : text) place(row, col++, glyphCell(static_cast<std::uint8_t>(ch), attr));
    }
    // One cell; a wide character it covers half of loses the other half.
    void place(int row, int col, Cell cell) {
        free(row, col, col + 1);
        at(row, col) = cell;
    }
    // A character at (row, col); a wide one that does not fit before the row's end is a blank.
    void place(int row, int col, const Glyph& g, std::uint8_t attr) {
        if (g.wide && col + 1 >= cols) {
            place(row, col, makeCell(U' ', attr));
            return;
        }
        free(row, col, col + (g.wide ? 2 : 1));
        at(row, col) = makeCell(g.points.size() == 1 ? g.points[0] : clusters.intern(g.points), attr);
        if (g.wide) at(row, col + 1) = rightHalfCell(attr);
    }
    // Makes a row whole again after its cells were moved about by hand: a
    // right half without its wide character, and a wide character without
    // its right half, become blanks.
    void mend(int row) {
        for (int c = 0; c < cols; ++c) {
            Cell& cell = at(row, c);
            const bool rightHalf = isRightHalf(cell);
            const bool wideLeft = !rightHalf && isWide(cell);
            if (rightHalf && (c == 0 || isRightHalf(at(row, c - 1)) || !isWide(at(row, c - 1))))
                cell = cellWithAttr(kBlankCell, cellAttr(cell));
            else if (wideLeft && (c + 1 >= cols || !isRightHalf(at(row, c + 1))))
                cell = cellWithAttr(kBlankCell, cellAttr(cell));
        }
    }

private:
    void free(int row, int from, int to) {
        if (from > 0 && isRightHalf(at(row, from))) at(row, from - 1) = cellWithAttr(kBlankCell, cellAttr(at(row, from - 1)));
        if (to < cols && isRightHalf(at(row, to))) at(row, to) = cellWithAttr(kBlankCell, cellAttr(at(row, to)));
    }
    // Whether the character of a cell (not a right half) is one of the wide ones.
    bool isWide(Cell cell) const {
        char32_t one;
        const std::u32string_view points = clusters.codePoints(cell, one);
        for (const Glyph& g : wideGlyphs())
            if (points == g.points) return true;
        return false;
    }
};

}  // namespace tovik::test
