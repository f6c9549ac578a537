// Box drawing with the cursor keys: in box-drawing mode each cursor key
// writes, at the cursor, the line-drawing character that joins the lines
// around the cell with the line being drawn, and then moves.
#pragma once

#include <cstdint>

#include "edit/edit_commands.h"  // CursorDirection

namespace tovik {

struct EditState;

// Line styles (BoxDrawState::boxType).
enum BoxStyle : int {
    kBoxSingle = 1,
    kBoxDoubleHorizontal = 2,  // double horizontal lines, single vertical ones
    kBoxDoubleVertical = 3,    // single horizontal lines, double vertical ones
    kBoxDouble = 4,
    kBoxEraser = 5,            // writes blanks
};

// One drawing step; the result is that of the move (1 when it was made).
std::uint16_t BoxStep(EditState& ed, CursorDirection direction);

}  // namespace tovik
