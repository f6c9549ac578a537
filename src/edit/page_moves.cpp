// Paging, rolling and scrolling the current window, and placing the cursor
// line on a given row of it.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"

namespace tovik {
namespace {

int textRows(const EditState& ed) { return ed.windows.cur().textRows; }

}  // namespace

std::uint16_t HalfPageDown(EditState& ed) { return static_cast<std::uint16_t>(rollDown(ed, textRows(ed) / 2)); }
std::uint16_t HalfPageUp(EditState& ed) { return static_cast<std::uint16_t>(rollUp(ed, textRows(ed) / 2)); }
std::uint16_t RollDown(EditState& ed) { return static_cast<std::uint16_t>(rollDown(ed, 1)); }
std::uint16_t RollUp(EditState& ed) { return static_cast<std::uint16_t>(rollUp(ed, 1)); }
std::uint16_t PageDown(EditState& ed) { return static_cast<std::uint16_t>(rollDown(ed, textRows(ed) - 1)); }
std::uint16_t PageUp(EditState& ed) { return static_cast<std::uint16_t>(rollUp(ed, textRows(ed) - 1)); }

std::uint16_t MakeBotOfScreen(EditState& ed) { return static_cast<std::uint16_t>(setRow(ed, textRows(ed))); }
std::uint16_t MakeCtrOfScreen(EditState& ed) {
    return static_cast<std::uint16_t>(setRow(ed, ed.windows.cur().outerHeight / 2));
}
std::uint16_t MakeTopOfScreen(EditState& ed) { return static_cast<std::uint16_t>(setRow(ed, 1)); }

// The text moves up a row while the cursor stays on its line, unless the
// cursor is already on the top row: then the cursor goes down with the text.
int scrollDown(EditState& ed) {
    const std::int32_t row = ed.ring.cur().cursorRow;
    if (row > 1) return setRow(ed, row - 1);
    return rollDown(ed, 1);
}

std::uint16_t ScrollDown(EditState& ed) { return static_cast<std::uint16_t>(scrollDown(ed)); }

std::uint16_t ScrollUp(EditState& ed) {
    const std::int32_t row = ed.ring.cur().cursorRow;
    if (row < textRows(ed)) return static_cast<std::uint16_t>(setRow(ed, row + 1));
    return static_cast<std::uint16_t>(rollUp(ed, 1));
}

}  // namespace tovik
