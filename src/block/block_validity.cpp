/*
 * Judges from the marks alone whether there is a block, and clears or refreshes the stored flag
 * that mirrors that answer.
 */
#include "block/block_validity.h"

#include "core/editor.h"

namespace tovik {

bool blockIsValid(const BlockMarks& b) {
    if (b.blockFileId == 0 || b.blockBeginLine == 0) return false;
    if (b.blockBeginLine < b.blockEndLine) return true;
    // On one line, columns 5 to 6 pass and 5 to 5 fails; across lines the columns are not
    // compared.
    return b.blockBeginLine == b.blockEndLine && b.blockBeginCol < b.blockEndCol;
}

void unmarkBlock(Editor& ed) {
    BlockMarks& b = ed.block;
    b.blockFileId = 0;
    b.blockBeginLine = b.blockBeginCol = 0;
    b.blockEndLine = b.blockEndCol = 0;
    b.anchorLine = b.anchorCol = 0;
    b.blockMarked = false;
    b.blockExtending = false;
    b.blockType = kNoBlock;
    ed.redraw.windowRedraw = true;
}

void recheckBlockValidity(Editor& ed) { ed.block.blockMarked = blockIsValid(ed.block); }

}  // namespace tovik
