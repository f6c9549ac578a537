// Paging, rolling and scrolling the current window, and placing the cursor
// line on a given row of it.
#include "core/editor.h"
#include "core/handlers.h"
#include "edit/cursor_moves.h"

namespace tovik {
namespace {

int textRows(const Editor& ed) { return ed.windows.current.textRows; }

}  // namespace

std::uint16_t HalfPageDown(Editor& ed) { return static_cast<std::uint16_t>(rollDown(ed, textRows(ed) / 2)); }
std::uint16_t HalfPageUp(Editor& ed) { return static_cast<std::uint16_t>(rollUp(ed, textRows(ed) / 2)); }
std::uint16_t RollDown(Editor& ed) { return static_cast<std::uint16_t>(rollDown(ed, 1)); }
std::uint16_t RollUp(Editor& ed) { return static_cast<std::uint16_t>(rollUp(ed, 1)); }
std::uint16_t PageDown(Editor& ed) { return static_cast<std::uint16_t>(rollDown(ed, textRows(ed) - 1)); }
std::uint16_t PageUp(Editor& ed) { return static_cast<std::uint16_t>(rollUp(ed, textRows(ed) - 1)); }

std::uint16_t MakeBotOfScreen(Editor& ed) { return static_cast<std::uint16_t>(setRow(ed, textRows(ed))); }
std::uint16_t MakeCtrOfScreen(Editor& ed) {
    return static_cast<std::uint16_t>(setRow(ed, ed.windows.current.outerHeight / 2));
}
std::uint16_t MakeTopOfScreen(Editor& ed) { return static_cast<std::uint16_t>(setRow(ed, 1)); }

// The text moves up a row while the cursor stays on its line, unless the
// cursor is already on the top row: then the cursor goes down with the text.
std::uint16_t ScrollDown(Editor& ed) {
    const std::int32_t row = ed.ring.cur.cursorRow;
    if (row > 1) return static_cast<std::uint16_t>(setRow(ed, row - 1));
    return static_cast<std::uint16_t>(rollDown(ed, 1));
}

std::uint16_t ScrollUp(Editor& ed) {
    const std::int32_t row = ed.ring.cur.cursorRow;
    if (row < textRows(ed)) return static_cast<std::uint16_t>(setRow(ed, row + 1));
    return static_cast<std::uint16_t>(rollUp(ed, 1));
}

}  // namespace tovik
