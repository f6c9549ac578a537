// The four cursor keys share one handler: in box-drawing mode they draw, else
// they move the cursor.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/box_draw.h"
#include "edit/cursor_moves.h"

namespace tovik {

std::uint16_t CursorKey(EditState& ed, CursorDirection d) {
    if (ed.modes.boxDrawing) return BoxStep(ed, d);
    switch (d) {
    case CursorDirection::Down: return cursorDown(ed) ? 1 : 0;
    case CursorDirection::Left: return cursorLeft(ed) ? 1 : 0;
    case CursorDirection::Right: return cursorRight(ed) ? 1 : 0;
    case CursorDirection::Up: return cursorUp(ed) ? 1 : 0;
    }
    return 0;
}

}  // namespace tovik
