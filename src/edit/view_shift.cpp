// Sideways scrolling of the view by the configured screen shift.
#include "core/editor.h"
#include "core/handlers.h"
#include "edit/cursor_moves.h"

namespace tovik {

// The text moves left on the screen: the view goes right over the line.
std::uint16_t ScreenLeft(Editor& ed) {
    return static_cast<std::uint16_t>(shiftView(ed, ed.cfg.byte(cfg::ScreenShift)));
}

std::uint16_t ScreenRight(Editor& ed) {
    return static_cast<std::uint16_t>(shiftView(ed, -ed.cfg.byte(cfg::ScreenShift)));
}

}  // namespace tovik
