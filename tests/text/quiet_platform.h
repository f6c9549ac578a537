// Do-nothing platform parts for building a plain editor outside the harness.
#pragma once

#include "base/platform.h"
#include "quiet_parts.h"

namespace tovik::testing_text {

struct QuietPlatform {
    test::QuietDisplay display;
    test::NoKeys keys;
    test::NoFiles fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Platform platform() { return Platform{display, keys, fs, clock, processes}; }
};

}  // namespace tovik::testing_text
