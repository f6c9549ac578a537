// GotoBlockBeg and GotoBlockEnd: the cursor to the block's begin, or to the
// column after its end, in whichever file holds the block.
#include <algorithm>

#include "block/block_commands.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "doc/record_ops.h"
#include "edit/cursor_moves.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

std::uint16_t gotoBlockEdge(BlockState& ed, bool begin) {
    const BlockMarks& b = ed.block;
    if (!blockIsValid(b) || b.blockExtending) return 0;
    if (ed.ring.cur().fileId != b.blockFileId) SelectRecord(ed, b.blockFileId);
    FileRecord& f = ed.ring.cur();
    if (f.fileId != b.blockFileId) return 0;
    const std::int32_t line = begin ? b.blockBeginLine : b.blockEndLine;
    const std::int32_t col = begin ? b.blockBeginCol : b.blockEndCol;
    // The text keeps its place on the screen when the target is in view.
    const int rows = std::max(ed.windows.cur().textRows, 1);
    const std::int32_t row = std::clamp<std::int32_t>(line - f.lineNo() + f.cursorRow, 1, rows);
    gotoLine(ed, line);
    // An end past the last column (a block to the end of its lines) is the
    // end of the line's text: the view does not scroll to column 1000.
    if (b.blockType != kLineBlock) {
        if (col > kMaxLineLength)
            gotoLineEnd(ed);
        else
            gotoColumn(ed, col);
    }
    f.cursorRow = row;
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace

std::uint16_t GotoBlockBeg(BlockState& ed) { return gotoBlockEdge(ed, true); }
std::uint16_t GotoBlockEnd(BlockState& ed) { return gotoBlockEdge(ed, false); }

}  // namespace tovik
