// The user interface: the key reader with its macros, and the state of the
// command loop that every dialogue reads its commands through.
#pragma once

#include <utility>

#include "screen/screen_state.h"
#include "ui/keyboard_state.h"
#include "ui/loop_state.h"
#include "ui/macro_state.h"
#include "ui/menu_state.h"
#include "ui/shell_state.h"

namespace tovik {

struct UiState : ScreenState {
    using ScreenState::ScreenState;

    LoopState loop;
    KeyboardState keyboard;
    MacroState macros;
    MenuState menus;
    ShellState shell;
};

}  // namespace tovik
