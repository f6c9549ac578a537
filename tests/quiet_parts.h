// Platform parts that do nothing, for tests and benchmarks that build an
// editor without the harness: a display that shows nothing (80x25), a clock
// that stands still and a program runner that runs nothing.
#pragma once

#include <string>

#include "base/platform.h"

namespace tovik::test {

struct QuietDisplay : DisplayBackend {
    void querySize(int& cols, int& rows) override { cols = 80, rows = 25; }
    void present(const Cell*, int, int, const CursorState&) override {}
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

}  // namespace tovik::test
