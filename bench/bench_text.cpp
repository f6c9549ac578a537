// Timings of the text storage: heap allocation against many free chunks, and
// building and walking a long line list.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/editor.h"
#include "editor_access.h"
#include "text/quiet_platform.h"

using namespace tovik;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A heap holding `live` nodes of 24 bytes with `holes` non-adjacent free 24-byte chunks among them.
void fillHeap(FarHeap& heap, bool indexed, int live, int holes) {
    heap.setIndexed(indexed);
    heap.create(0, (std::size_t{64} << 20) / 16);
    const int total = live + holes;
    const int every = holes > 0 ? total / holes : total + 1;
    std::vector<HeapAddr> blocks;
    blocks.reserve(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) blocks.push_back(heap.allocate(20));
    for (int i = 0; i < total; i += every)
        if (i / every < holes) heap.release(blocks[static_cast<std::size_t>(i)], 20);
}

// Mean time of one allocate + release pair, in nanoseconds.
double pairTime(FarHeap& heap, std::uint16_t size, int rounds) {
    const auto t = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        const HeapAddr p = heap.allocate(size);
        heap.release(p, size);
    }
    return secondsSince(t) * 1e9 / rounds;
}

void benchHeap() {
    std::printf("(a) one allocate + release pair, 1,000,000 live 24-byte nodes\n");
    std::printf("    %-10s %-8s %22s %22s\n", "free", "search", "32 bytes (tail chunk)", "24 bytes (first chunk)");
    for (int holes : {1000, 10000, 100000}) {
        for (bool indexed : {false, true}) {
            FarHeap heap;
            fillHeap(heap, indexed, 1000000, holes);
            const int rounds = indexed ? 1000000 : std::max(20, 2000000 / holes);
            const double tail = pairTime(heap, 32, rounds);
            const double first = pairTime(heap, 24, 1000000);
            std::printf("    %-10d %-8s %19.0f ns %19.0f ns\n", holes, indexed ? "index" : "walk", tail, first);
        }
    }
}

void benchLines(bool indexed) {
    testing_text::QuietPlatform parts;
    Editor ed(parts.platform());
    ed.heap.setIndexed(indexed);
    ed.heap.create(0, (std::size_t{256} << 20) / 16);
    ed.cfg.setFlag(cfg::TabsExpand, true);
    ed.cfg.setFlag(cfg::RemoveTrailingBlanks, true);
    CreateRecord(ed, "/bench/lines.txt", RecordKind::File);
    FileRecord& f = ed.ring.cur();
    f.loaded = true;
    f.tabWidth = 8;
    WindowRecord window;
    window.next = window.prev = &window;
    window.width = 80;
    ed.windows.currentWindow = &window;

    constexpr int kLines = 1000000;
    std::string text;
    // The lines come in as a file's do: not as changes to undo.
    f.history.setEnabled(false);
    auto t = Clock::now();
    for (int i = 1; i <= kLines; ++i) {
        text = "line " + std::to_string(i) + " of the benchmark text";
        static_cast<void>(insertLineAfter(ed, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint16_t>(text.size())));
        nextLine(ed);
    }
    const double build = secondsSince(t);
    f.history.setEnabled(true);

    gotoLine(ed, 1);
    t = Clock::now();
    gotoLine(ed, kLines / 2);
    const double toMiddle = secondsSince(t);
    t = Clock::now();
    gotoLine(ed, 1);
    const double back = secondsSince(t);

    // Typing in the middle of the file: every few characters the node is
    // replaced, and the status line asks for the free figure after each key.
    // First every tenth line of the first half is deleted: 50,000 free chunks.
    for (int line = kLines / 2; line >= 10; line -= 10) {
        gotoLine(ed, line);
        deleteLine(ed);
    }
    gotoLine(ed, kLines / 3);
    ed.ring.cur().column = ed.ring.cur().screenCol = 1;
    constexpr int kKeys = 20000;
    std::uint64_t sink = 0;
    t = Clock::now();
    for (int i = 0; i < kKeys; ++i) {
        if (curLine(ed).bufferLength >= 900) {
            nextLine(ed);
            ed.ring.cur().column = ed.ring.cur().screenCol = 1;
            ed.ring.cur().leftOffset = 0;
        }
        insertChar(ed, 'k');
        storeLineAndGoOn(ed);
        sink += ed.heap.totalFree() / 1024;
    }
    const double perKey = secondsSince(t) * 1e9 / kKeys;

    std::printf("    %-6s build %d lines: %.3f s (%.0f ns/line); gotoLine 1 -> %d: %.2f ms, back: %.4f ms;"
                " keystroke (store, free figure) with 50,000 free chunks: %.0f ns%s\n",
                indexed ? "index" : "walk", kLines, build, build * 1e9 / kLines, kLines / 2, toMiddle * 1e3,
                back * 1e3, perKey, sink == 0 ? "!" : "");
}

}  // namespace

int main() {
    benchHeap();
    std::printf("(b) line list\n");
    benchLines(true);
    benchLines(false);
    return 0;
}
