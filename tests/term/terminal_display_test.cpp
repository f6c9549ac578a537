#include "term/terminal_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "term/pty.h"
#include "term/signals.h"

#ifdef TOVIK_HAVE_VTERM
#include "term/cp437.h"
#include "term/emulated_terminal.h"
#endif

namespace tovik {
namespace {

using test::Pty;
using test::sameTermios;
using test::TerminalPlayer;

bool has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// A terminal that answers like one offering the kitty keyboard protocol and
// synchronized output, with keys typed in between its answers.
std::string richAnswers(std::string_view chunk) {
    if (!has(std::string(chunk), "\x1b[c")) return {};
    return "\x1b[?0u" "ab" "\x1b[?2026;2$y" "\x1b[A" "\x1b[?62;22c";
}

TEST(TerminalAnswers, AreTakenOutOfTheInput) {
    struct Case {
        std::vector<std::string> chunks;
        bool kitty, sync, done;
        std::string left;
    } cases[] = {
        {{"\x1b[?1u\x1b[?2026;1$y\x1b[?64;1c"}, true, true, true, ""},
        {{"\x1b[?2026;4$y\x1b[?1;2c"}, false, false, true, ""},
        {{"\x1b[?2026;0$y", "x\x1b", "[?6", "2c"}, false, false, true, "x"},
        {{"q\x1b[1;5A\x1b", "[?", "7u\x1b"}, true, false, false, "q\x1b[1;5A\x1b"},
        {{"\x1b\x1b[?1;2c"}, false, false, true, "\x1b"},
    };
    for (const auto& c : cases) {
        TerminalFeatures f;
        std::string input;
        bool done = false;
        for (const auto& chunk : c.chunks) {
            input += chunk;
            done = parseTerminalAnswers(input, f);
        }
        EXPECT_EQ(f.kittyKeyboard, c.kitty) << c.chunks[0];
        EXPECT_EQ(f.synchronizedOutput, c.sync) << c.chunks[0];
        EXPECT_EQ(done, c.done) << c.chunks[0];
        EXPECT_EQ(input, c.left) << c.chunks[0];
    }
}

TEST(TerminalDisplay, ColortermDecidesTruecolor) {
    EXPECT_TRUE(colortermWantsTruecolor("truecolor"));
    EXPECT_TRUE(colortermWantsTruecolor("24bit"));
    EXPECT_FALSE(colortermWantsTruecolor(nullptr));
    EXPECT_FALSE(colortermWantsTruecolor(""));
    EXPECT_FALSE(colortermWantsTruecolor("yes"));
}

TEST(TerminalDisplay, ReadsTheSizeWithinTheLimits) {
    Pty pty(132, 43);
    ASSERT_TRUE(pty.ok());
    TerminalDisplay d(pty.slave);
    int cols = 0, rows = 0;
    d.querySize(cols, rows);
    EXPECT_EQ(cols, 132);
    EXPECT_EQ(rows, 43);
    pty.setSize(10, 5);
    d.querySize(cols, rows);
    EXPECT_EQ(cols, 20);
    EXPECT_EQ(rows, 8);
}

TEST(TerminalDisplay, TakesTheTerminalAndGivesItBack) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios user = pty.settings();
    std::string typed;
    TerminalDisplay d(pty.slave);
    {
        TerminalPlayer term(pty, richAnswers);
        ASSERT_TRUE(d.start(&typed));
        std::string sent = term.stop() + pty.output(50);
        EXPECT_TRUE(has(sent, "\x1b[?1049h"));
        EXPECT_TRUE(has(sent, "\x1b="));
        EXPECT_TRUE(has(sent, "\x1b[?2004h"));
        EXPECT_TRUE(has(sent, "\x1b[>1u")) << "the kitty protocol is pushed where it is offered";
        EXPECT_FALSE(has(sent, "\x1b[>4;2m"));
    }
    EXPECT_TRUE(d.features().kittyKeyboard);
    EXPECT_TRUE(d.features().synchronizedOutput);
    EXPECT_EQ(typed, "ab\x1b[A") << "keys typed meanwhile go to the key source";
    EXPECT_FALSE(sameTermios(pty.settings(), user));

