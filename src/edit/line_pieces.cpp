/*
 * Tells whether the cursor line is linked to its neighbours as pieces of one long line, and
 * removes pieces that an edit has emptied. The link is a mark on the upper line, read from the
 * line buffer for the cursor line and from the stored length word for the line above. The folding
 * functions test it before they join or delete, so an empty line that stands alone is kept. They
 * act on the cursor line, so the edit must be done and the cursor in place first.
 */
#include "edit/line_pieces.h"

#include "edit/cursor_moves.h"
#include "edit/edit_state.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

// The line after the cursor line holds nothing.
bool nextIsEmpty(const EditState& ed) {
    const TextBuffer& t = ed.ring.cur().text;
    return t.length(t.next(t.currentNode())) == 0;
}

}  // namespace

void foldEmptyBelow(EditState& ed) {
    TextBuffer& t = ed.ring.cur().text;
    // goesOnBelow has to come first: it ensures that there is a next line for nextIsEmpty to
    // measure.
    while (goesOnBelow(ed) && nextIsEmpty(ed)) {
        const bool joined = t.joinNext(t.line().bufferLength, 0);
        NoteOutOfMemory(ed);
        // A failed join leaves the condition true, so without this the loop would not end.
        if (!joined) break;
        ed.redraw.windowRedraw = true;
    }
}

namespace {

// The empty cursor line goes: the line below moves up under the cursor.
void dropEmptyLine(EditState& ed) {
    deleteLine(ed);
    loadLine(ed);
    gotoColumn(ed, 1);
    ed.redraw.windowRedraw = true;
}

}  // namespace

bool goesOnBelow(const EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    return curLine(ed).continued && f.lineNo() >= 1 && f.lineNo() < f.lineCount();
}

bool goesOnFromAbove(const EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    const TextBuffer& t = f.text;
    if (f.lineNo() <= 1 || t.lineCount() == 0) return false;
    // Past the last line there is no current node to step back from; the line above is then the
    // last one.
    const HeapAddr above = t.afterLast() ? t.lastNode() : t.prev(t.currentNode());
    return (t.lengthWord(above) & kPartialLineMark) != 0;
}

void foldEmptyPiece(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    if (curLine(ed).bufferLength != 0 || t.afterLast() || f.lineNo() < 1) return;
    if (goesOnBelow(ed)) {
        dropEmptyLine(ed);
        return;
    }
    if (!goesOnFromAbove(ed)) return;
    LineBuffer above;
    t.peek(t.prev(t.currentNode()), above);
    // After a full piece the empty one is the only place for the cursor.
    if (above.bufferLength >= kMaxLineLength) return;
    // foldEmptyBelow works downward, so the cursor first goes to the piece above. Its length is
    // taken before the fold: 7 columns put the cursor at column 8.
    cursorUp(ed);
    const int end = curLine(ed).bufferLength;
    foldEmptyBelow(ed);
    gotoColumn(ed, end + 1);
}

void foldSplitPiece(EditState& ed, bool second) {
    FileRecord& f = ed.ring.cur();
    if (curLine(ed).bufferLength != 0 || f.text.afterLast()) return;
    if (second) {
        if (goesOnBelow(ed)) dropEmptyLine(ed);
        return;
    }
    if (!goesOnFromAbove(ed)) return;
    cursorUp(ed);
    foldEmptyBelow(ed);
}

}  // namespace tovik
