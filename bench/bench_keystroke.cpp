// One whole keystroke over the real terminal display: the key reader, the
// dispatch, the screen update and the present through TerminalDisplay and its
// output encoder, writing into a pseudo-terminal whose other side counts the
// bytes a terminal would receive.
//
// For an 80x25 and a 200x60 terminal, and a 10-line and a 1,000,000-line file
// with the cursor in the middle, each keystroke below is pressed many times,
// each time followed by a key that undoes it (so that the screen stays where it
// is); only the studied key is measured:
//   TypeChar     'x', undone by Backspace
//   CursorDown   Down, undone by Up
//   CursorRight  Right, undone by Left
//   DelCh        Del, undone by typing 'x' and Left
//   Enter        Enter (Return), undone by Backspace (joining the lines again)
//
// Then, in a 100,000-line file of varied text (every row of the window
// differs from the next, so that whatever moves must be moved or redrawn),
// the keys whose screen updates shift characters or move rows:
//   TypeAtStart  'x' at the start of a line, undone by Backspace
//   Return       Enter in the middle of a line, undone by Backspace
//   DelLine      Ctrl-Y, undone by UnKill (Ctrl-U)
//   PageDown     PgDn, undone by PgUp
//   ScrollDown   Ctrl-Z, undone by ScrollUp (Ctrl-W)
//
// A keystroke's time runs from the moment its key word is handed to the
// editor to the moment the editor asks for the next key: the rest of the key
// reader, the dispatch, the screen update and the present (encoding and the
// write into the terminal). Its bytes are what the terminal receives in that
// time, of which the present alone is shown too. Figures are medians over
// many keystrokes; bytes also show the largest.
//
//   bench_keystroke [keystrokes per figure, 2000] [--show] [--no-insert-delete]
// --show prints the bytes of the first two keystrokes of each kind and of the largest;
// --no-insert-delete sends no scroll regions and insert/delete sequences (as for a
// terminal that lacks them).
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "quiet_parts.h"
#include "core/command_table.h"
#include "base/config_block.h"
#include "core/editor.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "edit/cursor_moves.h"
#include "os/memory_file_system.h"
#include "term/terminal_display.h"
#include "editor_access.h"
#include "base/key_names.h"

using namespace tovik;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A pseudo-terminal: the editor's display writes into the slave side; a
// thread reads the master side and counts the bytes. A NUL byte, which the
// encoder never sends (character 0 goes out as a space), written after a
// keystroke marks where its bytes end.
class CountingTerminal {
public:
    CountingTerminal(int cols, int rows) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) return;
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
        reader_ = std::thread([this] { readLoop(); });
    }
    ~CountingTerminal() {
        if (slave_ >= 0) ::close(slave_);  // the reader sees the end and stops
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
    }
    CountingTerminal(const CountingTerminal&) = delete;
    CountingTerminal& operator=(const CountingTerminal&) = delete;

    bool ok() const { return master_ >= 0 && slave_ >= 0; }
    int slave() const { return slave_; }

    // Keeps the bytes themselves too, for showing them.
    void keepBytes(bool on) {
        std::lock_guard<std::mutex> lock(mutex_);
        keep_ = on;
        kept_.clear();
    }
    std::string keptBytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(keptAtMark_, std::string());
    }

    // The bytes the terminal received since the last call.
    long takeBytes() {
        const char mark = '\0';
        if (::write(slave_, &mark, 1) != 1) return -1;
        std::unique_lock<std::mutex> lock(mutex_);
        const long wanted = ++marksSent_;
        seen_.wait(lock, [&] { return marksSeen_ >= wanted || ended_; });
        const long n = bytesAtMark_ - bytesAtLastTake_;
        bytesAtLastTake_ = bytesAtMark_;
        return n;
    }

private:
    void readLoop() {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            std::lock_guard<std::mutex> lock(mutex_);
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] == '\0') {
                    bytesAtMark_ = bytes_;
                    ++marksSeen_;
                    keptAtMark_ = std::exchange(kept_, std::string());
                } else {
                    ++bytes_;
                    if (keep_) kept_ += buf[i];
                }
            }
            seen_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        seen_.notify_all();
    }

    int master_ = -1, slave_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable seen_;
    long bytes_ = 0, bytesAtMark_ = 0, bytesAtLastTake_ = 0;
    long marksSent_ = 0, marksSeen_ = 0;
    bool ended_ = false;
    bool keep_ = false;
    std::string kept_, keptAtMark_;
};

// Passes everything to the terminal display and times its presents.
class TimedDisplay : public DisplayBackend {
public:
    explicit TimedDisplay(DisplayBackend& inner) : inner_(inner) {}
    void querySize(int& c, int& r) override { inner_.querySize(c, r); }
    void present(const Cell* cells, int c, int r, const CursorState& cursor, const ClusterTable& clusters) override {
        const auto t0 = SteadyClock::now();
        inner_.present(cells, c, r, cursor, clusters);
        presentNs_ += std::chrono::duration<double, std::nano>(SteadyClock::now() - t0).count();
    }
    void requestSize(int c, int r) override { inner_.requestSize(c, r); }
    void bell() override { inner_.bell(); }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }
    bool takeResize() override { return inner_.takeResize(); }
    // The time spent presenting since the last call.
    double takePresentNs() { return std::exchange(presentNs_, 0.0); }

