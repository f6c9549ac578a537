#include "block/block_extend.h"

#include <algorithm>

#include "block/block_marking.h"
#include "block/block_state.h"
#include "doc/block_marks.h"

namespace tovik {

namespace {

bool onLineAlone(const BlockMarks& b, std::int32_t line) {
    return b.blockBeginLine == line && b.blockEndLine == line;
}

}  // namespace

void ExtendBlockToCursor(BlockState& ed) {
    BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur();
    // Only the current file's block follows the cursor.
    if (b.blockFileId == 0 || b.blockFileId != f.fileId) {
        b.blockExtending = false;
        return;
    }
    // The line after the last stays what it is: following the cursor changes
    // no text (it runs between commands, outside their undo steps).
    const std::int32_t line = f.lineNo(), col = f.column;
    const bool aloneBefore = onLineAlone(b, line);
    if (b.blockType == kColumnBlock) {
        b.blockBeginLine = std::min(b.anchorLine, line);
        b.blockEndLine = std::max(b.anchorLine, line);
        b.blockBeginCol = std::min(b.anchorCol, col);
        b.blockEndCol = std::max(b.anchorCol, col) + 1;
    } else if (line < b.anchorLine || (line == b.anchorLine && col < b.anchorCol)) {
        b.blockEndLine = b.anchorLine;
        b.blockEndCol = b.anchorCol + (b.blockType == kAnchoredCharBlock ? 1 : 0);
        setBlockBegin(ed);
    } else {
        b.blockBeginLine = b.anchorLine;
        b.blockBeginCol = b.anchorCol;
        setBlockEnd(ed);
    }
    ed.redraw.lineRedraw = true;
    if (!aloneBefore || !onLineAlone(b, line)) ed.redraw.windowRedraw = true;
    recheckBlockValidity(ed);
}

}  // namespace tovik
