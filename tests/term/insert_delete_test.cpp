// Rows that move and characters that shift, as editing makes them, against
// a real terminal emulator: after every update the terminal shows exactly the
// grid, with and without the insert/delete sequences, and with them far
// fewer bytes are sent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/cp437.h"
#include "e2e/tmux_session.h"
#include "harness.h"
#include "term/cell_grid.h"
#include "term/output_encoder.h"

#ifdef TOVIK_HAVE_VTERM
#include "term/emulated_terminal.h"
#endif

namespace tovik {
namespace {

Cell mk(std::uint8_t ch, std::uint8_t attr) { return glyphCell(ch, attr); }

// The control sequences (CSI) in `bytes`, as their final byte and parameters.
struct Csi {
    char final;
    std::string params;
};
std::vector<Csi> csiOf(const std::string& bytes) {
    std::vector<Csi> seqs;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
        std::size_t j = i + 2;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
               static_cast<unsigned char>(bytes[j]) <= 0x3F)
            ++j;
        if (j < bytes.size()) seqs.push_back({bytes[j], bytes.substr(i + 2, j - i - 2)});
        i = j;
    }
    return seqs;
}
bool sends(const std::string& bytes, char final) {
    for (const Csi& s : csiOf(bytes))
        if (s.final == final) return true;
    return false;
}
// The scroll region is the whole screen again at the end of the update.
bool regionRestored(const std::string& bytes) {
    bool set = false;
    for (const Csi& s : csiOf(bytes))
        if (s.final == 'r') set = !s.params.empty();
    return !set;
}

// A screen laid out as the editor lays it out: an optional frame (a top
// border row and a border column at each side), one or two windows, each of
// text rows followed by its status line, both windows on the same text.
// Edits work in the active window as the editor's commands do.
struct EditScreen {
    int cols, rows;
    bool frame;
    std::vector<std::string> text;
    struct Window {
        int firstRow = 0, height = 0;  // the text rows; the status line is below them
        int top = 0;                   // the first line shown
        int line = 0, col = 0;         // the cursor
    };
    std::vector<Window> windows;
    int active = 0;

    static constexpr std::uint8_t kText = 0x17, kCursorLine = 0x1F, kStatus = 0x3F, kStatusIdle = 0x30,
                                  kBorder = 0x07;

