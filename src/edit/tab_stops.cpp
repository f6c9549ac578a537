#include "edit/tab_stops.h"

#include <algorithm>

#include "edit/edit_state.h"
#include "edit/cursor_moves.h"
#include "edit/line_shape.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

int cursorWidth(const EditState& ed) { return std::max<int>(1, ed.ring.cur().cursorTabWidth); }

int fixedDistance(const EditState& ed) {
    const int w = cursorWidth(ed);
    return w - (ed.ring.cur().column - 1) % w;
}

bool spaceAt(const EditState& ed, int column) {
    return column > curLine(ed).bufferLength || curLine(ed).text[static_cast<std::size_t>(column - 1)] == ' ';
}

// From column c of the buffer's line: right to the next space (at most to
// the last character), then over spaces to the next word (at most to the end
// of the text). 0 when nothing lies right of c.
int smartDistanceOnLine(const EditState& ed, int c) {
    const int last = curLine(ed).bufferLength;
    if (c > last) return 0;
    int col = c;
    while (col < last && !spaceAt(ed, col)) ++col;
    const bool metSpace = spaceAt(ed, col);
    while (col <= last && spaceAt(ed, col)) ++col;
    if (!metSpace && col == last) ++col;
    return col - c;
}

// The smart distance, looked up on the nearest non-blank line above; the
// cursor line and position are given back afterwards.
int smartDistance(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo(), column = f.column;
    const SavedCursor at = saveCursor(ed);
    const bool windowRedraw = ed.redraw.windowRedraw;
    int d = 0;
    if (prevLine(ed) && skipBlankLinesBackward(ed) != 0 && !lineIsBlank(ed)) d = smartDistanceOnLine(ed, column);
    if (f.lineNo() != line) gotoLine(ed, line);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = windowRedraw;
    return d;
}

}  // namespace

bool varTabStopAt(const EditState& ed, int column) {
    if (column < 1 || column > kLastVarTabStop) return false;
    return (ed.cfg.at(cfg::VarTabStops)[column / 8] >> (column % 8) & 1) != 0;
}

int nextTabDistance(EditState& ed) {
    const int c = ed.ring.cur().column;
    int d = 0;
    switch (ed.cfg.byte(cfg::TabType)) {
    case kTabTypeSmart:
        if (!ed.ring.cur().cMode) d = smartDistance(ed);
        break;
    case kTabTypeVariable:
        for (int col = c + 1; col <= kLastVarTabStop && d == 0; ++col)
            if (varTabStopAt(ed, col)) d = col - c;
        break;
    default: break;
    }
    return d > 0 ? d : fixedDistance(ed);
}

int previousTabDistance(const EditState& ed) {
    const int c = ed.ring.cur().column;
    if (ed.cfg.byte(cfg::TabType) == kTabTypeVariable) {
        for (int col = std::min(c - 1, kLastVarTabStop); col >= 1; --col)
            if (varTabStopAt(ed, col)) return col - c;
        return 1 - c;
    }
    const int w = cursorWidth(ed);
    int e = -((c - 1) % w);
    if (e == 0 && c > 1) e = -w;
    return e;
}

}  // namespace tovik
