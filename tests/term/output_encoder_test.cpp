#include "term/output_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"

#ifdef TOVIK_HAVE_VTERM
#include "term/emulated_terminal.h"
#endif

namespace tovik {
namespace {

Cell mk(std::uint8_t ch, std::uint8_t attr) { return glyphCell(ch, attr); }

struct Grid {
    int cols, rows;
    std::vector<Cell> cells;
    ClusterTable clusters;
    Grid(int c, int r, Cell fill = mk(' ', 0x07)) : cols(c), rows(r), cells(static_cast<std::size_t>(c) * r, fill) {}
    Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row) * cols + col]; }
    void put(int row, int col, std::string_view text, std::uint8_t attr) {
        for (char ch : text) at(row, col++) = mk(static_cast<std::uint8_t>(ch), attr);
    }
};

std::string encode(OutputEncoder& enc, const Grid& g, CursorState cur = {}) {
    std::string out;
    enc.encode(g.cells.data(), g.cols, g.rows, cur, g.clusters, out);
    return out;
}

TEST(Cp437, GlyphsOfTheControlAndGraphicBytes) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    } cases[] = {{0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0D, U'♪'}, {0x1B, U'←'}, {0x41, U'A'},
                 {0x7F, U'⌂'}, {0x80, U'Ç'},  {0xB3, U'│'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'},
                 {0xFE, U'■'}, {0xFF, U' '}};
    for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
    EXPECT_EQ(cp437Utf8(0xDB), "\xE2\x96\x88");
    EXPECT_EQ(cp437Utf8('x'), "x");
    // Every byte but the two blanks shows a glyph of its own.
    std::vector<char32_t> seen;
    for (int b = 1; b < 255; ++b) seen.push_back(cp437ToUnicode(static_cast<std::uint8_t>(b)));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(OutputEncoder, ColoursInAnsiAndTruecolor) {
    struct Case {
        std::uint8_t attr;
        bool truecolor, blink;
        const char* sgr;
    } cases[] = {
        {0x07, false, true, "\x1b[0;37;40m"},
        {0x1E, false, true, "\x1b[0;93;44m"},   // yellow on blue: brown/cyan and red/blue swapped
        {0x41, false, true, "\x1b[0;34;41m"},   // blue on red
        {0x36, false, true, "\x1b[0;33;46m"},   // brown on cyan
        {0x9F, false, true, "\x1b[0;97;44;5m"}, // bit 7 blinks
        {0x9F, false, false, "\x1b[0;97;104m"}, // or gives a bright background
        {0x1E, true, true, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {0x60, true, false, "\x1b[0;38;2;0;0;0;48;2;170;85;0m"},
    };
    for (const auto& c : cases) {
        OutputEncoder enc({c.truecolor, c.blink, true, false});
        Grid g(20, 8, mk('x', c.attr));
        std::string out = encode(enc, g);
        EXPECT_NE(out.find(c.sgr), std::string::npos) << int(c.attr) << " " << out.substr(0, 60);
    }
}

TEST(OutputEncoder, SendsOnlyWhatChanged) {
    OutputEncoder enc;
    Grid g(80, 25);
    g.put(3, 0, "Hello, world", 0x1F);
    CursorState cur{13, 4, CursorShape::Underline};
    std::string full = encode(enc, g, cur);
    EXPECT_NE(full.find("\x1b[2J"), std::string::npos);
    EXPECT_GT(full.size(), 80u * 25u);

    EXPECT_EQ(encode(enc, g, cur), "") << "nothing changed, nothing sent";

    // One typed character: the glyph and the cursor step, nothing more.
    g.at(3, 12) = mk('!', 0x1F);
    cur.col = 14;
    std::string one = encode(enc, g, cur);
    EXPECT_EQ(one, "\x1b[97;44m!");

    // A changed row sends about one row.
    for (int c = 0; c < 80; ++c) g.at(10, c) = mk(static_cast<std::uint8_t>('a' + c % 26), 0x1F);
    std::string row = encode(enc, g, cur);
    EXPECT_LT(row.size(), 110u);
    EXPECT_EQ(row.find("\x1b[2J"), std::string::npos);

    // Moving the cursor alone costs one short sequence.
    cur = {40, 20, CursorShape::Underline};
    std::string move = encode(enc, g, cur);
    EXPECT_EQ(move, "\x1b[20;40H");
    cur.col = 41;
    EXPECT_EQ(encode(enc, g, cur), "\x1b[C");
    cur.col = 1;
    EXPECT_EQ(encode(enc, g, cur), "\r");
}

TEST(OutputEncoder, RecolouringBlanksSendsOnlyWhatShows) {
    OutputEncoder enc;
    Grid g(80, 25, mk(' ', 0x17));
    g.put(5, 0, "text", 0x17);
    const CursorState cur{1, 6, CursorShape::Underline};
    encode(enc, g, cur);
    // The cursor line's colour moves to row 6: a new foreground on blanks
    // shows nothing, so only the four characters are sent again.
    for (int c = 0; c < 80; ++c) g.at(5, c) = cellWithAttr(g.at(5, c), 0x1E);
    const std::string recoloured = encode(enc, g, cur);
    EXPECT_NE(recoloured.find("text"), std::string::npos);
    EXPECT_LT(recoloured.size(), 20u) << recoloured;
    // A new background on blanks does show.
    for (int c = 0; c < 80; ++c) g.at(5, c) = cellWithAttr(g.at(5, c), 0x2E);
    EXPECT_GT(encode(enc, g, cur).size(), 80u);
}

TEST(OutputEncoder, CursorShapesVisibilityAndShapeControl) {
    OutputEncoder enc;
    Grid g(20, 8);
    std::string out = encode(enc, g, {1, 1, CursorShape::Block});
    EXPECT_NE(out.find("\x1b[1 q"), std::string::npos);
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
    EXPECT_EQ(encode(enc, g, {1, 1, CursorShape::Underline}), "\x1b[3 q");
    EXPECT_EQ(encode(enc, g, {1, 1, CursorShape::Hidden}), "\x1b[?25l");
    EXPECT_EQ(encode(enc, g, {5, 5, CursorShape::Hidden}), "") << "a hidden cursor is not moved";
    EXPECT_EQ(encode(enc, g, {5, 5, CursorShape::Underline}), "\x1b[5;5H\x1b[?25h");

    OutputEncoder quiet({false, true, false, false});
    std::string all = encode(quiet, g, {1, 1, CursorShape::Block});
    all += encode(quiet, g, {1, 1, CursorShape::Underline});
    all += encode(quiet, g, {1, 1, CursorShape::Hidden});
    all += encode(quiet, g, {1, 1, CursorShape::Block});
    EXPECT_EQ(all.find(" q"), std::string::npos) << "no shape is sent with shape control off";
}

TEST(OutputEncoder, SynchronizedOutputWrapsEachUpdate) {
    OutputEncoder enc({false, true, true, true});
    Grid g(20, 8);
    std::string out = encode(enc, g);
    EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(out.ends_with("\x1b[?2026l"));
    EXPECT_EQ(encode(enc, g), "") << "an empty update is not wrapped";
    g.at(0, 0) = mk('z', 0x07);
    EXPECT_EQ(encode(enc, g, {2, 1, CursorShape::Block}), "\x1b[?2026hz\x1b[?2026l");
}

TEST(OutputEncoder, RedrawsInFullAfterResizeOrInvalidate) {
    OutputEncoder enc;
    Grid g(20, 8);
    encode(enc, g);
    enc.invalidate();
    std::string again = encode(enc, g);
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_GE(again.size(), 20u * 8u);
    Grid bigger(30, 10);
    std::string resized = encode(enc, bigger);
    EXPECT_NE(resized.find("\x1b[2J"), std::string::npos);
    EXPECT_GE(resized.size(), 30u * 10u);
    // Other colours are another full redraw.
    enc.setOptions({true, true, true, false});
    EXPECT_NE(encode(enc, bigger).find("38;2;"), std::string::npos);
}

#ifdef TOVIK_HAVE_VTERM

void expectShows(const test::EmulatedTerminal& term, const Grid& g, const CursorState& cur,
                 const EncoderOptions& opt, const std::string& where) {
    test::expectShows(term, g.cells.data(), g.cols, g.rows, cur, opt, where, &g.clusters);
}

TEST(OutputEncoderOnTerminal, EveryGlyphAndColourShowsAsGiven) {
    for (EncoderOptions opt : {EncoderOptions{false, true, true, false}, EncoderOptions{true, false, true, true}}) {
        Grid g(64, 8);
        for (int i = 0; i < 512; ++i)
            g.cells[i] = mk(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37 + i / 256));
        test::EmulatedTerminal term(64, 8);
        OutputEncoder enc(opt);
        CursorState cur{64, 8, CursorShape::Underline};
        term.feed(encode(enc, g, cur));
        expectShows(term, g, cur, opt, opt.truecolor ? "truecolor" : "ansi");
    }
}

// Many frames of random changes, from single cells to whole screens, with
// resizes, cursor changes and option changes between them: after every frame
// the terminal must show exactly the grid.
TEST(OutputEncoderOnTerminal, RandomFramesStayExact) {
    std::mt19937 rng(20240607);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int cols = 80, rows = 25;
    Grid g(cols, rows);
    test::EmulatedTerminal term(cols, rows);
    EncoderOptions opt;
    OutputEncoder enc(opt);
    CursorState cur;
    std::uint8_t attrs[6];
    for (auto& a : attrs) a = static_cast<std::uint8_t>(rng());
    for (int frame = 0; frame < 600; ++frame) {
        int what = pick(100);
        if (what < 3) {  // the window was resized
            cols = 20 + pick(120);
            rows = 8 + pick(50);
            g = Grid(cols, rows, mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(6)]));
            term.resize(cols, rows);
            enc.invalidate();
        } else if (what < 5) {
            opt = {pick(2) == 1, pick(2) == 1, pick(2) == 1, pick(2) == 1};
            enc.setOptions(opt);
        } else if (what < 10) {  // everything new
            for (auto& c : g.cells) c = mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(6)]);
        } else if (what < 40) {  // a few rows rewritten, as after scrolling a window
            int n = 1 + pick(4);
            for (int i = 0; i < n; ++i) {
                int r = pick(rows);
                std::uint8_t a = attrs[pick(6)];
                for (int c = 0; c < cols; ++c)
                    g.at(r, c) = pick(4) ? mk(static_cast<std::uint8_t>(' ' + pick(95)), a)
                                         : mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(6)]);
            }
        } else {  // a few cells, as typing does
            int n = 1 + pick(6);
            for (int i = 0; i < n; ++i)
                g.at(pick(rows), pick(cols)) = mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(6)]);
        }
        // The last cell of the screen is written now and then: it must not scroll.
        if (pick(10) == 0) g.at(rows - 1, cols - 1) = mk(static_cast<std::uint8_t>(pick(256)), attrs[pick(6)]);
        int s = pick(10);
        cur.shape = s == 0 ? CursorShape::Hidden : s < 6 ? CursorShape::Block : CursorShape::Underline;
        cur.col = 1 + pick(cols + 2);  // sometimes past the edge: kept on the screen
        cur.row = 1 + pick(rows + 1);
        std::string out;
        enc.encode(g.cells.data(), cols, rows, cur, g.clusters, out);
        term.feed(out);
        expectShows(term, g, cur, opt, "frame " + std::to_string(frame));
        if (HasFailure()) break;
    }
}

#endif  // TOVIK_HAVE_VTERM

}  // namespace
}  // namespace tovik
