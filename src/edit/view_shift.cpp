// Sideways scrolling of the view by the configured screen shift.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"

namespace tovik {

// The text moves left on the screen: the view goes right over the line.
std::uint16_t ScreenLeft(EditState& ed) {
    return static_cast<std::uint16_t>(shiftView(ed, ed.cfg.byte(cfg::ScreenShift)));
}

std::uint16_t ScreenRight(EditState& ed) {
    return static_cast<std::uint16_t>(shiftView(ed, -ed.cfg.byte(cfg::ScreenShift)));
}

}  // namespace tovik
