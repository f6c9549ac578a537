// Frames and the stack of pop-up boxes. A box saves the cells it covers (their
// bytes are charged to the far heap, as the rest of the editor's variable-size
// memory) and puts them back when it closes.
#include <algorithm>
#include <array>

#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "text/unicode.h"

namespace tovik {
namespace {

// Corner and edge characters of each frame type, in the order top-left, top,
// bottom, top-right, bottom-left, bottom-right, left, right.
constexpr std::array<std::array<std::uint8_t, 8>, 6> kFrames{{
    {218, 196, 196, 191, 192, 217, 179, 179},
    {201, 205, 205, 187, 200, 188, 186, 186},
    {213, 205, 205, 184, 212, 190, 179, 179},
    {214, 196, 196, 183, 211, 189, 186, 186},
    {220, 220, 223, 220, 223, 223, 221, 222},
    {194, 196, 196, 194, 192, 217, 179, 179},
}};

constexpr std::uint16_t kChargePiece = 32768;

bool isFramed(int frameType) { return frameType >= 0 && frameType < kFrameNone; }

// Copies the output window's rectangle, whose top-left is the anchor, to or
// from the record, row after row. Beside each row the cells just outside it
// are kept too: a box that cuts a wide character in half blanks the half
// outside it, which comes back with the box's contents.
void saveCells(Video& v, PopupRecord& p) {
    const int w = std::max(v.outWidth, 0), h = std::max(v.outHeight, 0);
    p.cells.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kBlankCell);
    p.besideLeft.assign(static_cast<std::size_t>(h), kBlankCell);
    p.besideRight.assign(static_cast<std::size_t>(h), kBlankCell);
    const long long size = static_cast<long long>(v.cells.size());
    const auto at = [&](long long pos) { return v.cells[static_cast<std::size_t>(pos)]; };
    for (int r = 0; r < h; ++r) {
        const long long first = v.anchorPos + static_cast<long long>(r) * v.screenCols;
        for (int c = 0; c < w; ++c)
            if (first + c >= 0 && first + c < size) p.cells[static_cast<std::size_t>(r) * w + c] = at(first + c);
        if (first > 0 && first <= size && first % v.screenCols != 0) p.besideLeft[r] = at(first - 1);
        if (first + w >= 0 && first + w < size && (first + w) % v.screenCols != 0) p.besideRight[r] = at(first + w);
    }
}

// Whether a cell holds a wide character (its right half should follow).
bool isWideCell(const Video& v, Cell c) {
    if (isRightHalf(c)) return false;
    char32_t one;
    const std::u32string_view points = v.clusters.codePoints(c, one);
    return !points.empty() && unicode::width(points[0]) == 2;
}

// Makes the grid rows of cells [from, to) whole again: a right half after no
// wide character, and a wide character without its right half, become blanks.
void mendRows(Video& v, long long from, long long to) {
    const long long size = static_cast<long long>(v.cells.size());
    const long long cols = std::max(v.screenCols, 1);
    from = std::max<long long>(from, 0) / cols * cols;
    to = std::min<long long>((std::max<long long>(to, 0) + cols - 1) / cols * cols, size);
    v.touch(from, to);
    for (long long i = from; i < to; ++i) {
        Cell& c = v.cells[static_cast<std::size_t>(i)];
        const bool first = i % cols == 0, last = i % cols == cols - 1;
        if (isRightHalf(c) ? first || !isWideCell(v, v.cells[static_cast<std::size_t>(i - 1)])
                           : isWideCell(v, c) && (last || !isRightHalf(v.cells[static_cast<std::size_t>(i + 1)])))
            c = cellWithAttr(kBlankCell, cellAttr(c));
    }
}

void restoreCells(Video& v, const PopupRecord& p) {
    const int w = std::max(v.outWidth, 0), h = std::max(v.outHeight, 0);
    if (p.cells.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) || w == 0 ||
        p.besideLeft.size() != static_cast<std::size_t>(h) || p.besideRight.size() != static_cast<std::size_t>(h))
        return;
    const long long size = static_cast<long long>(v.cells.size());
    const auto cell = [&](long long pos) -> Cell& { return v.cells[static_cast<std::size_t>(pos)]; };
    const auto blankLike = [](Cell c) { return cellWithAttr(kBlankCell, cellAttr(c)); };
    const auto onRow = [&](long long pos, long long first) {
        return pos >= 0 && pos < size && pos / v.screenCols == first / v.screenCols;
    };
    for (int r = 0; r < h; ++r) {
        const long long first = v.anchorPos + static_cast<long long>(r) * v.screenCols;
        const long long last = first + w - 1;
        v.touch(first, last + 1);  // the row of the box, and the cells beside it on that row
        if (first < 0 || last >= size || !onRow(last, first)) {  // off the grid or past its edge: cell by cell
            for (int c = 0; c < w; ++c)
                if (first + c >= 0 && first + c < size) cell(first + c) = p.cells[static_cast<std::size_t>(r) * w + c];
            mendRows(v, first - 1, last + 2);
            continue;
        }
        // What was drawn meanwhile loses the halves of wide characters that the row covers.
        if (first % v.screenCols != 0 && isRightHalf(cell(first))) cell(first - 1) = blankLike(cell(first - 1));
        if (onRow(last + 1, first) && isRightHalf(cell(last + 1))) cell(last + 1) = blankLike(cell(last + 1));
        std::copy_n(p.cells.begin() + static_cast<std::ptrdiff_t>(r) * w, w, v.cells.begin() + first);
        // A wide character across the box's edge comes back whole when its
        // outer half is as the box left it, else loses its inner half too.
        const Cell left = p.besideLeft[r], right = p.besideRight[r];
        if (isRightHalf(cell(first))) {
            if (first % v.screenCols != 0 && (cell(first - 1) == left || cell(first - 1) == blankLike(left)))
                cell(first - 1) = left;
            else
                cell(first) = blankLike(cell(first));
        }
        if (isRightHalf(right)) {
            if (onRow(last + 1, first) && (cell(last + 1) == right || cell(last + 1) == blankLike(right)))
                cell(last + 1) = right;
            else
                cell(last) = blankLike(cell(last));
        }
    }
}

