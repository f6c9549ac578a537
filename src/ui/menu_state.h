// The menus' own state: what they remember from one use to the next.
#pragma once

namespace tovik {

struct MenuState {};

}  // namespace tovik
