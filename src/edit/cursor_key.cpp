// The four cursor keys share one handler: in box-drawing mode they draw, else
// they move the cursor.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/box_draw.h"
#include "edit/cursor_moves.h"

namespace tovik {

std::uint16_t CursorKey(EditState& ed) {
    const CommandCode c = ed.loop.currentCommand;
    if (ed.modes.boxDrawing) {
        switch (c) {
        case cmd::CursorDown: return BoxStep(ed, 3);
        case cmd::CursorLeft: return BoxStep(ed, 1);
        case cmd::CursorRight: return BoxStep(ed, 4);
        case cmd::CursorUp: return BoxStep(ed, 2);
        default: return 0;
        }
    }
    switch (c) {
    case cmd::CursorDown: return cursorDown(ed) ? 1 : 0;
    case cmd::CursorLeft: return cursorLeft(ed) ? 1 : 0;
    case cmd::CursorRight: return cursorRight(ed) ? 1 : 0;
    case cmd::CursorUp: return cursorUp(ed) ? 1 : 0;
    default: return 0;
    }
}

}  // namespace tovik