    EditScreen(int cols, int rows, bool frame, int windowCount) : cols(cols), rows(rows), frame(frame) {
        // Lines of many lengths, some longer than the window is wide.
        static const char* const words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot",
                                            "golf",  "hotel", "india",   "juliet", "kilo", "lima"};
        std::mt19937 rng(7);
        for (int i = 0; i < 400; ++i) {
            std::string s = std::to_string(i + 1) + ":";
            const int length = i % 9 == 4 ? cols + 20 : static_cast<int>(rng() % static_cast<unsigned>(cols - 10));
            while (static_cast<int>(s.size()) < length) s += std::string(" ") + words[rng() % 12];
            text.push_back(s.substr(0, static_cast<std::size_t>(length)));
        }
        const int first = frame ? 1 : 0;
        const int space = rows - first;  // text rows and status lines
        if (windowCount == 1) {
            windows.push_back({first, space - 1, 0, 0, 0});
        } else {
            const int upper = space / 2;
            windows.push_back({first, upper - 1, 0, 0, 0});
            windows.push_back({first + upper, space - upper - 1, 40, 40, 0});
        }
    }
    int left() const { return frame ? 1 : 0; }
    int width() const { return cols - (frame ? 2 : 0); }
    Window& win() { return windows[static_cast<std::size_t>(active)]; }

    std::vector<Cell> render() const {
        std::vector<Cell> g(static_cast<std::size_t>(cols) * rows, mk(' ', kText));
        const auto at = [&](int r, int c) -> Cell& { return g[static_cast<std::size_t>(r) * cols + c]; };
        if (frame) {
            for (int c = 0; c < cols; ++c) at(0, c) = mk(0xC4, kBorder);
            at(0, 0) = mk(0xDA, kBorder);
            at(0, cols - 1) = mk(0xBF, kBorder);
            for (int r = 1; r < rows; ++r) {
                at(r, 0) = mk(0xB3, kBorder);
                at(r, cols - 1) = mk(0xB3, kBorder);
            }
        }
        for (std::size_t w = 0; w < windows.size(); ++w) {
            const Window& win = windows[w];
            for (int i = 0; i < win.height; ++i) {
                const int line = win.top + i;
                const std::uint8_t attr = static_cast<int>(w) == active && line == win.line ? kCursorLine : kText;
                const std::string s = line < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(line)] : "";
                for (int c = 0; c < width(); ++c)
                    at(win.firstRow + i, left() + c) =
                        mk(c < static_cast<int>(s.size()) ? static_cast<std::uint8_t>(s[static_cast<std::size_t>(c)]) : ' ',
                           attr);
            }
            const std::string status = " L " + std::to_string(win.line + 1) + "  C " + std::to_string(win.col + 1) +
                                       "  /home/user/notes.txt";
            const int r = win.firstRow + win.height;
            for (int c = 0; c < width(); ++c)
                at(r, left() + c) = mk(c < static_cast<int>(status.size()) ? static_cast<std::uint8_t>(status[c]) : ' ',
                                       static_cast<int>(w) == active ? kStatus : kStatusIdle);
        }
        return g;
    }
    CursorState cursor() const {
        const Window& w = windows[static_cast<std::size_t>(active)];
        return {left() + w.col + 1, w.firstRow + w.line - w.top + 1, CursorShape::Underline};
    }

    // Keeps the cursor line in the window, scrolling it as little as needed.
    void follow() {
        Window& w = win();
        if (w.line < w.top) w.top = w.line;
        if (w.line >= w.top + w.height) w.top = w.line - w.height + 1;
    }
    std::string& cur() {
        Window& w = win();
        while (static_cast<int>(text.size()) <= w.line) text.emplace_back();
        return text[static_cast<std::size_t>(w.line)];
    }
    void go(int rowInWindow, int col) {
        win().line = win().top + rowInWindow;
        win().col = col;
    }
    void type(const std::string& s) {
        std::string& t = cur();
        if (static_cast<int>(t.size()) < win().col) t.resize(static_cast<std::size_t>(win().col), ' ');
        t.insert(static_cast<std::size_t>(win().col), s);
        win().col += static_cast<int>(s.size());
    }
    void del(int n) {
        std::string& t = cur();
        if (win().col < static_cast<int>(t.size())) t.erase(static_cast<std::size_t>(win().col), static_cast<std::size_t>(n));
    }
    void backspace() {
        if (win().col == 0) return;
        --win().col;
        del(1);
    }
    void ret() {
        std::string& t = cur();
        const std::size_t at = std::min(t.size(), static_cast<std::size_t>(win().col));
        std::string rest = t.substr(at);
        t.resize(at);
        text.insert(text.begin() + win().line + 1, rest);
        ++win().line;
        win().col = 0;
        follow();
    }
    void delLine() {
        cur();
        text.erase(text.begin() + win().line);
    }
    void insertLine() {
        cur();
        text.insert(text.begin() + win().line, std::string());
        win().col = 0;
    }
    // The text moves up (n > 0) or down by n lines, the cursor staying on its line while it can.
    void scroll(int n) {
        Window& w = win();
        w.top = std::max(0, w.top + n);
        w.line = std::clamp(w.line, w.top, w.top + w.height - 1);
    }
    void page(int n) {
        Window& w = win();
        const int by = n * (w.height - 1);
        w.top = std::max(0, w.top + by);
        w.line = std::max(0, w.line + by);
    }
};

struct EditStep {
    const char* what;
    std::function<void(EditScreen&)> act;
};

