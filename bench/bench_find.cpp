// Find and replace over a large file: the 100 MB text of bench_load with one
// more line at its end, loaded through the editor's reader. Times Find (as
// its key runs it: the prompts answered from a script) of a word that is not
// in the file and of one that only the last line holds, exactly and ignoring
// case, against `grep -c` and `grep -ci` of the same word on the same file
// (under the locale of the run and under LC_ALL=C), the same in the UTF-8
// view and of a word beyond ASCII there; then a replace without prompting of
// 10^5 and of 10^6 occurrences (a count given), and of all of them, each on
// the file as loaded.
// Usage: bench_find [megabytes]   (100 by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

#include "base/key_names.h"
#include "block/search_commands.h"
#include "core/editor.h"
#include "editor_access.h"
#include "edit/cursor_moves.h"
#include "file/add_files.h"
#include "file/file_saver.h"
#include "generated_text.h"
#include "os/posix_file_system.h"
#include "quiet_parts.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace {

using namespace tovik;

// The answers to the prompts, then Escape for anything else asked.
class ScriptKeys : public KeySource {
public:
    void type(std::string_view text) {
        for (char ch : text) {
            const std::string key(1, ch);
            const auto word = keyWordByName(key);
            words_.push_back(word ? *word : static_cast<std::uint8_t>(ch));
        }
    }
    void press(std::string_view name) { words_.push_back(keyWordByName(name).value_or(0x011B)); }
    bool keyAvailable() override { return true; }
    std::uint16_t readKeyWord() override {
        if (words_.empty()) return 0x011B;
        const std::uint16_t w = words_.front();
        words_.pop_front();
        return w;
    }

private:
    std::deque<std::uint16_t> words_;
};

using Steady = std::chrono::steady_clock;

double seconds(Steady::time_point from) { return std::chrono::duration<double>(Steady::now() - from).count(); }

// The best of `runs` times of a shell command.
double timeCommand(const std::string& command, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Steady::now();
        if (std::system(command.c_str()) < 0) return -1;
        best = std::min(best, seconds(t0));
    }
    return best;
}

struct Bench {
    test::QuietDisplay display;
    ScriptKeys keys;
    PosixFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed{Platform{display, keys, fs, clock, processes}};
    std::string name;

