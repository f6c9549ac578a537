// The state every layer shares: the machine under the editor and its
// settings. Each layer's own state builds on the one beneath it, up to the
// editor itself, so that an operation of a layer takes the state of its layer
// and sees nothing above it.
#pragma once

#include <utility>

#include "base/config_block.h"
#include "base/platform.h"

namespace tovik {

struct BaseState {
    BaseState(Platform p, ConfigBlock config) : platform(p), cfg(std::move(config)) {}
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    Platform platform;
    ConfigBlock cfg;
};

}  // namespace tovik
