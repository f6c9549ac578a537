// JoinLine: the next line appended at the cursor column. Reformatting uses the
// word-keeping form, which never splits a word when the next line does not fit.
#include <algorithm>
#include <array>
#include <cstring>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"
#include "ui/message_boxes.h"

namespace tovik {

namespace {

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

bool joinLine(EditState& ed, bool keepWords) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    if (t.line().bufferLength >= kMaxLineLength || f.lineNo() < 1 || f.lineNo() >= f.lineCount()) return false;
    const SavedCursor at = saveCursor(ed);
    // The line is padded up to the cursor; the next line comes up after that.
    const int joinedAt = std::max<int>(t.line().bufferLength, f.column - 1);
    const int room = kMaxLineLength - joinedAt;
    LineBuffer next;
    t.peek(t.next(t.currentNode()), next);
    const int moved = charactersToMove(next.text.data(), next.bufferLength, room, keepWords);
    const bool joined = t.joinNext(joinedAt, moved);
    SayOutOfMemory(ed);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return joined;
}

std::uint16_t JoinLine(EditState& ed) { return joinLine(ed, false) ? 1 : 0; }

}  // namespace tovik
