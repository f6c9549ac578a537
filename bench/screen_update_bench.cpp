// Screen update cost per keystroke against the size of the file: typing on a
// line, moving the cursor to another row, and a whole-window redraw, each with
// the cursor in the middle of files of growing length. The figures must stay
// flat as the file grows.
#include <chrono>
#include <cstdio>
#include <string>

#include "core/editor.h"
#include "quiet_parts.h"
#include "screen/screen_update.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "editor_access.h"

using namespace tovik;

namespace {

// One file of `lines` lines, current, in one window over the whole screen,
// with the cursor on its middle line at the middle row.
void setUp(Editor& ed, int lines) {
    ed.heap.create(0, (256u << 20) / 16);
    VideoInit(ed);
    PrepareEditingArea(ed);
    CreateRecord(ed, "/bench/file.txt", RecordKind::File);
    FileRecord& f = ed.ring.cur();
    f.loaded = true;
    const std::string text = "a line of text that is about as long as an ordinary line of code";
    for (int i = 0; i < lines; ++i) {
        static_cast<void>(insertLineAfter(ed, reinterpret_cast<const std::uint8_t*>(text.data()),
                                          static_cast<std::uint16_t>(text.size())));
        rawNextLine(ed);
    }
    CreateWindow(ed, 1, 1, ed.video.outWidth, ed.video.outHeight);
    gotoLine(ed, lines / 2);
    f.cursorRow = 12;
    ed.redraw.statusRedraw = ed.redraw.windowRedraw = true;
    UpdateScreen(ed);
}

template <typename Step>
double perCall(Editor& ed, int reps, Step step) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        step(i);
        UpdateScreen(ed);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / reps;
}

}  // namespace

int main() {
    std::printf("%10s %14s %14s %14s %14s\n", "lines", "type (us)", "row move (us)",
                "edit+move (us)", "window (us)");
    for (int lines : {1000, 100000, 1000000}) {
        test::QuietDisplay display;
        test::NoKeys keys;
        test::NoFiles files;
        test::FixedClock clock;
        test::NullProcessRunner processes;
        Editor ed(Platform{display, keys, files, clock, processes});
        setUp(ed, lines);
        const int reps = 20000;
        // Typing: the line buffer changes and its row is redrawn.
        const double type = perCall(ed, reps, [&](int i) {
            ed.ring.cur().text.setChar(1, static_cast<std::uint8_t>('a' + i % 26));
            ed.redraw.lineRedraw = true;
        });
        // One row down on even steps, back up on odd ones.
        auto stepRow = [&](int i) {
            if (i % 2 == 0) {
                nextLine(ed);
                ++ed.ring.cur().cursorRow;
            } else {
                prevLine(ed);
                --ed.ring.cur().cursorRow;
            }
        };
        // Cursor up and down between two rows: two rows recoloured, the
        // status line's line field patched.
        const double move = perCall(ed, reps, stepRow);
        // Editing then moving: the line goes back into the list, the free
        // memory changes and the status line is rebuilt in full.
        const double edit = perCall(ed, reps, [&](int i) {
            TextBuffer& t = ed.ring.cur().text;
            if (i % 2 == 0)
                t.insertChar(t.line().bufferLength + 1, 'x');
            else
                t.deleteChars(11, kMaxLineLength);
            stepRow(i);
        });
        // A whole-window redraw (a page move, a scroll).
        const double window = perCall(ed, reps / 10, [&](int) { ed.redraw.windowRedraw = true; });
        std::printf("%10d %14.3f %14.3f %14.3f %14.3f\n", lines, type, move, edit, window);
    }
    return 0;
}
