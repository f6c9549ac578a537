/*
 * Keeps the marks of the one block on their text while the text changes, and answers which lines
 * and columns the block covers. Changes enter through followBlock, which drops those of other
 * files and adjusts ed.block in place according to the kind of change. Joins and deletions can
 * leave the block empty, so their helpers finish by recomputing blockMarked. The end mark is
 * exclusive: blockEndCol is one past the last column of the block.
 */
#include "doc/block_marks.h"

#include <algorithm>

#include "doc/doc_state.h"

namespace tovik {

namespace {

using Kind = TextChange::Kind;

// One mark (line and column) as `moved` characters of the next line come up
// to line `line`, whose text is `joinedAt` characters long before them. When
// the whole next line comes up (`whole`), every line below moves up.
void joinMark(const BlockMarks& b, std::int32_t& markLine, std::int32_t& col, std::int32_t line, int joinedAt,
              int moved, bool whole) {
    if (markLine <= line) return;
    if (whole) {
        --markLine;
        if (markLine == line && isCharBlock(b)) col += joinedAt;
        return;
    }
    // The next line stays, shortened by the characters taken from its start.
    if (markLine != line + 1 || !isCharBlock(b)) return;
    if (col <= moved) {
        markLine = line;
        col += joinedAt;
    } else {
        col -= moved;
    }
}

void followJoin(DocState& ed, const TextChange& c) {
    BlockMarks& b = ed.block;
    // Which corner the anchor sits on must be read before the marks move, since the comparison
    // would fail afterwards.
    const bool anchorAtBegin = b.anchorLine == b.blockBeginLine && b.anchorCol == b.blockBeginCol;
    const bool anchorAtEnd = b.anchorLine == b.blockEndLine && b.anchorCol == b.blockEndCol;
    joinMark(b, b.blockBeginLine, b.blockBeginCol, c.line, c.column, c.count, c.whole);
    joinMark(b, b.blockEndLine, b.blockEndCol, c.line, c.column, c.count, c.whole);
    if (anchorAtBegin) {
        b.anchorLine = b.blockBeginLine, b.anchorCol = b.blockBeginCol;
    } else if (anchorAtEnd) {
        b.anchorLine = b.blockEndLine, b.anchorCol = b.blockEndCol;
    }
    // Marks that shared no line may now be on the same one, where validity depends on their
    // columns.
    recheckBlockValidity(ed);
}

// The marks at or after the split column of the split line go with the text
// to the new line below.
void followSplit(BlockMarks& b, std::int32_t line, std::int32_t c) {
    // The character at the split column goes down, so a begin mark there goes too: split at 5,
    // column 8 becomes column 4 of the new line. A column block changes its line but keeps its
    // columns.
    if (b.blockBeginLine == line && c <= b.blockBeginCol) {
        if (isCharBlock(b)) {
            b.blockBeginLine = line + 1;
            b.blockBeginCol = b.blockBeginCol - c + 1;
        } else if (b.blockType == kColumnBlock) {
            b.blockBeginLine = line + 1;
        }
    }
    if (b.blockEndLine == line) {
        // Strictly less, as the end is exclusive: an end equal to the split column has its last
        // character on the upper line and stays there.
        if (isCharBlock(b) && c < b.blockEndCol) {
            b.blockEndLine = line + 1;
            b.blockEndCol = b.blockEndCol - c + 1;
        } else if (b.blockType == kColumnBlock && c <= b.blockEndCol) {
            b.blockEndLine = line + 1;
        }
    }
}

// While a block is being marked, its anchor stays on its character (or its
// line) as lines split before it: the other corner is the cursor's.
void followAnchorSplit(BlockMarks& b, std::int32_t line, std::int32_t c) {
    if (!b.blockExtending) return;
    if (b.anchorLine > line) {
        ++b.anchorLine;
    } else if (b.anchorLine == line && b.blockType != kLineBlock && c <= b.anchorCol) {
        b.anchorLine = line + 1;
        if (isCharBlock(b)) b.anchorCol = b.anchorCol - c + 1;
    }
}

void followDeletedLine(DocState& ed, std::int32_t l) {
    BlockMarks& b = ed.block;
    if (b.blockBeginLine == l && b.blockEndLine == l) {
        unmarkBlock(ed);
        return;
    }
    // Only character blocks have columns to move; a line block keeps 1 and 1001.
    const bool charBlock = isCharBlock(b);
    const bool anchorAtBegin = b.anchorLine == b.blockBeginLine;
    const bool anchorAtEnd = b.anchorLine == b.blockEndLine;
    // A flag rather than a decrement in each branch: an anchor on a one-line block matches both
    // ends and must still move only once.
    bool anchorMoves = false;
    // The following line takes number l, so the begin keeps its line number and only its column
    // goes back to 1.
    if (b.blockBeginLine == l) {
        if (charBlock) b.blockBeginCol = 1;
    } else if (b.blockBeginLine > l) {
        --b.blockBeginLine;
        anchorMoves = anchorAtBegin;
    }
    if (b.blockEndLine == l) {
        if (charBlock) b.blockEndCol = kMaxLineLength;
        --b.blockEndLine;
        anchorMoves = anchorMoves || anchorAtEnd;
    } else if (b.blockEndLine > l) {
        --b.blockEndLine;
        anchorMoves = anchorMoves || anchorAtEnd;
    }
    if (anchorMoves) --b.anchorLine;
    recheckBlockValidity(ed);
}

void followDeletedChars(DocState& ed, const TextChange& c) {
    BlockMarks& b = ed.block;
    // n single steps: a mark right of the column moves left, but not past it.
    const std::int32_t col = c.column;
    // Deleting 4 characters at column 3 turns marks 5 and 12 into 3 and 8; deleting 10 there puts
    // both at 3, and the recheck then clears blockMarked.
    if (b.blockBeginLine == c.line && b.blockBeginCol > col) b.blockBeginCol = std::max(col, b.blockBeginCol - c.count);
    if (b.blockEndLine == c.line && b.blockEndCol > col) b.blockEndCol = std::max(col, b.blockEndCol - c.count);
    recheckBlockValidity(ed);
}

}  // namespace

bool blockIsValid(const BlockMarks& b) {
    if (b.blockFileId == 0 || b.blockBeginLine == 0) return false;
    if (b.blockBeginLine < b.blockEndLine) return true;
    return b.blockBeginLine == b.blockEndLine && b.blockBeginCol < b.blockEndCol;
}

bool isCharBlock(const BlockMarks& b) { return b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock; }

// File id 0 makes followBlock ignore later changes and blockIsValid fail; keepMarks is left as it
// was.
void unmarkBlock(DocState& ed) {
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

// Only the flag changes, in either direction. The positions stay, and followBlock goes on moving
// them because it tests blockFileId, not blockMarked.
void recheckBlockValidity(DocState& ed) { ed.block.blockMarked = blockIsValid(ed.block); }

bool BlockInThisFile(const DocState& ed) {
    return blockIsValid(ed.block) && ed.block.blockFileId == ed.ring.cur().fileId;
}

bool cursorInBlock(const DocState& ed) {
    if (!BlockInThisFile(ed)) return false;
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo();
    // BlockColumns does not check the line itself, so lines outside the block must be turned away
    // before it is called.
    if (line < b.blockBeginLine || line > b.blockEndLine) return false;
    std::int32_t left = 0, right = -1;
    BlockColumns(ed, false, left, right);
    return f.column >= left && f.column <= right;
}

void BlockColumns(const DocState& ed, bool textOnly, std::int32_t& left, std::int32_t& right) {
    const BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo();
    const bool column = b.blockType == kColumnBlock;
    left = column || line == b.blockBeginLine ? b.blockBeginCol : 1;
    if (!textOnly) {
        right = column || (line == b.blockEndLine && isCharBlock(b)) ? b.blockEndCol - 1 : kMaxLineLength;
        return;
    }
    const int length = f.text.line().bufferLength;
    // Limited to the text: on a line of 8 characters, a column block from 10 to 15 gives left 10
    // and right 8, meaning none.
    right = b.blockEndCol <= length && (column || line == b.blockEndLine) ? b.blockEndCol - 1 : length;
}

void followBlock(DocState& ed, const FileRecord& record, const TextChange& c) {
    BlockMarks& b = ed.block;
    if (b.blockFileId == 0 || b.blockFileId != record.fileId) return;
    switch (c.kind) {
        case Kind::LinesInserted:
            if (b.blockBeginLine > c.line) b.blockBeginLine += c.count;
            if (b.blockEndLine > c.line) b.blockEndLine += c.count;
            if (b.anchorLine > c.line) b.anchorLine += c.count;
            break;
        case Kind::LineDeleted:
            if (b.keepMarks) followDeletedLine(ed, c.line);
            break;
        case Kind::LineSplit:
            // Lines below the split shift first; after followSplit, a mark it had just put on the
            // new line would be moved a second time.
            if (b.blockBeginLine > c.line) ++b.blockBeginLine;
            if (b.blockEndLine > c.line) ++b.blockEndLine;
            followSplit(b, c.line, c.column);
            followAnchorSplit(b, c.line, c.column);
            break;
        case Kind::LinesJoined:
            followJoin(ed, c);
            break;
        case Kind::CharsInserted:
            if (!isCharBlock(b)) break;
            // Text inserted at the begin column pushes the block right and stays outside it, while
            // text inserted at the end column joins it: marks 3 and 7 with 2 characters at 7
            // become 3 and 9.
            if (b.blockBeginLine == c.line && b.blockBeginCol >= c.column) b.blockBeginCol += c.count;
            if (b.blockEndLine == c.line && b.blockEndCol >= c.column) b.blockEndCol += c.count;
            if (b.blockExtending && b.anchorLine == c.line && b.anchorCol >= c.column) b.anchorCol += c.count;
            break;
        case Kind::CharsDeleted:
            if (isCharBlock(b) && b.keepMarks) followDeletedChars(ed, c);
            break;
        case Kind::LineReplaced:
        case Kind::Cleared:
            break;
    }
}

}  // namespace tovik
