// The menus' own state: what they remember from one use to the next.
#pragma once

#include <array>

namespace tovik {

inline constexpr int kMenuCount = 10;

struct MenuState {
    int lastMenu = 1;  // the menu open last (1..10): the bar opens on it
    // Each drop-down's highlighted item when it closed, so that it opens there again.
    std::array<int, kMenuCount> current{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

}  // namespace tovik
