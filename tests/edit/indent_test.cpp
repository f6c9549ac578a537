// AlignIndent and CenterLine.
#include "tabs_fixture.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

// Gives both commands the tab fixture under a test name of their own.
class Indent : public TabsTest {};

TEST_F(Indent, AlignIndentTakesTheIndentOfTheLineAbove) {
    struct Case {
        const char* what;
        Lines before;
        int line, column;
        std::uint16_t result;
        Lines after;
    };
    const Case cases[] = {
        {"deeper", {"    four", " one", "x"}, 2, 3, 1, {"    four", "    one", "x"}},
        {"shallower", {"  two", "      six", "x"}, 2, 8, 1, {"  two", "  six", "x"}},
        {"over blank lines", {"   three", "", "  ", "x", "y"}, 4, 1, 1, {"   three", "", "  ", "   x", "y"}},
        {"a blank cursor line is left alone", {"   three", "", "y"}, 2, 1, 1, {"   three", "", "y"}},
        {"line 1 is left alone", {" one", "  two"}, 1, 1, 1, {" one", "  two"}},
        {"no text above", {"", "  x", "y"}, 2, 1, 1, {"", "  x", "y"}},
        {"on the last line the move down fails", {"  a", "b"}, 2, 1, 0, {"  a", "  b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.before);
        place(c.line, c.column);
        EXPECT_EQ(run(kAlignIndentKey), c.result);
        EXPECT_EQ(lines(), c.after);
        // Success means the cursor moved down one line; its column stays the same although the
        // text under it shifted.
        EXPECT_EQ(line(), c.result ? c.line + 1 : c.line);
        EXPECT_EQ(column(), c.column);
    }
}

TEST_F(Indent, CenterLineBetweenTheMargins) {
    ed.cfg.setWord(cfg::RightMargin, 20);
    struct Case {
        const char* before;
        const char* after;
    };
    // The shift is the middle of the text minus the middle of the margins, in whole numbers. With
    // 18 leading blanks the text spans columns 19 to 22, so 41 / 2 - 21 / 2 = 10 blanks go and 8
    // remain. For 26 letters the result is 3, but there are no leading blanks to remove.
    const Case cases[] = {
        {"abcd", "        abcd"},               // (4 + 1) / 2 - 21 / 2 = -8
        {"                  abcd", "        abcd"},  // only leading blanks go
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},  // no blanks to take away
        {"", ""},
        {"        abcd", "        abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        open({c.before});
        place(1, 3);
        dotGrid();
        EXPECT_EQ(run("<Ctrl-O>t"), 1);
        EXPECT_EQ(lines(), (Lines{c.after}));
        EXPECT_EQ(column(), 3);
        // The redraw is expected for each row, even where the text was already centred.
        EXPECT_TRUE(windowRedrawn());
    }
}

TEST_F(Indent, CenterLineOverABlock) {
    ed.cfg.setWord(cfg::RightMargin, 20);
    open({"one", "two", "", "three"});
    // Each line is centred by itself and the empty one stays empty; the cursor does not follow the
    // work down the block.
    markBlock(kLineBlock, 1, 1, 4, 1001);
    place(2, 1);
    run("<Ctrl-O>t");
    EXPECT_EQ(lines(), (Lines{"        one", "        two", "", "       three"}));
    EXPECT_EQ(line(), 2);

    // A column block centres within its own columns.
    open({"ab", "abcd"});
    markBlock(kColumnBlock, 1, 1, 2, 11);  // columns 1..10
    place(1, 1);
    run("<Ctrl-O>t");
    // The middle is now 11 / 2 = 5, so "ab" moves by 4 and "abcd" by 3.
    EXPECT_EQ(lines(), (Lines{"    ab", "   abcd"}));

    // A character block is not used: the cursor line alone.
    open({"ab", "cd"});
    markBlock(kCharBlock, 1, 1, 2, 2);
    place(1, 1);
    run("<Ctrl-O>t");
    EXPECT_EQ(lines(), (Lines{"         ab", "cd"}));

    // No room between the edges: nothing happens.
    open({"ab"});
    // The end column is exclusive, so this block is column 5 alone.
    markBlock(kColumnBlock, 1, 5, 1, 6);
    place(1, 5);
    EXPECT_EQ(run("<Ctrl-O>t"), 1);
    EXPECT_EQ(lines(), (Lines{"ab"}));
}

}  // namespace
}  // namespace tovik::test