    std::vector<Cell> cells(80 * 25, 0x0720);
    d.present(cells.data(), 80, 25, {1, 1, CursorShape::Block});
    std::string frame = pty.output();
    EXPECT_EQ(frame.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(frame.ends_with("\x1b[?2026l"));

    d.bell();
    EXPECT_EQ(pty.output(), "\a");

    d.finish();
    std::string left = pty.output();
    EXPECT_TRUE(has(left, "\x1b[<u"));
    EXPECT_TRUE(has(left, "\x1b[?2004l"));
    EXPECT_TRUE(has(left, "\x1b>"));
    EXPECT_TRUE(has(left, "\x1b[0 q"));
    EXPECT_TRUE(has(left, "\x1b[?25h"));
    EXPECT_TRUE(left.ends_with("\x1b[?1049l"));
    EXPECT_TRUE(sameTermios(pty.settings(), user));
    d.finish();
    EXPECT_EQ(pty.output(20), "") << "finishing twice sends nothing";
}

TEST(TerminalDisplay, PlainTerminalGetsModifyOtherKeysAndNoWrapping) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TerminalOptions opt;
    opt.alternateScreen = false;
    opt.shapeControl = false;
    TerminalDisplay d(pty.slave, opt);
    {
        TerminalPlayer term(pty, [](std::string_view c) {
            return has(std::string(c), "\x1b[c") ? std::string("\x1b[?1;2c") : std::string();
        });
        ASSERT_TRUE(d.start());
        std::string sent = term.stop() + pty.output(50);
        EXPECT_FALSE(has(sent, "\x1b[?1049h"));
        EXPECT_TRUE(has(sent, "\x1b[>4;2m"));
    }
    EXPECT_FALSE(d.features().synchronizedOutput);
    std::vector<Cell> cells(80 * 25, 0x0720);
    d.present(cells.data(), 80, 25, {3, 3, CursorShape::Underline});
    std::string frame = pty.output();
    EXPECT_FALSE(has(frame, "2026"));
    EXPECT_FALSE(has(frame, " q"));
    d.finish();
    std::string left = pty.output();
    EXPECT_TRUE(has(left, "\x1b[>4m"));
    EXPECT_FALSE(has(left, "1049"));
    EXPECT_FALSE(has(left, " q"));
}

TEST(TerminalDisplay, NoTerminalNoChange) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    TerminalDisplay d(fds[1]);
    EXPECT_FALSE(d.start());
    std::vector<Cell> cells(20 * 8, 0x0720);
    d.present(cells.data(), 20, 8, {});
    d.finish();
    pollfd p{fds[0], POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0) << "nothing was written";
    close(fds[0]);
    close(fds[1]);
}

TEST(TerminalDisplay, SuspendHandsTheTerminalBackAndResumeRedraws) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios user = pty.settings();
    TerminalOptions opt;
    opt.replyTimeoutMs = 0;  // a terminal that does not answer
    TerminalDisplay d(pty.slave, opt);
    ASSERT_TRUE(d.start());
    pty.output(50);
    std::vector<Cell> cells(80 * 25, 0x1F41);
    d.present(cells.data(), 80, 25, {});
    pty.output();

    d.suspend();
    std::string left = pty.output();
    EXPECT_TRUE(left.ends_with("\x1b[?1049l"));
    EXPECT_TRUE(sameTermios(pty.settings(), user));
    d.present(cells.data(), 80, 25, {});
    d.bell();
    EXPECT_EQ(pty.output(20), "") << "nothing is drawn over the user's screen";

    d.resume();
    EXPECT_TRUE(has(pty.output(), "\x1b[?1049h"));
    EXPECT_FALSE(sameTermios(pty.settings(), user));
    d.present(cells.data(), 80, 25, {});
    std::string redraw = pty.output();
    EXPECT_TRUE(has(redraw, "\x1b[2J"));
    EXPECT_GE(redraw.size(), 80u * 25u);
    d.finish();
    EXPECT_TRUE(sameTermios(pty.settings(), user));
}