// Each step builds on the ones before.
const std::vector<EditStep>& editSteps() {
    static const std::vector<EditStep> steps = {
        {"cursor to the start of a line", [](EditScreen& s) { s.go(5, 0); }},
        {"typed at the start of a line", [](EditScreen& s) { s.type("x"); }},
        {"typed in the middle of a line", [](EditScreen& s) { s.win().col = 9; s.type("y"); }},
        {"a word pasted", [](EditScreen& s) { s.type("pasted words "); }},
        {"deleted at the start of a line", [](EditScreen& s) { s.win().col = 0; s.del(1); }},
        {"backspace in the middle", [](EditScreen& s) { s.win().col = 12; s.backspace(); }},
        {"a word deleted", [](EditScreen& s) { s.del(6); }},
        {"typed on a line wider than the window", [](EditScreen& s) { s.go(4, 0); s.type("w"); }},
        {"deleted on a line wider than the window", [](EditScreen& s) { s.del(1); s.del(1); }},
        {"typed in the window's last column", [](EditScreen& s) { s.go(2, s.width() - 1); s.type("z"); }},
        {"deleted in the window's last column", [](EditScreen& s) { s.win().col = s.width() - 1; s.del(1); }},
        {"typed in the window's first row", [](EditScreen& s) { s.go(0, 0); s.type("t"); }},
        {"Return in the middle of a line", [](EditScreen& s) { s.go(6, 7); s.ret(); }},
        {"Return at the start of a line", [](EditScreen& s) { s.win().col = 0; s.ret(); }},
        {"DelLine", [](EditScreen& s) { s.delLine(); }},
        {"DelLine again", [](EditScreen& s) { s.delLine(); }},
        {"InsertLine", [](EditScreen& s) { s.insertLine(); }},
        {"a line typed into the inserted one", [](EditScreen& s) { s.type("new text"); }},
        {"ScrollDown", [](EditScreen& s) { s.scroll(1); }},
        {"ScrollDown again", [](EditScreen& s) { s.scroll(1); }},
        {"ScrollUp", [](EditScreen& s) { s.scroll(-1); }},
        {"scrolled by three", [](EditScreen& s) { s.scroll(3); }},
        {"PageDown", [](EditScreen& s) { s.page(1); }},
        {"PageUp", [](EditScreen& s) { s.page(-1); }},
        {"Return on the window's last row", [](EditScreen& s) { s.go(s.win().height - 1, 3); s.ret(); }},
        {"DelLine on the window's last row", [](EditScreen& s) { s.delLine(); }},
        {"DelLine on the window's first row", [](EditScreen& s) { s.go(0, 0); s.delLine(); }},
        {"InsertLine on the window's first row", [](EditScreen& s) { s.insertLine(); }},
        {"the other window", [](EditScreen& s) { s.active = static_cast<int>(s.windows.size()) - 1; }},
        {"ScrollDown in the other window", [](EditScreen& s) { s.scroll(1); }},
        {"typed at a line start in the other window", [](EditScreen& s) { s.go(3, 0); s.type("o"); }},
        {"Return in the other window", [](EditScreen& s) { s.ret(); }},
        {"DelLine in the other window", [](EditScreen& s) { s.delLine(); }},
        {"ScrollUp in the other window", [](EditScreen& s) { s.scroll(-1); }},
        {"back to the first window", [](EditScreen& s) { s.active = 0; }},
        {"the lines deleted up to the end of the file", [](EditScreen& s) {
             s.text.resize(static_cast<std::size_t>(s.win().top + 3));
         }},
        {"Return past the end of the file", [](EditScreen& s) { s.go(2, 0); s.ret(); s.ret(); }},
        {"lines back", [](EditScreen& s) {
             for (int i = 0; i < 40; ++i) s.text.push_back("line " + std::to_string(i) + " come back");
         }},
    };
    return steps;
}

// A line of characters laid out from column 0 as the screen lays out text, in
// `width` columns: a wide character that would pass the last of them is a
// blank there, and what lies beyond is cut off.
void layOut(test::CellGrid& g, int row, const std::vector<test::Glyph>& line, int width, std::uint8_t attr) {
    int col = 0;
    for (const test::Glyph& gl : line) {
        if (col >= width) break;
        if (gl.wide && col + 1 >= width) {
            g.place(row, col++, test::Glyph{U" "}, attr);
            break;
        }
        g.place(row, col, gl, attr);
        col += gl.wide ? 2 : 1;
    }
    for (; col < width; ++col) g.place(row, col, test::Glyph{U" "}, attr);
}

// The column each character of a line starts at.
std::vector<int> startColumns(const std::vector<test::Glyph>& line) {
    std::vector<int> at;
    int col = 0;
    for (const test::Glyph& gl : line) {
        at.push_back(col);
        col += gl.wide ? 2 : 1;
    }
    at.push_back(col);  // the end of the line
    return at;
}

// Lines of wide characters, clusters and ASCII on the rows the tests edit.
struct RowStart {
    const char* what;
    std::vector<test::Glyph> line;
    bool border;  // the row's last column is a border that stays
};
std::vector<RowStart> rowStarts() {
    const test::Glyph a{U"a"}, b{U"b"}, e{U"e\u0301"}, marks{U"a\u0308\u0304"}, zhong{U"\u4E2D", true},
        sun{U"\u65E5", true}, face{U"\U0001F600\uFE0F", true}, han{U"\u4E2D\u0301", true}, hebrew{U"\u05D0\u05B8"};
    return {
        {"wide characters from the first column", {zhong, sun, zhong, sun, zhong, sun, zhong, a, b}, false},
        {"wide characters from the second column", {a, zhong, sun, zhong, sun, zhong, sun, zhong, b}, false},
        {"clusters and wide clusters among ASCII", {e, a, face, marks, b, han, hebrew, a, face, e, b, zhong}, false},
        {"ASCII up to a wide character in the last two columns",
         {a, b, a, b, a, b, a, b, a, b, a, b, zhong}, false},
        {"a line longer than the row", {a, zhong, e, b, sun, a, face, b, a, zhong, b, a, sun, e, a, b, zhong}, false},
        {"wide characters before a border column", {a, zhong, b, sun, e, zhong, a, sun}, true},
    };
}

