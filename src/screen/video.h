// The cell-grid screen model: screen state, the output window, the write
// position and the pop-up stack. All drawing works on the grid; the display
// backend presents it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/platform.h"

namespace tovik {

struct Video {
    int screenCols = 80;
    int screenRows = 25;
    int startCols = 0, startRows = 0;
    std::vector<Cell> cells;  // screenCols x screenRows, row by row
    std::uint8_t currentAttr = 0x07;
    int outLeft = 1, outTop = 1, outRight = 80, outBottom = 25;
    int outCol = 1, outRow = 1;
    CursorState cursor;
    // The screen helper owns the rest (pop-up stack, write position cells, ...).
};

}  // namespace tovik
