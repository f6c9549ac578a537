// The cell-grid operations: output window, positioning, writers, fills and the
// hardware cursor. Runs that pass the right edge of the output window go on in
// cell order into the next screen row; whatever would land outside the grid is
// cut, so nothing is ever written outside it.
#include <algorithm>

#include "base/cp437.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "text/unicode.h"

namespace tovik {
namespace {

Cell blankLike(Cell c) { return cellWithAttr(kBlankCell, cellAttr(c)); }

// The part of [pos, pos + n) that lies on the grid, as [from, to).
bool cutToGrid(const Video& v, long long pos, long long n, long long& from, long long& to) {
    const long long size = static_cast<long long>(v.cells.size());
    from = std::max<long long>(pos, 0);
    to = std::min<long long>(pos + n, size);
    return from < to;
}

Cell& cellAt(Video& v, long long i) { return v.cells[static_cast<std::size_t>(i)]; }

// Before the cells [from, to) of the grid are written: a wide character of
// which they cover one half only leaves a blank in the other (on the rows of
// the run, which the writer marks as touched).
void freeRun(Video& v, long long from, long long to) {
    const long long size = static_cast<long long>(v.cells.size());
    if (from > 0 && from < size && from % v.screenCols != 0 && isRightHalf(cellAt(v, from)))
        cellAt(v, from - 1) = blankLike(cellAt(v, from - 1));
    if (to > 0 && to < size && to % v.screenCols != 0 && isRightHalf(cellAt(v, to)))
        cellAt(v, to) = blankLike(cellAt(v, to));
}

void advance(Video& v, long long n) {
    if (n <= 0) return;
    v.writePos += n;
    v.outCol += static_cast<int>(n);
}

// Writes the n cells made by `cellOf(i)` at the write position and moves on.
template <typename CellOf>
void putRun(Video& v, long long n, CellOf cellOf) {
    long long from, to;
    if (n > 0 && cutToGrid(v, v.writePos, n, from, to)) {
        freeRun(v, from, to);
        for (long long i = from; i < to; ++i) cellAt(v, i) = cellOf(i - v.writePos);
        v.touch(from, to);
    }
    advance(v, n);
}

void putGlyphs(Video& v, const std::uint8_t* bytes, long long n) {
    const std::uint8_t attr = v.currentAttr;
    putRun(v, n, [bytes, attr](long long i) { return glyphCell(bytes[i], attr); });
}

// `n` glyphs and then blanks to `width` cells in one run: printable ASCII,
// whose glyphs are its own characters, goes in without the glyph table.
void putGlyphField(Video& v, const std::uint8_t* bytes, long long n, long long width) {
    const Cell attr = static_cast<Cell>(v.currentAttr) << kAttrShift;
    const Cell blank = U' ' | attr;
    long long from, to;
    if (width > 0 && cutToGrid(v, v.writePos, width, from, to)) {
        freeRun(v, from, to);
        Cell* out = v.cells.data() + from;
        const long long first = from - v.writePos;
        const long long last = std::min(n, to - v.writePos);
        for (long long i = first; i < last; ++i) {
            const std::uint8_t b = bytes[i];
            *out++ = (b >= 0x20 && b < 0x7F ? static_cast<Cell>(b) : static_cast<Cell>(cp437ToUnicode(b))) | attr;
        }
        for (long long i = std::max(first, last); i < to - v.writePos; ++i) *out++ = blank;
        v.touch(from, to);
    }
    advance(v, width);
}

void putFill(Video& v, Cell cell, long long n) {
    long long from, to;
    if (n > 0 && cutToGrid(v, v.writePos, n, from, to)) {
        freeRun(v, from, to);
        std::fill(v.cells.begin() + from, v.cells.begin() + to, cell);
        v.touch(from, to);
    }
    advance(v, n);
}

void putBlanks(Video& v, long long n) { putFill(v, makeCell(U' ', v.currentAttr), n); }

// The most cells one character makes: each of its bytes at most a wide code point.
constexpr int kMaxCharCells = 2 * unicode::kMaxCharBytes;

// The cells of one character of well-formed UTF-8, at most `limit` of them
// (a wide code point that would pass it ends the character): how many.
int characterCells(Video& v, const std::uint8_t* p, int n, int limit, Cell* out) {
    const std::uint8_t attr = v.currentAttr;
    char32_t points[ClusterTable::kMaxCodePoints];
    std::size_t count = 0;  // the code points of the cell being made
    bool wide = false;
    int k = 0;
    const auto finish = [&] {
        if (count == 0) return;
        out[k++] = makeCell(count == 1 ? points[0] : v.clusters.intern(points, count), attr);
        if (wide) out[k++] = rightHalfCell(attr);
        count = 0;
    };
    for (int at = 0; at < n;) {
        char32_t cp = 0;
        const int len = unicode::decode(p + at, static_cast<std::size_t>(n - at), cp);
        if (len == 0) {
            if (at == 0) out[k++] = glyphCell(p[0], attr);  // no UTF-8 after all
            break;
        }
        if (at == 0 && unicode::isInvisible(cp)) {
            out[k++] = makeCell(unicode::kReplacement, attr);
            return k;
        }
        const int w = std::min(unicode::width(cp), 2);
        if (w == 0) {
            if (count == 0) {  // a mark with nothing to go with: a blank carries it
                points[count++] = U' ';
                wide = false;
            }
            if (count < ClusterTable::kMaxCodePoints) points[count++] = cp;
        } else {
            finish();
            if (k + w > limit) break;
            points[count++] = cp;
            wide = w == 2;
        }
        at += len;
    }
    finish();
    return k;
}

// One character of `columns` cells at the write position (see PutChar).
void putCharacter(Video& v, const std::uint8_t* p, int n, int columns) {
    if (columns <= 0) return;
    if (n <= 0 || p == nullptr) {
        putBlanks(v, columns);
        return;
    }
    if (columns > 1) {
        const long long col = v.writePos % std::max(v.screenCols, 1);
        const bool fits = v.outCol >= 1 && v.outCol + columns - 1 <= v.outWidth && v.writePos >= 0 &&
                          v.writePos + columns <= static_cast<long long>(v.cells.size()) &&
                          col + columns <= v.screenCols;
        if (!fits) {
            const long long before = v.writePos;
            putBlanks(v, std::clamp(v.outWidth - v.outCol + 1, 0, columns));
            advance(v, before + columns - v.writePos);
            return;
        }
    }
    Cell cells[kMaxCharCells];
    const int limit = std::min(columns, kMaxCharCells);
    const int k = characterCells(v, p, n, limit, cells);
    putRun(v, k, [&](long long i) { return cells[i]; });
    putBlanks(v, columns - k);
}

// Text as the view reads it, while it fits in `width` columns: the columns it took.
int putText(Video& v, const std::uint8_t* p, int count, int width) {
    if (p == nullptr || count <= 0 || width <= 0) return 0;
    if (!v.utf8Text) {
        const int n = std::min(count, width);
        putGlyphs(v, p, n);
        return n;
    }
    int used = 0;
    for (int at = 0; at < count;) {
        const unicode::Char ch = unicode::next(p + at, static_cast<std::size_t>(count - at));
        if (ch.columns > width - used) break;
        if (ch.valid)
            putCharacter(v, p + at, ch.bytes, ch.columns);
        else
            putGlyphs(v, p + at, 1);
        used += ch.columns;
        at += ch.bytes;
    }
    return used;
}

}  // namespace

void VideoInit(ScreenState& ed) {
    Video& v = ed.video;
    int cols = 0, rows = 0;
    ed.platform.display.querySize(cols, rows);
    // A terminal that cannot tell its size gets the reference size.
    if (cols <= 0 || rows <= 0) {
        cols = 80;
        rows = 25;
    }
    if (cols != v.screenCols || rows != v.screenRows ||
        v.cells.size() != static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {
        v.screenCols = cols;
        v.screenRows = rows;
        v.cells.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), kBlankCell);
        v.touchedRows.assign(static_cast<std::size_t>(rows), 1);
    }
    if (v.startCols == 0) {
        v.startCols = cols;
        v.startRows = rows;
    }
    v.currentAttr = 0x07;
    v.utf8Text = ed.cfg.byte(cfg::Utf8View) == 1;
}