// A tmux pane whose program copies to its terminal whatever the test writes
// into a FIFO, as the editor's output reaches a terminal.
class TmuxTerminal {
public:
    TmuxTerminal(int cols, int rows) : session_(cols, rows) {
        char dir[] = "/tmp/tovik-shift-XXXXXX";
        if (::mkdtemp(dir) == nullptr) return;
        dir_ = dir;
        const std::string fifo = dir_ + "/screen";
        if (::mkfifo(fifo.c_str(), 0600) != 0) return;
        // Open for reading too, so that it opens at once, and a write neither
        // waits for the pane's program nor fails once that is gone; what is
        // written meanwhile waits in the FIFO.
        fd_ = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ >= 0 && !session_.start("stty raw -echo; cat " + e2e::shellQuote(fifo) + "; sleep 60")) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~TmuxTerminal() {
        if (fd_ >= 0) ::close(fd_);
        session_.kill();
        if (!dir_.empty()) {
            ::unlink((dir_ + "/screen").c_str());
            ::rmdir(dir_.c_str());
        }
    }
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    bool ready() const { return fd_ >= 0; }
    bool feed(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    const e2e::TmuxSession& session() const { return session_; }

private:
    e2e::TmuxSession session_;
    std::string dir_;
    int fd_ = -1;
};

// The rows of wide characters, clusters and ASCII edited in tmux, one row
// each, all at once: characters typed and deleted at the start and further
// in, the lines then put back. After every update tmux's screen holds the
// grid's text, every character in its column (a wide character cut at the
// edge, or half of one moved, would shift the rest); all edits shift rows.
TEST(InsertDeleteInTmux, RowsOfWideCharactersAndClustersShiftAsTheGridShows) {
    if (!e2e::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    constexpr int kCols = 14;
    constexpr std::uint8_t kText = 0x17, kBorder = 0x1B;
    const std::vector<RowStart> starts = rowStarts();
    const int rows = static_cast<int>(starts.size()) + 1;  // and a row that names the update
    TmuxTerminal term(kCols, rows);
    ASSERT_TRUE(term.ready());
    struct Edit {
        const char* what;
        std::size_t index;   // of the character typed or deleted
        test::Glyph typed;   // none: deleted
    };
    const Edit edits[] = {
        {"a letter typed at the start", 0, {U"q"}},
        {"the second character deleted", 1, {}},
        {"a wide character typed third", 2, {U"\uD55C", true}},
        {"a cluster typed fourth", 3, {U"o\u0302"}},
        {"the first character deleted", 0, {}},
    };
    std::vector<std::vector<test::Glyph>> lines;
    for (const RowStart& start : starts) lines.push_back(start.line);
    test::CellGrid g(kCols, rows, mk(' ', kText));
    OutputEncoder enc;
    const CursorState cur{8, rows, CursorShape::Block};
    const int updates = static_cast<int>(std::size(edits)) + 2;
    for (int update = 0; update < updates; ++update) {
        const bool edit = update > 0 && update < updates - 1;
        const std::string what = update == 0 ? "the first screen" : edit ? edits[update - 1].what : "put back";
        for (std::size_t r = 0; r < starts.size(); ++r) {
            if (edit) {
                const Edit& e = edits[update - 1];
                auto& line = lines[r];
                if (e.typed.points.empty())
                    line.erase(line.begin() + static_cast<std::ptrdiff_t>(e.index));
                else
                    line.insert(line.begin() + static_cast<std::ptrdiff_t>(e.index), e.typed);
            } else {
                lines[r] = starts[r].line;
            }
            const int row = static_cast<int>(r);
            layOut(g, row, lines[r], starts[r].border ? kCols - 1 : kCols, kText);
            if (starts[r].border) g.at(row, kCols - 1) = mk(0xB3, kBorder);
        }
        const std::string mark = "update " + std::to_string(update);
        g.put(rows - 1, 0, mark, kText);
        std::string out;
        enc.encode(g.cells.data(), kCols, rows, cur, g.clusters, out);
        ASSERT_TRUE(term.feed(out));
        ASSERT_TRUE(term.session().waitFor(mark)) << term.session().capture();
        const std::string screen = term.session().capture();
        std::size_t from = 0;
        for (std::size_t r = 0; r < starts.size(); ++r) {
            const std::size_t nl = screen.find('\n', from);
            ASSERT_NE(nl, std::string::npos) << screen;
            std::string want = test::utf8String(&g.at(static_cast<int>(r), 0), kCols, &g.clusters);
            want.erase(want.find_last_not_of(' ') + 1);
            EXPECT_EQ(screen.substr(from, nl - from), want) << what << ", " << starts[r].what;
            from = nl + 1;
        }
        if (edit) {
            EXPECT_TRUE(sends(out, '@') || sends(out, 'P')) << what;
        }
    }
}

#ifdef TOVIK_HAVE_VTERM

TEST(InsertDeleteOnTerminal, EveryEditShowsTheGridExactly) {
    struct Size {
        int cols, rows;
    };
    for (Size size : {Size{80, 25}, Size{132, 43}})
        for (bool frame : {true, false})
            for (int windowCount : {1, 2})
                for (bool insertDelete : {true, false})
                    for (bool alternate : {false, true}) {
                        const std::string config = std::to_string(size.cols) + "x" + std::to_string(size.rows) +
                                                   (frame ? " framed" : " unframed") + ", " +
                                                   std::to_string(windowCount) + " window(s), sequences " +
                                                   (insertDelete ? "on" : "off") +
                                                   (alternate ? ", alternate screen" : ", normal screen");
                        EncoderOptions opt;
                        opt.insertDelete = insertDelete;
                        opt.alternateScreen = alternate;
                        OutputEncoder enc(opt);
                        const ClusterTable clusters;
                        test::EmulatedTerminal term(size.cols, size.rows);
                        if (alternate) term.feed("\x1b[?1049h");
                        EditScreen s(size.cols, size.rows, frame, windowCount);
                        std::string out;
                        std::vector<Cell> g = s.render();
                        enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
                        term.feed(out);
                        for (const EditStep& step : editSteps()) {
                            const std::string where = config + ": " + step.what;
                            step.act(s);
                            g = s.render();
                            out.clear();
                            enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
                            term.feed(out);
                            test::expectShows(term, g.data(), s.cols, s.rows, s.cursor(), opt, where);
                            EXPECT_TRUE(regionRestored(out)) << where;
                            if (!insertDelete) {
                                for (char final : {'@', 'P', 'L', 'M', 'r', 'S', 'T'})
                                    EXPECT_FALSE(sends(out, final)) << where << ": sends CSI " << final;
                            }
                            if (HasFailure()) return;
                        }
                    }
}

// Shows `s` through a fresh encoder on a fresh terminal, makes the edit and
// shows it again: the terminal shows the grid, and `final` (the sequence that
// does the work) is sent exactly when the sequences are on. Returns the bytes
// of the second update.
std::size_t bytesOfEdit(EditScreen s, const std::function<void(EditScreen&)>& act, char final, bool insertDelete,
                        const std::string& what) {
    EncoderOptions opt;
    opt.insertDelete = insertDelete;
    OutputEncoder enc(opt);
    const ClusterTable clusters;
    test::EmulatedTerminal term(s.cols, s.rows);
    std::vector<Cell> g = s.render();
    std::string out;
    enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
    term.feed(out);
    act(s);
    g = s.render();
    out.clear();
    enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
    term.feed(out);
    const std::string where = what + (insertDelete ? ", sequences on" : ", sequences off");
    test::expectShows(term, g.data(), s.cols, s.rows, s.cursor(), opt, where);
    EXPECT_EQ(sends(out, final), insertDelete) << where;
    return out.size();
}

// What one edit costs at 80x25 on the normal screen, framed and not: the
// sequence the encoder picks and the bytes, with the sequences and without.
// The cursor's row is a line of 70 characters in the window's middle.
TEST(InsertDeleteOnTerminal, CommonEditsSendLittle) {
    struct Case {
        const char* what;
        std::function<void(EditScreen&)> act;
        char final;                 // the sequence that does the work
        std::size_t most, mostFramed;  // bytes with the sequences (a framed row repaints its border cell)
        std::size_t leastOff;       // bytes without them are at least this many
    } cases[] = {
        {"a character typed at the start of a row", [](EditScreen& s) { s.type("x"); }, '@', 30, 55, 90},
        {"a character deleted at the start of a row", [](EditScreen& s) { s.del(1); }, 'P', 30, 40, 65},
        {"a word typed at the start of a row", [](EditScreen& s) { s.type("word "); }, '@', 40, 60, 90},
        {"Return", [](EditScreen& s) { s.ret(); }, 'L', 140, 150, 800},
        {"DelLine", [](EditScreen& s) { s.delLine(); }, 'M', 220, 230, 800},
        {"InsertLine", [](EditScreen& s) { s.insertLine(); }, 'L', 220, 230, 800},
        // Unframed, the window's first row is the screen's top row, which is redrawn on the normal screen.
        {"ScrollDown", [](EditScreen& s) { s.scroll(1); }, 'M', 180, 130, 1200},
        {"ScrollUp", [](EditScreen& s) { s.scroll(-1); }, 'L', 120, 130, 1200},
    };
    for (const Case& c : cases) {
        for (bool frame : {false, true}) {
            std::size_t sent[2];
            for (bool insertDelete : {true, false}) {
                EditScreen s(80, 25, frame, 1);
                s.win().top = 20;
                s.go(8, 0);
                while (static_cast<int>(s.cur().size()) < 70) s.cur() += " more words";
                s.cur().resize(70);
                sent[insertDelete ? 1 : 0] =
                    bytesOfEdit(s, c.act, c.final, insertDelete, std::string(c.what) + (frame ? ", framed" : ""));
            }
            const std::string where = std::string(c.what) + (frame ? ", framed" : "");
            EXPECT_LT(sent[1], frame ? c.mostFramed : c.most) << where;
            EXPECT_GE(sent[0], c.leastOff) << where;
        }
    }
}

// A short file at 200x60: most of the window's rows are blank and alike.
// Return and DelLine still move the rows below the cursor with IL and DL.
TEST(InsertDeleteOnTerminal, AShortFileStillMovesItsRows) {
    struct Case {
        const char* what;
        std::function<void(EditScreen&)> act;
        char final;
    } cases[] = {
        {"Return", [](EditScreen& s) { s.ret(); }, 'L'},
        {"DelLine", [](EditScreen& s) { s.delLine(); }, 'M'},
    };
    for (const Case& c : cases) {
        std::size_t sent[2];
        for (bool insertDelete : {true, false}) {
            EditScreen s(200, 60, true, 1);
            s.text.resize(10);
            s.go(4, 0);
            sent[insertDelete ? 1 : 0] = bytesOfEdit(s, c.act, c.final, insertDelete, c.what);
        }
        EXPECT_LT(sent[1], sent[0]) << c.what;
    }
}

// On the normal screen, rows never move up from the top row: some terminals
// (and the emulator) would keep the deleted line in the user's scrollback,
// which expectShows catches. On the alternate screen they may, which saves
// redrawing the top row.
TEST(InsertDeleteOnTerminal, TheTopRowScrollsOnlyOnTheAlternateScreen) {
    std::size_t sent[2];
    for (bool alternate : {false, true}) {
        EncoderOptions opt;
        opt.alternateScreen = alternate;
        OutputEncoder enc(opt);
        const ClusterTable clusters;
        test::EmulatedTerminal term(80, 25);
        if (alternate) term.feed("\x1b[?1049h");
        EditScreen s(80, 25, false, 1);  // the window starts at the top row
        s.win().top = 10;
        s.go(5, 0);
        std::vector<Cell> g = s.render();
        std::string out;
        enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
        term.feed(out);
        s.scroll(1);
        g = s.render();
        out.clear();
        enc.encode(g.data(), s.cols, s.rows, s.cursor(), clusters, out);
        term.feed(out);
        test::expectShows(term, g.data(), s.cols, s.rows, s.cursor(), opt, alternate ? "alternate" : "normal");
        EXPECT_TRUE(sends(out, 'M'));
        sent[alternate ? 1 : 0] = out.size();
    }
    EXPECT_LT(sent[1], sent[0]);
}

// Random edits of every kind at once, in random places, with random colours:
// shifted row tails (as at a border or not), moved bands of rows, single
// cells. The terminal keeps showing exactly the grid. In the third round most
// rows are alike (blank, or one of two lines), as below the end of a short
// file, so that many rows match many others.
TEST(InsertDeleteOnTerminal, RandomShiftsAndMovesStayExact) {
    for (int round = 0; round < 3; ++round) {
        const bool alternate = round == 1, alike = round == 2;
        std::mt19937 rng(round == 0 ? 42 : round == 1 ? 99 : 7);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int cols = 60 + pick(80), rows = 10 + pick(40);
        std::vector<Cell> g(static_cast<std::size_t>(cols) * rows);
        const auto at = [&](int r, int c) -> Cell& { return g[static_cast<std::size_t>(r) * cols + c]; };
        std::uint8_t attrs[5];
        for (auto& a : attrs) a = static_cast<std::uint8_t>(rng());
        auto randomCell = [&] {
            return pick(3) ? mk(static_cast<std::uint8_t>('a' + pick(26)), attrs[pick(2)])
                           : mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(5)]);
        };
        for (auto& c : g) c = randomCell();
        // One of the few rows an alike round repeats: blank, or one of two lines.
        std::vector<std::vector<Cell>> alikeRows(3, std::vector<Cell>(static_cast<std::size_t>(cols), mk(' ', attrs[0])));
        for (int c = 0; c < cols / 2; ++c) {
            alikeRows[1][static_cast<std::size_t>(c)] = mk(static_cast<std::uint8_t>('a' + c % 26), attrs[0]);
            alikeRows[2][static_cast<std::size_t>(c)] = mk(static_cast<std::uint8_t>('z' - c % 26), attrs[1]);
        }
        const auto fillAlike = [&](int r) {
            const auto& row = alikeRows[static_cast<std::size_t>(pick(4) ? 0 : 1 + pick(2))];
            std::copy(row.begin(), row.end(), &at(r, 0));
        };
        if (alike)
            for (int r = 0; r < rows; ++r) fillAlike(r);
        EncoderOptions opt;
        opt.alternateScreen = alternate;
        OutputEncoder enc(opt);
        const ClusterTable clusters;
        test::EmulatedTerminal term(cols, rows);
        if (alternate) term.feed("\x1b[?1049h");
        for (int frame = 0; frame < 400; ++frame) {
            const int edits = 1 + pick(4);
            for (int e = 0; e < edits; ++e) {
                const int what = pick(10);
                if (what < 4) {  // characters put into or taken out of a row, the rest shifting
                    const int r = pick(rows), from = pick(cols), end = pick(2) ? cols : cols - 1;
                    const int n = 1 + pick(std::min(8, cols - from));
                    if (from >= end) continue;
                    const bool insert = pick(2) == 1;
                    std::vector<Cell> row(&at(r, 0), &at(r, 0) + cols);
                    for (int c = from; c < end; ++c) {
                        const int src = insert ? c - n : c + n;
                        at(r, c) = src >= from && src < end ? row[static_cast<std::size_t>(src)] : randomCell();
                    }
                } else if (what < 7) {  // a band of rows moved up or down, new rows coming in
                    const int top = pick(rows), bottom = top + pick(rows - top);
                    const int k = 1 + pick(std::max(1, bottom - top));
                    const bool up = pick(2) == 1;
                    std::vector<Cell> old = g;
                    for (int r = top; r <= bottom; ++r) {
                        const int src = up ? r + k : r - k;
                        if ((src < top || src > bottom) && alike) {
                            fillAlike(r);
                            continue;
                        }
                        for (int c = 0; c < cols; ++c)
                            at(r, c) = src >= top && src <= bottom ? old[static_cast<std::size_t>(src) * cols + c]
                                                                   : randomCell();
                    }
                } else {  // a few cells
                    for (int i = pick(6); i >= 0; --i) at(pick(rows), pick(cols)) = randomCell();
                }
            }
            CursorState cur{1 + pick(cols), 1 + pick(rows), pick(8) ? CursorShape::Block : CursorShape::Hidden};
            std::string out;
            enc.encode(g.data(), cols, rows, cur, clusters, out);
            term.feed(out);
            const std::string where = std::string(alternate ? "alternate" : alike ? "alike rows" : "normal") +
                                      " screen, frame " +
                                      std::to_string(frame);
            test::expectShows(term, g.data(), cols, rows, cur, opt, where);
            EXPECT_TRUE(regionRestored(out)) << where;
            if (HasFailure()) return;
        }
    }
}

