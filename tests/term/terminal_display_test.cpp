/*
 * Checks the display code from its pure helpers up to a whole emulated screen. The first tests
 * feed strings to the answer parser and to the decisions made from environment settings. The next
 * ones run a display on the slave side of a pseudo-terminal and search the bytes that arrive at
 * the master side. Where a reply or a large update is involved, a TerminalPlayer works the master
 * side meanwhile and must be stopped before the test drains the pty itself. With TOVIK_HAVE_VTERM
 * defined, the bytes also go to an emulator, whose screen is compared with the grid of cells.
 */
#include "term/terminal_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/cp437.h"
#include "term/pty.h"
#include "term/signals.h"

#ifdef TOVIK_HAVE_VTERM
#include <csignal>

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
    // The device attributes query is the cue: a chunk without it gets no reply, so the answers and
    // the typed keys go out together once it is seen.
    if (!has(std::string(chunk), "\x1b[c")) return {};
    // Two keystroke groups, "ab" and an Up arrow, sit between three answers: kitty flags 0, mode
    // 2026 recognised but currently reset (2), and the device attributes. Flags of 0 still mean
    // that the protocol is offered. Taking the answers out must leave exactly "ab\x1b[A".
    return "\x1b[?0u" "ab" "\x1b[?2026;2$y" "\x1b[A" "\x1b[?62;22c";
}