private:
    DisplayBackend& inner_;
    double presentNs_ = 0;
};

std::uint16_t key(const char* name) { return *keyWordByName(name); }

// One measured key and the key that undoes it.
struct Study {
    const char* label;
    std::uint16_t press;
    std::vector<std::uint16_t> undo;
    int column = 10;  // where the cursor is put first
};

struct Sample {
    double ns;
    double presentNs;  // of which in the display's present (encoding and writing)
    long bytes;
    CommandCode command;  // what the key did
    std::string text;     // the bytes themselves, when they are shown
};

// Keys from a list, handed over the way a person types them: never more than
// one waiting, so that every keystroke is shown before the next is read.
// Times and counts the terminal's bytes of every keystroke marked for it.
class MeasuringKeys : public KeySource {
public:
    MeasuringKeys(CountingTerminal& term, TimedDisplay& display, bool show)
        : term_(term), display_(display), show_(show) {
        term_.keepBytes(show);
    }
    void watch(const Editor& ed) { ed_ = &ed; }

    void script(const Study& s, int times) {
        words_.clear();
        for (int i = 0; i < times; ++i) {
            words_.push_back({s.press, true});
            for (std::uint16_t u : s.undo) words_.push_back({u, false});
        }
        next_ = 0;
        samples.clear();
        measuring_ = false;
        term_.takeBytes();  // what came before is no keystroke's
        display_.takePresentNs();
    }

    bool keyAvailable() override { return false; }

    std::uint16_t readKeyWord() override {
        const auto asked = SteadyClock::now();
        const long bytes = term_.takeBytes();
        const double presentNs = display_.takePresentNs();
        if (measuring_) {
            samples.push_back({std::chrono::duration<double, std::nano>(asked - handed_).count(), presentNs, bytes,
                               ed_ ? ed_->loop.currentCommand : CommandCode{cmd::NoOp},
                               show_ ? term_.keptBytes() : std::string()});
            measuring_ = false;
        }
        if (next_ >= words_.size()) throw KeyScriptEnded();
        const Word w = words_[next_++];
        measuring_ = w.measured;
        handed_ = SteadyClock::now();
        return w.word;
    }

    std::vector<Sample> samples;

private:
    struct Word {
        std::uint16_t word;
        bool measured;
    };
    CountingTerminal& term_;
    TimedDisplay& display_;
    bool show_;
    const Editor* ed_ = nullptr;
    std::vector<Word> words_;
    std::size_t next_ = 0;
    bool measuring_ = false;
    SteadyClock::time_point handed_;
};

struct FixedClock : Clock {
    DateTime now() override { return {2024, 3, 9, 14, 5, 7, 42, 6}; }
};

template <typename T>
T medianOf(std::vector<T> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

std::string fileOf(int lines) {
    std::string s;
    s.reserve(static_cast<std::size_t>(lines) * 34);
    for (int i = 0; i < lines; ++i) s += "line " + std::to_string(i + 1) + " of some ordinary text\n";
    return s;
}

// Lines of lowercase words of many lengths (up to about 70 characters), no two alike.
std::string variedFileOf(int lines) {
    static const char* const words[] = {"the",   "of",    "and",    "editor", "line",  "text",   "window",
                                        "cursor", "screen", "buffer", "block",  "marked", "search", "replace",
                                        "file",  "key",   "macro",  "column", "page",  "scroll"};
    std::string s;
    std::uint32_t x = 12345;
    for (int i = 0; i < lines; ++i) {
        x = x * 1103515245u + 12345u;
        const std::size_t length = 8 + (x >> 16) % 62;
        std::string line = std::to_string(i + 1);
        while (line.size() < length) {
            x = x * 1103515245u + 12345u;
            line += ' ';
            line += words[(x >> 16) % 20];
        }
        s += line;
        s += '\n';
    }
    return s;
}

// Puts the cursor on the file's middle line, at `column`, in the middle row of the window.
void toMiddle(Editor& ed, int lines, int rows, int column) {
    gotoLine(ed, (lines + 1) / 2);
    gotoColumn(ed, column);
    setRow(ed, rows / 2);
    ed.redraw.windowRedraw = ed.redraw.statusRedraw = true;
}

// Control bytes written out as \e, \r, \n, \xNN.
std::string visible(const std::string& bytes) {
    std::string r;
    for (unsigned char c : bytes) {
        char t[8];
        if (c == 0x1B)
            r += "\\e";
        else if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c < 0x20 || c == 0x7F) {
            std::snprintf(t, sizeof t, "\\x%02X", c);
            r += t;
        } else
            r += static_cast<char>(c);
    }
    return r;
}

