// Find and RepeatFind through their keys: where the cursor goes for each
// option, what the prompts offer, the messages, the found text's colour, the
// local option's block rules and the Break key.
#include "search_fixture.h"

#include "screen/screen_update.h"

namespace tovik::test {
namespace {

struct FindCase {
    const char* what;
    std::vector<std::string> lines;
    std::int32_t line, col;  // the cursor before
    const char* text;
    const char* options;
    std::int32_t endLine, endCol;  // 0: not found, the cursor stays
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.what; }

class FindCaseTest : public SearchTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindCaseTest, TheCursorLandsOnTheOccurrence) {
    const FindCase& c = GetParam();
    open(c.lines);
    at(c.line, c.col);
    const int bells = t.display.bells;
    run(findKeys(c.text, c.options));
    if (c.endLine == 0) {
        EXPECT_EQ(result(), 0);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(column(), c.col);
        EXPECT_TRUE(shows(std::string(c.text) + " Not found.")) << t.screen();
        EXPECT_EQ(t.display.bells, bells + 1);
    } else {
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(line(), c.endLine);
        EXPECT_EQ(column(), c.endCol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCaseTest,
    ::testing::Values(
        FindCase{"an occurrence under the cursor is passed over", {"cat cat"}, 1, 1, "cat", "", 1, 5},
        FindCase{"on to the next lines", {"x", "", "a cat"}, 1, 1, "cat", "", 3, 3},
        FindCase{"never across a line end", {"ca", "t"}, 1, 1, "cat", "", 0, 0},
        FindCase{"overlapping occurrences are tried", {"aaaa"}, 1, 1, "aa", "", 1, 2},
        FindCase{"exact: case matters", {"Cat CAT cat"}, 1, 1, "cat", "", 1, 9},
        FindCase{"i folds letters", {"x CAT"}, 1, 1, "cAt", "i", 1, 3},
        FindCase{"u is i", {"x CAT"}, 1, 1, "cat", "U", 1, 3},
        FindCase{"only ASCII letters fold", {"\xC9t\xE9t"}, 1, 1, "\xC9t", "i", 0, 0},
        FindCase{"folded digits and marks stay exact", {"a-1 A_1 a-1"}, 1, 1, "A-1", "i", 1, 9},
        FindCase{"back: the text wholly before the cursor", {"abcabc"}, 1, 5, "abc", "b", 1, 1},
        FindCase{"back: the rightmost one before the cursor", {"ab ab ab"}, 1, 8, "ab", "b", 1, 4},
        FindCase{"back from beyond the line end", {"ab ab"}, 1, 20, "ab", "b", 1, 4},
        FindCase{"back on to earlier lines", {"cat x", "dog", "x"}, 3, 1, "cat", "b", 1, 1},
        FindCase{"back: the last occurrence of an earlier line", {"cat cat", "x"}, 2, 1, "cat", "b", 1, 5},
        FindCase{"global starts at the top", {"cat", "cat", "x"}, 2, 1, "cat", "g", 1, 1},
        FindCase{"global back starts at the end, last line whole", {"x", "cat", "cat cat"}, 3, 1, "cat", "gb", 3, 5},
        FindCase{"whole words: a cat.", {"concat cats a cat."}, 1, 1, "cat", "w", 1, 15},
        FindCase{"whole words at the line's ends", {"cat", "x"}, 2, 1, "cat", "wb", 1, 1},
        FindCase{"whole words: concat and cats are no cat", {"concat cats"}, 1, 1, "cat", "w", 0, 0},
        FindCase{"not found: the cursor stays", {"abc", "def"}, 1, 2, "xyz", "g", 0, 0},
        FindCase{"the first character is searched for, then the rest", {"ccccat"}, 1, 1, "cat", "", 1, 4}),
    NamedByWhat());

class FindTest : public SearchTest {};

TEST_F(FindTest, TheFileNameWordSetDecidesWholeWords) {
    open({"cat.txt cat"});
    run(findKeys("cat", "wg"));
    EXPECT_EQ(column(), 1);
    t.bind("F9", cmd::UseFilenameWordSet);
    run("<Home><F9>" + findKeys("cat", "wg"));
    EXPECT_EQ(column(), 9);
}

TEST_F(FindTest, StoredTabsGiveTheColumnsTheBufferShows) {
    open({"\tcat\tcat", "a\tb cat"});
    // Tabs end at multiples of 8.
    t.ed.ring.cur().tabWidth = 8;
    loadLine(t.ed);
    run(findKeys("cat", ""));
    EXPECT_EQ(column(), 9);
    run(kRepeat);
    EXPECT_EQ(column(), 17);
    run(kRepeat);
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 11);
    // Back from inside the second tab of line 1: only what lies before it.
    at(1, 14);
    run(findKeys("cat", "b"));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 9);
    // With TabsExpand off the buffer holds the tab itself: one column.
    t.ed.cfg.setFlag(cfg::TabsExpand, false);
    gotoLine(t.ed, 2);
    run("<Home>" + findKeys("cat", ""));
    EXPECT_EQ(column(), 5);
}

TEST_F(FindTest, UnsavedEditsOfTheCursorLineAreSearchedToo) {
    open({"abc", "def"});
    run("<End>zz<Home>" + findKeys("czz", ""));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 3);
}

