/*
 * Turns the cursor position in the current file into block edges and an anchor. A marking call
 * first claims the block for that file and sets its type, since the edge setters shape the columns
 * by type. It then moves the edges, and ends by calling recheckBlockValidity.
 */
#include "block/block_marking.h"

#include <algorithm>

#include "block/block_extend.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

void wholeLines(BlockMarks& b) {
    if (b.blockType != kLineBlock) return;
    // Both columns are set whichever edge moved, so a block turned from characters into lines
    // keeps no old column at its other edge.
    b.blockBeginCol = 1;
    b.blockEndCol = kMaxLineLength + 1;
}

// Stretches a finished block to the cursor, which lies outside it.
void stretchTo(BlockState& ed, std::int32_t line, std::int32_t col) {
    BlockMarks& b = ed.block;
    if (b.blockType == kColumnBlock) {
        b.blockBeginLine = std::min(b.blockBeginLine, line);
        b.blockEndLine = std::max(b.blockEndLine, line);
        b.blockBeginCol = std::min(b.blockBeginCol, col);
        b.blockEndCol = std::max(b.blockEndCol, col + 1);
        return;
    }
    if (line < b.blockBeginLine || (line == b.blockBeginLine && col <= b.blockBeginCol))
        setBlockBegin(ed);
    else
        setBlockEnd(ed);
}

}  // namespace

void setBlockBegin(BlockState& ed) {
    BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur();
    b.blockBeginLine = f.lineNo();
    b.blockBeginCol = f.column;
    wholeLines(b);
}

void setBlockEnd(BlockState& ed) {
    BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur();
    b.blockEndLine = f.lineNo();
    b.blockEndCol = f.column;
    // With the cursor at column 5 the end is 6 for these types; a kCharBlock ends at 5 and leaves
    // that character out.
    if (b.blockType == kColumnBlock || b.blockType == kAnchoredCharBlock) ++b.blockEndCol;
    wholeLines(b);
}

void takeBlockForThisFile(BlockState& ed) {
    BlockMarks& b = ed.block;
    const std::uint16_t id = ed.ring.cur().fileId;
    if (b.blockFileId != 0 && b.blockFileId != id) unmarkBlock(ed);
    b.blockFileId = id;
}

bool markBlockOfType(BlockState& ed, std::uint8_t type) {
    if (!ensureLine(ed)) return false;
    BlockMarks& b = ed.block;
    takeBlockForThisFile(ed);
    b.blockType = type;
    ed.redraw.windowRedraw = true;
    const FileRecord& f = ed.ring.cur();
    if (b.blockExtending) {
        // The second press finishes the block where the cursor is.
        ExtendBlockToCursor(ed);
        b.blockExtending = false;
    } else if (blockIsValid(b) && !cursorInBlock(ed)) {
        stretchTo(ed, f.lineNo(), f.column);
    } else {
        // A cursor inside a finished block also comes here, and the old marks give way to a new
        // block.
        setBlockBegin(ed);
        setBlockEnd(ed);
        b.anchorLine = f.lineNo();
        // Column 1 keeps any cursor column on the anchor line from counting as before the anchor
        // in ExtendBlockToCursor.
        b.anchorCol = type == kLineBlock ? 1 : f.column;
        b.blockExtending = true;
    }
    recheckBlockValidity(ed);
    return true;
}

bool markCursorLine(BlockState& ed) {
    if (!ensureLine(ed)) return false;
    BlockMarks& b = ed.block;
    takeBlockForThisFile(ed);
    b.blockType = kLineBlock;
    // The next marking command thus stretches or replaces this block.
    b.blockExtending = false;
    setBlockBegin(ed);
    setBlockEnd(ed);
    b.anchorLine = b.blockBeginLine;
    b.anchorCol = 1;
    recheckBlockValidity(ed);
    ed.redraw.windowRedraw = true;
    return true;
}

}  // namespace tovik
