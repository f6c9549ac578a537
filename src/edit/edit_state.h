// The editing commands' own state, over the user interface's.
#pragma once

#include "edit/cursor_move_state.h"
#include "ui/ui_state.h"

namespace tovik {

struct BoxDrawState {
    std::uint8_t boxType = 1;  // 1 single .. 4 double, 5 the eraser
    int styleListCurrent = 1;  // the style list's highlighted item when it closed
};

struct EditState : UiState {
    using UiState::UiState;

    CursorMoveState cursorMoves;
    BoxDrawState boxDraw;
};

}  // namespace tovik
