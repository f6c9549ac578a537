// Stand-ins for the steps of later_steps.h until their owners build them.
#include "core/later_steps.h"

#include "block/block_validity.h"
#include "core/editor.h"
#include "core/handlers.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"
#include "ui/key_reader.h"

namespace tovik {

void ExtendBlockToCursor(Editor&) {}

bool BlockInThisFile(const Editor& ed) {
    const BlockMarks& b = ed.block;
    return b.blockMarked && blockIsValid(b) && b.blockFileId == ed.ring.cur.fileId;
}

// The file and line tests come first, because the column limits below hold only for a line of the
// block.
bool cursorInBlock(const Editor& ed) {
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur;
    if (!b.blockMarked || b.blockFileId == 0 || b.blockFileId != f.fileId) return false;
    if (f.lineNo < b.blockBeginLine || f.lineNo > b.blockEndLine) return false;
    const bool column = b.blockType == kColumnBlock;
    // A column block has the same left edge on its lines; the other types start at blockBeginCol
    // on the first line and at column 1 below it.
    const std::int32_t left = column || f.lineNo == b.blockBeginLine ? b.blockBeginCol : 1;
    // blockEndCol is one past the last column, so marks 3 and 7 cover columns 3 to 6.
    const std::int32_t right =
        column || (f.lineNo == b.blockEndLine && b.blockType != kLineBlock) ? b.blockEndCol - 1 : kMaxLineLength;
    return f.column >= left && f.column <= right;
}

void blockTextColumns(const Editor& ed, std::int32_t& left, std::int32_t& right) {
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur;
    const bool column = b.blockType == kColumnBlock;
    left = column || f.lineNo == b.blockBeginLine ? b.blockBeginCol : 1;
    // An end beyond the text is cut to the line's length: with 8 characters, a column block marked
    // from 10 to 15 gives left 10 and right 8, so no text.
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
