// The marking commands: a block of each type started, stretched or finished
// at the cursor, its begin and end set apart, the word at the cursor, and
// the block removed.
#include "block/block_commands.h"
#include "block/block_marking.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

std::uint16_t markCommand(BlockState& ed, std::uint8_t type) { return markBlockOfType(ed, type) ? 1 : 0; }

// MarkBlockBegin and MarkBlockEnd: a character block, finished at once.
std::uint16_t markEdge(BlockState& ed, bool begin) {
    if (!ensureLine(ed)) return 0;
    BlockMarks& b = ed.block;
    takeBlockForThisFile(ed);
    b.blockType = kCharBlock;
    ed.redraw.windowRedraw = true;
    b.blockExtending = false;
    const FileRecord& f = ed.ring.cur();
    if (begin) {
        setBlockBegin(ed);
        b.anchorLine = f.lineNo();
        b.anchorCol = f.column;
    } else {
        setBlockEnd(ed);
    }
    recheckBlockValidity(ed);
    return 1;
}

}  // namespace

std::uint16_t MarkCharacter(BlockState& ed) { return markCommand(ed, kCharBlock); }
std::uint16_t DropAnchor(BlockState& ed) { return markCommand(ed, kAnchoredCharBlock); }
std::uint16_t MarkLine(BlockState& ed) { return markCommand(ed, kLineBlock); }
std::uint16_t MarkColumn(BlockState& ed) { return markCommand(ed, kColumnBlock); }

std::uint16_t MarkBlockBegin(BlockState& ed) { return markEdge(ed, true); }
std::uint16_t MarkBlockEnd(BlockState& ed) { return markEdge(ed, false); }

std::uint16_t MarkWord(BlockState& ed) {
    FileRecord& f = ed.ring.cur();
    if (!isWordChar(ed, charAtColumn(ed, f.column))) return 0;
    const SavedCursor at = saveCursor(ed);
    unmarkBlock(ed);
    while (f.column > 1 && isWordChar(ed, charAtColumn(ed, f.column - 1))) cursorLeft(ed);
    bool marked = markBlockOfType(ed, kCharBlock);
    while (f.column < kMaxLineLength && isWordChar(ed, charAtColumn(ed, f.column))) cursorRight(ed);
    marked = marked && markBlockOfType(ed, kCharBlock);
    // A word that ends the longest line ends after the last column.
    if (marked && f.column == kMaxLineLength && isWordChar(ed, charAtColumn(ed, f.column)))
        ed.block.blockEndCol = kMaxLineLength + 1;
    restoreCursor(ed, at);
    return marked ? 1 : 0;
}

std::uint16_t UnmarkBlock(BlockState& ed) {
    unmarkBlock(ed);
    return 1;
}

}  // namespace tovik