void releaseCharges(ScreenState& ed, PopupRecord& p) {
    for (auto [addr, size] : p.charges) ed.heap.release(addr, size);
    p.charges.clear();
}

// Charges `bytes` to the far heap; false (nothing held) when it cannot.
bool chargeCells(ScreenState& ed, PopupRecord& p, long long bytes) {
    p.charges.clear();
    if (!ed.heap.created()) return true;
    while (bytes > 0) {
        const auto piece = static_cast<std::uint16_t>(std::min<long long>(bytes, kChargePiece));
        const HeapAddr addr = ed.heap.allocate(piece);
        if (addr == kNullAddr) {
            releaseCharges(ed, p);
            return false;
        }
        p.charges.emplace_back(addr, piece);
        bytes -= piece;
    }
    return true;
}

}  // namespace

int DrawFrame(ScreenState& ed, int frameType, std::string_view title) {
    Video& v = ed.video;
    if (!isFramed(frameType)) return 1;
    const bool marker = !title.empty() && title[0] == '\x01';
    if (marker) title = {};
    const ScopedValue frameAttr(v.currentAttr, ed.cfg.byte(marker ? cfg::BorderColor : cfg::BoxColor));
    const auto& f = kFrames[static_cast<std::size_t>(frameType)];
    const int w = v.outWidth, h = v.outHeight;

    GotoXY(ed, 1, 1);
    WriteChar(ed, f[0]);
    FillChar(ed, f[1], w - 2);
    WriteChar(ed, f[3]);
    const int len = TextColumns(ed, title);
    if (len > 0 && len + 2 <= w) {
        // On an odd width a title of width - 2 would start left of the box.
        GotoXY(ed, std::max(w / 2 - (len + 1) / 2, 1), 1);
        WriteChar(ed, ' ');
        WriteStr(ed, title);
        WriteChar(ed, ' ');
    }
    GotoXY(ed, 1, h);
    WriteChar(ed, f[4]);
    FillChar(ed, f[2], w - 2);
    WriteChar(ed, f[5]);
    GotoXY(ed, 1, 2);
    FillCharDown(ed, f[6], h - 2);
    GotoXY(ed, w, 2);
    FillCharDown(ed, f[7], h - 2);

    SetOutputWindow(ed, v.outLeft + 1, v.outTop + 1, v.outRight - 1, v.outBottom - 1);
    return 1;
}

int OpenPopup(ScreenState& ed, int left, int top, int right, int bottom, int frameType,
              std::string_view title) {
    Video& v = ed.video;
    ++v.popupsAsked;
    if (v.popupCount >= kMaxPopups) return 0;
    PopupRecord& p = v.popups[static_cast<std::size_t>(v.popupCount)];
    const long long bytes = static_cast<long long>(std::max(right - left + 1, 0)) *
                            std::max(bottom - top + 1, 0) * 2;
    if (!chargeCells(ed, p, bytes)) return 0;
    p.savedLeft = v.outLeft;
    p.savedTop = v.outTop;
    p.savedRight = v.outRight;
    p.savedBottom = v.outBottom;
    p.savedCol = v.outCol;
    p.savedRow = v.outRow;
    p.boxLeft = left;
    p.boxTop = top;
    p.boxRight = right;
    p.boxBottom = bottom;
    SetOutputWindow(ed, left, top, right, bottom);
    saveCells(v, p);
    p.hasFrame = isFramed(frameType);
    if (p.hasFrame) DrawFrame(ed, frameType, title);
    ++v.popupCount;
    return 1;
}

void ClosePopup(ScreenState& ed) {
    Video& v = ed.video;
    if (v.popupCount == 0) return;
    --v.popupCount;
    PopupRecord& p = v.popups[static_cast<std::size_t>(v.popupCount)];
    // The rectangle comes from the record, so a caller that changed the output
    // window inside the box still gets exactly the covered cells back.
    SetOutputWindow(ed, p.boxLeft, p.boxTop, p.boxRight, p.boxBottom);
    restoreCells(v, p);
    p.cells.clear();
    p.cells.shrink_to_fit();
    p.besideLeft.clear();
    p.besideRight.clear();
    releaseCharges(ed, p);
    SetOutputWindow(ed, p.savedLeft, p.savedTop, p.savedRight, p.savedBottom);
    GotoXYCursor(ed, p.savedCol, p.savedRow);
}

}  // namespace tovik
