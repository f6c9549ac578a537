#include "term/output_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "term/cell_grid.h"

#ifdef TOVIK_HAVE_VTERM
#include "term/emulated_terminal.h"
#endif

namespace tovik {
namespace {

Cell mk(std::uint8_t ch, std::uint8_t attr) { return glyphCell(ch, attr); }

using Grid = test::CellGrid;
using test::Glyph;

// Whether `bytes` hold an ICH or a DCH (CSI n @, CSI n P).
bool shiftsCharacters(const std::string& bytes) {
    for (std::size_t i = bytes.find("\x1b["); i != std::string::npos; i = bytes.find("\x1b[", i + 2)) {
        std::size_t j = i + 2;
        while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') ++j;
        if (j < bytes.size() && (bytes[j] == '@' || bytes[j] == 'P')) return true;
    }
    return false;
}

std::string encode(OutputEncoder& enc, const Grid& g, CursorState cur = {}) {
    std::string out;
    enc.encode(g.cells.data(), g.cols, g.rows, cur, g.clusters, out);
    return out;
}

TEST(Cp437, GlyphsOfTheControlAndGraphicBytesAndBack) {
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
    // And back: each glyph to its byte, the blanks to 20h; a code point no byte shows to -1.
    for (int b = 1; b < 255; ++b) EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(0x00)), 0x20);
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(0xFF)), 0x20);
    for (char32_t none : {U'\u0001', U'\u007F', U'\u00C0', U'\u4E2D', U'\U0001F600', U'\uFFFD'})
        EXPECT_EQ(unicodeToCp437(none), -1) << unsigned(none);
}

// PC attributes hold blue in bit 0 and red in bit 2, ANSI colours the reverse. For 0x1E the
// foreground 14 is bright 6, binary 110, which turns into 011 and gives 93; the background 1 turns
// into 4 and gives 44.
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
        // The options in order are truecolor, blink, cursor shape control and synchronized output.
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
    // Column 13, row 4 is cell at(3, 12), just after the twelve characters of the text.
    CursorState cur{13, 4, CursorShape::Underline};
    std::string full = encode(enc, g, cur);
    EXPECT_NE(full.find("\x1b[2J"), std::string::npos);
    EXPECT_GT(full.size(), 80u * 25u);

    EXPECT_EQ(encode(enc, g, cur), "") << "nothing changed, nothing sent";

    // One typed character: the glyph and the cursor step, nothing more.
    g.at(3, 12) = mk('!', 0x1F);
    cur.col = 14;
    std::string one = encode(enc, g, cur);
    // No move is sent: the cursor already stands on the changed cell, and printing the character
    // carries it to column 14.
    EXPECT_EQ(one, "\x1b[97;44m!");

    // A changed row sends about one row.
    for (int c = 0; c < 80; ++c) g.at(10, c) = mk(static_cast<std::uint8_t>('a' + c % 26), 0x1F);
    std::string row = encode(enc, g, cur);
    // The 80 characters leave fewer than 30 bytes for colours and for moving the cursor there and
    // back.
    EXPECT_LT(row.size(), 110u);
    EXPECT_EQ(row.find("\x1b[2J"), std::string::npos);

    // Moving the cursor alone costs one short sequence.
    cur = {40, 20, CursorShape::Underline};
    std::string move = encode(enc, g, cur);
    // CursorState lists the column first, while the escape sequence takes the row first.
    EXPECT_EQ(move, "\x1b[20;40H");
    cur.col = 41;
    // A step of one column has a shorter form than the full position, three bytes against eight,
    // and column 1 needs a single carriage return.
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
    // The position skipped while hidden is made up for now, and the move comes before the cursor
    // is shown. The shape is not repeated, since underline was the last one sent.
    EXPECT_EQ(encode(enc, g, {5, 5, CursorShape::Underline}), "\x1b[5;5H\x1b[?25h");

    // The four outputs are joined so that shape changes, hiding and showing again are all covered.
    // Searching for " q" works because the grid holds nothing but blanks.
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
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(out.ends_with("\x1b[?2026l"));
    EXPECT_EQ(encode(enc, g), "") << "an empty update is not wrapped";
    g.at(0, 0) = mk('z', 0x07);
    // The new cell has the colours of the blanks, and column 2 is where printing z leaves the
    // cursor, so nothing else stands between the marks.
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

