// Sort of a column block over 1,000,000 lines by its columns 5-12, against
// `LC_ALL=C sort -s --parallel=1` on the same lines with a key of exactly
// those columns (a field separator the lines lack, -k1.5,1.12), in the same
// run; then the same with ignore case (sort -f); then both again in the
// UTF-8 view, where lines of ASCII take the same paths.
//
// The editor's figure is the whole Sort command (the tabs of the block's
// lines turned to blanks, the order, the nodes relinked, the undo history
// told of every line that moved); sort's is the whole program reading the
// file and writing its output. Each is the median of a few runs; the order
// the editor gave is checked against sort's output line by line.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "block/block_commands.h"
#include "block/sort_lines.h"
#include "core/editor.h"
#include "edit/hand_built_file.h"
#include "editor_access.h"
#include "os/memory_file_system.h"
#include "quiet_parts.h"

extern char** environ;

using namespace tovik;

namespace {

constexpr int kLines = 1'000'000;
constexpr int kRuns = 3;
constexpr int kFirstColumn = 5, kLastColumn = 12;

using Clock_ = std::chrono::steady_clock;

double secondsSince(Clock_::time_point start) {
    return std::chrono::duration<double>(Clock_::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Lines of 8 to 40 characters of letters of both cases, digits and a few
// signs; many share their first key characters.
std::vector<std::string> makeLines() {
    std::mt19937 rng(1977);
    const std::string chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_";
    std::vector<std::string> lines(kLines);
    for (std::string& l : lines) {
        const int n = 8 + static_cast<int>(rng() % 33);
        for (int i = 0; i < n; ++i) {
            // Columns 5 to 8 from a small set: equal key starts are common.
            const bool narrow = i >= 4 && i < 8;
            l += narrow ? "aAbB"[rng() % 4] : chars[rng() % chars.size()];
        }
        // No trailing blank: a line the editor stores anew loses it.
        if (l.back() == ' ') l.back() = '.';
    }
    return lines;
}

// Runs sort(1) over `in` into `out`: the wall time, or -1 when it failed.
double runSort(const std::string& in, const std::string& out, bool ignoreCase) {
    std::vector<std::string> args = {"sort", "-s", "--parallel=1", std::string("-t") + '\x01',
                                     "-k" + std::to_string(1) + "." + std::to_string(kFirstColumn) + ",1." +
                                         std::to_string(kLastColumn)};
    if (ignoreCase) args.push_back("-f");
    args.insert(args.end(), {"-o", out, in});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = Clock_::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return secondsSince(start);
}

std::vector<std::string> readLines(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

struct Figures {
    double editor = 0, order = 0, sort = 0;
    bool sameOrder = false;
    bool undoKept = false;
};

Figures measure(const std::vector<std::string>& lines, const std::string& in, bool ignoreCase, bool utf8) {
    test::QuietDisplay display;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    test::NoKeys keys;
    MemoryFileSystem fs;
    Editor ed(Platform{display, keys, fs, clock, processes});
    if (ed.heap.create(0, (std::size_t{1} << 30) / FarHeap::kUnit) != 0) {
        std::fprintf(stderr, "no heap\n");
        return {};
    }
    test::openHandBuiltFile(ed, 80, 25);
    ed.cfg.setByte(cfg::SortOptions, ignoreCase ? 1 : 0);
    ed.cfg.setByte(cfg::Utf8View, utf8 ? 1 : 0);

    Figures out;
    std::vector<double> editorRuns, orderRuns, sortRuns;
    const std::string sorted = in + ".sorted";
    for (int run = 0; run < kRuns; ++run) {
        test::fillHandBuiltFile(ed, kLines, [&](int i) { return lines[static_cast<std::size_t>(i)]; });
        FileRecord& f = ed.ring.cur();
        BlockMarks& b = ed.block;
        b = BlockMarks{};
        b.blockFileId = f.fileId;
        b.blockType = kColumnBlock;
        b.blockBeginLine = 1, b.blockBeginCol = kFirstColumn;
        b.blockEndLine = kLines, b.blockEndCol = kLastColumn + 1;
        recheckBlockValidity(ed);

        // The order alone, for comparison: what the command spends besides it.
        auto start = Clock_::now();
        const SortKey key{kFirstColumn, kLastColumn, ignoreCase, false, f.textSettings()};
        const std::vector<HeapAddr> order = sortedLines(f.text, 1, kLines, key);
        orderRuns.push_back(secondsSince(start));

        ed.undoClock.startStep({1, 1});
        start = Clock_::now();
        if (Sort(ed) != 1) {
            std::fprintf(stderr, "Sort failed\n");
            return {};
        }
        editorRuns.push_back(secondsSince(start));
        out.undoKept = f.history.canUndo();
        ed.undoClock.overflowed = false;

        sortRuns.push_back(runSort(in, sorted, ignoreCase));
        if (run == 0) {
            const std::vector<std::string> want = readLines(sorted);
            std::vector<std::string> got;
            got.reserve(static_cast<std::size_t>(kLines));
            const TextBuffer& t = f.text;
            for (HeapAddr n = t.firstNode(); n != t.head(); n = t.next(n))
                got.emplace_back(reinterpret_cast<const char*>(t.textOf(n)), static_cast<std::size_t>(t.length(n)));
            out.sameOrder = got == want;
        }
    }
    std::remove(sorted.c_str());
    out.editor = median(editorRuns);
    out.order = median(orderRuns);
    out.sort = median(sortRuns);
    return out;
}

}  // namespace

int main() {
    const std::vector<std::string> lines = makeLines();
    char name[] = "/tmp/bench_sort_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        std::perror("mkstemp");
        return 1;
    }
    close(fd);
    {
        std::ofstream out(name, std::ios::binary);
        for (const std::string& l : lines) out << l << '\n';
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", name);
            return 1;
        }
    }
    std::printf("Sort of a column block over %d lines by columns %d-%d (median of %d runs)\n", kLines, kFirstColumn,
                kLastColumn, kRuns);
    std::printf("%-19s %10s %10s %10s %8s %6s %s\n", "", "Sort (s)", "order (s)", "sort(1) (s)", "ratio", "same",
                "undo kept");
    int status = 0;
    for (const bool utf8 : {false, true}) {
        for (const bool ignoreCase : {false, true}) {
            const Figures f = measure(lines, name, ignoreCase, utf8);
            if (f.sort <= 0) {
                std::fprintf(stderr, "sort(1) did not run\n");
                status = 1;
                continue;
            }
            const std::string what = std::string(ignoreCase ? "ignore case" : "exact case") + (utf8 ? ", UTF-8" : "");
            std::printf("%-19s %10.3f %10.3f %10.3f %8.2f %6s %s\n", what.c_str(), f.editor, f.order, f.sort,
                        f.editor / f.sort, f.sameOrder ? "yes" : "NO",
                        f.undoKept ? "yes" : "no (the history was cleared)");
            if (!f.sameOrder) status = 1;
        }
    }
    std::remove(name);
    return status;
}
