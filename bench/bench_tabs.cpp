// Timings of the tab, shift and wrap operations that run per keystroke, in a
// file of 100 lines and in one of 1,000,000 lines: none of them may grow with
// the file's size.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/editor.h"
#include "editor_access.h"
#include "edit/hand_built_file.h"
#include "edit/word_wrap.h"
#include "os/memory_file_system.h"
#include "os/posix_process_runner.h"
#include "os/real_clock.h"
#include "quiet_parts.h"
#include "term/terminal_display.h"
#include "editor_access.h"

using namespace tovik;

namespace {

using Clock = std::chrono::steady_clock;

double nanosPer(Clock::time_point t, int n) {
    return std::chrono::duration<double, std::nano>(Clock::now() - t).count() / n;
}

// The platform over /dev/null: nothing is shown.
struct NullPlatform {
    int fd = ::open("/dev/null", O_RDWR);
    TerminalDisplay display{fd, TerminalOptions{false, false, false, true, 0}};
    test::NoKeys keys;  // the commands are called directly: there are never keys
    MemoryFileSystem fs;
    RealClock clock;
    PosixProcessRunner processes;
    ~NullPlatform() { ::close(fd); }
    Platform platform() { return Platform{display, keys, fs, clock, processes}; }
};

void placeCursor(Editor& ed, int line, int column) {
    FileRecord& f = ed.ring.cur();
    gotoLine(ed, line);
    f.column = column;
    f.leftOffset = 0;
    f.screenCol = column;
    f.cursorRow = 10;
}

void bench(int lineCount) {
    NullPlatform parts;
    Editor ed(parts.platform());
    ed.heap.create(0, (std::size_t{256} << 20) / 16);
    test::openHandBuiltFile(ed, 80, 25);
    const std::string text = "    alpha   beta gamma    delta epsilon zeta eta theta iota kappa lambda mu";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::uint16_t>(text.size());
    for (int i = 0; i < lineCount; ++i) {
        static_cast<void>(insertLineAfter(ed, bytes, length));
        rawNextLine(ed);
    }
    const int middle = lineCount / 2;
    constexpr int kRounds = 100000;

    // Smart stops, in overwrite mode: the line above is looked at, nothing changes.
    ed.cfg.setByte(cfg::TabType, 1);
    ed.cfg.setFlag(cfg::InsertMode, false);
    placeCursor(ed, middle, 1);
    auto t = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        ed.ring.cur().column = ed.ring.cur().screenCol = 1;
        TabRight(ed);
    }
    const double smart = nanosPer(t, kRounds);

    // Fixed stops in insert mode: four spaces in, four out.
    ed.cfg.setByte(cfg::TabType, 0);
    ed.cfg.setFlag(cfg::InsertMode, true);
    placeCursor(ed, middle, 5);
    t = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        TabRight(ed);
        TabLeft(ed);
    }
    const double tabPair = nanosPer(t, kRounds);

    // The cursor line one column right and back.
    t = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        ShiftRight(ed);
        ShiftLeft(ed);
    }
    const double shiftPair = nanosPer(t, kRounds);

    // A typed character past the margin wraps the line; then the line is put
    // back as it was.
    constexpr int kWraps = 20000;
    ed.cfg.setWord(cfg::RightMargin, 60);
    t = Clock::now();
    for (int i = 0; i < kWraps; ++i) {
        placeCursor(ed, middle, length + 1);
        wrapWhileTyping(ed);
        deleteLine(ed);
        placeCursor(ed, middle, 1);
        ed.ring.cur().text.setBuffer(bytes, length);
    }
    const double wrap = nanosPer(t, kWraps);

    std::printf("  %9d lines: smart TabRight %5.0f ns, TabRight+TabLeft %5.0f ns, ShiftRight+ShiftLeft %5.0f ns,"
                " wrap and put back %6.0f ns\n",
                lineCount, smart, tabPair, shiftPair, wrap);
}

}  // namespace

int main() {
    std::printf("Per-keystroke tab, shift and wrap work, the cursor in the middle of the file\n");
    bench(100);
    bench(1000000);
    return 0;
}