// The UTF-8 form of code points, for comparing with what was sent.
std::string utf8(std::u32string_view points) {
    std::string s;
    for (char32_t cp : points) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

TEST(OutputEncoder, WideAndClusterCellsGoOutAsTheirCodePoints) {
    OutputEncoder enc;
    Grid g(20, 8);
    const Glyph wide{U"\u4E2D", true}, mark{U"e\u0301"}, wideMark{U"\U0001F600\uFE0F", true};
    g.place(2, 0, wide, 0x07);
    g.place(2, 2, mark, 0x07);
    g.place(2, 3, wideMark, 0x07);
    g.put(2, 5, "ok", 0x07);
    CursorState cur{8, 4, CursorShape::Underline};
    const std::string full = encode(enc, g, cur);
    EXPECT_NE(full.find(utf8(U"\u4E2De\u0301\U0001F600\uFE0Fok")), std::string::npos)
        << "one run: nothing for the right halves";

    // A wide character typed where the cursor is: the cursor ends two columns on, where it is to be.
    g.place(3, 7, wide, 0x07);
    cur.col = 10;
    EXPECT_EQ(encode(enc, g, cur), utf8(U"\u4E2D"));
    // Taken out again: both halves are blanks, and the cursor goes back.
    g.put(3, 7, "  ", 0x07);
    cur.col = 8;
    EXPECT_EQ(encode(enc, g, cur), "\b\b  \b\b");
}

TEST(OutputEncoder, ControlsInCellsNeverGoOutAsText) {
    OutputEncoder enc;
    Grid g(40, 4);
    const char32_t controls[] = {0x00, 0x07, 0x0A, 0x1B, 0x7F, 0x85, 0x9B, 0xD800, 0x110000};
    int col = 0;
    for (char32_t cp : controls) g.at(1, col++) = makeCell(cp, 0x07);
    g.place(1, col++, Glyph{U"a\u001B\u0301"}, 0x07);  // a control among the marks is left out
    g.at(1, col) = makeCell(0x1B, 0x07);                 // a "wide" control: U+FFFD and a blank
    g.at(1, col + 1) = rightHalfCell(0x07);
    const std::string out = encode(enc, g, {1, 1, CursorShape::Hidden});
    const std::string replacement = utf8(U"\uFFFD");
    std::size_t replaced = 0;
    for (std::size_t at = out.find(replacement); at != std::string::npos; at = out.find(replacement, at + 1)) ++replaced;
    EXPECT_EQ(replaced, std::size(controls) + 1);
    EXPECT_NE(out.find(utf8(U"a\u0301") + replacement + " "), std::string::npos);
    for (const char* never : {"\x07", "\x7F", "\xC2\x85", "\xC2\x9B"})
        EXPECT_EQ(out.find(never), std::string::npos) << int(static_cast<unsigned char>(never[0]));
    EXPECT_EQ(out.find('\0'), std::string::npos);
    // Every escape is one of the encoder's own control sequences (and the grid holds no '[').
    for (std::size_t at = out.find('\x1b'); at != std::string::npos; at = out.find('\x1b', at + 1))
        EXPECT_EQ(out[at + 1], '[') << at;
}

#ifdef TOVIK_HAVE_VTERM

void expectShows(const test::EmulatedTerminal& term, const Grid& g, const CursorState& cur,
                 const EncoderOptions& opt, const std::string& where) {
    test::expectShows(term, g.cells.data(), g.cols, g.rows, cur, opt, where, &g.clusters);
}

TEST(OutputEncoderOnTerminal, EveryGlyphAndColourShowsAsGiven) {
    for (EncoderOptions opt : {EncoderOptions{false, true, true, false}, EncoderOptions{true, false, true, true}}) {
        Grid g(64, 8);
        // 512 cells take each character twice. As 37 is odd, each half also runs through all 256
        // attributes, and i / 256 shifts the second half by one: character 1 gets 0x25 first and
        // 0x26 later.
        for (int i = 0; i < 512; ++i)
            g.cells[i] = mk(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37 + i / 256));
        test::EmulatedTerminal term(64, 8);
        OutputEncoder enc(opt);
        // The cursor sits on the last cell, where printing could make a terminal wrap or scroll.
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

// Rows of narrow characters, wide ones and clusters, each replaced in every
// position by a narrow character, a cluster, a wide character, a wide
// cluster and a blank, and then put back: after every update the terminal
// shows the grid, the neighbours of a wide character broken up included.
TEST(OutputEncoderOnTerminal, WideAndNarrowReplaceEachOtherInEveryPosition) {
    constexpr int kCols = 11;
    const Glyph narrow{U"x"}, cluster{U"e\u0301"}, wide{U"\u4E2D", true}, wideCluster{U"\U0001F600\uFE0F", true};
    struct Start {
        const char* what;
        int firstWide;     // the column of the first wide character, -1: none
        bool clusters;     // the wide characters are wide clusters, the rest narrow clusters
    };
    const Start starts[] = {
        {"narrow characters", -1, false},
        {"wide characters from the first column", 0, false},
        {"wide characters from the second column", 1, false},
        {"wide and narrow clusters", 1, true},
    };
    struct Edit {
        const char* what;
        Glyph glyph;  // none: the cell only takes another colour (half a wide character, it may be)
    };
    const Edit edits[] = {{"a narrow character", narrow}, {"a narrow cluster", cluster}, {"a wide character", wide},
                          {"a wide cluster", wideCluster}, {"a blank", Glyph{U" "}}, {"another colour", Glyph{}}};
    for (const Start& start : starts) {
        for (const Edit& edit : edits) {
            for (int p = 0; p < kCols; ++p) {
                Grid g(kCols, 3, mk(' ', 0x17));
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < kCols;) {
                        if (start.firstWide >= 0 && c >= start.firstWide && c + 1 < kCols) {
                            g.place(r, c, start.clusters ? wideCluster : wide, 0x17);
                            c += 2;
                        } else {
                            g.place(r, c, start.clusters ? cluster : Glyph{std::u32string(1, U'a' + c)}, 0x17);
                            ++c;
                        }
                    }
                }
                test::EmulatedTerminal term(kCols, 3);
                OutputEncoder enc;
                const CursorState cur{p + 1, 2, CursorShape::Underline};
                term.feed(encode(enc, g, cur));
                const std::vector<Cell> before = g.cells;
                const std::string where = std::string(start.what) + ", " + edit.what + " at column " + std::to_string(p);
                if (edit.glyph.points.empty())
                    g.at(1, p) = cellWithAttr(g.at(1, p), 0x1E);
                else
                    g.place(1, p, edit.glyph, 0x1E);
                term.feed(encode(enc, g, cur));
                expectShows(term, g, cur, EncoderOptions{}, where);
                g.cells = before;
                term.feed(encode(enc, g, cur));
                expectShows(term, g, cur, EncoderOptions{}, where + ", put back");
                if (HasFailure()) return;
            }
        }
    }
}

