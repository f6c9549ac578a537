// UndoCursorline, Undo and Redo.
#include "edit/cursor_moves.h"
#include "edit/edit_commands.h"
#include "edit/edit_state.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

// The cursor at the place of the change undone or redone, the window showing it.
void goTo(EditState& ed, const UndoPosition& where) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t rows = std::max(ed.windows.cur().textRows, 1);
    if (f.cursorRow > rows) f.cursorRow = rows;
    gotoColumn(ed, where.column);
    setRow(ed, f.cursorRow);
    ed.redraw.windowRedraw = true;
    ed.redraw.statusRedraw = true;
}

std::uint16_t replay(EditState& ed, bool forward) {
    FileRecord& f = ed.ring.cur();
    UndoPosition where;
    const std::int32_t before = f.lineNo();
    const bool done = forward ? f.text.redo(where) : f.text.undo(where);
    NoteOutOfMemory(ed);
    // Whatever follows in the same command or macro is a step of its own.
    ed.undoClock.startStep({f.lineNo(), f.column});
    if (!done) return 0;
    // The text keeps its place on the screen when the change is in view.
    const std::int32_t row = f.cursorRow + (f.lineNo() - before);
    f.cursorRow = row >= 1 && row <= ed.windows.cur().textRows ? row : (ed.windows.cur().textRows + 1) / 2;
    goTo(ed, where);
    return 1;
}

}  // namespace

std::uint16_t UndoCursorline(EditState& ed) {
    ed.ring.cur().text.discardEdits();
    ed.redraw.lineRedraw = true;
    return 1;
}

std::uint16_t Undo(EditState& ed) { return replay(ed, false); }

std::uint16_t Redo(EditState& ed) { return replay(ed, true); }

}  // namespace tovik