TEST(TerminalDisplay, RequestSizeWaitsForTheTerminalToFollow) {
    Pty pty(80, 25);
    ASSERT_TRUE(pty.ok());
    TerminalOptions opt;
    opt.replyTimeoutMs = 0;
    TerminalDisplay d(pty.slave, opt);
    ASSERT_TRUE(d.start());
    pty.output(50);
    {
        TerminalPlayer term(pty, [&pty](std::string_view c) {
            if (has(std::string(c), "\x1b[8;50;80t")) pty.setSize(80, 50);
            return std::string();
        });
        d.requestSize(80, 50);
        term.stop();
    }
    int cols, rows;
    d.querySize(cols, rows);
    EXPECT_EQ(rows, 50);
    EXPECT_FALSE(d.takeResize()) << "the change asked for is no resize by the user";

    // A terminal that ignores the request stays as it was.
    d.requestSize(80, 28);
    d.querySize(cols, rows);
    EXPECT_EQ(rows, 50);
    EXPECT_TRUE(has(pty.output(), "\x1b[8;28;80t"));
    d.finish();
}

#ifdef TOVIK_HAVE_VTERM

// The whole display against an emulated terminal over a pty: what it shows
// after start, a few updates and the end.
TEST(TerminalDisplayOnTerminal, ShowsTheGridAndLeavesTheScreenAsFound) {
    Pty pty(40, 10);
    ASSERT_TRUE(pty.ok());
    test::EmulatedTerminal term(40, 10);
    term.feed("shell prompt $ ");
    TerminalDisplay d(pty.slave);
    {
        TerminalPlayer player(pty, [&term](std::string_view c) {
            term.feed(c);
            return term.takeAnswers();
        });
        ASSERT_TRUE(d.start());
        player.stop();
    }
    EXPECT_TRUE(d.features().answered);
    term.feed(pty.output(50));
    EXPECT_TRUE(term.altScreen());

    std::vector<Cell> cells(40 * 10);
    for (int i = 0; i < 400; ++i) cells[i] = static_cast<Cell>(((i % 7 + 1) << 12 | (i % 15 + 1) << 8) | (i * 11 % 256));
    CursorState cur{5, 3, CursorShape::Underline};
    auto check = [&](const char* when) {
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 40; ++c) {
                Cell cell = cells[r * 40 + c];
                auto shown = term.cell(r, c);
                ASSERT_EQ(shown.ch, cp437ToUnicode(static_cast<std::uint8_t>(cell))) << when << r << "," << c;
                ASSERT_EQ(shown.fg, (cell >> 8) & 0x0F) << when;
                ASSERT_EQ(shown.bg, (cell >> 12) & 0x07) << when;
            }
        int row, col;
        term.cursor(row, col);
        EXPECT_EQ(row, cur.row - 1) << when;
        EXPECT_EQ(col, cur.col - 1) << when;
    };
    d.present(cells.data(), 40, 10, cur);
    term.feed(pty.output());
    check("first ");

    cells[3 * 40 + 7] = 0x4E41;
    cur = {9, 4, CursorShape::Block};
    d.present(cells.data(), 40, 10, cur);
    std::string small = pty.output();
    EXPECT_LT(small.size(), 30u);
    term.feed(small);
    check("one cell ");
    EXPECT_EQ(term.cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);

    d.finish();
    term.feed(pty.output());
    EXPECT_FALSE(term.altScreen());
    EXPECT_TRUE(term.cursorVisible());
    EXPECT_EQ(term.cell(0, 0).ch, U's') << "the shell's screen is back";
    EXPECT_EQ(term.scrolledLines(), 0);
}

#endif  // TOVIK_HAVE_VTERM

}  // namespace
}  // namespace tovik
