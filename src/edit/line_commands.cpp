// Making lines: AddLine, InsertLine, DupLine and SplitLine.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include <string>

#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

bool addLine(EditState& ed) {
    if (!insertLineAfter(ed, nullptr, 0)) return false;
    // The insertion leaves the cursor on its old line, so it takes a step down to stand on the new
    // one.
    const bool moved = cursorDown(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved;
}

std::uint16_t AddLine(EditState& ed) { return addLine(ed) ? 1 : 0; }

std::uint16_t InsertLine(EditState& ed) {
    if (!insertLineBefore(ed, nullptr, 0)) return 0;
    // The new line sits above the one the cursor is still on, hence a step back.
    const bool moved = prevLine(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved ? 1 : 0;
}

std::uint16_t DupLine(EditState& ed) {
    // The copy is the line as it would be stored: its tabs stay tabs.
    const std::string stored = ed.ring.cur().text.storedText();
    // The bare size serves as the length word, without kPartialLineMark, so the copy is not marked
    // as going on in the line after it.
    if (!insertLineAfter(ed, reinterpret_cast<const std::uint8_t*>(stored.data()),
                         static_cast<std::uint16_t>(stored.size())))
        return 0;
    const bool moved = cursorDown(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved ? 1 : 0;
}

bool splitLine(EditState& ed) {
    TextBuffer& t = ed.ring.cur().text;
    // Asked before the split, which can change the answer; past the last line the window is
    // redrawn even if the split fails.
    if (t.afterLast()) ed.redraw.windowRedraw = true;
    const bool split = t.splitLine(ed.ring.cur().column);
    // Comes before the return so that a split that failed for want of memory is still reported.
    NoteOutOfMemory(ed);
    if (!split) return false;
    ed.redraw.windowRedraw = true;
    return true;
}

std::uint16_t SplitLine(EditState& ed) { return splitLine(ed) ? 1 : 0; }

}  // namespace tovik
