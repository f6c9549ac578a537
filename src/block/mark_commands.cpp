// The marking commands: a block of each type started, stretched or finished
// at the cursor, its begin and end set apart, the word at the cursor, and
// the block removed.
#include "block/block_chars.h"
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
    const FileRecord& f = ed.ring.cur();
    const LineBuffer& line = curLine(ed);
    const int pos = static_cast<int>(f.column - 1);
    if (pos >= line.bufferLength || !isWordCharAt(ed, line, pos) || !ensureLine(ed)) return 0;
    // The word's characters on either side of the cursor.
    int first = line_chars::startOf(line, pos);
    while (first > 0 && isWordCharAt(ed, line, line_chars::before(line, first)))
        first = line_chars::before(line, first);
    int end = line_chars::after(line, pos);
    while (end < line.bufferLength && isWordCharAt(ed, line, end)) end = line_chars::after(line, end);
    unmarkBlock(ed);
    takeBlockForThisFile(ed);
    BlockMarks& b = ed.block;
    b.blockType = kCharBlock;
    b.blockBeginLine = b.blockEndLine = b.anchorLine = f.lineNo();
    b.blockBeginCol = b.anchorCol = first + 1;
    b.blockEndCol = end + 1;
    b.blockExtending = false;
    recheckBlockValidity(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t UnmarkBlock(BlockState& ed) {
    unmarkBlock(ed);
    return 1;
}

}  // namespace tovik
