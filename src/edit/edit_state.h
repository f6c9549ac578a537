// The editing commands' own state, over the user interface's.
#pragma once

#include <array>
#include <cstdint>

#include "edit/cursor_move_state.h"
#include "ui/ui_state.h"

namespace tovik {

struct BoxDrawState {
    std::uint8_t boxType = 1;  // 1 single .. 4 double, 5 the eraser
    int styleListCurrent = 1;  // the style list's highlighted item when it closed
};

// The last character TypeChar gathered from the keys of its bytes, which
// RepeatCmd types again (its keys are gone).
struct GatheredChar {
    std::array<std::uint8_t, 4> bytes{};
    int length = 0;
};

struct EditState : UiState {
    using UiState::UiState;

    CursorMoveState cursorMoves;
    BoxDrawState boxDraw;
    GatheredChar gathered;
};

}  // namespace tovik
