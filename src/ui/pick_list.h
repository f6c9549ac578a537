// Pick lists: the framed vertical list chooser behind the menus, the file
// lists, the ASCII chart and every question with fixed answers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "base/command_codes.h"

namespace tovik {

struct UiState;

// One list. The caller keeps the descriptor between calls: `current` carries
// the position from one call to the next.
struct PickDescriptor {
    std::string_view title;  // empty: none (the box then hangs from a menu bar)
    int left = 1;            // screen column of the box's left frame
    int top = 1;             // screen row of the box's top frame
    int itemWidth = 0;       // width of the widest item
    // The items, in one of two forms: with itemSize 0, texts one after the other,
    // each a length byte and its characters (length 0 is a separator line); with
    // itemSize n > 0, records of n bytes each, of which the characters up to the
    // first NUL (at most n) are shown.
    std::span<const std::uint8_t> items;
    int count = 0;
    int itemSize = 0;
    // One upper-case letter per item (a blank for none); empty for no hotkeys.
    std::string_view hotkeys;
    CommandCode lastCommand = 0;  // set on exit: the command that closed the list
    int current = 1;              // the highlighted item, 1-based; set on exit
    bool wrap = false;            // moving past either end continues at the other
};

// Shows the list and lets the user choose. Returns the chosen item (1..count),
// or 0 when the list was left without a choice or its box could not be opened
// ("Out of memory" is then reported).
int PickList(UiState& ed, PickDescriptor& list);

// Packs texts into the length-prefixed item form (an empty text is a separator).
// Texts longer than 255 characters are cut.
std::vector<std::uint8_t> PackItems(std::initializer_list<std::string_view> texts);

}  // namespace tovik
