// The user interface: the key reader with its macros, and the state of the
// command loop that every dialogue reads its commands through.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screen/screen_state.h"
#include "ui/keyboard_state.h"
#include "ui/loop_state.h"
#include "ui/macro_state.h"
#include "ui/menu_state.h"
#include "ui/shell_state.h"

namespace tovik {

// What a command left to say, in the order it came: each text a box, shown
// once the command is over, or before a dialogue of the same command reads
// its first key (so that the keys a macro feeds answer them in order).
struct UnsaidMessages {
    std::vector<std::string> texts;
    // Memory ran out since the main loop last cleared it (a command in which
    // it did fails).
    bool memoryRanOut = false;
};

struct UiState : ScreenState {
    using ScreenState::ScreenState;

    LoopState loop;
    KeyboardState keyboard;
    MacroState macros;
    MenuState menus;
    ShellState shell;
    UnsaidMessages unsaid;
};

}  // namespace tovik