// Rows that hold a wide character or a cluster shift with ICH like any
// other, and move with IL and DL.
TEST(InsertDeleteOnTerminal, RowsOfWideCharactersAndClustersShiftAndMove) {
    struct Case {
        const char* what;
        test::Glyph glyph;
    };
    const Case cases[] = {
        {"a narrow character", {U"q"}},
        {"a wide character", {U"\u4E2D", true}},
        {"a cluster", {U"e\u0301"}},
    };
    for (const Case& c : cases) {
        test::CellGrid g(80, 25, mk(' ', 0x17));
        for (int r = 0; r < 25; ++r) {
            g.put(r, 0, "row " + std::to_string(r) + ": the quick brown fox jumps over the lazy dog", 0x17);
            g.place(r, 60, c.glyph, 0x17);
        }
        OutputEncoder enc;
        test::EmulatedTerminal term(80, 25);
        const CursorState cur{2, 4, CursorShape::Underline};
        std::string out;
        enc.encode(g.cells.data(), 80, 25, cur, g.clusters, out);
        term.feed(out);

        // A character typed at the start of row 3.
        Cell* row = &g.at(3, 0);
        std::copy_backward(row, row + 79, row + 80);
        g.mend(3);
        g.put(3, 0, "x", 0x17);
        out.clear();
        enc.encode(g.cells.data(), 80, 25, cur, g.clusters, out);
        term.feed(out);
        test::expectShows(term, g.cells.data(), 80, 25, cur, EncoderOptions{}, std::string(c.what) + ", typed", &g.clusters);
        EXPECT_TRUE(sends(out, '@')) << c.what;
        EXPECT_LT(out.size(), 20u) << c.what << ": ICH and the character typed";

        // The screen scrolled up a row.
        std::copy(g.cells.begin() + 80, g.cells.end(), g.cells.begin());
        std::fill(g.cells.end() - 80, g.cells.end(), mk(' ', 0x17));
        out.clear();
        enc.encode(g.cells.data(), 80, 25, cur, g.clusters, out);
        term.feed(out);
        test::expectShows(term, g.cells.data(), 80, 25, cur, EncoderOptions{}, std::string(c.what) + ", scrolled",
                          &g.clusters);
        EXPECT_TRUE(sends(out, 'M')) << c.what;
        EXPECT_LT(out.size(), 150u) << c.what << ": DL and the row that comes in";
    }
}

