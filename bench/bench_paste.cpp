// A bracketed paste through a pseudo-terminal, as a terminal sends it: the
// time from the first byte of the paste written to the terminal's input to
// the moment the paste's last line is shown, and the bytes the terminal
// receives meanwhile. The editor runs on the real terminal keys and display
// (no tmux), in the UTF-8 view, with an empty file; the paste is the mixed
// lines of the UTF-8 benchmarks (a third of their characters beyond ASCII),
// its last line a marker.
//
//   bench_paste [sizes in KB, 100 5000] [--cols N --rows N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "keystroke_rig.h"
#include "mixed_text.h"
#include "quiet_parts.h"
#include "base/config_block.h"
#include "core/editor.h"
#include "core/startup.h"
#include "os/memory_file_system.h"
#include "term/terminal_display.h"
#include "term/terminal_keys.h"

using namespace tovik;
using namespace tovik::bench;

namespace {

constexpr const char* kMarker = "END OF THE PASTE";

// About `bytes` bytes of the UTF-8 benchmarks' mixed lines, then the marker
// (no line end after it).
std::string pasteOf(std::size_t bytes) {
    MixedText text;
    std::string s;
    s.reserve(bytes + 100);
    while (s.size() < bytes) s += text.line() + '\n';
    return s + kMarker;
}

// The display, watching the cursor row for the marker.
class WatchingDisplay : public TimedDisplay {
public:
    using TimedDisplay::TimedDisplay;
    void present(const Cell* cells, int c, int r, const CursorState& cursor, const ClusterTable& clusters,
                 const std::uint8_t* touched) override {
        TimedDisplay::present(cells, c, r, cursor, clusters, touched);
        ++presents;
        if (!watching || shown || cursor.row < 1 || cursor.row > r) return;
        std::string row;
        for (int i = 0; i < c; ++i) {
            const Cell cell = cells[(cursor.row - 1) * c + i];
            row += isClusterCell(cell) || cellCode(cell) >= 0x80 ? '?' : static_cast<char>(cellCode(cell));
        }
        if (row.find(kMarker) != std::string::npos) {
            shown = true;
            shownAt = SteadyClock::now();
        }
    }

    bool watching = false;
    bool shown = false;
    long presents = 0;
    SteadyClock::time_point shownAt;
};

// The terminal's keys. When the editor first waits for a key, the paste is
// written to the terminal's input from a thread of its own; once the marker
// was shown, the next wait ends the run.
class PastingKeys : public TerminalKeys {
public:
    PastingKeys(CountingTerminal& term, WatchingDisplay& display, RawMode& raw, std::string paste)
        : TerminalKeys(term.slave(), &raw), term_(term), display_(display), paste_(std::move(paste)) {}
    ~PastingKeys() override {
        if (writer_.joinable()) writer_.join();
    }

    std::uint16_t readKeyWord() override {
        if (!started_) {
            started_ = true;
            term_.takeBytes();  // the first screen is no part of the paste
            display_.presents = 0;
            display_.watching = true;
            startedAt = SteadyClock::now();
            writer_ = std::thread([this] {
                const std::string start = "\x1b[200~", end = "\x1b[201~";
                if (!term_.send(start.data(), start.size()) || !term_.send(paste_.data(), paste_.size()) ||
                    !term_.send(end.data(), end.size()))
                    std::fprintf(stderr, "the paste could not be written\n");
            });
        }
        if (display_.shown && !keyAvailable()) throw KeyScriptEnded();
        return TerminalKeys::readKeyWord();
    }

    SteadyClock::time_point startedAt;

private:
    CountingTerminal& term_;
    WatchingDisplay& display_;
    std::string paste_;
    bool started_ = false;
    std::thread writer_;
};

// Ends the benchmark, saying why, unless `ok`.
void require(bool ok, const char* why) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", why);
    std::exit(1);
}

void measure(int cols, int rows, std::size_t kb) {
    CountingTerminal term(cols, rows);
    require(term.ok(), "no pseudo-terminal");
    TerminalOptions options;
    options.replyTimeoutMs = 0;  // nobody answers the start-up queries
    TerminalDisplay display(term.slave(), options);
    require(display.start(), "the display did not take the pseudo-terminal");
    const std::string paste = pasteOf(kb * 1000);
    WatchingDisplay watching(display);
    MemoryFileSystem fs;
    fs.addDirectory("/home/user");
    fs.changeDir("/home/user");
    fs.addFile("file.txt", "");
    test::FixedClock clock;
    test::NullProcessRunner processes;
    long bytes = 0;
    double seconds = 0;
    std::int32_t lines = 0;
    {
        PastingKeys keys(term, watching, display.rawMode(), paste);
        ConfigBlock config = ConfigBlock::defaults();
        config.setByte(cfg::Utf8View, 1);
        Editor ed(Platform{watching, keys, fs, clock, processes}, config);
        ed.heap.create(0, (std::size_t{512} << 20) / 16);
        try {
            RunEditor(ed, {"file.txt"});
        } catch (const KeyScriptEnded&) {
        }
        bytes = term.takeBytes();
        seconds = std::chrono::duration<double>(watching.shownAt - keys.startedAt).count();
        lines = ed.ring.cur().lineCount();
    }
    display.finish();
    std::size_t expected = 1;
    for (char c : paste) expected += c == '\n';
    std::printf("%4dx%-3d %8zu KB %9.3f s %12ld %12.0f %9ld  %s\n", cols, rows, kb, seconds, bytes,
                3.0 * rows * cols * 20, watching.presents,
                watching.shown && lines >= static_cast<std::int32_t>(expected) ? "" : "  (the paste did not all arrive)");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    int cols = 80, rows = 25;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cols" && i + 1 < argc)
            cols = std::atoi(argv[++i]);
        else if (a == "--rows" && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else
            sizes.push_back(static_cast<std::size_t>(std::atol(a.c_str())));
    }
    if (sizes.empty()) sizes = {100, 5000};
    std::printf("%-8s %11s %11s %12s %12s %9s\n", "terminal", "paste", "time", "bytes", "goal bytes", "presents");
    for (std::size_t kb : sizes) measure(cols, rows, kb);
    return 0;
}