TEST(TerminalAnswers, AreTakenOutOfTheInput) {
    // For mode 2026 the answer 1 (set) counts as support, while 0 (not recognised) and 4
    // (permanently reset) do not. The device attributes answer, ending in "c", is what makes
    // `done` true. The fourth case has none, so parsing stays unfinished and its last lone ESC is
    // kept, since it may begin another answer.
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
        // The features and the leftover input live across the chunks of one case, because an
        // answer may be split anywhere: "x\x1b", "[?6", "2c" must end as the typed "x" alone.
        TerminalFeatures f;
        std::string input;
        bool done = false;
        for (const auto& chunk : c.chunks) {
            input += chunk;
            // The parser edits `input` in place, so the next chunk is appended to whatever it
            // could not yet take out. Only the result after the last chunk is compared.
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
    // A null pointer stands for a variable that is not set, as getenv returns it; it must be
    // accepted and mean no.
    EXPECT_FALSE(colortermWantsTruecolor(nullptr));
    EXPECT_FALSE(colortermWantsTruecolor(""));
    EXPECT_FALSE(colortermWantsTruecolor("yes"));
}

TEST(TerminalDisplay, TermDecidesInsertDelete) {
    // A known name counts when it stands alone or is followed by a separator, as in "foot-extra"
    // and "screen.xterm-256color". A bare prefix is not enough: "st" is accepted but "stterm" is
    // not, and "xtermish" fails beside "xterm". Case matters too, so "XTERM" is refused.
    struct Case {
        const char* term;
        bool has;
    } cases[] = {
        {"xterm", true},         {"xterm-256color", true}, {"xterm-kitty", true},
        {"screen", true},        {"screen-256color", true}, {"screen.xterm-256color", true},
        {"tmux-256color", true}, {"rxvt-unicode-256color", true}, {"linux", true},
        {"vte-256color", true},  {"kitty", true},          {"alacritty", true},
        {"foot", true},          {"foot-extra", true},     {"st-256color", true},
        {"st", true},            {"dumb", false},          {"vt52", false},
        {"vt100", false},        {"unknown", false},       {"", false},
        {"ansi", false},         {"stterm", false},        {"linuxconsole", false},
        {"xtermish", false},     {"XTERM", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminalHasInsertDelete(c.term), c.has) << c.term;
        // The second argument is the user's setting, null when there is none; then the terminal's
        // name alone decides.
        EXPECT_EQ(insertDeleteWanted(c.term, nullptr), c.has) << c.term;
        EXPECT_EQ(insertDeleteWanted(c.term, ""), c.has) << c.term << ": an empty setting turns nothing off";
        EXPECT_FALSE(insertDeleteWanted(c.term, "1")) << c.term;
        EXPECT_FALSE(insertDeleteWanted(c.term, "0")) << c.term << ": any value turns them off";
    }
    // A missing terminal name is treated like an unknown one.
    EXPECT_FALSE(terminalHasInsertDelete(nullptr));
    EXPECT_FALSE(insertDeleteWanted(nullptr, nullptr));
}

TEST(TerminalDisplay, ReadsTheSizeWithinTheLimits) {
    Pty pty(132, 43);
    ASSERT_TRUE(pty.ok());
    TerminalDisplay d(pty.slave);
    int cols = 0, rows = 0;
    d.querySize(cols, rows);
    EXPECT_EQ(cols, 132);
    EXPECT_EQ(rows, 43);
    // 10 by 5 is below the smallest size the display works with, so each dimension is raised on
    // its own, to 20 columns and 8 rows.
    pty.setSize(10, 5);
    d.querySize(cols, rows);
    EXPECT_EQ(cols, 20);
    EXPECT_EQ(rows, 8);
}

TEST(TerminalDisplay, TakesTheTerminalAndGivesItBack) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    // Taken before start(), as the settings that finish() has to bring back.
    const termios user = pty.settings();
    std::string typed;
    TerminalDisplay d(pty.slave);
    {
        // start() sends its queries and waits for the replies, so something has to answer on the
        // master side while it runs.
        TerminalPlayer term(pty, richAnswers);
        ASSERT_TRUE(d.start(&typed));
        std::string sent = term.stop();  // the player is done before the test reads itself
        // Bytes sent after the player's last read are still in the pty; both parts together are
        // what start() wrote.
        sent += pty.drain();
        EXPECT_TRUE(has(sent, "\x1b[?1049h"));
        EXPECT_TRUE(has(sent, "\x1b="));
        EXPECT_TRUE(has(sent, "\x1b[?2004h"));
        EXPECT_TRUE(has(sent, "\x1b[>1u")) << "the kitty protocol is pushed where it is offered";
        // modifyOtherKeys is the fallback for terminals without the kitty protocol, so only one of
        // the two may be switched on.
        EXPECT_FALSE(has(sent, "\x1b[>4;2m"));
    }
    EXPECT_TRUE(d.features().kittyKeyboard);
    EXPECT_TRUE(d.features().synchronizedOutput);
    EXPECT_EQ(typed, "ab\x1b[A") << "keys typed meanwhile go to the key source";
    EXPECT_FALSE(sameTermios(pty.settings(), user));

    std::vector<Cell> cells(80 * 25, kBlankCell);
    d.present(cells.data(), 80, 25, {1, 1, CursorShape::Block}, ClusterTable{});
    std::string frame = pty.drain();
    // rfind with position 0 can match only at the very start, so this asks whether the frame
    // begins with the sequence. The begin and end marks of synchronized output must enclose the
    // whole update, or the terminal could show part of it.
    EXPECT_EQ(frame.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(frame.ends_with("\x1b[?2026l"));

    d.bell();
    EXPECT_EQ(pty.drain(), "\a");

    d.finish();
    std::string left = pty.drain();
    // What start() switched on is undone piece by piece: the kitty keyboard mode is popped,
    // bracketed paste and the application keypad go off, and the cursor gets its default shape and
    // is shown. Leaving the alternate screen has to be the last thing sent.
    EXPECT_TRUE(has(left, "\x1b[<u"));
    EXPECT_TRUE(has(left, "\x1b[?2004l"));
    EXPECT_TRUE(has(left, "\x1b>"));
    EXPECT_TRUE(has(left, "\x1b[0 q"));
    EXPECT_TRUE(has(left, "\x1b[?25h"));
    EXPECT_TRUE(left.ends_with("\x1b[?1049l"));
    EXPECT_TRUE(sameTermios(pty.settings(), user));
    d.finish();
    EXPECT_EQ(pty.drain(), "") << "finishing twice sends nothing";
}

TEST(TerminalDisplay, PlainTerminalGetsModifyOtherKeysAndNoWrapping) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TerminalOptions opt;
    opt.alternateScreen = false;
    opt.shapeControl = false;
    TerminalDisplay d(pty.slave, opt);
    {
        // Answers the device attributes query and nothing else, which ends the wait with neither
        // the kitty protocol nor synchronized output found.
        TerminalPlayer term(pty, [](std::string_view c) {
            return has(std::string(c), "\x1b[c") ? std::string("\x1b[?1;2c") : std::string();
        });
        ASSERT_TRUE(d.start());
        std::string sent = term.stop();  // the player is done before the test reads itself
        sent += pty.drain();
        EXPECT_FALSE(has(sent, "\x1b[?1049h"));
        EXPECT_TRUE(has(sent, "\x1b[>4;2m"));
    }
    EXPECT_FALSE(d.features().synchronizedOutput);
    std::vector<Cell> cells(80 * 25, kBlankCell);
    d.present(cells.data(), 80, 25, {3, 3, CursorShape::Underline}, ClusterTable{});
    std::string frame = pty.drain();
    EXPECT_FALSE(has(frame, "2026"));
    // A cursor shape sequence ends in " q". With shapeControl off none may appear, neither here
    // for the underline cursor nor when the display finishes.
    EXPECT_FALSE(has(frame, " q"));
    d.finish();
    std::string left = pty.drain();
    EXPECT_TRUE(has(left, "\x1b[>4m"));
    EXPECT_FALSE(has(left, "1049"));
    // The order matters: colours are reset before the screen is erased, because many terminals
    // erase with the current background.
    EXPECT_TRUE(left.ends_with("\x1b[0m\x1b[?25h\x1b[H\x1b[2J")) << "the normal screen is left clear";
    EXPECT_FALSE(has(left, " q"));
}