void SetOutputWindow(ScreenState& ed, int left, int top, int right, int bottom) {
    Video& v = ed.video;
    v.outLeft = left;
    v.outTop = top;
    v.outRight = right;
    v.outBottom = bottom;
    // Both edges belong to the window: columns 1 to 80 are 80 wide.
    v.outWidth = right - left + 1;
    v.outHeight = bottom - top + 1;
    GotoXY(ed, 1, 1);
}

void FullScreenWindow(ScreenState& ed) {
    SetOutputWindow(ed, 1, 1, ed.video.screenCols, ed.video.screenRows);
}

void GotoXY(ScreenState& ed, int col, int row) {
    Video& v = ed.video;
    v.outCol = col;
    v.outRow = row;
    // Both coordinates count from 1, in the window and on the screen, hence the two subtractions
    // of 2. Column 3, row 2 of a window at left 10, top 5 on 80 columns is (2 + 5 - 2) * 80 + 3 +
    // 10 - 2 = 411.
    v.writePos = static_cast<long long>(row + v.outTop - 2) * v.screenCols + col + v.outLeft - 2;
    // Stays put while writes move writePos; the pop-ups save and restore their cells from it, so
    // it must be at the box's corner then.
    v.anchorPos = v.writePos;
}

int GotoXYCursor(ScreenState& ed, int col, int row) {
    GotoXY(ed, col, row);
    SetCursor(ed, col + ed.video.outLeft - 1, row + ed.video.outTop - 1);
    return 1;
}

int WriteField(ScreenState& ed, const std::uint8_t* text, int count, int width) {
    if (width <= 0) return 0;
    Video& v = ed.video;
    const int used = putText(v, text, count, width);
    putBlanks(v, width - used);
    return used;
}

