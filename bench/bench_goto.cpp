// Going to a line and changing lines in texts from 100,000 lines to the size
// of a 500 MB file (8.7 million lines of about 59 characters): GotoLine must
// not grow with the text, nor may Return and DelLine, which keep the line
// index right. Also the index's memory against the text's.
// Usage: bench_goto [lines of the largest text]   (8,700,000 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/key_names.h"
#include "core/editor.h"
#include "core/main_loop.h"
#include "edit/hand_built_file.h"
#include "editor_access.h"
#include "os/memory_file_system.h"
#include "quiet_parts.h"
#include "screen/screen_update.h"

using namespace tovik;

namespace {

using Clock = std::chrono::steady_clock;

double nsSince(Clock::time_point t) { return std::chrono::duration<double, std::nano>(Clock::now() - t).count(); }

struct Bench {
    test::QuietDisplay display;
    test::CyclingKeys keys;
    MemoryFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed{Platform{display, keys, fs, clock, processes}};
    std::int32_t lines;
    std::uint64_t textBytes = 0;

    explicit Bench(std::int32_t n) : lines(n) {
        ed.heap.create(0, FarHeap::platformLargestBlockUnits());
        test::openHandBuiltFile(ed, 80, 25);
        FileRecord& f = ed.ring.cur();
        f.history.setEnabled(false);
        // The lines come in as a file's do, in runs through the inserter.
        std::uint32_t seed = 12345;
        std::string chunk;
        std::vector<TextBuffer::Inserter::Piece> pieces;
        TextBuffer::Inserter in(f.text);
        for (std::int32_t done = 0; done < n;) {
            chunk.clear();
            pieces.clear();
            for (int i = 0; i < 256 && done < n; ++i, ++done) {
                seed = seed * 1103515245u + 12345u;
                const std::size_t len = 20 + (seed >> 16) % 80;  // 20..99, about 59
                pieces.push_back({static_cast<std::uint32_t>(chunk.size()), static_cast<std::uint16_t>(len)});
                chunk.append(len, static_cast<char>('a' + (seed >> 8) % 26));
                textBytes += len;
            }
            chunk.append(128, ' ');
            in.add(reinterpret_cast<const std::uint8_t*>(chunk.data()), pieces.data(), pieces.size(), chunk.size());
        }
        in.finish();
        f.history.setEnabled(true);
        gotoLine(ed, 1);
        loadLine(ed);
        f.cursorRow = 12;
    }

    // One GotoLine: the move and the screen drawn for it.
    double jump(std::int32_t n) {
        const auto t = Clock::now();
        gotoLine(ed, n);
        ed.ring.cur().cursorRow = 12;
        ed.redraw.windowRedraw = true;
        UpdateScreen(ed);
        return nsSince(t);
    }

    // Nanoseconds per main-loop pass of the keys a and b in turn.
    double passes(const char* a, const char* b, int count) {
        keys.pattern = {*keyWordByName(a), *keyWordByName(b)};
        keys.at = 0;
        const auto t = Clock::now();
        for (int i = 0; i < count; ++i) MainLoopPass(ed);
        return nsSince(t) / count;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::int32_t largest = argc > 1 ? static_cast<std::int32_t>(std::strtol(argv[1], nullptr, 10)) : 8'700'000;
    std::printf("%10s %12s %12s %12s %14s %14s %9s\n", "lines", "goto mid us", "goto any us", "goto max us",
                "Ret+Del ns", "far R+D ns", "index %");
    for (const std::int32_t n : {100'000, 1'000'000, largest}) {
        Bench b(n);
        // The middle from the first line, then random lines.
        const double mid = b.jump(n / 2);
        std::mt19937 rng(7);
        std::vector<double> any;
        for (int i = 0; i < 2000; ++i) any.push_back(b.jump(std::uniform_int_distribution<std::int32_t>(1, n)(rng)));
        std::sort(any.begin(), any.end());
        // Return then DelLine in the middle: the text stays the same size.
        b.jump(n / 2);
        const double pair = 2 * b.passes("Enter", "Ctrl-Y", 20000);
        // Return and DelLine each after a jump elsewhere: the index is looked
        // up afresh each time.
        double far = 0;
        constexpr int kFar = 500;
        for (int i = 0; i < kFar; ++i) {
            b.jump(i % 2 ? n / 3 : 2 * (n / 3));
            far += 2 * b.passes("Enter", "Ctrl-Y", 2);
        }
        const double indexShare = 100.0 * static_cast<double>(b.ed.ring.cur().text.lineIndex().bytes()) /
                                  static_cast<double>(b.textBytes);
        std::printf("%10d %12.1f %12.1f %12.1f %14.0f %14.0f %9.2f\n", n, mid / 1e3, any[any.size() / 2] / 1e3,
                    any.back() / 1e3, pair, far / kFar, indexShare);
    }
    std::printf("(goto: the move and the screen drawn, from line 1 to the middle, then the median and the worst of\n"
                " 2000 random lines; Ret+Del: a Return and a DelLine in the middle as main-loop passes; far R+D: the\n"
                " same pair right after a GotoLine elsewhere; index %%: its bytes against the text's)\n");
    return 0;
}
