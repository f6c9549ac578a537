// The screen: the cell grid with its pop-up boxes, and the ring of windows
// over the editing area.
#pragma once

#include <utility>

#include "doc/doc_state.h"
#include "text/line_buffer.h"
#include "screen/status_modes.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace tovik {

struct ScreenState : DocState {
    ScreenState(Platform p, ConfigBlock config) : DocState(p, std::move(config)) { ring.observers.push_back(&windows); }
    ~ScreenState() { std::erase(ring.observers, &windows); }

    Video video;
    WindowRing windows;
    StatusModes modes;
    LineBuffer rowLine;  // a stored line as it is drawn
};

}  // namespace tovik
