// JoinLine: the next line appended at the cursor column. Reformatting uses the
// word-keeping form, which never splits a word when the next line does not fit.
#include <algorithm>
#include <array>
#include <cstring>

#include "block/block_validity.h"
#include "core/editor.h"
#include "core/handlers.h"
#include "core/later_steps.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "text/line_list.h"

namespace tovik {

namespace {

bool charBlock(const BlockMarks& b) { return b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock; }

// One mark (line and column) as `moved` characters of the next line come up
// to the cursor line, whose text is `joinedAt` characters long before them.
// When the whole next line comes up (`whole`), every line below moves up.
void moveMark(const BlockMarks& b, std::int32_t& line, std::int32_t& col, std::int32_t cursorLine,
              int joinedAt, int moved, bool whole) {
    if (line <= cursorLine) return;
    if (whole) {
        --line;
        if (line == cursorLine && charBlock(b)) col += joinedAt;
        return;
    }
    // The next line stays, shortened by the characters taken from its start.
    if (line != cursorLine + 1 || !charBlock(b)) return;
    if (col <= moved) {
        line = cursorLine;
        col += joinedAt;
    } else {
        col -= moved;
    }
}

void moveMarks(Editor& ed, std::int32_t cursorLine, int joinedAt, int moved, bool whole) {
    BlockMarks& b = ed.block;
    if (b.blockFileId == 0 || b.blockFileId != ed.ring.cur.fileId) return;
    const bool anchorAtBegin = b.anchorLine == b.blockBeginLine && b.anchorCol == b.blockBeginCol;
    const bool anchorAtEnd = b.anchorLine == b.blockEndLine && b.anchorCol == b.blockEndCol;
    moveMark(b, b.blockBeginLine, b.blockBeginCol, cursorLine, joinedAt, moved, whole);
    moveMark(b, b.blockEndLine, b.blockEndCol, cursorLine, joinedAt, moved, whole);
    if (anchorAtBegin) {
        b.anchorLine = b.blockBeginLine, b.anchorCol = b.blockBeginCol;
    } else if (anchorAtEnd) {
        b.anchorLine = b.blockEndLine, b.anchorCol = b.blockEndCol;
    }
    recheckBlockValidity(ed);
}

// How many of the next line's `length` characters move up when `room` are free.
int charactersToMove(const std::uint8_t* next, int length, int room, bool keepWords) {
    if (length <= room) return length;
    if (!keepWords) return room;
    // The cut goes to the last space at or before the first character that does not fit.
    for (int p = room; p >= 0; --p)
        if (next[p] == ' ') return p;
    return 0;
}

}  // namespace

bool joinLine(Editor& ed, bool keepWords) {
    FileRecord& f = ed.ring.cur;
    const SavedCursor at = saveCursor(ed);
    if (ed.line.bufferLength >= kMaxLineLength || f.lineNo >= f.lineCount) return false;
    const std::uint8_t removeBlanks = ed.cfg.byte(cfg::RemoveTrailingBlanks);
    ed.cfg.setByte(cfg::RemoveTrailingBlanks, 0);  // the padding is stored
    // The cursor line is loaded again below, after the next line was taken:
    // a tab typed into it literally then comes back as spaces. It is measured
    // as it will come back, or the joined text could outgrow the buffer.
    const LineBuffer& b = ed.line;
    if (ed.cfg.flag(cfg::TabsExpand) &&
        std::find(b.text.begin(), b.text.begin() + b.bufferLength, '\t') != b.text.begin() + b.bufferLength) {
        storeLine(ed);
        loadLine(ed);
    }
    if (ed.line.bufferLength >= kMaxLineLength) {
        ed.cfg.setByte(cfg::RemoveTrailingBlanks, removeBlanks);
        return false;
    }
    padToCursor(ed);
    const int joinedAt = ed.line.bufferLength;
    const int room = kMaxLineLength - joinedAt;

    // The next line's text, as it will be loaded.
    ed.block.keepMarks = false;                    // the marks are moved here
    nextLine(ed);
    std::array<std::uint8_t, kMaxLineLength> moving;
    const int length = ed.line.bufferLength;
    const int moved = charactersToMove(ed.line.text.data(), length, room, keepWords);
    std::memcpy(moving.data(), ed.line.text.data(), static_cast<std::size_t>(moved));
    const bool whole = moved == length;
    moveMarks(ed, f.lineNo - 1, joinedAt, moved, whole);
    if (whole) {
        deleteLine(ed);
    } else {
        BegLine(ed);
        deleteChars(ed, moved);
    }
    ed.block.keepMarks = true;
    prevLine(ed);
    if (moved > 0) {
        std::memcpy(ed.line.text.data() + ed.line.bufferLength, moving.data(), static_cast<std::size_t>(moved));
        ed.line.bufferLength += moved;
        ed.line.lineDirty = true;
    }
    ed.cfg.setByte(cfg::RemoveTrailingBlanks, removeBlanks);
    storeLine(ed);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return true;
}

std::uint16_t JoinLine(Editor& ed) { return joinLine(ed, false) ? 1 : 0; }

}  // namespace tovik
