// JoinLine: the next line appended at the cursor column. Whatever passes the
// last column goes on in a piece after the line, so nothing is cut or
// refused. Reformatting uses the word-keeping form, which moves up only the
// words that fit and leaves the rest a line of its own.
#include <algorithm>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

// How many of the next line's columns move up when `room` columns and
// `bytes` bytes are free: whole characters; with `keepWords` the cut goes
// back to the last space at or before the first character that does not fit.
int columnsToMove(const LineBuffer& next, int room, int bytes, bool keepWords) {
    int fit = 0;
    for (int used = 0; fit < next.bufferLength;) {
        const BufferChar c = line_chars::at(next, fit);
        if (fit + c.columns > room || used + c.size > bytes) break;
        used += c.size;
        fit += c.columns;
    }
    if (fit == next.bufferLength || !keepWords) return fit;
    for (int p = fit; p >= 0; --p)
        if (next.text[static_cast<std::size_t>(p)] == ' ' && next.kind(p) != kCharTail) return p;
    return 0;
}

}  // namespace

bool joinLine(EditState& ed, bool keepWords) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    if (f.lineNo() < 1 || f.lineNo() >= f.lineCount()) return false;
    if (keepWords && t.line().bufferLength >= kMaxLineLength) return false;
    const SavedCursor at = saveCursor(ed);
    // The line is padded up to the cursor; the next line comes up after that.
    const int joinedAt = std::max<int>(t.line().bufferLength, f.column - 1);
    const int room = kMaxLineLength - joinedAt;
    const int bytes = kMaxLineBytes - static_cast<int>(t.storedText().size()) - (joinedAt - t.line().bufferLength);
    LineBuffer next;
    t.peek(t.next(t.currentNode()), next);
    const int moved = columnsToMove(next, room, bytes, keepWords);
    // Keeping words, a join that moves nothing up leaves the line as it is
    // (not even padded up to the cursor).
    if (keepWords && moved == 0 && next.bufferLength > 0) return true;
    const bool joined = t.joinNext(joinedAt, moved, !keepWords);
    // A join whose lines could not all be stored fails (a repeat stops there).
    const bool ranOut = NoteOutOfMemory(ed);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return joined && !ranOut;
}

std::uint16_t JoinLine(EditState& ed) { return joinLine(ed, false) ? 1 : 0; }

}  // namespace tovik