    bool start() {
        if (ed.heap.create(0, FarHeap::platformLargestBlockUnits()) != 0) return false;
        VideoInit(ed);
        PrepareEditingArea(ed);
        CreateSystemBuffers(ed);
        CreateWindow(ed, 1, 1, 80, 25);
        return load();
    }
    bool load() {
        if (ed.ring.fileCount > 0) CloseCurrentFile(ed);
        return AddFilesByName(ed, {name}, 0x81) >= 0 && ed.ring.fileCount == 1;
    }
    void toTop() {
        gotoLine(ed, 1);
        gotoColumn(ed, 1);
    }
    // Find of `word` with `options` from the top: the time and the line found (0: none).
    double find(const std::string& word, const std::string& options, std::int32_t& foundLine) {
        toTop();
        keys.type(word);
        keys.press("Enter");
        keys.press("Ctrl-Y");
        keys.type(options);
        keys.press("Enter");
        const auto t0 = Steady::now();
        const bool found = Find(ed) != 0;
        const double t = seconds(t0);
        foundLine = found ? ed.ring.cur().lineNo() : 0;
        return t;
    }
    double replace(const std::string& text, const std::string& with, const std::string& options) {
        toTop();
        keys.type(text);
        keys.press("Enter");
        keys.type(with);
        keys.press("Enter");
        keys.press("Ctrl-Y");
        keys.type(options);
        keys.press("Enter");
        const auto t0 = Steady::now();
        FindReplace(ed);
        return seconds(t0);
    }
    // How many times `text` occurs (apart) in the file's lines.
    long count(const std::string& text) {
        storeLineAndGoOn(ed);
        const TextBuffer& t = ed.ring.cur().text;
        long n = 0;
        for (HeapAddr node = t.firstNode(); node != kNullAddr && node != t.head(); node = t.next(node)) {
            const std::string_view line(reinterpret_cast<const char*>(t.textOf(node)),
                                        static_cast<std::size_t>(t.length(node)));
            for (std::size_t at = line.find(text); at != std::string_view::npos; at = line.find(text, at + text.size()))
                ++n;
        }
        return n;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100;
    constexpr int kRuns = 5;
    long lineCount = 0;
    std::printf("generating %llu MB ...\n", static_cast<unsigned long long>(megabytes));
    Bench b;
    b.name = bench::makeFile(megabytes << 20, lineCount, "find");
    {
        std::ofstream out(b.name, std::ios::binary | std::ios::app);
        out << "the last line holds a needle\n";
        ++lineCount;
        if (!out) return 1;
    }
    if (std::system(("cat " + b.name + " > /dev/null").c_str()) != 0) return 1;  // warm the page cache
    if (!b.start()) return 1;
    std::printf("file: %ld lines, %ld loaded\n", lineCount, static_cast<long>(b.ed.ring.cur().lineCount()));
    const char* locale = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : std::getenv("LANG");

    bool ok = true;
    struct Case {
        const char* what;
        const char* word;
        std::int32_t expectLine;
    } cases[] = {{"absent word", "thimble", 0}, {"only on the last line", "needle", static_cast<std::int32_t>(lineCount)}};
    std::printf("%-22s %-5s %10s %10s %7s %10s %7s\n", "find", "case", "tovik s", "grep s", "ratio", "grep C s",
                "ratio");
    for (const Case& c : cases) {
        for (const bool fold : {false, true}) {
            double best = 1e9;
            std::int32_t line = -1;
            for (int i = 0; i < kRuns; ++i) best = std::min(best, b.find(c.word, fold ? "i" : "", line));
            if (line != c.expectLine) {
                std::printf("  %s: found on line %d, not %d\n", c.word, line, c.expectLine);
                ok = false;
            }
            const std::string grep = std::string("grep -c") + (fold ? "i " : " ") + c.word + " " + b.name + " > /dev/null";
            const double g = timeCommand(grep, kRuns);
            const double gc = timeCommand("LC_ALL=C " + grep, kRuns);
            std::printf("%-22s %-5s %10.4f %10.4f %7.2f %10.4f %7.2f\n", c.what, fold ? "fold" : "exact", best, g,
                        best / g, gc, best / gc);
        }
    }
    std::printf("(grep under %s, and under LC_ALL=C)\n", locale ? locale : "the default locale");

    // The same words in the UTF-8 view, where ASCII text takes the same
    // loops; and a word beyond ASCII, whose case forms are compared as bytes.
    b.ed.cfg.setByte(cfg::Utf8View, 1);
    std::printf("in the UTF-8 view       case     tovik s\n");
    struct Utf8Case {
        const char* what;
        const char* word;
        bool fold;
    } utf8Cases[] = {{"absent word", "thimble", false},
                     {"absent word", "thimble", true},
                     {"absent non-ASCII word", "\xC3\x89T\xC3\x89", false},
                     {"absent non-ASCII word", "\xC3\x89T\xC3\x89", true}};
    for (const Utf8Case& c : utf8Cases) {
        double best = 1e9;
        std::int32_t line = -1;
        for (int i = 0; i < kRuns; ++i) best = std::min(best, b.find(c.word, c.fold ? "i" : "", line));
        if (line != 0) {
            std::printf("  %s: found on line %d\n", c.word, line);
            ok = false;
        }
        std::printf("%-22s %-5s %10.4f\n", c.what, c.fold ? "fold" : "exact", best);
    }
    b.ed.cfg.setByte(cfg::Utf8View, 0);

    // Replaces of qq (about 25 in each line of q's) by xyz, each on the file as loaded.
    const long all = b.count("qq");
    std::printf("replace qq by xyz without prompting (%ld occurrences in the file)\n", all);
    double perOccurrence[3] = {0, 0, 0};
    const long limits[] = {100000, 1000000, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !b.load()) return 1;
        const long limit = limits[i];
        std::string options = "g";
        options += limit > 0 ? std::to_string(limit) : std::string("n");
        const double t = b.replace("qq", "xyz", options);
        const long made = b.count("xyz");
        const long expected = limit > 0 ? limit : all;
        if (made != expected) {
            std::printf("  %ld replaced, not %ld\n", made, expected);
            ok = false;
        }
        perOccurrence[i] = t / static_cast<double>(made);
        std::printf("  %8ld: %.3f s (%.0f ns each)\n", made, t, perOccurrence[i] * 1e9);
    }
    std::printf("  10^6 / 10^5 time per occurrence: %.2f\n", perOccurrence[1] / perOccurrence[0]);
    std::remove(b.name.c_str());
    return ok ? 0 : 1;
}
