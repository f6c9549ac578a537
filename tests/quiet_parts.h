// Platform parts that do nothing, for tests and benchmarks that build an
// editor without the harness: a display that shows nothing (80x25), a clock
// that stands still, a program runner that runs nothing, and keys that play a
// fixed pattern over and over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/platform.h"

namespace tovik::test {

struct QuietDisplay : DisplayBackend {
    void querySize(int& cols, int& rows) override { cols = 80, rows = 25; }
    void present(const Cell*, int, int, const CursorState&, const ClusterTable&, const std::uint8_t*) override {}
    void requestSize(int, int) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    bool takeResize() override { return false; }
};

struct StillClock : Clock {
    DateTime time{};
    DateTime now() override { return time; }
};

struct NoProcesses : ProcessRunner {
    int runCommand(const std::string&) override { return -1; }
    int runShell() override { return -1; }
};

// Plays a fixed pattern of key words over and over.
struct CyclingKeys : KeySource {
    std::vector<std::uint16_t> pattern;
    std::size_t at = 0;
    bool keyAvailable() override { return true; }
    std::uint16_t readKeyWord() override { return pattern[at++ % pattern.size()]; }
};

}  // namespace tovik::test