// Random frames of text mixing narrow and wide characters and clusters:
// characters typed, rows rewritten, characters put into and taken out of
// rows (up to the row's end, or before a last column that stays, as a border
// does), bands of rows moved, the last columns written; with and without the
// insert/delete sequences. After every frame the terminal shows the grid;
// with the sequences on, many of the rows shift.
TEST(OutputEncoderOnTerminal, RandomFramesOfWideCharactersAndClustersStayExact) {
    for (bool insertDelete : {true, false}) {
        std::mt19937 rng(insertDelete ? 31 : 77);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int cols = 30 + pick(60), rows = 6 + pick(20);
        Grid g(cols, rows);
        std::uint8_t attrs[4];
        for (auto& a : attrs) a = static_cast<std::uint8_t>(rng());
        const auto glyph = [&]() -> Glyph {
            const int kind = pick(4);
            if (kind < 2) return Glyph{std::u32string(1, static_cast<char32_t>('a' + pick(26)))};
            const auto& set = kind == 2 ? test::narrowGlyphs() : test::wideGlyphs();
            return set[static_cast<std::size_t>(pick(static_cast<int>(set.size())))];
        };
        // Text from `col` to the row's end, as a line of a file shows.
        const auto writeRow = [&](int r, int col) {
            const std::uint8_t a = attrs[pick(2)];
            while (col < cols) {
                const Glyph gl = pick(8) ? glyph() : Glyph{U" "};
                g.place(r, col, gl, a);
                col += gl.wide && col + 1 < cols ? 2 : 1;
            }
        };
        for (int r = 0; r < rows; ++r) writeRow(r, 0);
        EncoderOptions opt;
        opt.insertDelete = insertDelete;
        OutputEncoder enc(opt);
        test::EmulatedTerminal term(cols, rows);
        int shifts = 0;  // frames that shifted a row by one character
        for (int frame = 0; frame < 300; ++frame) {
            const int what = pick(10);
            if (what < 3) {  // characters typed here and there
                for (int i = pick(5); i >= 0; --i) g.place(pick(rows), pick(cols), glyph(), attrs[pick(4)]);
            } else if (what < 5) {  // a row rewritten from some column on
                writeRow(pick(rows), pick(cols));
            } else if (what < 7) {  // characters put into or taken out of a row, the rest shifting
                const int r = pick(rows), from = pick(cols), n = 1 + pick(4);
                const int end = pick(3) ? cols : cols - 1;
                if (from >= end) continue;
                std::vector<Cell> row(&g.at(r, 0), &g.at(r, 0) + cols);
                const bool insert = pick(2) == 1;
                for (int c = from; c < end; ++c) {
                    const int src = insert ? c - n : c + n;
                    g.at(r, c) = src >= from && src < end ? row[static_cast<std::size_t>(src)] : mk(' ', attrs[0]);
                }
                g.mend(r);
                if (insert) {
                    for (int c = from; c < std::min(from + n, end); ++c) {
                        const Glyph gl = glyph();
                        if (!gl.wide || c + 1 < end) g.place(r, c, gl, attrs[0]);
                    }
                    g.mend(r);
                }
            } else if (what < 9) {  // a band of rows moved up or down, new rows coming in
                const int top = pick(rows), bottom = top + pick(rows - top);
                const int k = 1 + pick(std::max(1, bottom - top));
                const bool up = pick(2) == 1;
                const std::vector<Cell> old = g.cells;
                for (int r = top; r <= bottom; ++r) {
                    const int src = up ? r + k : r - k;
                    if (src < top || src > bottom) {
                        writeRow(r, 0);
                        continue;
                    }
                    std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(src) * cols, cols, &g.at(r, 0));
                }
            } else {  // the last columns of a row
                const int r = pick(rows);
                const auto& set = pick(2) ? test::narrowGlyphs() : test::wideGlyphs();
                const Glyph& gl = set[static_cast<std::size_t>(pick(static_cast<int>(set.size())))];
                g.place(r, gl.wide ? cols - 2 : cols - 1, gl, attrs[pick(4)]);
            }
            const CursorState cur{1 + pick(cols), 1 + pick(rows), pick(6) ? CursorShape::Block : CursorShape::Hidden};
            const std::string out = encode(enc, g, cur);
            term.feed(out);
            expectShows(term, g, cur, opt,
                        std::string(insertDelete ? "sequences on" : "sequences off") + ", frame " + std::to_string(frame));
            if (HasFailure()) return;
            shifts += shiftsCharacters(out);
        }
        if (insertDelete)
            EXPECT_GT(shifts, 20);
        else
            EXPECT_EQ(shifts, 0);
    }
}

