// The ring of windows and the state of the screen update.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "screen/window_record.h"

namespace tovik {

// What the status line shows now, so that only changed fields are rewritten.
struct StatusCache {
    std::vector<std::uint8_t> image;  // one cell per column of the window (at least 80)
    std::int32_t lineNo = -1;  // -1: not shown
    std::int32_t column = -1;
    std::int64_t freeK = -1;
    std::uint8_t marker = 0;   // the changed marker last shown (0: none yet)
};

struct WindowRing {
    WindowRecord* currentWindow = nullptr;
    WindowRecord current;  // the working copy of the current window
    int windowCount = 0;
    int windowCounter = 0;
    bool zoomed = false;
    int zoomLeft = 1, zoomTop = 1, zoomRight = 1, zoomBottom = 1;  // outer rectangle before zoom
    std::list<WindowRecord> storage;  // where the records live (stable addresses)
    StatusCache status;
    int lastCursorRow = 0;  // the window row the cursor line colour was last put on
    bool redrawingAll = false;  // RedrawAllWindows is at work: the screen is shown at its end
};

}  // namespace tovik