void measure(int cols, int rows, int lines, const std::string& text, const std::vector<Study>& studies, int times,
             bool show, bool insertDelete) {
    CountingTerminal term(cols, rows);
    if (!term.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        std::exit(1);
    }
    TerminalOptions options;
    options.replyTimeoutMs = 0;  // nobody answers the start-up queries
    options.insertDelete = insertDelete;
    TerminalDisplay display(term.slave(), options);
    if (!display.start()) {
        std::fprintf(stderr, "the display did not take the pseudo-terminal\n");
        std::exit(1);
    }
    TimedDisplay timed(display);
    MeasuringKeys keys(term, timed, show);
    MemoryFileSystem fs;
    fs.addDirectory("/home/user");
    fs.changeDir("/home/user");
    fs.addFile("file.txt", text);
    FixedClock clock;
    test::NoProcesses processes;
    {
        Editor ed(Platform{timed, keys, fs, clock, processes}, ConfigBlock::defaults());
        ed.heap.create(0, (std::size_t{512} << 20) / 16);
        keys.watch(ed);
        try {
            RunEditor(ed, {"file.txt"});  // start-up and the first screen; the keys run out at once
        } catch (const KeyScriptEnded&) {
        }

        for (const Study& s : studies) {
            toMiddle(ed, lines, rows, s.column);
            keys.script(s, 0);
            try {
                RunMainLoop(ed);  // the screen as it is before the first key
            } catch (const KeyScriptEnded&) {
            }
            const FileRecord& f = ed.ring.cur();
            const std::array<std::int32_t, 4> before{f.lineNo(), f.cursorRow, f.column, f.lineCount()};
            keys.script(s, times);
            try {
                RunMainLoop(ed);
            } catch (const KeyScriptEnded&) {
            }
            const char* command = commandEntry(keys.samples.front().command).name;
            std::vector<double> ns, presentNs;
            std::vector<long> bytes;
            for (const Sample& x : keys.samples) {
                ns.push_back(x.ns);
                presentNs.push_back(x.presentNs);
                bytes.push_back(x.bytes);
            }
            const std::array<std::int32_t, 4> after{f.lineNo(), f.cursorRow, f.column, f.lineCount()};
            const bool stayed = after == before;
            std::printf("%4dx%-3d %8d  %-12s %10.0f %10.0f %9ld %9ld  %s%s\n", cols, rows, lines, s.label,
                        medianOf(ns), medianOf(presentNs), medianOf(bytes),
                        *std::max_element(bytes.begin(), bytes.end()), command,
                        stayed ? "" : "  (cursor did not come back)");
            if (show) {
                const auto most = std::max_element(keys.samples.begin(), keys.samples.end(),
                                                   [](const Sample& a, const Sample& b) { return a.bytes < b.bytes; });
                auto showSample = [&](const char* what, const Sample& x) {
                    std::printf("    %s #%ld (%ld bytes): %s\n", what, static_cast<long>(&x - keys.samples.data()) + 1,
                                x.bytes, visible(x.text).c_str());
                };
                for (std::size_t i = 0; i < std::min<std::size_t>(2, keys.samples.size()); ++i)
                    showSample("keystroke", keys.samples[i]);
                showSample("largest", *most);
            }
        }
    }
    display.finish();
}

}  // namespace

int main(int argc, char** argv) {
    // bench_keystroke [keystrokes per figure] [--show: the bytes of the first and the largest]
    int times = 2000;
    bool show = false, insertDelete = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--show")
            show = true;
        else if (std::string(argv[i]) == "--no-insert-delete")
            insertDelete = false;
        else
            times = std::max(1, std::atoi(argv[i]));
    }
    const auto heading = [] {
        std::printf("%-8s %8s  %-12s %10s %10s %9s %9s  %s\n", "terminal", "lines", "keystroke", "whole ns",
                    "present ns", "bytes", "max bytes", "command run");
    };
    std::printf("insert/delete sequences %s\n\n", insertDelete ? "on" : "off");
    heading();
    const std::vector<Study> keys = {
        {"TypeChar", key("x"), {key("Backspace")}},
        {"CursorDown", key("Down"), {key("Up")}},
        {"CursorRight", key("Right"), {key("Left")}},
        {"DelCh", key("Del"), {key("x"), key("Left")}},
        {"Enter", key("Enter"), {key("Backspace")}},
    };
    for (int lines : {10, 1000000}) {
        const std::string text = fileOf(lines);
        for (auto [cols, rows] : {std::pair{80, 25}, std::pair{200, 60}})
            measure(cols, rows, lines, text, keys, times, show, insertDelete);
    }

    std::printf("\nvaried text, a full window\n");
    heading();
    const std::vector<Study> moves = {
        {"TypeAtStart", key("x"), {key("Backspace")}, 1},
        {"Return", key("Enter"), {key("Backspace")}},
        {"DelLine", key("Ctrl-Y"), {key("Ctrl-U")}},
        {"PageDown", key("PgDn"), {key("PgUp")}},
        {"ScrollDown", key("Ctrl-Z"), {key("Ctrl-W")}},
    };
    const int lines = 100000;
    const std::string text = variedFileOf(lines);
    for (auto [cols, rows] : {std::pair{80, 25}, std::pair{200, 60}})
        measure(cols, rows, lines, text, moves, times, show, insertDelete);
    return 0;
}
