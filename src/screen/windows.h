// The ring of windows and the state of the screen update.
#pragma once

#include "screen/window_record.h"

namespace tovik {

struct WindowRing {
    WindowRecord* currentWindow = nullptr;
    WindowRecord current;  // the working copy of the current window
    int windowCount = 0;
    int windowCounter = 0;
    bool zoomed = false;
};

}  // namespace tovik
