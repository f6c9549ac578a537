// The cell-grid operations: output window, positioning, writers, fills and the
// hardware cursor. Runs that pass the right edge of the output window go on in
// cell order into the next screen row; whatever would land outside the grid is
// cut, so nothing is ever written outside it.
#include <algorithm>

#include "screen/screen_state.h"
#include "screen/video_ops.h"

namespace tovik {
namespace {

constexpr Cell kBlankCell = 0x0720;

// The character is the low byte and the attribute the high one: 0x41 in attribute 0x07 gives
// 0x0741.
Cell makeCell(std::uint8_t ch, std::uint8_t attr) {
    return static_cast<Cell>(ch | (attr << 8));
}

// The part of [pos, pos + n) that lies on the grid, as [from, to).
bool cutToGrid(const Video& v, long long pos, long long n, long long& from, long long& to) {
    const long long size = static_cast<long long>(v.cells.size());
    from = std::max<long long>(pos, 0);
    to = std::min<long long>(pos + n, size);
    return from < to;
}

void putChars(Video& v, const std::uint8_t* text, long long n) {
    long long from, to;
    if (n > 0 && cutToGrid(v, v.writePos, n, from, to)) {
        // The index is taken from the uncut start, so cells cut on the left skip their characters:
        // 5 characters at position -3 put text[3] and text[4] in cells 0 and 1.
        for (long long i = from; i < to; ++i)
            v.cells[static_cast<std::size_t>(i)] = makeCell(text[i - v.writePos], v.currentAttr);
    }
    if (n > 0) {
        // The position advances by the full count even when cells were cut, so the next write
        // lands where it would have without the cut.
        v.writePos += n;
        v.outCol += static_cast<int>(n);
    }
}

void putFill(Video& v, std::uint8_t ch, long long n) {
    long long from, to;
    if (n > 0 && cutToGrid(v, v.writePos, n, from, to))
        std::fill(v.cells.begin() + from, v.cells.begin() + to, makeCell(ch, v.currentAttr));
    if (n > 0) {
        v.writePos += n;
        v.outCol += static_cast<int>(n);
    }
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
    // An unchanged size keeps the cells as they are; a changed one blanks the whole grid, and the
    // caller has to draw it again.
    if (cols != v.screenCols || rows != v.screenRows ||
        v.cells.size() != static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)) {
        v.screenCols = cols;
        v.screenRows = rows;
        v.cells.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), kBlankCell);
    }
    // Set by the first call alone, so later size changes leave the start size that
    // RestoreStartLines and ScreenExit compare with.
    if (v.startCols == 0) {
        v.startCols = cols;
        v.startRows = rows;
    }
    // Callers in the middle of a run must keep their own attribute across this call, as
    // CheckScreenResize does.
    v.currentAttr = 0x07;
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

void WriteField(ScreenState& ed, const std::uint8_t* text, int count, int width) {
    if (width <= 0) return;
    Video& v = ed.video;
    if (count <= 0 || text == nullptr) {
        putFill(v, ' ', width);
        return;
    }
    // Longer text is cut and shorter text padded, so exactly width cells are covered: 3 characters
    // in a width of 5 are followed by 2 blanks.
    const int n = std::min(count, width);
    putChars(v, text, n);
    putFill(v, ' ', width - n);
}

void WriteField(ScreenState& ed, std::string_view text, int width) {
    WriteField(ed, reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<int>(text.size()), width);
}

void WriteStr(ScreenState& ed, std::string_view text) {
    WriteField(ed, text, static_cast<int>(text.size()));
}

void WriteChar(ScreenState& ed, std::uint8_t ch) { putChars(ed.video, &ch, 1); }

void FillChar(ScreenState& ed, std::uint8_t ch, int n) { putFill(ed.video, ch, n); }

void FillCharDown(ScreenState& ed, std::uint8_t ch, int n) {
    Video& v = ed.video;
    const long long size = static_cast<long long>(v.cells.size());
    long long pos = v.writePos;
    for (int i = 0; i < n; ++i, pos += v.screenCols) {
        // Cells above the grid are skipped, since later ones may still fall on it; past the end
        // none can.
        if (pos >= size) break;
        if (pos >= 0) v.cells[static_cast<std::size_t>(pos)] = makeCell(ch, v.currentAttr);
    }
}

// Recolours cells from the writing position without moving it, and keeps their characters: 0x0741
// with attribute 0x1F becomes 0x1F41.
void SetAttrRun(ScreenState& ed, std::uint8_t attr, int n) {
    Video& v = ed.video;
    long long from, to;
    if (n <= 0 || !cutToGrid(v, v.writePos, n, from, to)) return;
    for (long long i = from; i < to; ++i) {
        Cell& c = v.cells[static_cast<std::size_t>(i)];
        c = static_cast<Cell>((c & 0x00FF) | (attr << 8));
    }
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

std::uint16_t ReadCellAtCursor(const ScreenState& ed) {
    const Video& v = ed.video;
    const int col = v.cursor.col, row = v.cursor.row;
    // A cursor off the grid reads as a blank in attribute 0x07, so callers need no check of their
    // own.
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
    ed.platform.display.present(v.cells.data(), v.screenCols, v.screenRows, v.cursor);
}

}  // namespace tovik
