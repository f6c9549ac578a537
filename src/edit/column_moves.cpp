// Column moves: the cursor column, its place in the window and the view's
// horizontal scroll.
#include <algorithm>

#include "edit/edit_state.h"
#include "edit/cursor_moves.h"
#include "text/line_buffer.h"

namespace tovik {

int gotoColumn(EditState& ed, int n) {
    FileRecord& f = ed.ring.cur();
    // A column inside a wide character becomes that character's first column, so the cursor never
    // rests in its middle.
    n = charStart(ed, std::clamp(n, 1, kMaxLineLength));
    if (n == f.column) return 0;
    const int width = ed.windows.cur().width;
    // The view stays put while the cursor fits: in a window 80 wide at offset 0, going to column
    // 85 gives screenCol 85, cut to 80, and leftOffset becomes 5.
    f.screenCol += n - f.column;
    f.column = n;
    if (f.screenCol > width) {
        f.screenCol = width;
        ed.redraw.windowRedraw = true;
    } else if (f.screenCol < 1) {
        f.screenCol = 1;
        ed.redraw.windowRedraw = true;
    }
    f.leftOffset = f.column - f.screenCol;
    return 1;
}

bool cursorLeft(EditState& ed) { return gotoColumn(ed, ed.ring.cur().column - 1) != 0; }
// Column + 1 could fall inside a wide character and snap back to its start, leaving the cursor
// stuck.
bool cursorRight(EditState& ed) { return gotoColumn(ed, charAfter(ed, ed.ring.cur().column)) != 0; }

void snapToCharacter(EditState& ed) { gotoColumn(ed, ed.ring.cur().column); }

int shiftView(EditState& ed, int d) {
    FileRecord& f = ed.ring.cur();
    const int maxOffset = std::max(kMaxLineLength - ed.windows.cur().width, 0);
    const int offset = std::clamp(f.leftOffset + d, 0, maxOffset);
    // The column moves by what the clamp allowed, so screenCol stays valid unchanged.
    f.column += offset - f.leftOffset;
    f.leftOffset = offset;
    ed.redraw.windowRedraw = true;
    return 1;
}

void revealSpan(EditState& ed, int n) {
    FileRecord& f = ed.ring.cur();
    const int width = ed.windows.cur().width;
    // With width 80 and n = 6, room is 10: column 70 keeps offset 0, column 75 gets screenCol 70
    // and offset 5.
    const int room = n + 4;
    if (room >= width)
        f.screenCol = 1;
    else if (f.column + room <= width)
        f.screenCol = f.column;
    else
        f.screenCol = width - room;
    const int offset = f.column - f.screenCol;
    // The view only shows the found text when the window is redrawn over it.
    if (offset != f.leftOffset) ed.redraw.windowRedraw = true;
    f.leftOffset = offset;
}

SavedCursor saveCursor(const EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    return {f.column, f.screenCol, f.leftOffset};
}

// The line is not part of the saved state: callers go back to it first.
void restoreCursor(EditState& ed, const SavedCursor& saved) {
    FileRecord& f = ed.ring.cur();
    if (f.leftOffset != saved.leftOffset) ed.redraw.windowRedraw = true;
    f.column = saved.column;
    f.screenCol = saved.screenCol;
    f.leftOffset = saved.leftOffset;
}

}  // namespace tovik
