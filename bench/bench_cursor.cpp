// Cost of the cursor keys in the middle of a large file against a small one:
// CursorDown and CursorRight must not grow with the file. Each figure is the
// mean time of one command, measured over the handler alone and over whole
// main-loop passes (key reader, dispatch, screen update).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/command_codes.h"
#include "core/command_table.h"
#include "core/editor.h"
#include "core/main_loop.h"
#include "edit/hand_built_file.h"
#include "os/memory_file_system.h"
#include "quiet_parts.h"
#include "editor_access.h"
#include "base/key_names.h"

using namespace tovik;

namespace {

struct Bench {
    test::QuietDisplay display;
    test::CyclingKeys keys;
    MemoryFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed{Platform{display, keys, fs, clock, processes}};

    explicit Bench(int lines) {
        ed.heap.create(0, (std::size_t{96} << 20) / 16);
        test::openHandBuiltFile(ed, 80, 25);
        test::fillHandBuiltFile(ed, lines, [](int i) {
            return "line " + std::to_string(i + 1) + " of the bench file";
        });
        gotoLine(ed, lines / 2 + 1);
        ed.ring.cur().cursorRow = 12;
        ed.ring.cur().column = ed.ring.cur().screenCol = 40;
        ed.ring.cur().leftOffset = 0;
    }

    // Nanoseconds per command: `a` and `b` in turn, through the handler.
    double handlers(CommandCode a, CommandCode b, int count) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            const CommandCode c = (i & 1) ? b : a;
            commandEntry(c).handler(ed, {.command = c});
        }
        return perCommand(start, count);
    }

    // Nanoseconds per command: the keys `a` and `b` in turn, through main-loop passes.
    double passes(const char* a, const char* b, int count) {
        keys.pattern = {*keyWordByName(a), *keyWordByName(b)};
        keys.at = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) MainLoopPass(ed);
        return perCommand(start, count);
    }

    static double perCommand(std::chrono::steady_clock::time_point start, int count) {
        const auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
        return ns.count() / count;
    }
};

}  // namespace

int main() {
    constexpr int kCount = 2'000'000;
    std::printf("%-36s %14s %14s\n", "ns per command", "10 lines", "1000000 lines");
    Bench small(10);
    Bench large(1'000'000);
    // Stay in the middle: down then up, right then left.
    std::printf("%-36s %14.1f %14.1f\n", "CursorDown/Up handler", small.handlers(cmd::CursorDown, cmd::CursorUp, kCount),
                large.handlers(cmd::CursorDown, cmd::CursorUp, kCount));
    std::printf("%-36s %14.1f %14.1f\n", "CursorRight/Left handler",
                small.handlers(cmd::CursorRight, cmd::CursorLeft, kCount),
                large.handlers(cmd::CursorRight, cmd::CursorLeft, kCount));
    std::printf("%-36s %14.1f %14.1f\n", "Down/Up keys, main-loop pass", small.passes("Down", "Up", kCount / 4),
                large.passes("Down", "Up", kCount / 4));
    std::printf("%-36s %14.1f %14.1f\n", "Right/Left keys, main-loop pass",
                small.passes("Right", "Left", kCount / 4), large.passes("Right", "Left", kCount / 4));
    return 0;
}