TEST_F(FindTest, ThePromptsOfferTheLastTextAndTheDefaultOptions) {
    open({"one cat", "two cat", "three cat"});
    t.ed.cfg.setFlag(cfg::CenterFinds, false);
    run(findKeys("cat", "g"));
    EXPECT_EQ(line(), 1);
    // Enter twice: the same text, and the configured options ("I"), not g.
    run("<Ctrl-Q>f<Enter><Enter>");
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(t.ed.search.options.global, false);
    EXPECT_EQ(t.ed.search.options.ignoreCase, true);
    // Other defaults are offered as they are configured.
    t.ed.cfg.bytes()[cfg::DefaultFindOptions.offset] = 'b';
    run("<Ctrl-Q>f<Enter><Enter>");
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 5);
    // Stopped at the options prompt: it shows them.
    run("<Ctrl-Q>f<Enter>");
    int question = 0;
    for (int r = 1; r <= t.display.rows; ++r)
        if (t.row(r).find("Options [BGLIW] (Back Global Local Ignore-case Whole-words):") != std::string::npos)
            question = r;
    ASSERT_NE(question, 0) << t.screen();
    EXPECT_EQ(t.row(question + 1).substr(1, 2), "b ") << t.screen();
}

TEST_F(FindTest, EscapeKeepsTheOldTextAndAnEmptyOneLeavesNone) {
    open({"cat dog cat dog"});
    run(findKeys("cat", ""));
    EXPECT_EQ(column(), 9);
    run("<Ctrl-Q>fdog<Esc>");
    EXPECT_EQ(t.ed.search.searchText, "cat");
    EXPECT_EQ(column(), 9);
    run("<Ctrl-Q>f<Ctrl-Y><Enter>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(t.ed.search.searchText, "");
    // Without a search text RepeatFind asks as Find does.
    run(std::string("<Home>") + kRepeat + "dog<Enter><Enter>");
    EXPECT_EQ(column(), 5);
    // Escape at the options: nothing is searched.
    run("<Ctrl-Q>fcat<Enter><Esc>");
    EXPECT_EQ(column(), 5);
}

TEST_F(FindTest, RepeatFindGoesOnWithTheSameTextAndOptions) {
    open({"cat", "Cat", "x", "CAT"});
    run(findKeys("cat", "ig"));
    EXPECT_EQ(line(), 1);
    run(kRepeat);  // again: on from the cursor, not from the top
    EXPECT_EQ(line(), 2);
    run(kRepeat);
    EXPECT_EQ(line(), 4);
    run(kRepeat);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(line(), 4);
    EXPECT_TRUE(shows("cat Not found.")) << t.screen();
}

TEST_F(FindTest, TheFoundTextIsShownInTheFoundColourOnTheMiddleRow) {
    std::vector<std::string> lines(60, "filler");
    lines[40] = "the needle here";
    open(lines);
    run(findKeys("needle", ""));
    const FileRecord& f = t.ed.ring.cur();
    const WindowRecord& w = t.ed.windows.cur();
    ASSERT_EQ(line(), 41);
    ASSERT_EQ(w.left, 1);
    EXPECT_EQ(f.cursorRow, w.outerHeight / 2);
    const std::uint8_t found = t.ed.cfg.byte(cfg::FoundColor);
    for (int c = 5; c <= 10; ++c) EXPECT_EQ(attrAt(c, f.cursorRow), found) << c;
    EXPECT_NE(attrAt(4, f.cursorRow), found);
    EXPECT_NE(attrAt(11, f.cursorRow), found);
    EXPECT_EQ(charAt(5, f.cursorRow), 'n');
    // A full redraw shows it the same; once the cursor leaves it, it is gone.
    RedrawAllWindows(t.ed);
    EXPECT_EQ(attrAt(5, f.cursorRow), found);
    run("<Right>");
    EXPECT_EQ(attrAt(5, f.cursorRow), t.ed.cfg.byte(cfg::CursorLineColor));
    EXPECT_EQ(attrAt(10, f.cursorRow), t.ed.cfg.byte(cfg::CursorLineColor));
    run(findKeys("needle", "g"));
    EXPECT_EQ(attrAt(5, f.cursorRow), found);
    run("x");  // and when the line is edited
    EXPECT_EQ(attrAt(6, f.cursorRow), t.ed.cfg.byte(cfg::CursorLineColor));

    // Without CenterFinds the row stays.
    ASSERT_TRUE(t.runCommand(cmd::ToggleCenterFinds));
    EXPECT_FALSE(t.ed.cfg.flag(cfg::CenterFinds));
    run("<Ctrl-Q>r" + findKeys("here", ""));
    EXPECT_EQ(line(), 41);
    EXPECT_EQ(f.cursorRow, 1);
    ASSERT_TRUE(t.runCommand(cmd::ToggleCenterFinds));
    EXPECT_TRUE(t.ed.cfg.flag(cfg::CenterFinds));
}

TEST_F(FindTest, TheFoundTextIsRevealedInAScrolledView) {
    open({std::string(150, '.') + "needle"});
    run(findKeys("needle", ""));
    const FileRecord& f = t.ed.ring.cur();
    EXPECT_EQ(column(), 151);
    EXPECT_EQ(f.leftOffset + f.screenCol, 151);
    EXPECT_LE(f.screenCol + 6 + 4 - 1, t.ed.windows.cur().width);
    EXPECT_NE(t.screen().find("needle"), std::string::npos) << t.screen();
}

// RepeatFind with the cursor beside a column block on one of its lines: the
// block's part of the rest of that line comes first, then the next line.
TEST_F(FindTest, RepeatFindBesideTheBlockSearchesTheRestOfItsLineFirst) {
    struct Case {
        const char* what;
        const char* options;
        std::int32_t line, col;  // the cursor before RepeatFind
        std::int32_t endLine, endCol;
    };
    const Case cases[] = {
        {"forward from the left of the block: its line first", "l", 2, 1, 2, 5},
        {"forward from the right of the block: the next line", "l", 2, 9, 3, 5},
        {"back from the right of the block: its line first", "lb", 3, 9, 3, 5},
        {"back from the left of the block: the line before", "lb", 3, 1, 2, 5},
    };
    open({"aaaa", "xxxxcat", "yyyycat"});
    markBlock(kColumnBlock, 1, 5, 3, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(1, 1);  // outside the block: Find searches all of it
        run(findKeys("cat", c.options));
        EXPECT_EQ(result(), 1);
        at(c.line, c.col);
        run(kRepeat);
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(line(), c.endLine);
        EXPECT_EQ(column(), c.endCol);
    }
}

TEST_F(FindTest, LocalSearchesOnlyTheBlocksColumns) {
    open({"cat cat cat", "cat cat cat", "cat cat cat"});
    // A column block over columns 5..7 of lines 1..2: the middle cats.
    markBlock(kColumnBlock, 1, 5, 2, 8);
    run(findKeys("cat", "l"));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 5);
    run(kRepeat);  // beside the block on its line: on with the next line
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 5);
    run(kRepeat);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(line(), 2);
    // Back, global: from the block's end.
    run(findKeys("cat", "lgb"));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 5);
    run(kRepeat);
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 5);

    // An occurrence only partly inside the block is no occurrence.
    markBlock(kColumnBlock, 1, 6, 3, 12);
    at(1, 1);
    run(findKeys("cat", "l"));
    EXPECT_EQ(column(), 9);
}

