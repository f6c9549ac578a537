// Frames and the stack of pop-up boxes. A box saves the cells it covers (their
// bytes are charged to the far heap, as the rest of the editor's variable-size
// memory) and puts them back when it closes.
#include <algorithm>
#include <array>

#include "screen/screen_state.h"
#include "screen/video_ops.h"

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
// from `saved`, row after row.
void saveCells(Video& v, std::vector<Cell>& saved) {
    const int w = std::max(v.outWidth, 0), h = std::max(v.outHeight, 0);
    saved.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x0720);
    const long long size = static_cast<long long>(v.cells.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const long long pos = v.anchorPos + static_cast<long long>(r) * v.screenCols + c;
            if (pos >= 0 && pos < size)
                saved[static_cast<std::size_t>(r) * w + c] = v.cells[static_cast<std::size_t>(pos)];
        }
}

void restoreCells(Video& v, const std::vector<Cell>& saved) {
    const int w = std::max(v.outWidth, 0), h = std::max(v.outHeight, 0);
    if (saved.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
    const long long size = static_cast<long long>(v.cells.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const long long pos = v.anchorPos + static_cast<long long>(r) * v.screenCols + c;
            if (pos >= 0 && pos < size)
                v.cells[static_cast<std::size_t>(pos)] = saved[static_cast<std::size_t>(r) * w + c];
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
    const std::uint8_t saved = v.currentAttr;
    v.currentAttr = ed.cfg.byte(marker ? cfg::BorderColor : cfg::BoxColor);
    const auto& f = kFrames[static_cast<std::size_t>(frameType)];
    const int w = v.outWidth, h = v.outHeight;

    GotoXY(ed, 1, 1);
    WriteChar(ed, f[0]);
    FillChar(ed, f[1], w - 2);
    WriteChar(ed, f[3]);
    const int len = static_cast<int>(title.size());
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

    v.currentAttr = saved;
    SetOutputWindow(ed, v.outLeft + 1, v.outTop + 1, v.outRight - 1, v.outBottom - 1);
    return 1;
}

int OpenPopup(ScreenState& ed, int left, int top, int right, int bottom, int frameType,
              std::string_view title) {
    Video& v = ed.video;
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
    saveCells(v, p.cells);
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
    restoreCells(v, p.cells);
    p.cells.clear();
    p.cells.shrink_to_fit();
    releaseCharges(ed, p);
    SetOutputWindow(ed, p.savedLeft, p.savedTop, p.savedRight, p.savedBottom);
    GotoXYCursor(ed, p.savedCol, p.savedRow);
}

}  // namespace tovik
