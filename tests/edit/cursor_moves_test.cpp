// The cursor movement commands, run from their keys over small files.
#include <gtest/gtest.h>

#include "cursor_fixture.h"
#include "edit/cursor_moves.h"
#include "editor_access.h"

namespace tovik::test {
namespace {

// One table row. A left offset left out of `start` is placed as 0, while one left out of `end` is
// not compared, so only rows that care about sideways scrolling have to give it.
struct MoveCase {
    const char* what;
    At start;
    const char* keys;
    At end;
    std::uint16_t result;
};

// The file is filled again and the cursor placed anew for each case, so edits and positions do not
// leak into the next one. The editor itself stays the same, though: word set, modes and the
// replies kept by the goto prompts carry over, which makes the order of such cases matter.
void runCases(CursorFixture& f, const std::vector<std::string>& lines, const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.open(lines);
        f.place(c.start);
        EXPECT_EQ(f.run(c.keys), c.result);
        EXPECT_EQ(f.at(), c.end);
    }
}

// --- Lines, pages and rows: a 100-line file in a window of 23 text rows.

TEST(CursorMoves, LinePageAndRowMoves) {
    CursorFixture f;
    // The expected rows and page jumps below are worked out for 23 text rows (24 less the status
    // row), so another height stops the test here.
    ASSERT_EQ(f.t.ed.windows.cur().textRows, 23);
    const std::vector<MoveCase> cases = {
        {"down a line", {1, 1, 1}, "<Down>", {2, 1, 2}, 1},
        {"down at the bottom row keeps the row", {50, 1, 23}, "<Down>", {51, 1, 23}, 1},
        {"down on the last line fails", {100, 1, 10}, "<Down>", {100, 1, 10}, 0},
        {"down on the last line at the bottom scrolls the text up", {100, 1, 23}, "<Down>",
         {100, 1, 22}, 0},
        {"up on line 1 fails", {1, 4, 1}, "<Up>", {1, 4, 1}, 0},
        {"up at the top row keeps the row", {50, 1, 1}, "<Up>", {49, 1, 1}, 1},
        {"up a line", {50, 3, 7}, "<Ctrl-E>", {49, 3, 6}, 1},
        {"page down from the top", {1, 1, 1}, "<PgDn>", {23, 1, 1}, 1},
        {"page down near the end stops on the last line", {90, 1, 5}, "<PgDn>", {100, 1, 5}, 1},
        {"page down on the last line brings it to the top and fails", {100, 1, 10}, "<PgDn>",
         {100, 1, 1}, 0},
        {"page up", {50, 1, 10}, "<PgUp>", {28, 1, 10}, 1},
        {"page up never takes the top above line 1", {15, 1, 10}, "<PgUp>", {10, 1, 10}, 1},
        {"page up with line 1 visible goes to line 1, row 1", {10, 1, 10}, "<PgUp>", {1, 1, 1}, 1},
        {"page up on line 1 fails", {1, 1, 1}, "<Ctrl-R>", {1, 1, 1}, 0},
        {"half page down", {1, 1, 1}, kHalfPageDownKey, {12, 1, 1}, 1},
        {"half page up", {50, 1, 5}, kHalfPageUpKey, {39, 1, 5}, 1},
        {"roll down", {5, 1, 5}, "<Ctrl-Down>", {6, 1, 5}, 1},
        {"roll up with line 1 at the top fails", {5, 1, 5}, "<Ctrl-Up>", {5, 1, 5}, 0},
        {"roll up", {30, 1, 5}, "<Ctrl-Up>", {29, 1, 5}, 1},
        {"scroll down moves the cursor up the window", {30, 1, 5}, "<Ctrl-Z>", {30, 1, 4}, 1},
        {"scroll down on the top row rolls", {30, 1, 1}, "<Ctrl-Z>", {31, 1, 1}, 1},
        {"scroll up moves the cursor down the window", {30, 1, 5}, "<Ctrl-W>", {30, 1, 6}, 1},
        {"scroll up on the bottom row rolls", {30, 1, 23}, "<Ctrl-W>", {29, 1, 23}, 1},
        {"scroll up with line 1 at the top stays", {5, 1, 5}, "<Ctrl-W>", {5, 1, 5}, 1},
        {"beginning of file", {50, 10, 7, 0}, "<Ctrl-PgUp>", {1, 1, 1, 0}, 1},
        {"beginning of file from a scrolled view", {50, 200, 7, 150}, "<Ctrl-Q>r", {1, 1, 1, 0}, 1},
        {"beginning of file on line 1 goes to column 1", {1, 5, 1}, "<Ctrl-PgUp>", {1, 1, 1}, 1},
        {"end of file leaves the last line on the second-lowest row", {10, 1, 10}, "<Ctrl-PgDn>",
         {100, 9, 22}, 1},
        {"end of file on the last line goes to its end", {100, 1, 4}, "<Ctrl-Q>c", {100, 9, 4}, 1},
        {"top of window", {50, 3, 7}, "<Ctrl-Home>", {44, 3, 1}, 1},
        {"top of window on the top row fails", {50, 3, 1}, "<Ctrl-Q>e", {50, 3, 1}, 0},
        {"bottom of window", {50, 3, 7}, "<Ctrl-End>", {66, 3, 23}, 1},
        {"bottom of window stops at the last line", {95, 3, 7}, "<Ctrl-End>", {100, 3, 12}, 1},
        {"bottom of window on the bottom row fails", {50, 3, 23}, "<Ctrl-Q>x", {50, 3, 23}, 0},
        {"bottom of window on the last line fails", {100, 3, 7}, "<Ctrl-End>", {100, 3, 7}, 0},
        {"cursor line to the bottom row", {50, 1, 5}, kMakeBotKey, {50, 1, 23}, 1},
        {"bottom row, but never below line 1 of the file", {10, 1, 5}, kMakeBotKey, {10, 1, 10}, 1},
        {"cursor line to the centre", {50, 1, 1}, "<Shift-F5>", {50, 1, 12}, 1},
        {"centre, but never below line 1 of the file", {5, 1, 1}, "<Shift-F5>", {5, 1, 5}, 1},
        {"cursor line to the top row", {50, 1, 7}, "<F5>", {50, 1, 1}, 1},
        {"a repeat count goes on while the command succeeds", {95, 1, 5}, "<Down><Ctrl-Q>q9<Enter>",
         {100, 1, 10}, 0},
    };
    runCases(f, numberedLines(100), cases);
}

// Checks the redraw by its effect on the screen, because the flag itself is gone by the time run()
// returns.
TEST(CursorMoves, MovesSetTheRedrawThatTheirScrollingNeeds) {
    CursorFixture f;
    struct Case {
        const char* what;
        At start;
        const char* keys;
        bool windowRedraw;
    };
    const Case cases[] = {
        {"down inside the window recolours rows only", {5, 1, 5}, "<Down>", false},
        {"down at the bottom row scrolls", {50, 1, 23}, "<Down>", true},
        {"up at the top row scrolls", {50, 1, 1}, "<Up>", true},
        {"right inside the window", {5, 10, 5}, "<Right>", false},
        {"right at the window's edge scrolls sideways", {5, 80, 5}, "<Right>", true},
        {"page down", {5, 1, 5}, "<PgDn>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.open(numberedLines(100));
        f.place(c.start);
        // Filling the file and placing the cursor may have asked for a redraw; without this reset
        // it could rewrite the rows and hide what the move asked for.
        f.t.ed.redraw = RedrawFlags{};
        // The screen update after the move consumes the flag; dots in the grid
        // show whether it rewrote a row away from the cursor (row 12).
        Video& v = f.t.ed.video;
        for (Cell& cell : v.cells) cell = '.';
        f.run(c.keys);
        // Row 12 holds a "line n" text in these cases, so a rewritten first cell shows a letter,
        // even after a sideways scroll by one column. A dot there can only be left from the fill.
        const bool rewritten = test::glyphChar(test::GridCell(f.t.ed, 1, 12)) != '.';
        EXPECT_EQ(rewritten, c.windowRedraw);
    }
}

// --- Columns, on a file of long lines in an 80-column window.

TEST(CursorMoves, ColumnMoves) {
    CursorFixture f;
    // Columns end at 1000, so the last view of an 80-column window starts at offset 920. The
    // screen moves shift view and cursor together by 10 or by what is left: from offset 915 only 5
    // remain, which takes column 950 to 955.
    const std::vector<MoveCase> cases = {
        {"right", {1, 1, 1, 0}, "<Right>", {1, 2, 1, 0}, 1},
        {"right on the window's last column moves the view one column", {1, 80, 1, 0}, "<Right>",
         {1, 81, 1, 1}, 1},
        {"right in column 1000 fails", {1, 1000, 1, 920}, "<Ctrl-D>", {1, 1000, 1, 920}, 0},
        {"left in column 1 fails", {1, 1, 1, 0}, "<Left>", {1, 1, 1, 0}, 0},
        {"left on the window's first column moves the view", {1, 6, 1, 5}, "<Ctrl-S>",
         {1, 5, 1, 4}, 1},
        {"home brings back the whole view", {1, 200, 1, 160}, "<Home>", {1, 1, 1, 0}, 1},
        {"home in column 1 fails", {1, 1, 1, 0}, "<Ctrl-Q>s", {1, 1, 1, 0}, 0},
        {"screen left moves view and cursor", {1, 5, 1, 0}, "<Alt-F5>", {1, 15, 1, 10}, 1},
        {"screen left stops at the last view", {1, 950, 1, 915}, "<Alt-F5>", {1, 955, 1, 920}, 1},
        {"screen right", {1, 30, 1, 20}, "<Alt-F6>", {1, 20, 1, 10}, 1},
        {"screen right stops at the first view", {1, 10, 1, 3}, "<Alt-F6>", {1, 7, 1, 0}, 1},
        {"end of a line", {2, 1, 1, 0}, "<End>", {2, 4, 1, 0}, 1},
        {"end of a line far to the left scrolls back only as needed", {2, 300, 1, 250}, "<Ctrl-Q>d",
         {2, 4, 1, 3}, 1},
        {"end of a 1000-character line stays on column 1000", {1, 1, 1, 0}, "<End>",
         {1, 1000, 1, 920}, 1},
        {"first non-blank", {3, 10, 1, 0}, kFirstNonBlankKey, {3, 4, 1, 0}, 1},
        {"first non-blank of a blank line is column 1", {4, 10, 1, 0}, kFirstNonBlankKey,
         {4, 1, 1, 0}, 1},
        {"first non-blank when already there fails", {3, 4, 1, 0}, kFirstNonBlankKey,
         {3, 4, 1, 0}, 0},
    };
    runCases(f, {std::string(1000, 'x'), "abc  ", "   x = 1;", "  \t "}, cases);
}

// Guards against a fixed width of 80 in the column commands: with 40 columns the last view is 1000
// - 40 = 960, and End on 99 characters puts column 100 on the window's last column, at offset 60.
TEST(CursorMoves, ColumnMovesFollowTheWindowWidth) {
    CursorFixture f(40, 12);
    ASSERT_EQ(f.t.ed.windows.cur().width, 40);
    const std::vector<MoveCase> cases = {
        {"right on the last column of a narrow window", {1, 40, 1, 0}, "<Right>", {1, 41, 1, 1}, 1},
        {"end far right", {1, 1, 1, 0}, "<End>", {1, 100, 1, 60}, 1},
        {"screen left stops at 1000 - width", {1, 980, 1, 955}, "<Alt-F5>", {1, 985, 1, 960}, 1},
    };
    runCases(f, {std::string(99, 'n')}, cases);
}

TEST(CursorMoves, LineMovesStoreTheEditedLineAndLoadTheNext) {
    CursorFixture f;
    f.open({"one", "two", "three"});
    f.place({1, 4, 1});
    // The character is inserted directly, so the edit exists only in the line buffer when the
    // script starts. Left stays on the line, and Down is the move that has to store the buffer
    // before it loads "two".
    insertChar(f.t.ed, '!');
    EXPECT_EQ(f.run("<Left><Down>"), 1);
    EXPECT_EQ(f.cursorLine(), "two");
    EXPECT_TRUE(f.t.ed.ring.cur().modified());
    EXPECT_EQ(f.run("<Ctrl-PgUp>"), 1);
    EXPECT_EQ(f.cursorLine(), "one!");
    EXPECT_EQ(f.run("<Ctrl-PgDn>"), 1);
    EXPECT_EQ(f.cursorLine(), "three");
}

// The same five-character line gives two ends: column 4 after "abc" while trailing blanks are to
// be removed, and column 6 after the blanks once the flag is off.
TEST(CursorMoves, EndLineHonoursRemoveTrailingBlanks) {
    CursorFixture f;
    f.open({"abc  "});
    EXPECT_EQ(f.run("<End>"), 1);
    EXPECT_EQ(f.at(), (At{1, 4, 1}));
    f.t.ed.cfg.setFlag(cfg::RemoveTrailingBlanks, false);
    EXPECT_EQ(f.run("<End>"), 1);
    EXPECT_EQ(f.at(), (At{1, 6, 1}));
}

// --- Words and paragraphs, over one small text.

const std::vector<std::string> kText = {
    "One two three",    // 1
    "  four five",      // 2
    "",                 // 3
    "   ",              // 4
    "  Second para",    // 5
    "a_b.c",            // 6
    "abc  ",            // 7
    "",                 // 8
    "Third",            // 9
    "end.",             // 10
};

TEST(CursorMoves, WordMoves) {
    CursorFixture f;
    const std::vector<MoveCase> cases = {
        {"word right to the next word", {1, 1, 1}, "<Ctrl-Right>", {1, 5, 1}, 1},
        {"word right from inside a word", {1, 6, 1}, "<Ctrl-F>", {1, 9, 1}, 1},
        {"word right from the last word stops past the text", {1, 10, 1}, "<Ctrl-Right>",
         {1, 14, 1}, 1},
        {"word right past the end goes to the next line's first word", {1, 14, 1}, "<Ctrl-Right>",
         {2, 3, 2}, 1},
        {"word right over an empty line", {2, 12, 2}, "<Ctrl-Right>", {3, 1, 3}, 1},
        {"word right stops on the c of a_b.c", {6, 1, 6}, "<Ctrl-Right>", {6, 5, 6}, 1},
        {"word right ignores trailing blanks", {7, 1, 7}, "<Ctrl-Right>", {7, 4, 7}, 1},
        {"word right on the last line past its end fails", {10, 5, 10}, "<Ctrl-Right>",
         {10, 5, 10}, 0},
        {"word left to the start of the word before", {1, 9, 1}, "<Ctrl-Left>", {1, 5, 1}, 1},
        {"word left from inside a word", {1, 7, 1}, "<Ctrl-A>", {1, 5, 1}, 1},
        {"word left reaches column 1 on a word", {1, 3, 1}, "<Ctrl-Left>", {1, 1, 1}, 1},
        {"word left over leading blanks to the line above", {2, 3, 2}, "<Ctrl-Left>",
         {1, 14, 1}, 1},
        {"word left from column 1 to the end of the line above", {7, 1, 7}, "<Ctrl-Left>",
         {6, 6, 6}, 1},
        {"word left from far past the end", {9, 40, 9}, "<Ctrl-Left>", {9, 1, 9}, 1},
        {"word left in column 1 of line 1 fails", {1, 1, 1}, "<Ctrl-Left>", {1, 1, 1}, 0},
    };
    runCases(f, kText, cases);
}

// With the file name set the dot joins the word, so "a_b.c" is passed as a whole to column 6. The
// chosen set stays in force until another is chosen, which is why the second half picks the
// default set again before it expects column 5.
TEST(CursorMoves, WordSetChangesWhatAWordIs) {
    CursorFixture f;
    f.open(kText);
    f.place({6, 1, 6});
    EXPECT_EQ(f.run(std::string(kFileNameWordsKey) + "<Ctrl-Right>"), 1);
    EXPECT_EQ(f.at(), (At{6, 6, 6}));
    EXPECT_TRUE(isWordChar(f.t.ed, '.'));

    f.place({6, 1, 6});
    EXPECT_EQ(f.run(std::string(kDefaultWordsKey) + "<Ctrl-Right>"), 1);
    EXPECT_EQ(f.at(), (At{6, 5, 6}));
    EXPECT_FALSE(isWordChar(f.t.ed, '.'));
    EXPECT_TRUE(isWordChar(f.t.ed, '_'));
}

// The word fills the line, so the stop past its end would be column 1001; it is held at 1000, with
// offset 920. The second key must take that column as the line's end, or the cursor could never
// leave the line this way.
TEST(CursorMoves, WordRightStopsOnAFullLine) {
    CursorFixture f;
    f.open({std::string(1000, 'w'), "next"});
    f.place({1, 995, 1, 915});
    EXPECT_EQ(f.run("<Ctrl-Right>"), 1);
    EXPECT_EQ(f.at(), (At{1, 1000, 1, 920}));
    EXPECT_EQ(f.run("<Ctrl-Right>"), 1);  // from column 1000: to the next line
    EXPECT_EQ(f.at(), (At{2, 1, 2, 0}));
}

TEST(CursorMoves, ParagraphMoves) {
    CursorFixture f;
    const std::vector<MoveCase> cases = {
        {"next paragraph goes to its first non-blank", {1, 5, 1}, kNextParaKey, {5, 3, 1}, 1},
        {"next paragraph from a paragraph's first line", {5, 1, 5}, kNextParaKey, {9, 1, 5}, 1},
        {"next paragraph from the last one fails at the end", {9, 2, 9}, kNextParaKey,
         {10, 2, 9}, 0},
        {"previous paragraph from its middle goes to its first line", {6, 4, 6}, kPrevParaKey,
         {5, 3, 5}, 1},
        {"previous paragraph from a first line goes to the one before", {9, 1, 9}, kPrevParaKey,
         {5, 3, 5}, 1},
        {"previous paragraph that starts on line 1 keeps the column", {5, 8, 5}, kPrevParaKey,
         {1, 8, 1}, 1},
        {"inside the first paragraph: line 1, same column", {2, 4, 2}, kPrevParaKey, {1, 4, 1}, 1},
        {"previous paragraph on line 1 fails", {1, 1, 1}, kPrevParaKey, {1, 1, 1}, 0},
        {"end of paragraph", {1, 1, 1}, kEndParaKey, {2, 12, 1}, 1},
        {"end of paragraph from blank lines takes the next one", {3, 1, 3}, kEndParaKey,
         {7, 4, 3}, 1},
        {"end of the last paragraph", {9, 1, 9}, kEndParaKey, {10, 5, 9}, 1},
    };
    runCases(f, kText, cases);
}

TEST(CursorMoves, ParagraphMovesOverBlankRuns) {
    CursorFixture f;
    // Trailing blank lines: nothing more to go to.
    f.open({"text", "", "  "});
    f.place({1, 1, 1});
    // The command fails but has already moved: the cursor stays on the last line, where the search
    // for text ended.
    EXPECT_EQ(f.run(kNextParaKey), 0);
    EXPECT_EQ(f.at(), (At{3, 1, 1}));
    f.place({2, 1, 2});
    EXPECT_EQ(f.run(kEndParaKey), 0);
    EXPECT_EQ(f.at().line, 3);

    // Going up passes at most 100 blank lines and fails where it stopped.
    std::vector<std::string> lines = {"top"};
    lines.insert(lines.end(), 150, "");
    lines.push_back("bottom");
    f.open(lines);
    f.place({152, 1, 23});
    EXPECT_EQ(f.run(kPrevParaKey), 0);
    EXPECT_EQ(f.at().line, 51);
    f.place({151, 1, 23});
    EXPECT_EQ(skipBlankLinesBackward(f.t.ed), 0);
    EXPECT_EQ(f.t.ed.ring.cur().lineNo(), 51);
    f.place({40, 1, 23});
    EXPECT_EQ(skipBlankLinesBackward(f.t.ed), 1);
    EXPECT_EQ(f.t.ed.ring.cur().lineNo(), 1);
}

// --- The goto prompts and the previous position.

TEST(CursorMoves, GotoLine) {
    CursorFixture f;
    const std::vector<MoveCase> cases = {
        {"goto a line keeps the row", {50, 3, 7}, "<Ctrl-J>30<Enter>", {30, 3, 7}, 1},
        {"line 0 is line 1", {50, 3, 7}, "<Ctrl-J>0<Enter>", {1, 3, 1}, 1},
        {"beyond the end is the last line", {50, 3, 7}, "<Ctrl-J>999<Enter>", {100, 3, 7}, 1},
        {"the current line fails", {50, 3, 7}, "<Ctrl-J>50<Enter>", {50, 3, 7}, 0},
        {"Esc fails", {50, 3, 7}, "<Ctrl-J>30<Esc>", {50, 3, 7}, 0},
        {"an empty reply fails", {50, 3, 7}, "<Ctrl-J><Backspace><Backspace><Enter>", {50, 3, 7}, 0},
        {"only digits are taken", {50, 3, 7}, "<Ctrl-J>2x0<Enter>", {20, 3, 7}, 1},
        {"at most nine digits", {5, 3, 5}, "<Ctrl-J>00000009999<Enter>", {99, 3, 5}, 1},
    };
    runCases(f, numberedLines(100), cases);
}

// A line number such as 123456 does not fit in 16 bits, so this fails if the prompt or the jump
// cuts it down to that size.
TEST(CursorMoves, GotoLineReachesEveryLineOfABigFile) {
    CursorFixture f;
    const std::vector<MoveCase> cases = {
        {"a six-digit line", {5, 1, 5}, "<Ctrl-J>123456<Enter>", {123456, 1, 5}, 1},
    };
    runCases(f, numberedLines(200000), cases);
}

TEST(CursorMoves, GotoPromptsOfferTheirLastReply) {
    CursorFixture f;
    f.open(numberedLines(100));
    EXPECT_EQ(f.run("<Ctrl-J>42<Enter>" "<Ctrl-PgUp>" "<Ctrl-J><Enter>"), 1);
    EXPECT_EQ(f.at().line, 42);
    EXPECT_EQ(f.run(std::string(kGotoColumnKey) + "7<Enter><Home>" + kGotoColumnKey + "<Enter>"), 1);
    EXPECT_EQ(f.at().column, 7);
    EXPECT_EQ(f.t.ed.cursorMoves.gotoLineReply, "42");
    EXPECT_EQ(f.t.ed.cursorMoves.gotoColumnReply, "7");
    // Escape keeps the reply that was offered.
    f.run("<Ctrl-J>5<Esc>");
    EXPECT_EQ(f.t.ed.cursorMoves.gotoLineReply, "42");
}

// The text stands somewhere on one row of the screen grid.
bool onGrid(const Editor& ed, std::string_view text) { return test::GridShows(ed, text); }

TEST(CursorMoves, GotoPromptsAskTheirQuestions) {
    CursorFixture f;
    f.open(numberedLines(100));
    f.t.ed.cursorMoves.gotoLineReply = "42";
    f.run("<Ctrl-J>");  // the keys run out while the prompt waits
    EXPECT_TRUE(onGrid(f.t.ed, "Goto line:"));
    EXPECT_TRUE(onGrid(f.t.ed, "42"));

    // A second editor, because the first one still has its line prompt waiting for keys.
    CursorFixture g;
    g.open(numberedLines(3));
    g.run(kGotoColumnKey);
    EXPECT_TRUE(onGrid(g.t.ed, "Goto column:"));
}

TEST(CursorMoves, GotoColumn) {
    CursorFixture f;
    const std::string key = kGotoColumnKey;
    struct Case {
        const char* what;
        At start;
        std::string reply;
        At end;
        std::uint16_t result;
    };
    // The column may lie beyond the text, which is only 10 characters long. Column 300 ends up on
    // the window's last column, at offset 300 - 80 = 220. Of 99999 the first four digits are
    // taken, and 9999 is then limited to 1000.
    const Case table[] = {
        {"goto a column", {1, 1, 1, 0}, "25<Enter>", {1, 25, 1, 0}, 1},
        {"column 0 is column 1", {1, 30, 1, 0}, "0<Enter>", {1, 1, 1, 0}, 1},
        {"far right scrolls the view only as needed", {1, 1, 1, 0}, "300<Enter>", {1, 300, 1, 220}, 1},
        {"four digits at most, limited to 1000", {1, 1, 1, 0}, "99999<Enter>", {1, 1000, 1, 920}, 1},
        {"the current column fails", {1, 30, 1, 0}, "30<Enter>", {1, 30, 1, 0}, 0},
        {"Esc fails", {1, 30, 1, 0}, "5<Esc>", {1, 30, 1, 0}, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        f.open({"short line"});
        f.place(c.start);
        EXPECT_EQ(f.run(key + c.reply), c.result);
        EXPECT_EQ(f.at(), c.end);
    }
}

TEST(CursorMoves, PrevPositionSwapsWithTheLastPlaceLeft) {
    CursorFixture f;
    f.open(numberedLines(100));
    // A fresh file's previous position is line 1, column 1, row 1.
    f.place({50, 5, 7});
    EXPECT_EQ(f.run("<Ctrl-Q>p"), 1);
    EXPECT_EQ(f.at(), (At{1, 1, 1}));
    EXPECT_EQ(f.run("<Ctrl-Q>p"), 1);
    EXPECT_EQ(f.at(), (At{50, 5, 7}));

    // After a jump: back, and back again.
    EXPECT_EQ(f.run("<Ctrl-J>80<Enter><End>"), 1);
    EXPECT_EQ(f.at(), (At{80, 8, 7}));
    EXPECT_EQ(f.run("<Ctrl-Q>p"), 1);
    EXPECT_EQ(f.at(), (At{80, 5, 7}));  // End was the last move
    EXPECT_EQ(f.run("<Ctrl-Q>p"), 1);
    EXPECT_EQ(f.at(), (At{80, 8, 7}));

    f.run("<Ctrl-PgDn>" "<Ctrl-Q>p");
    EXPECT_EQ(f.at(), (At{80, 8, 7}));
}

// --- Primitives the editing and search commands use.

TEST(CursorMoves, RevealSpanShowsTheFoundText) {
    CursorFixture f;
    f.open({std::string(1000, 'x')});
    struct Case {
        int column, length, screenCol;
    };
    const Case cases[] = {
        {10, 5, 10},    // fits without a sideways scroll
        {200, 5, 71},   // the span ends four columns before the window's edge
        {200, 90, 1},   // longer than the window: from its first column
        {76, 1, 75},    // just does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // With offset 0 the columns at 200 start outside the window, and revealSpan has to bring
        // them into view by moving the offset alone, since the column must not change.
        f.place({1, c.column, 1, 0});
        revealSpan(f.t.ed, c.length);
        const FileRecord& r = f.t.ed.ring.cur();
        EXPECT_EQ(r.screenCol, c.screenCol);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.leftOffset, r.column - r.screenCol);
    }
}

TEST(CursorMoves, SaveAndRestoreCursor) {
    CursorFixture f;
    f.open({std::string(300, 'x')});
    f.place({1, 120, 1, 60});
    const SavedCursor saved = saveCursor(f.t.ed);
    // Moves the view back to offset 0, so the restore has to bring back the offset as well. Just
    // going to column 120 from here would scroll only as needed, to offset 40 instead of 60.
    gotoColumn(f.t.ed, 1);
    EXPECT_EQ(f.at(), (At{1, 1, 1, 0}));
    restoreCursor(f.t.ed, saved);
    EXPECT_EQ(f.at(), (At{1, 120, 1, 60}));
    EXPECT_EQ(f.t.ed.ring.cur().screenCol, 60);
}

}  // namespace
}  // namespace tovik::test
