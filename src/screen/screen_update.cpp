// The screen update run before every command: the status line, the text rows
// of the current window that need it, the cursor-line colour and the cursor.
#include "screen/screen_update.h"

#include <algorithm>
#include <array>

#include "block/block_validity.h"
#include "core/editor.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"

namespace tovik {
namespace {

constexpr std::string_view kEofMarker = "<*** End of File ***>";

void useEditingArea(Editor& ed) {
    const Video& v = ed.video;
    if (v.outLeft != v.areaLeft || v.outTop != v.areaTop || v.outRight != v.areaRight ||
        v.outBottom != v.areaBottom)
        SetOutputWindow(ed, v.areaLeft, v.areaTop, v.areaRight, v.areaBottom);
}

// The node of line `target` of the current file, found by stepping from the
// cursor's line (the list is neither stored to nor loaded from).
HeapAddr nodeOfLine(const Editor& ed, std::int32_t target) {
    const FileRecord& f = ed.ring.cur;
    std::int32_t ln = f.lineNo;
    HeapAddr node = f.currentNode;
    if (ln > f.lineCount || ln < 1 || node == kNullAddr) {
        ln = f.lineCount;
        node = f.lineCount > 0 ? nodePrev(ed, f.headNode) : f.headNode;
    }
    if (target <= 1) return nodeNext(ed, f.headNode);
    if (target >= f.lineCount) return nodePrev(ed, f.headNode);
    for (; ln < target; ++ln) node = nodeNext(ed, node);
    for (; ln > target; --ln) node = nodePrev(ed, node);
    return node;
}

void clearRow(Editor& ed, int row) {
    const WindowRecord& w = ed.windows.current;
    ed.video.currentAttr = ed.cfg.byte(cfg::TextColor);
    GotoXY(ed, w.left, row);
    FillChar(ed, ' ', w.width);
}

void drawWindow(Editor& ed) {
    const WindowRecord& w = ed.windows.current;
    const FileRecord& f = ed.ring.cur;
    const std::uint8_t textColor = ed.cfg.byte(cfg::TextColor);
    const std::uint8_t cursorColor = ed.cfg.byte(cfg::CursorLineColor);
    // The empty line after the last one is shown while the cursor stands on it.
    const std::int32_t last =
        (f.lineNo >= 1 && f.lineNo == f.lineCount + 1) ? f.lineNo : f.lineCount;
    std::int32_t ln = f.lineNo - f.cursorRow + 1;
    int row = w.top;
    if (f.headNode != kNullAddr && ln >= 1 && ln <= last) {
        HeapAddr node = ln <= f.lineCount ? nodeOfLine(ed, ln) : kNullAddr;
        for (; row <= w.bottom && ln <= last; ++ln) {
            if (ln == f.lineNo)
                row = DisplayLine(ed, row, cursorColor, ed.line.text.data(), ed.line.bufferLength);
            else
                row = DisplayLine(ed, row, textColor, nodeText(ed, node), nodeLength(ed, node));
            if (ln < f.lineCount) node = nodeNext(ed, node);
        }
    }
    if (row <= w.bottom) {
        if (ed.cfg.flag(cfg::ShowEofMarker)) {
            ed.video.currentAttr = ed.cfg.byte(cfg::EofColor);
            GotoXY(ed, w.left, row);
            WriteField(ed, kEofMarker, w.width);
        } else {
            clearRow(ed, row);
        }
        ++row;
    }
    for (; row <= w.bottom; ++row) clearRow(ed, row);
}

}  // namespace

bool BlockInCurrentFile(const Editor& ed) {
    return blockIsValid(ed.block) && ed.block.blockFileId == ed.ring.cur.fileId;
}

int DisplayLine(Editor& ed, int row, std::uint8_t attr, const std::uint8_t* text, int length) {
    const WindowRecord& w = ed.windows.current;
    const FileRecord& f = ed.ring.cur;
    std::array<std::uint8_t, kMaxLineLength> shown;
    int n = 0;
    if (ed.cfg.flag(cfg::TabsExpand)) {
        const int tab = std::max<int>(f.tabWidth, 1);
        for (int i = 0; i < length && n < kMaxLineLength; ++i) {
            if (text[i] == '\t') {
                do shown[static_cast<std::size_t>(n++)] = ' ';
                while (n % tab != 0 && n < kMaxLineLength);
            } else {
                shown[static_cast<std::size_t>(n++)] = text[i];
            }
        }
    } else {
        n = std::clamp(length, 0, kMaxLineLength);
        std::copy(text, text + n, shown.begin());
    }
    const int offset = std::max<std::int32_t>(f.leftOffset, 0);
    const std::uint8_t* visible = shown.data() + std::min(offset, n);
    const int count = n - offset;

    const std::uint8_t textColor = ed.cfg.byte(cfg::TextColor);
    const std::uint8_t blockColor = ed.cfg.byte(cfg::BlockColor);
    int from = 0, to = -1;  // columns of the window shown in the block colour
    if (BlockInCurrentFile(ed)) {
        const BlockMarks& b = ed.block;
        const std::int32_t ln = f.lineNo - f.cursorRow + (row - w.top) + 1;
        attr = textColor;
        if (ln >= b.blockBeginLine && ln <= b.blockEndLine) {
            const bool column = b.blockType == kColumnBlock;
            if (b.blockType == kLineBlock ||
                (!column && ln > b.blockBeginLine && ln < b.blockEndLine)) {
                attr = blockColor;
            } else {
                std::int32_t lo = 1, hi = w.width;
                if (column || ln == b.blockBeginLine) lo = b.blockBeginCol - offset;
                if (column || ln == b.blockEndLine) hi = b.blockEndCol - 1 - offset;
                lo = std::max<std::int32_t>(lo, 1);
                if (lo <= w.width && hi >= 1) {
                    from = static_cast<int>(lo);
                    to = static_cast<int>(std::min<std::int32_t>(hi, w.width));
                }
            }
        }
    }
    ed.video.currentAttr = attr;
    GotoXY(ed, w.left, row);
    WriteField(ed, visible, count, w.width);
    if (from >= 1 && to >= from) {
        GotoXY(ed, w.left + from - 1, row);
        SetAttrRun(ed, blockColor, to - from + 1);
    }
    return row + 1;
}

void UpdateScreen(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return;
    RedrawFlags& rf = ed.redraw;
    if (rf.forceAllWindows && !wr.redrawingAll) {
        rf.forceAllWindows = false;
        RedrawAllWindows(ed);
    }
    FileRecord& f = ed.ring.cur;
    WindowRecord& w = wr.current;
    const std::uint8_t savedAttr = ed.video.currentAttr;
    useEditingArea(ed);
    ClampCursorRow(ed);
    ClampScreenColumn(ed);
    StatusLine(ed);
    if (rf.screenOff) {
        ed.video.currentAttr = savedAttr;
        return;
    }
    const int r = w.top + f.cursorRow - 1;
    if (ed.ring.currentRecord != nullptr && ed.line.bufferLength > 0 && f.lineNo > f.lineCount)
        ensureLine(ed);
    const bool block = BlockInCurrentFile(ed);
    if (rf.windowRedraw) {
        drawWindow(ed);
    } else {
        // The row the cursor line colour was on loses it when the cursor left it.
        const bool moved = wr.lastCursorRow != f.cursorRow;
        if (moved && !block && wr.lastCursorRow >= 1 && wr.lastCursorRow <= w.textRows) {
            GotoXY(ed, w.left, w.top + wr.lastCursorRow - 1);
            SetAttrRun(ed, ed.cfg.byte(cfg::TextColor), w.width);
        }
        if (rf.lineRedraw) {
            DisplayLine(ed, r, ed.cfg.byte(cfg::CursorLineColor), ed.line.text.data(),
                        ed.line.bufferLength);
        } else if (moved && !block) {
            GotoXY(ed, w.left, r);
            SetAttrRun(ed, ed.cfg.byte(cfg::CursorLineColor), w.width);
        }
    }
    rf.lineRedraw = false;
    rf.windowRedraw = false;
    GotoXYCursor(ed, w.left + f.screenCol - 1, r);
    wr.lastCursorRow = f.cursorRow;
    ed.video.currentAttr = savedAttr;
    if (!wr.redrawingAll) PresentScreen(ed);
}

void RedrawAllWindows(Editor& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr || ed.ring.currentRecord == nullptr || ed.ring.fileCount == 0)
        return;
    const bool extending = ed.block.blockExtending;
    const int passes = wr.zoomed ? 1 : wr.windowCount;
    wr.redrawingAll = true;
    for (int i = 0; i < passes; ++i) {
        ed.redraw.statusRedraw = true;
        ed.redraw.windowRedraw = true;
        UpdateScreen(ed);
        if (passes > 1) SwitchWindow(ed, 0);
    }
    wr.redrawingAll = false;
    ed.block.blockExtending = extending;
    PresentScreen(ed);
}

}  // namespace tovik