// A short step right may rewrite the cells in between rather than move: never
// a cluster, whose cell code is no character to send.
TEST(OutputEncoderOnTerminal, TheCursorStepsOverAClusterWithoutRewritingIt) {
    Grid g(20, 2);
    // Enough clusters before it that the one shown has the index of a letter ('A').
    for (char32_t i = 0; i < 0x41; ++i) g.clusters.intern(std::u32string{U'o', 0x300 + i});
    g.place(0, 0, Glyph{U"e\u0301"}, 0x07);
    ASSERT_EQ(cellCode(g.at(0, 0)), 0x41u);
    test::EmulatedTerminal term(20, 2);
    OutputEncoder enc;
    term.feed(encode(enc, g, {1, 1, CursorShape::Block}));
    g.put(0, 1, "x", 0x07);
    term.feed(encode(enc, g, {3, 1, CursorShape::Block}));
    expectShows(term, g, {3, 1, CursorShape::Block}, EncoderOptions{}, "x after the cluster");
}

// Cells mean what the cluster table they came with says: another table
// (the screen built anew) redraws the grid, whatever its cells.
TEST(OutputEncoderOnTerminal, AGridOfAnotherClusterTableIsDrawnAnew) {
    Grid first(12, 2), second(12, 2);
    first.place(0, 0, Glyph{U"e\u0301"}, 0x07);
    second.place(0, 0, Glyph{U"a\u0308\u0304"}, 0x07);
    ASSERT_EQ(first.cells, second.cells) << "the same cluster code, other code points";
    test::EmulatedTerminal term(12, 2);
    OutputEncoder enc;
    const CursorState cur{5, 2, CursorShape::Block};
    term.feed(encode(enc, first, cur));
    term.feed(encode(enc, second, cur));
    expectShows(term, second, cur, EncoderOptions{}, "the second table");
}

#endif  // TOVIK_HAVE_VTERM

}  // namespace
}  // namespace tovik
