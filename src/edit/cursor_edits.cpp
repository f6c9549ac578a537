#include "edit/cursor_edits.h"

#include "edit/edit_state.h"

namespace tovik {

namespace {

// The cursor one column right, scrolling the view when it would leave the window.
void cursorOneRight(EditState& ed) {
    FileRecord& f = ed.ring.cur();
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

}  // namespace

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

bool insertString(EditState& ed, const std::uint8_t* text, int n) {
    for (int i = 0; i < n; ++i)
        if (!insertChar(ed, text[i])) return false;
    return true;
}

bool overwriteString(EditState& ed, const std::uint8_t* text, int n) {
    for (int i = 0; i < n; ++i)
        if (!overwriteChar(ed, text[i])) return false;
    return true;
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

bool deleteChars(EditState& ed, int n, std::string* collection) {
    FileRecord& f = ed.ring.cur();
    if (!f.text.deleteChars(f.column, n, collection)) return false;
    ed.redraw.lineRedraw = true;
    return true;
}

}  // namespace tovik
