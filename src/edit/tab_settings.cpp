// The tab settings: the two tab widths, the tab type and the variable stops,
// and the tab switches.
#include <algorithm>
#include <string>
#include <vector>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/number_prompt.h"
#include "edit/tab_stops.h"
#include "screen/windows_ops.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"
#include "ui/pick_list.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

constexpr int kMaxTabWidth = 12;
constexpr int kVarTabReplyLength = 254;
constexpr int kVarTabOfferLength = 255;

// The cursor line again from its stored text, as the new settings show it.
void reloadCursorLine(EditState& ed) {
    // The buffer is stored first: the load fills it again from the stored text, and edits not yet
    // stored would be lost.
    storeLineAndGoOn(ed);
    loadLine(ed);
    ed.redraw.windowRedraw = true;
}

// True whatever the new value is, so a command that returns it gives 1 for off as well as on.
bool flip(EditState& ed, Field f) {
    ed.cfg.setFlag(f, !ed.cfg.flag(f));
    return true;
}

std::uint16_t toggleTabType(EditState& ed, int type) {
    // Asking for the type already in force goes back to fixed: ToggleSmartTabs turns 1 into 0, but
    // 0 or 2 into 1.
    ed.cfg.setByte(cfg::TabType, static_cast<std::uint8_t>(ed.cfg.byte(cfg::TabType) == type ? kTabTypeFixed : type));
    return 1;
}

// The stop columns of a reply, or false when an item is not a column 1..255.
bool parseStops(const std::string& reply, std::vector<int>& columns) {
    std::size_t i = 0;
    while (i < reply.size()) {
        if (reply[i] == ' ') {
            ++i;
            continue;
        }
        int n = 0;
        std::size_t start = i;
        for (; i < reply.size() && reply[i] != ' '; ++i) {
            if (reply[i] < '0' || reply[i] > '9') return false;
            // Capped so that a long run of digits cannot overflow; 1000 is still past the last
            // column, so the item is refused. 99999 goes 9, 99, 999, 1000, 1000.
            n = std::min(n * 10 + (reply[i] - '0'), 1000);
        }
        if (i == start || n < 1 || n > kLastVarTabStop) return false;
        columns.push_back(n);
    }
    return true;
}

}  // namespace

std::uint16_t SetPTabWidth(EditState& ed) {
    int width = 0;
    if (!askNumber(ed, "Physical tab width [1..12]:", ed.ring.cur().tabWidth, 2, 1, kMaxTabWidth, width)) return 0;
    ed.ring.cur().tabWidth = static_cast<std::uint16_t>(width);
    reloadCursorLine(ed);
    return 1;
}

std::uint16_t SetCTabWidth(EditState& ed) {
    int width = 0;
    if (!askNumber(ed, "Cursor tab width [1..12]:", ed.ring.cur().cursorTabWidth, 2, 1, kMaxTabWidth, width)) return 0;
    ed.ring.cur().cursorTabWidth = static_cast<std::uint16_t>(width);
    return 1;
}

std::uint16_t SetTabType(EditState& ed) {
    static constexpr std::string_view kItems[] = {"Fixed", "Smart", "Variable"};
    const std::vector<std::uint8_t> items = PackItems({kItems[0], kItems[1], kItems[2]});
    PickDescriptor list;
    list.title = "Tab Type";
    list.itemWidth = 8;
    list.items = items;
    list.count = 3;
    list.hotkeys = "FSV";
    // The list counts its entries from 1 and the setting from 0: Variable, stored as 2, is entry
    // 3. A choice of 0 changes nothing.
    list.current = ed.cfg.byte(cfg::TabType) + 1;
    list.left = ed.windows.cur().left + ed.ring.cur().screenCol - 1;
    list.top = BoxRowNearCursor(ed, list.count);
    const int chosen = PickList(ed, list);
    if (chosen == 0) return 0;
    ed.cfg.setByte(cfg::TabType, static_cast<std::uint8_t>(chosen - 1));
    return 1;
}

std::uint16_t SetVarTabStops(EditState& ed) {
    std::string reply;
    for (int col = 1; col <= kLastVarTabStop; ++col) {
        if (!varTabStopAt(ed, col)) continue;
        const std::string item = std::to_string(col) + ' ';
        // Only whole items go in, up to 255 characters with the last blank, which is then dropped.
        // With every column set, 1..9 take 18 characters and 10..88 take 237, so the offer ends at
        // 88.
        if (reply.size() + item.size() > kVarTabOfferLength) break;
        reply += item;
    }
    if (!reply.empty()) reply.pop_back();
    const Question stops{.text = "Variable tab stop columns separated by spaces:",
                         .size = kVarTabReplyLength + 1};
    if (Prompt(ed, stops, reply) <= 0)
        return 0;
    std::vector<int> columns;
    // The stops in force are cleared only after the whole reply is read: one bad item, or a reply
    // of blanks, leaves them as they were.
    if (!parseStops(reply, columns) || columns.empty()) return 0;
    std::uint8_t* bits = ed.cfg.at(cfg::VarTabStops);
    std::fill(bits, bits + cfg::VarTabStops.size, std::uint8_t{0});
    // One bit a column, laid out as varTabStopAt reads it: column 10 is bit 2 of byte 1. Order and
    // repeats in the reply make no difference.
    for (int col : columns) bits[col / 8] = static_cast<std::uint8_t>(bits[col / 8] | 1u << (col % 8));
    return 1;
}

std::uint16_t ToggleTabsOut(EditState& ed) { return flip(ed, cfg::TabsOut); }

std::uint16_t ToggleTabsExpand(EditState& ed) {
    // The switch changes before the reload, which loads the line's tabs by it.
    flip(ed, cfg::TabsExpand);
    reloadCursorLine(ed);
    return 1;
}

std::uint16_t ToggleSmartTabs(EditState& ed) { return toggleTabType(ed, kTabTypeSmart); }

std::uint16_t ToggleVarTabs(EditState& ed) { return toggleTabType(ed, kTabTypeVariable); }

}  // namespace tovik
