// Counts the bytes the terminal output sends for the usual updates of an
// editing screen: one typed character, the cursor moved to another row, a
// line scrolled into a window, a character typed at the start of a row (the
// rest of the row shifts), a line put into the window (the rows below move
// down), and a full redraw; at 80x25 and at 200x60, in ANSI colours and as
// truecolor, with the insert/delete sequences and without. Also times the
// encoder per update, told which rows changed as the screen tells it (and the
// typed character once more untold, every row compared).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "term/output_encoder.h"

using namespace tovik;

namespace {

Cell mk(std::uint8_t ch, std::uint8_t attr) { return makeCell(cp437ToUnicode(ch), attr); }

// An editing screen: a status line, a window of text lines of varying
// length, a frame down the right edge and a marked block in another colour.
std::vector<Cell> editingScreen(int cols, int rows) {
    std::vector<Cell> g(static_cast<std::size_t>(cols) * rows, mk(' ', 0x1E));
    const char* status = " L 1234  C 17  Insert Indent  /home/user/projects/tovik/src/main.cpp";
    for (int c = 0; c < cols; ++c) g[c] = mk(' ', 0x70);
    for (int c = 0; status[c] && c < cols; ++c) g[c] = mk(static_cast<std::uint8_t>(status[c]), 0x70);
    const char* words = "int main(int argc, char** argv) { return run(argc, argv) ? 0 : 1; } // comment text ";
    const int wlen = static_cast<int>(std::char_traits<char>::length(words));
    for (int r = 1; r < rows; ++r) {
        int len = (r * 37) % (cols - 1);
        for (int c = 0; c < len; ++c) {
            bool marked = r >= 8 && r <= 12 && c >= 4 && c < 40;
            g[static_cast<std::size_t>(r) * cols + c] =
                mk(static_cast<std::uint8_t>(words[(r * 7 + c) % wlen]), marked ? 0x71 : 0x1E);
        }
        g[static_cast<std::size_t>(r) * cols + cols - 1] = mk(0xB3, 0x1B);
    }
    return g;
}

struct Figures {
    std::size_t typed = 0, otherRow = 0, scrolledLine = 0, typedAtStart = 0, lineIn = 0, full = 0;
    double nsPerFull = 0, nsPerTyped = 0, nsPerUntold = 0, nsPerLine = 0, nsPerShortLine = 0;
};

Figures measure(int cols, int rows, EncoderOptions opt) {
    Figures f;
    std::vector<Cell> g = editingScreen(cols, rows);
    OutputEncoder enc(opt);
    const ClusterTable clusters;
    std::string out;
    CursorState cur{18, 5, CursorShape::Underline};

    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.full = out.size();

    // One typed character: the cell under the cursor, then the cursor one step on.
    out.clear();
    g[4 * cols + 17] = mk('x', 0x1E);
    cur.col = 19;
    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.typed = out.size();

    // The cursor alone, to another row and column.
    out.clear();
    cur = {33, 14, CursorShape::Underline};
    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.otherRow = out.size();

    // One row of the window rewritten with other text (as a line is scrolled in).
    out.clear();
    for (int c = 0; c < cols - 1; ++c)
        g[static_cast<std::size_t>(rows - 1) * cols + c] = mk(static_cast<std::uint8_t>('a' + c % 26), 0x1E);
    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.scrolledLine = out.size();

    // A character typed at the start of row 6: the row up to the frame moves right.
    out.clear();
    Cell* row6 = g.data() + static_cast<std::size_t>(6) * cols;
    std::copy_backward(row6, row6 + cols - 2, row6 + cols - 1);
    row6[0] = mk('x', 0x1E);
    cur = {2, 7, CursorShape::Underline};
    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.typedAtStart = out.size();

    // A line put in at row 10: the rows below move down one, the last falls out.
    out.clear();
    const std::vector<Cell> beforeLine = g;
    const CursorState beforeCursor = cur;
    std::copy_backward(g.begin() + static_cast<std::ptrdiff_t>(10) * cols,
                       g.begin() + static_cast<std::ptrdiff_t>(rows - 1) * cols, g.end());
    for (int c = 0; c < cols - 1; ++c)
        g[static_cast<std::size_t>(10) * cols + c] = mk(c < 20 ? static_cast<std::uint8_t>("a line put in here. "[c]) : ' ', 0x1E);
    cur = {21, 11, CursorShape::Underline};
    enc.encode(g.data(), cols, rows, cur, clusters, out);
    f.lineIn = out.size();
    const std::vector<Cell> afterLine = g;
    const CursorState afterCursor = cur;

    // Times: a full redraw each time (after invalidate), and a typed character.
    // The rows touched: the typed character's, and those from the line put in on.
    std::vector<std::uint8_t> typedRow(static_cast<std::size_t>(rows), 0), fromLine(typedRow);
    typedRow[4] = 1;
    std::fill(fromLine.begin() + 10, fromLine.end(), std::uint8_t{1});
    constexpr int kRounds = 2000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        out.clear();
        enc.invalidate();
        enc.encode(g.data(), cols, rows, cur, clusters, out);
    }
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        out.clear();
        g[4 * cols + 17] = mk(static_cast<std::uint8_t>('a' + i % 26), 0x1E);
        cur.col = 18 + (i & 1);
        enc.encode(g.data(), cols, rows, cur, clusters, out, typedRow.data());
    }
    const auto tu = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        out.clear();
        g[4 * cols + 17] = mk(static_cast<std::uint8_t>('a' + i % 26), 0x1E);
        cur.col = 18 + (i & 1);
        enc.encode(g.data(), cols, rows, cur, clusters, out);
    }
    auto t2 = std::chrono::steady_clock::now();
    // The line put in and taken out again, each an update of its own.
    for (int i = 0; i < kRounds; ++i) {
        out.clear();
        const bool in = (i & 1) == 0;
        enc.encode((in ? afterLine : beforeLine).data(), cols, rows, in ? afterCursor : beforeCursor, clusters, out,
                   fromLine.data());
    }
    auto t3 = std::chrono::steady_clock::now();
    // The same in a short file: below row 13 the window's rows are blank and alike.
    const auto shortText = [&](std::vector<Cell> screen) {
        for (int r = 13; r < rows; ++r)
            std::fill_n(screen.begin() + static_cast<std::ptrdiff_t>(r) * cols, cols - 1, mk(' ', 0x1E));
        return screen;
    };
    const std::vector<Cell> shortBefore = shortText(beforeLine), shortAfter = shortText(afterLine);
    for (int i = 0; i < kRounds; ++i) {
        out.clear();
        const bool in = (i & 1) == 0;
        enc.encode((in ? shortAfter : shortBefore).data(), cols, rows, in ? afterCursor : beforeCursor, clusters, out,
                   fromLine.data());
    }
    auto t4 = std::chrono::steady_clock::now();
    f.nsPerShortLine = std::chrono::duration<double, std::nano>(t4 - t3).count() / kRounds;
    f.nsPerLine = std::chrono::duration<double, std::nano>(t3 - t2).count() / kRounds;
    f.nsPerFull = std::chrono::duration<double, std::nano>(t1 - t0).count() / kRounds;
    f.nsPerTyped = std::chrono::duration<double, std::nano>(tu - t1).count() / kRounds;
    f.nsPerUntold = std::chrono::duration<double, std::nano>(t2 - tu).count() / kRounds;
    return f;
}

}  // namespace

