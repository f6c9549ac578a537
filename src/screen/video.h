// The cell-grid screen model: screen state, the output window, the write
// position and the pop-up stack. All drawing works on the grid; the display
// backend presents it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/platform.h"
#include "text/far_heap.h"

namespace tovik {

inline constexpr int kMaxPopups = 4;

// One open pop-up box: what it covered and the output state from before it.
struct PopupRecord {
    int savedLeft = 1, savedTop = 1, savedRight = 1, savedBottom = 1;  // output window before
    int savedCol = 1, savedRow = 1;                                    // write position before
    int boxLeft = 1, boxTop = 1, boxRight = 1, boxBottom = 1;          // the box's outer rectangle
    bool hasFrame = false;
    std::vector<Cell> cells;  // the cells under the box, row after row
    // Per row of the box, the cells just left and right of it (a blank off
    // the grid): a wide character the box cut in half is put back whole.
    std::vector<Cell> besideLeft, besideRight;
    // The heap bytes the saved cells stand for (in pieces the heap can hand out).
    std::vector<std::pair<HeapAddr, std::uint16_t>> charges;
};

struct Video {
    int screenCols = 80;
    int screenRows = 25;
    int startCols = 0, startRows = 0;  // 0 until the first VideoInit
    std::vector<Cell> cells;  // screenCols x screenRows, row by row
    ClusterTable clusters;    // the characters of more than one code point in `cells`
    // Per row of `cells`, whether a writer changed it since the last present:
    // the display compares only those rows with what it shows. Whatever
    // writes into `cells` marks what it wrote with `touch`.
    std::vector<std::uint8_t> touchedRows;
    // How the text writers (WriteField, WriteStr) read their bytes: as UTF-8
    // (the UTF-8 view), or each byte as its code page 437 glyph.
    bool utf8Text = false;
    std::uint8_t currentAttr = 0x07;
    int outLeft = 1, outTop = 1, outRight = 80, outBottom = 25;
    int outWidth = 80, outHeight = 25;
    int outCol = 1, outRow = 1;
    long long writePos = 0;   // cell index of the write position (may lie off the grid)
    long long anchorPos = 0;  // where the last positioning put it: the save/restore corner
    CursorState cursor;
    // Where the cursor goes at exit and the attribute the screen is cleared in.
    int exitCol = 1, exitRow = 1;
    std::uint8_t exitAttr = 0x07;
    std::array<PopupRecord, kMaxPopups> popups;
    int popupCount = 0;
    // Every box asked for so far, opened or not (the start tells by it
    // whether anything but the kept user's screen came up).
    int popupsAsked = 0;
    // The terminal can show any line count it is asked for.
    bool fontCapable = true;
    bool isVga = true;
    bool isMono = false;
    bool sizeRequested = false;  // the editor has asked the terminal for another size
    // The editing area (absolute), as the last PrepareEditingArea left the output window.
    int areaLeft = 1, areaTop = 1, areaRight = 80, areaBottom = 25;

    // Marks the rows of cells [from, to) of the grid as changed.
    void touch(long long from, long long to) {
        if (from >= to || screenCols <= 0 || touchedRows.size() != static_cast<std::size_t>(screenRows)) return;
        const long long last = std::min<long long>((to - 1) / screenCols, screenRows - 1);
        for (long long r = std::max<long long>(from, 0) / screenCols; r <= last; ++r)
            touchedRows[static_cast<std::size_t>(r)] = 1;
    }
};

}  // namespace tovik
