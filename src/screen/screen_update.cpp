// The screen update run before every command: the status line, the text rows
// of the current window that need it, the cursor-line colour and the cursor.
#include "screen/screen_update.h"

#include <algorithm>
#include <array>

#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

constexpr std::string_view kEofMarker = "<*** End of File ***>";

// Window records count from the corner of the editing area, and GotoXY from the corner of the
// output window, so the two must coincide before a row is drawn.
void useEditingArea(ScreenState& ed) {
    const Video& v = ed.video;
    if (v.outLeft != v.areaLeft || v.outTop != v.areaTop || v.outRight != v.areaRight ||
        v.outBottom != v.areaBottom)
        SetOutputWindow(ed, v.areaLeft, v.areaTop, v.areaRight, v.areaBottom);
}

void clearRow(ScreenState& ed, int row) {
    const WindowRecord& w = ed.windows.cur();
    ed.video.currentAttr = ed.cfg.byte(cfg::TextColor);
    GotoXY(ed, w.left, row);
    FillChar(ed, ' ', w.width);
}

void drawWindow(ScreenState& ed) {
    const WindowRecord& w = ed.windows.cur();
    const FileRecord& f = ed.ring.cur();
    const TextBuffer& t = f.text;
    const std::uint8_t textColor = ed.cfg.byte(cfg::TextColor);
    const std::uint8_t cursorColor = ed.cfg.byte(cfg::CursorLineColor);
    // The empty line after the last one is shown while the cursor stands on it.
    const std::int32_t lineNo = f.lineNo();
    const std::int32_t lineCount = f.lineCount();
    const std::int32_t last = (lineNo >= 1 && lineNo == lineCount + 1) ? lineNo : lineCount;
    std::int32_t ln = lineNo - f.cursorRow + 1;
    int row = w.top;
    if (t.created() && ln >= 1 && ln <= last) {
        HeapAddr node = ln <= lineCount ? t.nodeOfLine(ln) : kNullAddr;
        for (; row <= w.bottom && ln <= last; ++ln) {
            if (ln == lineNo) {
                row = DisplayLine(ed, row, cursorColor, t.line());
            } else {
                t.peek(node, ed.rowLine);
                row = DisplayLine(ed, row, textColor, ed.rowLine);
            }
            if (ln < lineCount) node = t.next(node);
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

// A found text stops being shown once the cursor has left it or its line
// was edited; what showed it is drawn again without it.
void forgetFoundWhenLeft(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    FoundMark& found = wr.found;
    // While all windows are being redrawn the current window changes from pass to pass, which must
    // not count as the cursor leaving the text.
    if (found.window == nullptr || wr.redrawingAll) return;
    const FileRecord& f = ed.ring.cur();
    const bool sameLine = found.window == wr.currentWindow && found.fileId == f.fileId && found.line == f.lineNo();
    if (sameLine && found.column == f.column && !curLine(ed).lineDirty) return;
    // The redraw is as small as the change allows: another window needs them all, a new column or
    // an edit on the same line needs that row, and a move to another line or file needs this
    // window.
    if (found.window != wr.currentWindow)
        ed.redraw.forceAllWindows = true;
    else if (sameLine)
        ed.redraw.lineRedraw = true;
    else
        ed.redraw.windowRedraw = true;
    found = FoundMark{};
}

// The line's columns from `offset` on, in the `width` cells from the write
// position: bytes of their own as their glyphs, characters of several bytes
// whole. A character cut by either edge of the window shows as blanks.
void drawColumns(ScreenState& ed, const LineBuffer& b, int offset, int width) {
    const int length = b.bufferLength;
    int pos = std::min(offset, length), x = 0;
    if (!b.hasChars) {
        WriteGlyphField(ed, b.text.data() + pos, length - pos, width);
        return;
    } else {
        if (pos < length && b.kind(pos) == kCharTail) {
            const int n = std::min(line_chars::after(b, pos) - pos, width);
            FillChar(ed, ' ', n);
            x += n;
            pos += n;
        }
        while (x < width && pos < length) {
            if (b.kind(pos) == kCharHead) {
                const BufferChar c = line_chars::at(b, pos);
                if (x + c.columns > width) break;
                PutChar(ed, c.bytes, c.size, c.columns);
                x += c.columns;
                pos += c.columns;
                continue;
            }
            int run = 1;
            while (x + run < width && pos + run < length && b.kind(pos + run) != kCharHead) ++run;
            WriteGlyphs(ed, b.text.data() + pos, run);
            x += run;
            pos += run;
        }
    }
    if (x < width) FillChar(ed, ' ', width - x);
}

}  // namespace

int DisplayLine(ScreenState& ed, int row, std::uint8_t attr, const LineBuffer& line) {
    const WindowRecord& w = ed.windows.cur();
    const FileRecord& f = ed.ring.cur();
    const int offset = std::max<std::int32_t>(f.leftOffset, 0);

    const std::uint8_t textColor = ed.cfg.byte(cfg::TextColor);
    const std::uint8_t blockColor = ed.cfg.byte(cfg::BlockColor);
    int from = 0, to = -1;  // columns of the window shown in the block colour
    if (BlockInThisFile(ed)) {
        const BlockMarks& b = ed.block;
        const std::int32_t ln = f.lineNo() - f.cursorRow + (row - w.top) + 1;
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
    drawColumns(ed, line, offset, w.width);
    // A piece of a longer line: a mark in the cell after its last character
    // says that the line goes on (it is no text).
    if (line.continued) {
        const int at = line.bufferLength - offset;
        if (at >= 0 && at < w.width) {
            GotoXY(ed, w.left + at, row);
            WriteChar(ed, 0xAF);  // »
        }
    }
    if (from >= 1 && to >= from) {
        GotoXY(ed, w.left + from - 1, row);
        SetAttrRun(ed, blockColor, to - from + 1);
    }
    const FoundMark& found = ed.windows.found;
    if (found.window == ed.windows.currentWindow && found.fileId == f.fileId &&
        found.line == f.lineNo() - f.cursorRow + (row - w.top) + 1) {
        const int first = std::max<std::int32_t>(found.column - offset, 1);
        const int last = std::min<std::int32_t>(found.column + found.columns - 1 - offset, w.width);
        if (first <= last) {
            GotoXY(ed, w.left + first - 1, row);
            SetAttrRun(ed, ed.cfg.byte(cfg::FoundColor), last - first + 1);
        }
    }
    return row + 1;
}

void MarkFoundText(ScreenState& ed, int n) {
    const FileRecord& f = ed.ring.cur();
    ed.windows.found = {ed.windows.currentWindow, f.fileId, f.lineNo(), f.column, n};
}

void UpdateScreen(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return;
    RedrawFlags& rf = ed.redraw;
    forgetFoundWhenLeft(ed);
    if (rf.forceAllWindows && !wr.redrawingAll) {
        rf.forceAllWindows = false;
        RedrawAllWindows(ed);
    }
    FileRecord& f = ed.ring.cur();
    WindowRecord& w = wr.cur();
    const ScopedValue keepAttr(ed.video.currentAttr);
    ed.video.utf8Text = ed.cfg.byte(cfg::Utf8View) == 1;
    useEditingArea(ed);
    ClampCursorRow(ed);
    ClampScreenColumn(ed);
    StatusLine(ed);
    if (rf.screenOff) return;
    const int r = w.top + f.cursorRow - 1;
    // Text typed on the line after the last (a literal character) makes it a line.
    if (ed.ring.currentRecord != nullptr && curLine(ed).bufferLength > 0 && f.text.afterLast()) {
        f.text.ensureLine();
        ed.redraw.windowRedraw = true;
    }
    const bool block = BlockInThisFile(ed);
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
            DisplayLine(ed, r, ed.cfg.byte(cfg::CursorLineColor), curLine(ed));
        } else if (moved && !block) {
            GotoXY(ed, w.left, r);
            SetAttrRun(ed, ed.cfg.byte(cfg::CursorLineColor), w.width);
        }
    }
    rf.lineRedraw = false;
    rf.windowRedraw = false;
    GotoXYCursor(ed, w.left + f.screenCol - 1, r);
    wr.lastCursorRow = f.cursorRow;
    if (!wr.redrawingAll) PresentScreen(ed);
}

void RedrawAllWindows(ScreenState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr || ed.ring.currentRecord == nullptr || ed.ring.fileCount == 0)
        return;
    // Going round the windows stores each file in turn, which would settle a
    // block being marked: drawing changes no block.
    const BlockMarks block = ed.block;
    const int passes = wr.zoomed ? 1 : wr.windowCount;
    wr.redrawingAll = true;
    for (int i = 0; i < passes; ++i) {
        // Each update clears these flags as it draws, so they are set again for the next window.
        ed.redraw.statusRedraw = true;
        ed.redraw.windowRedraw = true;
        UpdateScreen(ed);
        if (passes > 1) SwitchWindow(ed, 0);
    }
    wr.redrawingAll = false;
    ed.block = block;
    PresentScreen(ed);
}

}  // namespace tovik