int main() {
    std::printf("%-8s %-10s %-7s %8s %10s %10s %10s %10s %10s %12s %12s %12s %12s %12s\n", "size", "colours",
                "ins/del", "typed", "other row", "one row", "at start", "line in", "full", "full ns", "typed ns",
                "untold ns", "line in ns", "short ns");
    struct Size {
        int cols, rows;
    } sizes[] = {{80, 25}, {200, 60}};
    for (const Size& s : sizes) {
        for (bool truecolor : {false, true}) {
            for (bool insertDelete : {true, false}) {
                EncoderOptions opt;
                opt.truecolor = truecolor;
                opt.insertDelete = insertDelete;
                Figures f = measure(s.cols, s.rows, opt);
                char size[16];
                std::snprintf(size, sizeof size, "%dx%d", s.cols, s.rows);
                std::printf("%-8s %-10s %-7s %8zu %10zu %10zu %10zu %10zu %10zu %12.0f %12.0f %12.0f %12.0f %12.0f\n",
                            size, truecolor ? "truecolor" : "ansi", insertDelete ? "on" : "off", f.typed, f.otherRow,
                            f.scrolledLine, f.typedAtStart, f.lineIn, f.full, f.nsPerFull, f.nsPerTyped,
                            f.nsPerUntold, f.nsPerLine, f.nsPerShortLine);
            }
        }
    }
    return 0;
}