// The two boxes of the local option end the command where it stands.
TEST_F(FindTest, LocalWithoutABlockSaysSo) {
    open({"cat cat"});
    run(findKeys("cat", "l"));
    EXPECT_TRUE(shows("Block not marked - Press <Esc>")) << t.screen();
    EXPECT_EQ(column(), 1);
}

TEST_F(FindTest, LocalAgainOutsideTheBlocksLinesSaysSo) {
    open({"cat cat cat", "cat cat cat", "cat cat cat"});
    markBlock(kColumnBlock, 1, 5, 2, 8);
    run(findKeys("cat", "l"));
    at(3, 1);
    run(kRepeat);
    EXPECT_TRUE(shows("Cursor not in block - Press <Esc>")) << t.screen();
    EXPECT_EQ(line(), 3);
}

TEST_F(FindTest, LocalInACharacterBlockUsesItsEndColumns) {
    open({"cat cat", "cat cat", "cat cat"});
    // From line 1 column 5 to line 3 before column 4.
    markBlock(kCharBlock, 1, 5, 3, 4);
    run(findKeys("cat", "lg"));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 5);
    run(kRepeat);
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 1);
    run(kRepeat);
    run(kRepeat);
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(column(), 1);
    run(kRepeat);
    EXPECT_EQ(result(), 0);
}

TEST_F(FindTest, TheBreakKeyEndsTheSearchWithInterrupted) {
    std::vector<std::string> lines(30, "hay");
    lines.push_back("needle");
    open(lines);
    at(5, 2);
    run(findKeys("needle", "") + "<Break>");
    EXPECT_TRUE(shows("INTERRUPTED - Press <Esc>")) << t.screen();
    EXPECT_EQ(line(), 5);
    EXPECT_EQ(column(), 2);
}

TEST_F(FindTest, TheBreakKeyIsLookedForOnceInManyLines) {
    std::vector<std::string> lines(5000, "hay");
    lines.push_back("needle");
    open(lines);
    const int polls = t.keyboard.polls;
    run(findKeys("needle", ""));
    EXPECT_EQ(line(), 5001);
    EXPECT_LE(t.keyboard.polls - polls, 12);
}

}  // namespace
}  // namespace tovik::test
