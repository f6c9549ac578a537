// Loading a large file: a 100 MB text file of about two million lines is
// generated in /tmp and loaded through the editor's real reader over the
// POSIX file system. Reports the load time, the far-heap bytes each line
// takes, the time `cat file > /dev/null` needs for the same file, and the
// time to save it back.
// Usage: bench_load [megabytes]   (100 by default)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/editor.h"
#include "generated_text.h"
#include "file/add_files.h"
#include "editor_access.h"
#include "file/file_saver.h"
#include "os/posix_file_system.h"
#include "quiet_parts.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace {

using namespace tovik;

// Any box the editor opens is answered with Escape.
class EscapeKeys : public KeySource {
public:
    bool keyAvailable() override { return true; }
    std::uint16_t readKeyWord() override { return 0x011B; }
};

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100;
    long lineCount = 0;
    std::printf("generating %llu MB ...\n", static_cast<unsigned long long>(megabytes));
    const std::string name = bench::makeFile(megabytes << 20, lineCount);

    const std::string cat = "cat " + name + " > /dev/null";
    if (std::system(cat.c_str()) != 0) return 1;  // warm the page cache
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cat.c_str()) != 0) return 1;
    const double catTime = seconds(t0);

    test::QuietDisplay display;
    EscapeKeys keys;
    PosixFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed(Platform{display, keys, fs, clock, processes});
    if (ed.heap.create(0, FarHeap::platformLargestBlockUnits()) != 0) return 1;
    VideoInit(ed);
    PrepareEditingArea(ed);
    CreateSystemBuffers(ed);
    CreateWindow(ed, 1, 1, 80, 25);

    const std::uint64_t freeBefore = ed.heap.totalFree();
    t0 = std::chrono::steady_clock::now();
    const int r = AddFilesByName(ed, {name}, 0x81);
    const double loadTime = seconds(t0);
    const std::uint64_t used = freeBefore - ed.heap.totalFree();
    const long loaded = ed.ring.cur().lineCount();

    // Again, into far memory the first load already touched: the reader's own cost
    // without the kernel's first-touch page faults (the best of three: the
    // machines are shared).
    double reloadTime = 0;
    for (int i = 0; i < 3; ++i) {
        CloseCurrentFile(ed);
        t0 = std::chrono::steady_clock::now();
        AddFilesByName(ed, {name}, 0x81);
        const double t = seconds(t0);
        reloadTime = i == 0 ? t : std::min(reloadTime, t);
    }

    ed.ring.cur().setModified(true);
    ed.cfg.setFlag(cfg::MakeBackups, false);
    t0 = std::chrono::steady_clock::now();
    const bool saved = SaveCurrentFile(ed);
    const double saveTime = seconds(t0);

    std::printf("file: %llu bytes, %ld lines (result %d, %ld lines loaded)\n",
                static_cast<unsigned long long>(megabytes << 20), lineCount, r, loaded);
    std::printf("load: %.3f s (%.0f MB/s)\n", loadTime, static_cast<double>(megabytes) / loadTime);
    std::printf("load again (memory touched): %.3f s (%.0f MB/s)\n", reloadTime,
                static_cast<double>(megabytes) / reloadTime);
    std::printf("cat > /dev/null: %.3f s (%.0f MB/s)\n", catTime, static_cast<double>(megabytes) / catTime);
    std::printf("load / cat: %.1f\n", loadTime / catTime);
    std::printf("heap: %.1f bytes per line (%.1f bytes of text per line on average)\n",
                static_cast<double>(used) / static_cast<double>(loaded),
                static_cast<double>(megabytes << 20) / static_cast<double>(lineCount) - 1);
    std::printf("save (fsync included): %.3f s, %s\n", saveTime, saved ? "ok" : "FAILED");
    std::remove(name.c_str());
    return loaded == lineCount && saved ? 0 : 1;
}
