// Stand-ins for the steps of later_steps.h until their owners build them.
#include "core/later_steps.h"

#include <algorithm>

#include "core/editor.h"
#include "core/handlers.h"
#include "edit/cursor_moves.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"
#include "ui/key_reader.h"

namespace tovik {

void ExtendBlockToCursor(Editor&) {}

// Fixed tab stops only, enough for the editing commands built on them.
std::uint16_t TabRight(Editor& ed) {
    const std::int32_t w = std::max<std::int32_t>(ed.ring.cur.cursorTabWidth, 1);
    const std::int32_t c = ed.ring.cur.column;
    const std::int32_t d = w - (c - 1) % w;
    if (!ed.cfg.flag(cfg::InsertMode))
        gotoColumn(ed, c + d);
    else if (ed.cfg.flag(cfg::TabsExpand))
        insertRepeat(ed, ' ', d);
    else
        insertChar(ed, '\t');
    return 1;
}

std::uint16_t TabLeft(Editor& ed) {
    const std::int32_t w = std::max<std::int32_t>(ed.ring.cur.cursorTabWidth, 1);
    const std::int32_t c = ed.ring.cur.column;
    std::int32_t e = -((c - 1) % w);
    if (e == 0 && c > 1) e = -w;
    if (!ed.cfg.flag(cfg::InsertMode)) {
        gotoColumn(ed, c + e);
        return 1;
    }
    for (std::int32_t i = 0; i < -e && cursorLeft(ed); ++i) {
        const std::int32_t col = ed.ring.cur.column;
        if (col > ed.line.bufferLength) continue;
        if (ed.line.text[col - 1] != ' ') break;
        deleteChars(ed, 1);
    }
    return 1;
}

void wrapWhileTyping(Editor&) {}

bool cursorInBlock(const Editor& ed) {
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur;
    if (!b.blockMarked || b.blockFileId == 0 || b.blockFileId != f.fileId) return false;
    if (f.lineNo < b.blockBeginLine || f.lineNo > b.blockEndLine) return false;
    const bool column = b.blockType == kColumnBlock;
    const std::int32_t left = column || f.lineNo == b.blockBeginLine ? b.blockBeginCol : 1;
    const std::int32_t right =
        column || (f.lineNo == b.blockEndLine && b.blockType != kLineBlock) ? b.blockEndCol - 1 : kMaxLineLength;
    return f.column >= left && f.column <= right;
}

void blockTextColumns(const Editor& ed, std::int32_t& left, std::int32_t& right) {
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur;
    const bool column = b.blockType == kColumnBlock;
    left = column || f.lineNo == b.blockBeginLine ? b.blockBeginCol : 1;
    right = b.blockEndCol <= ed.line.bufferLength && (column || f.lineNo == b.blockEndLine) ? b.blockEndCol - 1
                                                                                          : ed.line.bufferLength;
}

bool BoxDrawModeOn(const Editor&) { return false; }
std::uint16_t BoxStep(Editor&, int) { return 0; }

// The macro pause, until the macro commands are built.
std::uint16_t MacroPause(Editor& ed) {
    MacroState& m = ed.macros;
    if ((!m.recording && !m.playing) || m.paused) return 0;
    ed.redraw.statusRedraw = true;
    m.paused = true;
    return 1;
}

}  // namespace tovik
