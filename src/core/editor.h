// The editor: all of its state, each layer's part built on the part of the
// layer beneath it. Every handler and operation takes the state of its own
// layer by reference; nothing is global.
#pragma once

#include <utility>

#include "print/print_state.h"

namespace tovik {

struct Editor : PrintState {
    explicit Editor(Platform p, ConfigBlock config = ConfigBlock::defaults()) : PrintState(p, std::move(config)) {}
};

}  // namespace tovik
