// The editor: all of its state, each layer's part built on the part of the
// layer beneath it. Every handler and operation takes the state of its own
// layer by reference; nothing is global.
#pragma once

#include <string>
#include <utility>

#include "print/print_state.h"

namespace tovik {

// The top layer's own state: where the run started and how it ended.
struct RunState {
    std::string startDirectory;  // directory form, ending in "/": the exit path goes back there

    // Set when the run is over; the exit code of the process, and a text for the
    // process entry to print once the terminal is back (empty for none).
    bool ended = false;
    int exitCode = 0;
    std::string exitMessage;
};

struct Editor : PrintState {
    explicit Editor(Platform p, ConfigBlock config = ConfigBlock::defaults()) : PrintState(p, std::move(config)) {}
    RunState run;
};

}  // namespace tovik
