// TabRight and TabLeft: to the next or previous tab stop, or a shift of the
// marked block when the cursor is inside it. What would make the line pass
// its last column is refused.
#include <algorithm>
#include <cstdlib>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/tab_stops.h"
#include "edit/cursor_edits.h"
#include "screen/messages.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

// In insert mode inside the marked block, the tab keys shift the block by one
// cursor tab width. True when they do (`result` is then the command's result).
bool shiftsBlock(EditState& ed, bool right, std::uint16_t& result) {
    if (!ed.cfg.flag(cfg::TabShiftsBlock) || !ed.cfg.flag(cfg::InsertMode) || !cursorInBlock(ed))
        return false;
    result = 1;
    for (int i = 0; i < ed.ring.cur().cursorTabWidth && result != 0; ++i) result = shiftLines(ed, right) != 0 ? 1 : 0;
    return true;
}

}  // namespace

std::uint16_t tabRight(EditState& ed) {
    std::uint16_t result = 0;
    if (shiftsBlock(ed, true, result)) return result;
    const FileRecord& f = ed.ring.cur();
    const int d = nextTabDistance(ed);
    if (!ed.cfg.flag(cfg::InsertMode)) {
        // A stop inside a character of several columns: on to the next character.
        const int stop = std::min(f.column + d, kMaxLineLength);
        gotoColumn(ed, charStart(ed, stop) > f.column ? stop : charAfter(ed, stop));
        return 1;
    }
    // A file whose tools read tabs gets a tab character, whatever the setting.
    if (ed.cfg.flag(cfg::TabsExpand) && !f.realTabs) {
        // The blanks go in all together or not at all.
        if (std::max<int>(curLine(ed).bufferLength, f.column - 1) + d > kMaxLineLength) {
            SayLineWouldPass(ed);
            return 0;
        }
        insertRepeat(ed, ' ', d);
    } else if (!insertChar(ed, kTab)) {
        SayLineWouldPass(ed);
        return 0;
    }
    return 1;
}

std::uint16_t tabLeft(EditState& ed) {
    std::uint16_t result = 0;
    if (shiftsBlock(ed, false, result)) return result;
    const int e = previousTabDistance(ed);
    if (!ed.cfg.flag(cfg::InsertMode)) {
        gotoColumn(ed, ed.ring.cur().column + e);
        return 1;
    }
    // Only spaces are taken away: the cursor stops on the first other character.
    for (int i = 0; i < std::abs(e) && cursorLeft(ed); ++i) {
        const int col = ed.ring.cur().column;
        if (col <= curLine(ed).bufferLength) {
            if (curLine(ed).text[static_cast<std::size_t>(col - 1)] != ' ') break;
            deleteChars(ed, 1);
        }
    }
    return 1;
}

std::uint16_t TabRight(EditState& ed) { return tabRight(ed); }

std::uint16_t TabLeft(EditState& ed) { return tabLeft(ed); }

}  // namespace tovik