TEST(TerminalDisplay, NoTerminalNoChange) {
    // A pipe is no terminal, so start() has to fail, and the calls after it must cope with a
    // display that was never started.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    TerminalDisplay d(fds[1]);
    EXPECT_FALSE(d.start());
    std::vector<Cell> cells(20 * 8, kBlankCell);
    d.present(cells.data(), 20, 8, {}, ClusterTable{});
    d.finish();
    // Polled while the write end is still open. Once that is closed, poll would report the hang-up
    // and return 1 even though no byte was written.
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
    pty.drain();
    std::vector<Cell> cells(80 * 25, glyphCell('A', 0x1F));
    d.present(cells.data(), 80, 25, {}, ClusterTable{});
    pty.drain();

    d.suspend();
    std::string left = pty.drain();
    EXPECT_TRUE(left.ends_with("\x1b[?1049l"));
    EXPECT_TRUE(sameTermios(pty.settings(), user));
    // Both calls are made while suspended and must be dropped, not kept for later.
    d.present(cells.data(), 80, 25, {}, ClusterTable{});
    d.bell();
    EXPECT_EQ(pty.drain(), "") << "nothing is drawn over the user's screen";

    d.resume();
    EXPECT_TRUE(has(pty.drain(), "\x1b[?1049h"));
    EXPECT_FALSE(sameTermios(pty.settings(), user));
    // The cells are the same as in the frame before the suspension. A plain comparison with that
    // frame would send next to nothing, so resume() must have made the display forget what it last
    // drew.
    d.present(cells.data(), 80, 25, {}, ClusterTable{});
    std::string redraw = pty.drain();
    EXPECT_TRUE(has(redraw, "\x1b[2J"));
    // The least a full redraw can take is one byte for each of the 2000 cells.
    EXPECT_GE(redraw.size(), 80u * 25u);
    d.finish();
    EXPECT_TRUE(sameTermios(pty.settings(), user));
}

// While a child has the terminal the editor gets no SIGWINCH (it is not in
// the terminal's foreground): a size changed meanwhile counts once as a resize.
TEST(TerminalDisplay, ASizeChangedWhileSuspendedIsAResizeAfterResume) {
    Pty pty(80, 25);
    ASSERT_TRUE(pty.ok());
    TerminalOptions opt;
    // With no time allowed for replies, start() returns without a player on the master side.
    opt.replyTimeoutMs = 0;
    TerminalDisplay d(pty.slave, opt);
    ASSERT_TRUE(d.start());
    signals::takeResize();
    d.suspend();
    d.resume();
    EXPECT_FALSE(d.takeResize()) << "same size, no resize";
    d.suspend();
    pty.setSize(100, 30);
    d.resume();
    // Taking the resize clears it, so the second call reports nothing.
    EXPECT_TRUE(d.takeResize());
    EXPECT_FALSE(d.takeResize());
    d.finish();
    pty.drain();
}

