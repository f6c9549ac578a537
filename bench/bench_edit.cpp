// Typing and deleting in the middle of a small and of a very large file: the
// cost of one keystroke must not depend on the file's size.
//
// For each file size the bench times, on the middle line:
//   TypeChar  the handler alone, 500 characters typed in a row;
//   DelCh     the handler alone, the same 500 characters deleted again;
//   keystroke a whole pass of the main loop (key reader, dispatch, screen
//             update) for a typed character followed by Backspace.
// Each figure is the median over 400 batches, in nanoseconds per operation.
// With TOVIK_BENCH_HANDLERS set only the handlers are timed (for a profiler).
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "quiet_parts.h"
#include "core/editor.h"
#include "editor_access.h"
#include "core/main_loop.h"
#include "edit/hand_built_file.h"
#include "os/memory_file_system.h"
#include "editor_access.h"

using namespace tovik;

namespace {

// Alternates a typed 'x' and Backspace for `left` keys, then ends the run.
struct TypingKeys : KeySource {
    long left = 0;
    bool typeNext = true;
    bool keyAvailable() override { return left > 0; }
    std::uint16_t readKeyWord() override {
        if (left-- <= 0) throw KeyScriptEnded();
        typeNext = !typeNext;
        return typeNext ? 0x0E08 : 0x2D78;
    }
};

struct Figures {
    double typeChar = 0, delCh = 0, keystroke = 0;  // nanoseconds per operation
};

using Clock_ = std::chrono::steady_clock;

double nanosSince(Clock_::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock_::now() - start).count();
}

// The median, which other work on a shared machine disturbs least.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

Figures measure(int lineCount) {
    test::QuietDisplay display;
    TypingKeys keys;
    MemoryFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed(Platform{display, keys, fs, clock, processes});
    if (ed.heap.create(0, (std::size_t{256} << 20) / 16) != 0) {
        std::fprintf(stderr, "no heap\n");
        return {};
    }

    test::openHandBuiltFile(ed, 80, 25);
    test::fillHandBuiltFile(ed, lineCount,
                            [](int i) { return "line " + std::to_string(i + 1) + " of some ordinary text"; });
    FileRecord& f = ed.ring.cur();
    gotoLine(ed, lineCount / 2);
    f.cursorRow = 12;

    constexpr int kBatch = 500;
    constexpr int kRounds = 400;
    Figures out;
    std::vector<double> typeNs, delNs;
    for (int round = 0; round < kRounds; ++round) {
        f.column = f.screenCol = 10;
        f.leftOffset = 0;
        const KeyRecord x{.ch = 'x', .command = cmd::TypeChar};
        auto start = Clock_::now();
        for (int i = 0; i < kBatch; ++i) TypeChar(ed, x);
        typeNs.push_back(nanosSince(start) / kBatch);

        f.column = f.screenCol = 10;
        f.leftOffset = 0;
        start = Clock_::now();
        for (int i = 0; i < kBatch; ++i) DelCh(ed);
        delNs.push_back(nanosSince(start) / kBatch);
    }
    out.typeChar = median(typeNs);
    out.delCh = median(delNs);

    if (std::getenv("TOVIK_BENCH_HANDLERS")) return out;
    constexpr long kKeys = 2000;
    std::vector<double> keyNs;
    for (int round = 0; round < kRounds; ++round) {
        f.column = f.screenCol = 10;
        f.leftOffset = 0;
        keys.left = kKeys;
        const auto start = Clock_::now();
        try {
            RunMainLoop(ed);
        } catch (const KeyScriptEnded&) {
        }
        keyNs.push_back(nanosSince(start) / kKeys);
    }
    out.keystroke = median(keyNs);
    return out;
}

// What undo keeps: bytes of history for a run of typed characters, for
// single characters typed on line after line, and for a deleted line, in a
// file of a million lines.
void historyFigures() {
    test::QuietDisplay display;
    TypingKeys keys;
    MemoryFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed(Platform{display, keys, fs, clock, processes});
    if (ed.heap.create(0, (std::size_t{256} << 20) / 16) != 0) return;
    test::openHandBuiltFile(ed, 80, 25);
    test::fillHandBuiltFile(ed, 1000000, [](int i) {
        return "line " + std::to_string(i + 1) + " of some ordinary text, about sixty characters";
    });
    FileRecord& f = ed.ring.cur();
    gotoLine(ed, 500000);
    auto command = [&](auto&& run) {
        ed.undoClock.startStep({f.lineNo(), f.column});
        run();
    };
    const std::size_t start = f.history.bytes();
    command([&] {
        for (int i = 0; i < 100; ++i) TypeChar(ed, {.ch = 'x', .command = cmd::TypeChar});
    });
    command([&] { nextLine(ed); });  // the line is stored
    const std::size_t run = f.history.bytes() - start;
    const std::size_t afterRun = f.history.bytes();
    for (int i = 0; i < 100; ++i) {
        command([&] {
            TypeChar(ed, {.ch = 'y', .command = cmd::TypeChar});
        });
        command([&] { nextLine(ed); });
    }
    const std::size_t singles = f.history.bytes() - afterRun;
    const std::size_t beforeDel = f.history.bytes();
    command([&] { DelLine(ed); });
    const std::size_t del = f.history.bytes() - beforeDel;
    std::printf("\nundo history: a run of 100 typed characters %.1f bytes a character; one character typed on each"
                " of 100 lines %.1f bytes each; DelLine of a %d-character line %zu bytes\n",
                static_cast<double>(run) / 100, static_cast<double>(singles) / 100, 60, del);
}

}  // namespace

int main() {
    std::printf("%-12s %12s %12s %14s\n", "lines", "TypeChar ns", "DelCh ns", "keystroke ns");
    for (int lines : {10, 1000000}) {
        const Figures r = measure(lines);
        std::printf("%-12d %12.1f %12.1f %14.1f\n", lines, r.typeChar, r.delCh, r.keystroke);
    }
    historyFigures();
    return 0;
}
