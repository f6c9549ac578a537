#include "edit/cursor_edits.h"

#include <algorithm>

#include "edit/cursor_moves.h"
#include "edit/edit_state.h"
#include "screen/messages.h"
#include "text/unicode.h"

namespace tovik {

namespace {

// The cursor one column right, scrolling the view when it would leave the window.
void cursorOneRight(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    // At the last column the cursor stays put, so a character written there does not push it past
    // the line limit.
    if (f.column >= kMaxLineLength) return;
    ++f.column;
    if (f.screenCol + 1 > ed.windows.cur().width) {
        ++f.leftOffset;
        ed.redraw.windowRedraw = true;
    } else {
        ++f.screenCol;
    }
}

// The cursor on to the column after what was put in (0: nothing was).
bool advanceTo(EditState& ed, int end) {
    ed.redraw.lineRedraw = true;
    if (end == 0) return false;
    for (std::int32_t from = ed.ring.cur().column; from < end; ++from) cursorOneRight(ed);
    return true;
}

// Each character of `text` in turn, by `put`; false at the first that does not fit.
template <typename Put>
bool eachChar(EditState& ed, const std::uint8_t* text, int n, Put put) {
    for (int i = 0; i < n;) {
        const int k = charLength(ed, text + i, n - i);
        if (!put(text + i, k)) return false;
        i += k;
    }
    return true;
}

}  // namespace

int charLength(const EditState& ed, const std::uint8_t* text, int n) {
    if (n <= 1 || !utf8View(ed) || text[0] == '\t') return 1;
    return unicode::next(text, static_cast<std::size_t>(n)).bytes;
}

void padToCursor(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    f.text.padTo(f.column);
}

bool insertChar(EditState& ed, std::uint8_t c) {
    FileRecord& f = ed.ring.cur();
    return advanceTo(ed, f.text.insertChar(f.column, c));
}

bool overwriteChar(EditState& ed, std::uint8_t c) {
    FileRecord& f = ed.ring.cur();
    return advanceTo(ed, f.text.overwriteChar(f.column, c));
}

bool insertChars(EditState& ed, const std::uint8_t* text, int n) {
    if (n == 1) return insertChar(ed, text[0]);
    FileRecord& f = ed.ring.cur();
    return advanceTo(ed, f.text.insertChars(f.column, text, n));
}

bool overwriteChars(EditState& ed, const std::uint8_t* text, int n) {
    if (n == 1) return overwriteChar(ed, text[0]);
    FileRecord& f = ed.ring.cur();
    return advanceTo(ed, f.text.overwriteChars(f.column, text, n));
}

bool insertString(EditState& ed, const std::uint8_t* text, int n) {
    return eachChar(ed, text, n, [&ed](const std::uint8_t* c, int k) { return insertChars(ed, c, k); });
}

bool overwriteString(EditState& ed, const std::uint8_t* text, int n) {
    return eachChar(ed, text, n, [&ed](const std::uint8_t* c, int k) { return overwriteChars(ed, c, k); });
}

bool insertRepeat(EditState& ed, std::uint8_t c, int n) {
    for (int i = 0; i < n; ++i)
        if (!insertChar(ed, c)) return false;
    return true;
}

bool overwriteRepeat(EditState& ed, std::uint8_t c, int n) {
    for (int i = 0; i < n; ++i)
        if (!overwriteChar(ed, c)) return false;
    return true;
}

bool typeFlowing(EditState& ed, const std::uint8_t* text, int n, bool overwrite) {
    FileRecord& f = ed.ring.cur();
    ed.redraw.lineRedraw = true;
    // Most often: one byte into a line with room to spare.
    const int length = curLine(ed).bufferLength;
    if (n == 1 && !overwrite && text[0] != '\t' && std::max<int>(length, f.column - 1) + 2 < kMaxLineLength &&
        f.lineNo() <= f.lineCount())
        return advanceTo(ed, f.text.insertChar(f.column, text[0]));
    // Near the last column what passes it may go on in the next piece (a tab
    // takes at most 12 columns, a character of n bytes at most n): the rows
    // below change too.
    if (std::max<int>(length, f.column - 1) + std::max(n, 12) >= kMaxLineLength)
        ed.redraw.windowRedraw = true;
    const TextBuffer::Flow flow = f.text.insertFlowing(f.column, text, n, overwrite);
    if (!flow.ok) return false;
    if (flow.line == f.lineNo()) return advanceTo(ed, flow.column);
    // The text went on in the next piece of the line.
    ed.redraw.windowRedraw = true;
    if (!cursorDown(ed)) return false;
    gotoColumn(ed, flow.column);
    return true;
}

bool insertLines(EditState& ed, const std::uint8_t* text, std::size_t n) {
    FileRecord& f = ed.ring.cur();
    if (f.text.line().clipped) {
        Beep(ed);
        return false;
    }
    const std::int32_t before = f.lineNo();
    const TextBuffer::Flow flow = f.text.insertText(f.column, text, n);
    ed.redraw.windowRedraw = true;
    if (!flow.ok) return false;
    // The cursor keeps its row while the window has rows below it, as it
    // would going down line by line.
    const std::int32_t rows = std::max(ed.windows.cur().textRows, 1);
    f.cursorRow = std::clamp<std::int32_t>(f.cursorRow + (flow.line - before), 1, rows);
    if (flow.line != before) gotoColumn(ed, 1);
    gotoColumn(ed, flow.column);
    return true;
}

bool deleteChars(EditState& ed, int n, std::string* collection) {
    FileRecord& f = ed.ring.cur();
    // The text refuses the deletion before the redraw is asked for, so a refusal costs no repaint.
    if (!f.text.deleteChars(f.column, n, collection)) return false;
    ed.redraw.lineRedraw = true;
    return true;
}

}  // namespace tovik