// Into rows of wide characters, clusters and ASCII, a character of each kind
// typed at every column where one starts (the last column included), and the
// character there deleted, the rest of the line shifting as the screen shows
// a line; then the row put back. After every update the terminal shows the
// grid, and the row shifts with ICH or DCH where that saves bytes: typing or
// deleting at the start of a full row always does.
TEST(InsertDeleteOnTerminal, TypedAndDeletedInRowsOfWideCharactersAndClustersInEveryColumn) {
    constexpr int kCols = 14, kRows = 3;
    constexpr std::uint8_t kText = 0x17, kBorder = 0x1B;
    const struct {
        const char* what;
        test::Glyph glyph;
    } typed[] = {{"a letter", {U"q"}},
                 {"a cluster", {U"o\u0302"}},
                 {"a wide character", {U"\uD55C", true}},
                 {"an emoji", {U"\U0001F680", true}}};
    for (const RowStart& start : rowStarts()) {
        const int width = start.border ? kCols - 1 : kCols;
        test::CellGrid g(kCols, kRows, mk(' ', kText));
        const auto show = [&](const std::vector<test::Glyph>& line) {
            for (int r = 0; r < kRows; ++r) layOut(g, r, r == 1 ? line : start.line, width, kText);
            if (start.border)
                for (int r = 0; r < kRows; ++r) g.at(r, kCols - 1) = mk(0xB3, kBorder);
        };
        show(start.line);
        test::EmulatedTerminal term(kCols, kRows);
        OutputEncoder enc;
        CursorState cur{1, 2, CursorShape::Underline};
        std::string out;
        enc.encode(g.cells.data(), kCols, kRows, cur, g.clusters, out);
        term.feed(out);
        const auto update = [&](const std::string& where) {
            out.clear();
            enc.encode(g.cells.data(), kCols, kRows, cur, g.clusters, out);
            term.feed(out);
            test::expectShows(term, g.cells.data(), kCols, kRows, cur, EncoderOptions{}, start.what + where,
                              &g.clusters);
            return out;
        };
        const std::vector<int> at = startColumns(start.line);
        for (std::size_t i = 0; i < at.size() && at[i] < width; ++i) {
            const std::string column = " at column " + std::to_string(at[i]);
            for (const auto& t : typed) {
                std::vector<test::Glyph> line = start.line;
                line.insert(line.begin() + static_cast<std::ptrdiff_t>(i), t.glyph);
                show(line);
                cur.col = at[i] + (t.glyph.wide ? 3 : 2);
                const std::string sent = update(std::string(", ") + t.what + " typed" + column);
                if (i == 0) {
                    EXPECT_TRUE(sends(sent, '@')) << start.what << column;
                }
                show(start.line);
                update(", typed" + column + ", put back");
            }
            if (i + 1 < at.size()) {
                std::vector<test::Glyph> line = start.line;
                line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
                show(line);
                cur.col = at[i] + 1;
                const std::string sent = update(", deleted" + column);
                if (i == 0) {
                    EXPECT_TRUE(sends(sent, 'P')) << start.what << column;
                }
                show(start.line);
                update(", deleted" + column + ", put back");
            }
            if (HasFailure()) return;
        }
    }
}

#endif  // TOVIK_HAVE_VTERM

}  // namespace
}  // namespace tovik