int WriteField(ScreenState& ed, std::string_view text, int width) {
    return WriteField(ed, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), width);
}

int WriteStr(ScreenState& ed, std::string_view text) {
    return putText(ed.video, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()),
                   static_cast<int>(text.size()) * 2);
}

int TextColumns(const ScreenState& ed, std::string_view text) {
    if (!ed.video.utf8Text) return static_cast<int>(text.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const unicode::Char ch = unicode::next(p + at, text.size() - at);
        columns += ch.columns;
        at += static_cast<std::size_t>(ch.bytes);
    }
    return columns;
}

void PutChar(ScreenState& ed, const std::uint8_t* bytes, int n, int columns) {
    putCharacter(ed.video, bytes, n, columns);
}

void WriteChar(ScreenState& ed, std::uint8_t ch) { putGlyphs(ed.video, &ch, 1); }

void WriteGlyphs(ScreenState& ed, const std::uint8_t* bytes, int n) {
    if (bytes != nullptr) putGlyphs(ed.video, bytes, n);
}

void WriteGlyphField(ScreenState& ed, const std::uint8_t* bytes, int n, int width) {
    putGlyphField(ed.video, bytes, std::clamp(n, 0, std::max(width, 0)), width);
}

void FillChar(ScreenState& ed, std::uint8_t ch, int n) { putFill(ed.video, glyphCell(ch, ed.video.currentAttr), n); }

void FillCharDown(ScreenState& ed, std::uint8_t ch, int n) {
    Video& v = ed.video;
    const long long size = static_cast<long long>(v.cells.size());
    const Cell cell = glyphCell(ch, v.currentAttr);
    long long pos = v.writePos;
    for (int i = 0; i < n; ++i, pos += v.screenCols) {
        if (pos >= size) break;
        if (pos < 0) continue;
        freeRun(v, pos, pos + 1);
        cellAt(v, pos) = cell;
        v.touch(pos, pos + 1);
    }
}

void SetAttrRun(ScreenState& ed, std::uint8_t attr, int n) {
    Video& v = ed.video;
    long long from, to;
    if (n <= 0 || !cutToGrid(v, v.writePos, n, from, to)) return;
    for (long long i = from; i < to; ++i) {
        Cell& c = cellAt(v, i);
        c = cellWithAttr(c, attr);
    }
    v.touch(from, to);
}

// Counts from outCol, so in a window 80 wide a position at column 78 clears 3 cells.
void ClearToEol(ScreenState& ed) { FillChar(ed, ' ', ed.video.outWidth - ed.video.outCol + 1); }

void ClearWindow(ScreenState& ed) {
    for (int row = ed.video.outHeight; row >= 1; --row) {
        GotoXY(ed, 1, row);
        ClearToEol(ed);
    }
    GotoXY(ed, 1, 1);
}

// Takes screen coordinates, not window ones, and just records them; the display gets them with the
// next PresentScreen.
void SetCursor(ScreenState& ed, int col, int row) {
    ed.video.cursor.col = col;
    ed.video.cursor.row = row;
}

void SetCursorShape(ScreenState& ed, int type) {
    if (!ed.cfg.flag(cfg::CursorShapeControl)) return;
    CursorShape& shape = ed.video.cursor.shape;
    if (type == kCursorHidden) {
        shape = CursorShape::Hidden;
    } else if (type == kCursorUnderline) {
        // For other types the shape depends on the settings, so it has to be chosen again when
        // InsertMode changes, as SetInsertMode does.
        shape = CursorShape::Underline;
    } else if (ed.cfg.flag(cfg::BlockCursor) || ed.cfg.flag(cfg::InsertMode)) {
        shape = CursorShape::Block;
    } else {
        shape = CursorShape::Underline;
    }
}

int GetCursorCol(const ScreenState& ed) { return ed.video.cursor.col; }
int GetCursorRow(const ScreenState& ed) { return ed.video.cursor.row; }

Cell ReadCellAtCursor(const ScreenState& ed) {
    const Video& v = ed.video;
    const int col = v.cursor.col, row = v.cursor.row;
    if (col < 1 || row < 1 || col > v.screenCols || row > v.screenRows) return kBlankCell;
    return v.cells[static_cast<std::size_t>(row - 1) * v.screenCols + (col - 1)];
}

bool IsMono(const ScreenState& ed) { return ed.video.isMono; }

void PresentScreen(ScreenState& ed) {
    Video& v = ed.video;
    // Nothing to show before the first VideoInit.
    if (v.cells.size() != static_cast<std::size_t>(v.screenCols) * static_cast<std::size_t>(v.screenRows) ||
        v.cells.empty())
        return;
    // The rows touched since the last present; without a flag for every row, all of them.
    const bool told = v.touchedRows.size() == static_cast<std::size_t>(v.screenRows);
    ed.platform.display.present(v.cells.data(), v.screenCols, v.screenRows, v.cursor, v.clusters,
                                told ? v.touchedRows.data() : nullptr);
    std::fill(v.touchedRows.begin(), v.touchedRows.end(), std::uint8_t{0});
}

}  // namespace tovik