TEST(TerminalDisplay, RequestSizeWaitsForTheTerminalToFollow) {
    Pty pty(80, 25);
    ASSERT_TRUE(pty.ok());
    TerminalOptions opt;
    opt.replyTimeoutMs = 0;
    TerminalDisplay d(pty.slave, opt);
    ASSERT_TRUE(d.start());
    pty.drain();
    {
        // Plays a terminal that obeys the request by changing the pty's size. The sequence names
        // rows before columns, so requestSize(80, 50) arrives as "8;50;80".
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
    // The request was sent all the same; the unchanged 50 rows come from the terminal ignoring it,
    // not from the display keeping quiet.
    EXPECT_TRUE(has(pty.drain(), "\x1b[8;28;80t"));
    d.finish();
}

#ifdef TOVIK_HAVE_VTERM

// The display over a pty, with an emulated terminal on the master side that
// answers the start-up queries and shows everything the display sends.
struct EmulatedScreen {
    // Inside the constructor `cols` and `rows` are the parameters, which hide the members of the
    // same name. The members are initialised in the order they are declared, so `pty` exists
    // before `display` is given its slave side.
    explicit EmulatedScreen(TerminalOptions opt, int cols = 40, int rows = 10)
        : pty(cols, rows), term(cols, rows), display(pty.slave, opt), cols(cols), rows(rows),
          cells(static_cast<std::size_t>(cols) * rows) {
        // Goes onto the normal screen before the display starts. Tests later look for its "s" at
        // row 0, column 0 to see that the shell's screen has come back.
        term.feed("shell prompt $ ");
        // The emulator writes the replies itself: what the display sends is fed to it, and its
        // answers go back through the pty as a terminal's would.
        TerminalPlayer player(pty, [this](std::string_view c) {
            term.feed(c);
            return term.takeAnswers();
        });
        started = display.start();
        // The player's callback uses `term` as well, so it has to be stopped before the emulator
        // is fed from here.
        player.stop();
        term.feed(pty.drain());
        fill();
    }
    // A screenful of every glyph in many colours.
    void fill() {
        // Sized anew from the current `cols` and `rows`, so calling this after a resize also gives
        // the grid its new shape.
        cells.assign(static_cast<std::size_t>(cols) * rows, kBlankCell);
        // 11 shares no factor with 256, so any 256 cells in a row hold each glyph once. Background
        // runs through 1 to 7 and foreground through 1 to 15, which leaves the top bit of the
        // attribute clear. Cell 24 gets glyph 264 % 256 = 8 and attribute 0x4A.
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = glyphCell(static_cast<std::uint8_t>(i * 11 % 256), static_cast<std::uint8_t>((i % 7 + 1) << 4 | (i % 15 + 1)));
    }
    // `row` and `col` count from 0, and the text is not cut at the row's end: anything longer runs
    // on into the next row. In a 40 by 10 grid, row 9 and column 39 give index 399, the last cell.
    void put(int row, int col, std::string_view text, std::uint8_t attr) {
        for (char ch : text)
            cells[static_cast<std::size_t>(row) * cols + col++] = glyphCell(static_cast<std::uint8_t>(ch), attr);
    }
    // Presents the grid; returns the bytes sent, which the emulator has been
    // fed. A big update fills the pty, so the emulator reads while it is sent.
    std::string present(const CursorState& cur) {
        std::string sent;
        {
            // Without a reader on the master side, present() could block once the pty's buffer is
            // full.
            TerminalPlayer player(pty, [this](std::string_view c) {
                term.feed(c);
                return term.takeAnswers();
            });
            display.present(cells.data(), cols, rows, cur, clusters);
            sent = player.stop();
        }
        // The remainder is fed to the emulator too, so its screen is complete when this returns
        // and the byte count covers the whole update.
        std::string rest = pty.drain();
        term.feed(rest);
        return sent + rest;
    }

    // The order of these members matters: `display` is built from `pty.slave` and is destroyed
    // before `pty`, so the terminal is still open while the display's destructor gives it back.
    Pty pty;
    test::EmulatedTerminal term;
    TerminalDisplay display;
    int cols, rows;
    std::vector<Cell> cells;
    ClusterTable clusters;
    bool started = false;
};

// Keeps the signal handling installed for one scope. The destructor also runs when a failed ASSERT
// returns early, so later tests do not inherit it. Without it a raised SIGWINCH would be ignored
// by default and no resize noticed.
struct SignalsInstalled {
    SignalsInstalled() { EXPECT_TRUE(signals::install()); }
    ~SignalsInstalled() { signals::uninstall(); }
};

// A run of updates, each building on the last: after every one the emulated
// terminal shows exactly the grid, and partial updates send little.
TEST(TerminalDisplayOnTerminal, EachUpdateShowsTheGridExactly) {
    using namespace std::string_view_literals;
    // Text positions count from 0 but the cursor counts from 1, column first. An "x" put at row 2,
    // column 4 is therefore followed by the cursor at {6, 3}, the cell just after it.
    struct Step {
        const char* what;
        int newCols = 0, newRows = 0;  // a window resize to this size first
        int row = -1, col = 0;         // where `text` is written, row -1: nothing
        std::string_view text;
        std::uint8_t attr = 0x07;
        CursorState cur;
        std::size_t maxBytes = 0;  // the most the update may send in ANSI colours, 0: a full redraw is fine
    } steps[] = {
        {"first screen", 0, 0, -1, 0, ""sv, 0, {5, 3, CursorShape::Underline}},
        {"one character typed", 0, 0, 2, 4, "x"sv, 0x1E, {6, 3, CursorShape::Underline}, 24},
        {"cursor to another row", 0, 0, -1, 0, ""sv, 0, {6, 8, CursorShape::Underline}, 10},
        {"cursor along the row", 0, 0, -1, 0, ""sv, 0, {30, 8, CursorShape::Underline}, 8},
        {"shape changes", 0, 0, -1, 0, ""sv, 0, {30, 8, CursorShape::Block}, 8},
        {"a word in other colours", 0, 0, 5, 10, "Hello"sv, 0x4F, {15, 6, CursorShape::Block}, 32},
        {"control and graphic bytes", 0, 0, 0, 0, "\x00\x01\x07\x0A\x0D\x1B\x7F\xB3\xDB\xFF"sv, 0x70,
         {1, 1, CursorShape::Block}, 60},
        {"blinking attribute", 0, 0, 7, 3, "blink"sv, 0x9E, {1, 1, CursorShape::Block}, 40},
        {"the last cell", 0, 0, 9, 39, "\xDB"sv, 0x4F, {1, 1, CursorShape::Hidden}, 30},
        {"a whole row", 0, 0, 4, 0, "The quick brown fox jumps over the dog.."sv, 0x1F,
         {40, 5, CursorShape::Underline}, 70},
        {"the window grows", 60, 15, -1, 0, ""sv, 0, {60, 15, CursorShape::Block}},
        {"a character after growing", 0, 0, 14, 59, "!"sv, 0x2F, {59, 15, CursorShape::Block}, 30},
        {"the window shrinks", 20, 8, -1, 0, ""sv, 0, {3, 3, CursorShape::Block}},
        {"a row after shrinking", 0, 0, 7, 0, "bottom row of twenty"sv, 0x0E, {20, 8, CursorShape::Block}, 50},
    };
    for (bool truecolor : {false, true}) {
        TerminalOptions opt;
        opt.truecolor = truecolor;
        // Blinking is on in the ANSI pass and off in the truecolor pass, so an attribute with its
        // top bit set, such as 0x9E, is checked both ways.
        opt.blink = !truecolor;
        const EncoderOptions shown{opt.truecolor, opt.blink, true, false};
        // Declared before the screen, so that the screen is destroyed while the signal handling is
        // still in place.
        SignalsInstalled guard;
        signals::takeResize();
        EmulatedScreen s(opt);
        ASSERT_TRUE(s.started);
        for (const Step& step : steps) {
            const std::string where = std::string(truecolor ? "truecolor, " : "ansi, ") + step.what;
            if (step.newCols != 0) {
                // The pty and the emulator must both have the new size before the display hears of
                // it, since it reads the size from the pty and draws on the emulator. The signal
                // is raised by hand.
                s.pty.setSize(step.newCols, step.newRows);
                s.term.resize(step.newCols, step.newRows);
                raise(SIGWINCH);
                EXPECT_TRUE(s.display.takeResize()) << where;
                EXPECT_FALSE(s.display.takeResize()) << where;
                // Writes the new size straight into the fixture; fill() then builds a grid of that
                // size, and put() computes its indexes with the new width.
                s.display.querySize(s.cols, s.rows);
                EXPECT_EQ(s.cols, step.newCols);
                EXPECT_EQ(s.rows, step.newRows);
                s.fill();
            }
            if (step.row >= 0) s.put(step.row, step.col, step.text, step.attr);
            std::string sent = s.present(step.cur);
            if (step.maxBytes != 0) {
                // An RGB colour costs more than an ANSI one.
                EXPECT_LE(sent.size(), step.maxBytes * (truecolor ? 2 : 1)) << where;
            }
            test::expectShows(s.term, s.cells.data(), s.cols, s.rows, step.cur, shown, where);
            // Later steps start from the screen this one left, so after a mismatch they would only
            // report the same fault again.
            if (HasFailure()) return;
        }
        // Presents the last step's cursor over the same grid, which must leave nothing to send.
        EXPECT_EQ(s.present(std::rbegin(steps)->cur), "") << "nothing changed, nothing sent";
    }
}

// The option reaches the encoder: a character put in at a row's start and a
// band of rows moved up from the top row (which the alternate screen allows)
// are sent as ICH and DL, or rewritten without them; the screen is exact
// either way.
TEST(TerminalDisplayOnTerminal, InsertDeleteFollowsTheOption) {
    for (bool insertDelete : {true, false}) {
        TerminalOptions opt;
        opt.insertDelete = insertDelete;
        EmulatedScreen s(opt, 80, 25);
        ASSERT_TRUE(s.started);
        // Rows of text, as an editing screen shows them (a small first
        // update, which the pty holds whole).
        std::fill(s.cells.begin(), s.cells.end(), glyphCell(' ', 0x17));
        for (int r = 0; r < 25; ++r)
            s.put(r, 0, "row " + std::to_string(r) + ": the quick brown fox jumps over the lazy dog", 0x17);
        const CursorState cur{2, 4, CursorShape::Underline};
        s.present(cur);
        const std::string where = insertDelete ? "on" : "off";

        Cell* row = s.cells.data() + 3 * 80;
        // Moves the row one cell to the right within itself. The ranges overlap, so the copy runs
        // from the end; the row's last cell, a space, is pushed out.
        std::copy_backward(row, row + 79, row + 80);
        row[0] = glyphCell('x', 0x1E);
        std::string sent = s.present(cur);
        test::expectShows(s.term, s.cells.data(), 80, 25, cur, EncoderOptions{}, where + ", typed");
        // The row's text is 50 characters long. With ICH one inserted character is enough, while
        // without it almost all of them have to be written again one column further on.
        EXPECT_EQ(has(sent, "\x1b[@"), insertDelete) << where;
        if (insertDelete)
            EXPECT_LT(sent.size(), 30u);
        else
            EXPECT_GT(sent.size(), 45u) << "the rest of the row";

        // Moves the rows up by one. A forward copy is right here, as the destination lies before
        // the source; the last row is then blanked as the one that comes in.
        std::copy(s.cells.begin() + 80, s.cells.end(), s.cells.begin());
        std::fill(s.cells.end() - 80, s.cells.end(), glyphCell(' ', 0x17));
        sent = s.present(cur);
        test::expectShows(s.term, s.cells.data(), 80, 25, cur, EncoderOptions{}, where + ", scrolled");
        EXPECT_EQ(has(sent, "\x1b[M"), insertDelete) << where;
        if (insertDelete) {
            EXPECT_LT(sent.size(), 120u) << "DL and the row that comes in, not the 24 that moved";
        }
    }
}

// The terminal shrinks while a box waits, before the screen is laid out
// again: what fits is shown in place, and no row wraps onto the next.
TEST(TerminalDisplayOnTerminal, AGridLargerThanAShrunkTerminalIsCutToFit) {
    SignalsInstalled guard;
    signals::takeResize();
    EmulatedScreen s(TerminalOptions{});
    ASSERT_TRUE(s.started);
    // Lies outside the later 25 by 8 terminal in both directions, so it has to be brought back to
    // its last column and row.
    const CursorState cur{30, 9, CursorShape::Underline};
    s.present(cur);
    s.pty.setSize(25, 8);
    s.term.resize(25, 8);
    raise(SIGWINCH);
    // From here on the grid still has 40 columns while the terminal has 25, so put() keeps
    // indexing by the old width. "typed" fits into what is visible; the text at column 30 must not
    // show at all.
    s.put(2, 3, "typed", 0x1E);
    s.put(1, 30, "beyond the edge", 0x1E);
    // Wide characters before the edge and across it: the one cut in half shows as a blank.
    for (int col : {20, 24}) {
        // A wide character takes two cells, a left and a right half. The one at column 20 fits,
        // but the one at 24 would need column 25, which is past the edge.
        s.cells[static_cast<std::size_t>(3 * s.cols + col)] = makeCell(U'\u4E2D', 0x1E);
        s.cells[static_cast<std::size_t>(3 * s.cols + col + 1)] = rightHalfCell(0x1E);
    }
    s.present(cur);
    std::vector<Cell> visible;
    // Builds the expected picture from the first 25 cells of each 40-cell row, for the 8 rows that
    // remain.
    for (int r = 0; r < 8; ++r)
        visible.insert(visible.end(), s.cells.begin() + r * s.cols, s.cells.begin() + r * s.cols + 25);
    // The halved character is expected as a blank that keeps its own colours.
    visible[3 * 25 + 24] = cellWithAttr(kBlankCell, 0x1E);
    const CursorState clipped{25, 8, CursorShape::Underline};
    test::expectShows(s.term, visible.data(), 25, 8, clipped, EncoderOptions{}, "cut to 25x8");
    // Writing the bottom right cell must not push the screen up.
    EXPECT_EQ(s.term.scrolledLines(), 0);
    // Presenting to the smaller terminal must not use up the resize, as the caller still needs it
    // to lay the screen out again.
    EXPECT_TRUE(s.display.takeResize());
}

TEST(TerminalDisplayOnTerminal, LeavesTheShellScreenAsFound) {
    EmulatedScreen s(TerminalOptions{});
    ASSERT_TRUE(s.started);
    // Shows that the emulator's replies were really received, not that the wait merely ran out.
    EXPECT_TRUE(s.display.features().answered);
    EXPECT_TRUE(s.term.altScreen());
    s.present({5, 3, CursorShape::Underline});
    s.display.finish();
    s.term.feed(s.pty.drain());
    EXPECT_FALSE(s.term.altScreen());
    EXPECT_TRUE(s.term.cursorVisible());
    EXPECT_EQ(s.term.cell(0, 0).ch, U's') << "the shell's screen is back";
    EXPECT_EQ(s.term.scrolledLines(), 0);
}

// The entry screen: the shell's screen is shown while the keyboard stays
// raw, nothing is drawn over it, and coming back draws the whole grid.
TEST(TerminalDisplayOnTerminal, ShowsTheShellScreenAndComesBack) {
    EmulatedScreen s(TerminalOptions{});
    ASSERT_TRUE(s.started);
    const CursorState cur{5, 3, CursorShape::Underline};
    s.present(cur);
    // Taken while the display is running, to compare with the settings once the shell's screen is
    // shown.
    const termios editing = s.pty.settings();
    s.display.showUserScreen(true);
    s.term.feed(s.pty.drain());
    EXPECT_FALSE(s.term.altScreen());
    EXPECT_EQ(s.term.cell(0, 0).ch, U's');
    EXPECT_TRUE(test::sameTermios(s.pty.settings(), editing)) << "the keyboard stays raw";
    // Changes the grid while it is hidden, so the present that follows has something it must hold
    // back, and the later redraw must include it.
    s.put(0, 0, "changed", 0x1E);
    EXPECT_EQ(s.present(cur), "") << "nothing is drawn over the shell's screen";

    s.display.showUserScreen(false);
    s.term.feed(s.pty.drain());
    EXPECT_TRUE(s.term.altScreen());
    s.present(cur);
    test::expectShows(s.term, s.cells.data(), s.cols, s.rows, cur, EncoderOptions{}, "back, drawn anew");
    s.display.finish();
}

TEST(TerminalDisplayOnTerminal, WithoutTheAlternateScreenTheScreenIsLeftClear) {
    TerminalOptions opt;
    opt.alternateScreen = false;
    EmulatedScreen s(opt);
    ASSERT_TRUE(s.started);
    EXPECT_FALSE(s.term.altScreen());
    s.present({5, 3, CursorShape::Underline});
    s.display.finish();
    s.term.feed(s.pty.drain());
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c) {
            // A background of -1 is the emulator's default colour. Blank cells alone would not do:
            // spaces left in the editor's colours must fail here.
            auto shown = s.term.cell(r, c);
            ASSERT_EQ(shown.ch, U' ') << r << "," << c;
            ASSERT_EQ(shown.bg, -1) << "the terminal's own background";
        }
    int row, col;
    // The cursor has to end in the top left corner, where a shell would go on writing.
    s.term.cursor(row, col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

#endif  // TOVIK_HAVE_VTERM

}  // namespace
}  // namespace tovik
