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

#include "keystroke_rig.h"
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
using namespace tovik::bench;

namespace {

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
    test::FixedClock clock;
    test::NullProcessRunner processes;
    {
        Editor ed(Platform{timed, keys, fs, clock, processes}, ConfigBlock::defaults());
        ed.heap.create(0, (std::size_t{512} << 20) / 16);
        keys.watch(ed);
        try {
            RunEditor(ed, {"file.txt"});  // start-up and the first screen; the keys run out at once
        } catch (const KeyScriptEnded&) {
        }
        // The file counts as changed from the start: the status line's "*",
        // which a change shows at once, is drawn once rather than at each
        // keystroke of a study whose next key undoes it.
        ed.ring.cur().setModified(true);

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
