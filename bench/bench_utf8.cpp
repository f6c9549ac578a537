// The UTF-8 view on all-ASCII text and on mixed text (bench/mixed_text.h: a
// third of the characters beyond ASCII, a tenth of those wide, 2% combining
// marks, 0.1% bytes that are no UTF-8), files of 10, 100 and 500 MB read
// from /tmp through the POSIX file system, the view on, an 80x25
// pseudo-terminal:
//   first screen  from the start of the editor to its first wait for a key
//                 (the file read whole, the first screen sent);
//   TypeChar      a typed 'x' on the middle line, undone by Backspace;
//   TypeE         a typed "é" (two key words), undone by Backspace;
//   CursorRight   Right, undone by Left;
//   CursorDown    Down, undone by Up;
// medians of whole keystrokes in nanoseconds, and the bytes the terminal
// receives for each.
//
//   bench_utf8 [keystrokes per figure, 2000] [megabytes ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/startup.h"
#include "edit/cursor_moves.h"
#include "editor_access.h"
#include "generated_text.h"
#include "keystroke_rig.h"
#include "mixed_text.h"
#include "os/posix_file_system.h"
#include "quiet_parts.h"
#include "term/terminal_display.h"

using namespace tovik;
using namespace tovik::bench;

namespace {

struct Result {
    double firstScreenS = 0;
    std::vector<std::pair<std::string, std::pair<double, long>>> keys;  // label: median ns, median bytes
};

Result measure(const std::string& name, long lines, int times) {
    Result out;
    CountingTerminal term(80, 25);
    if (!term.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        std::exit(1);
    }
    TerminalOptions options;
    options.replyTimeoutMs = 0;
    TerminalDisplay display(term.slave(), options);
    if (!display.start()) std::exit(1);
    TimedDisplay timed(display);
    MeasuringKeys keys(term, timed, false);
    PosixFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    ConfigBlock config = ConfigBlock::defaults();
    config.setByte(cfg::Utf8View, 1);
    {
        Editor ed(Platform{timed, keys, fs, clock, processes}, config);
        ed.heap.create(0, FarHeap::platformLargestBlockUnits());
        keys.watch(ed);
        const auto t0 = SteadyClock::now();
        try {
            RunEditor(ed, {name});
        } catch (const KeyScriptEnded&) {
        }
        out.firstScreenS = std::chrono::duration<double>(SteadyClock::now() - t0).count();
        const std::vector<Study> studies = {
            {"TypeChar", key("x"), {key("Backspace")}},
            {"TypeE", 0x00A9, {key("Backspace")}, 10, {0x00C3}},
            {"CursorRight", key("Right"), {key("Left")}},
            {"CursorDown", key("Down"), {key("Up")}},
        };
        for (const Study& s : studies) {
            gotoLine(ed, static_cast<std::int32_t>((lines + 1) / 2));
            gotoColumn(ed, s.column);
            setRow(ed, 12);
            ed.redraw.windowRedraw = ed.redraw.statusRedraw = true;
            keys.script(s, 0);
            try {
                RunMainLoop(ed);
            } catch (const KeyScriptEnded&) {
            }
            keys.script(s, times);
            try {
                RunMainLoop(ed);
            } catch (const KeyScriptEnded&) {
            }
            std::vector<double> ns;
            std::vector<long> bytes;
            for (std::size_t i = 0; i < keys.samples.size(); ++i) {
                ns.push_back(keys.samples[i].ns);
                bytes.push_back(keys.samples[i].bytes);
            }
            out.keys.push_back({s.label, {medianOf(ns), medianOf(bytes)}});
        }
    }
    display.finish();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int times = 2000;
    std::vector<std::uint64_t> sizes;
    for (int i = 1; i < argc; ++i) {
        if (i == 1)
            times = std::max(1, std::atoi(argv[i]));
        else
            sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (sizes.empty()) sizes = {10, 100, 500};
    std::printf("%6s  %-6s %12s", "MB", "text", "first s");
    const char* labels[] = {"TypeChar", "TypeE", "CursorRight", "CursorDown"};
    for (const char* l : labels) std::printf(" %12s %6s", l, "bytes");
    std::printf("\n");
    for (std::uint64_t mb : sizes) {
        for (bool mixed : {false, true}) {
            long lines = 0;
            const std::string name = mixed ? makeMixedFile(mb << 20, lines) : makeFile(mb << 20, lines, "ascii");
            const Result r = measure(name, lines, times);
            std::printf("%6llu  %-6s %12.3f", static_cast<unsigned long long>(mb), mixed ? "mixed" : "ascii",
                        r.firstScreenS);
            for (const auto& [label, figure] : r.keys) std::printf(" %12.0f %6ld", figure.first, figure.second);
            std::printf("\n");
            std::fflush(stdout);
            std::remove(name.c_str());
        }
    }
    return 0;
}
