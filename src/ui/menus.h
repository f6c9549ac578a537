// The pull-down menus: a bar of ten menus across the top of the screen, each
// dropping down as a pick list whose items each run one command. A menu never
// runs the command itself: the chosen code is left pending for the key
// reader, so it runs through the main loop like a typed one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/command_codes.h"
#include "base/config_block.h"

namespace tovik {

struct UiState;

// A setting an item shows at the end of its text as "[on ]" or "[off]": a
// byte that is on when it is not 0, or the bits of `mask` in it.
struct MenuToggle {
    Field field{0, 0};  // a size of 0: the item shows no setting
    std::uint8_t mask = 0;  // 0: the whole byte
};

struct MenuItem {
    std::string_view text;  // empty: a separator line
    CommandCode command = cmd::NoOp;
    MenuToggle toggle{};
};

struct Menu {
    std::string_view name;     // as the bar shows it
    std::string_view hotkeys;  // one upper-case letter per item, a blank for a separator
    int left, top, itemWidth;  // the drop-down's box (absolute left column and top row)
    std::span<const MenuItem> items;
};

// The ten menus in bar order.
std::span<const Menu> MainMenus();

// What follows each name on the bar.
inline constexpr std::string_view kMenuBarGap = "  ";

// The column of a menu's name (1..10) in the bar's row, counted from the
// bar's left frame: a blank, then the names each followed by the gap.
int MenuBarColumn(int menu);

// The item's text as its drop-down shows it now, with the state of its setting.
std::string MenuItemText(const UiState& ed, const MenuItem& item);

// Shows the bar, lets the user choose, and leaves the chosen command pending
// for the key reader. Returns the command, or NoOp when none was chosen.
// `opener`: the code that opened the menu (MainMenu or Escape), which a
// recording then holds in place of the chosen command.
CommandCode RunMainMenu(UiState& ed, CommandCode opener);

}  // namespace tovik
