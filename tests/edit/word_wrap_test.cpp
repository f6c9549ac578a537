// The wrap of a line while typing, WrapPara and SetRmargin.
#include "tabs_fixture.h"

#include "edit/word_wrap.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

class WordWrap : public TabsTest {
protected:
    // A margin of 10 means that column 10 may still hold text; tests that need another margin set
    // it themselves.
    void SetUp() override { ed.cfg.setWord(cfg::RightMargin, 10); }
};

TEST_F(WordWrap, TheWordCrossingTheMarginGoesToANewLine) {
    struct Case {
        const char* what;
        const char* text;
        int column;  // the cursor after the typed character
        bool autoIndent;
        Lines after;
        int line, columnAfter;
    };
    // The cursor keeps its place in the text that moves down. In the third case "cccc" starts in
    // column 10 and lands in column 3 under the indent, so cursor column 14 becomes 7.
    const Case cases[] = {
        {"at the end", "aaa bbb cccc", 13, true, {"aaa bbb", "cccc"}, 2, 5},
        {"inside the word", "aaa bbb cccc", 11, true, {"aaa bbb", "cccc"}, 2, 3},
        {"indented like the line", "  aa bbb cccc", 14, true, {"  aa bbb", "  cccc"}, 2, 7},
        {"not indented without AutoIndent", "  aa bbb cccc", 14, false, {"  aa bbb", "cccc"}, 2, 5},
        {"a space at the margin: the next word", "aaaaaaaaaa bb", 14, true, {"aaaaaaaaaa", "bb"}, 2, 3},
        {"one long word: the word after it", "aaaaaaaaaaaa bb", 16, true, {"aaaaaaaaaaaa", "bb"}, 2, 3},
        {"the words after it follow", "a bbbbbbbbb cc dd", 18, true, {"a", "bbbbbbbbb cc dd"}, 2, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ed.cfg.setFlag(cfg::AutoIndent, c.autoIndent);
        open({c.text, "next"});
        place(1, c.column);
        wrapWhileTyping(ed);
        Lines expected = c.after;
        // The line below must stay separate: the wrapped words get a line of their own and are not
        // put in front of "next".
        expected.push_back("next");
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(column(), c.columnAfter);
        // The file's first line is at the top of the window, so row and line number agree; the row
        // has to move down with the cursor.
        EXPECT_EQ(ed.ring.cur().cursorRow, c.line);
    }
}

TEST_F(WordWrap, TypingPastTheMarginWrapsTheWord) {
    ed.cfg.setFlag(cfg::WordWrap, true);
    open({"  one two", "next"});
    place(1, 10);
    // The space lands in column 10 and the t in column 11, the first beyond the margin. The wrap
    // therefore comes at the t, and "hree" is typed on the new line.
    run(" three");
    EXPECT_EQ(lines(), (Lines{"  one two", "  three", "next"}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 8);
    // Typed inside a word that crosses the margin: the cursor stays in the word.
    open({"  one twoxxzz", "next"});
    // The y goes into column 12 and leaves the cursor in 13. The word moves from column 7 to
    // column 3, four to the left, which gives column 9.
    place(1, 12);
    run("y");
    EXPECT_EQ(lines(), (Lines{"  one", "  twoxxyzz", "next"}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 9);  // after the y, before zz
    // Without word wrap the line grows.
    ed.cfg.setFlag(cfg::WordWrap, false);
    open({"  one two"});
    place(1, 10);
    run(" three");
    EXPECT_EQ(lines(), (Lines{"  one two three"}));
}

TEST_F(WordWrap, NothingToWrap) {
    // Each text is a single word that crosses the margin. Leading blanks are no place to break,
    // and trailing blanks bring no further word to move down.
    for (const char* text : {"aaaaaaaaaaaaaa", "    aaaaaaaaaaaa", "aaaaaaaaaaa    "}) {
        SCOPED_TRACE(text);
        open({text});
        place(1, 15);
        EXPECT_EQ(wrapLine(ed, wrapIndent(ed, false)), kNothingToWrap);
        EXPECT_EQ(lines(), (Lines{text}));
        EXPECT_EQ(line(), 1);
        EXPECT_EQ(column(), 15);
    }
}

TEST_F(WordWrap, TheIndentIsCheckedAgainstTheMargin) {
    // wrapIndent gives the column where text starts, not the number of blanks: ten blanks give 11.
    open({"          deep text here", "  next"});
    EXPECT_EQ(wrapIndent(ed, false), 1);  // 11 is beyond the margin 10
    ed.cfg.setWord(cfg::RightMargin, 72);
    EXPECT_EQ(wrapIndent(ed, false), 11);
    EXPECT_EQ(wrapIndent(ed, true), 3);  // a paragraph follows its second line
    // With AutoIndent off the second line's indent no longer counts either.
    ed.cfg.setFlag(cfg::AutoIndent, false);
    EXPECT_EQ(wrapIndent(ed, true), 1);
}

TEST_F(WordWrap, WrapParaReflowsBetweenTheIndentAndTheMargin) {
    ed.cfg.setWord(cfg::RightMargin, 20);
    // The first line indented to column 5, the second starting in column 1.
    open({"", "     one two three four five", "six seven", "eight", "", "next para"});
    place(1, 1);
    dotGrid();
    EXPECT_EQ(run("<Alt-B>"), 1);
    // "four" would stretch the first line from 18 to 23 columns, and "eight" the second from 19 to
    // 25, so both move down. The first line keeps its own five blanks.
    EXPECT_EQ(lines(), (Lines{"", "     one two three", "four five six seven", "eight", "", "next para"}));
    EXPECT_EQ(line(), 5);  // on the blank line after the paragraph
    EXPECT_EQ(column(), 1);
    EXPECT_TRUE(windowRedrawn());

    // Once more: the next paragraph, which already fits.
    EXPECT_EQ(run("<Alt-B>"), 1);
    EXPECT_EQ(lines(), (Lines{"", "     one two three", "four five six seven", "eight", "", "next para"}));
    // No blank line follows this paragraph, so the cursor stays on the file's last line.
    EXPECT_EQ(line(), 6);
    // Nothing but the end of the file after the cursor.
    open({"text", "", ""});
    place(2, 1);
    EXPECT_EQ(run("<Alt-B>"), 0);
}

TEST_F(WordWrap, WrapParaJoinsShortLinesAndIndentsLaterLines) {
    // The second line sets the indent of the later lines (column 3).
    ed.cfg.setWord(cfg::RightMargin, 16);
    open({"  aa bb", "  cc", "      dd ee ff gg", "jj"});
    place(1, 5);
    EXPECT_EQ(run("<Alt-B>"), 1);
    // The first line fills exactly 16 columns, so "ff" starts the next one. The six blanks before
    // "dd" are dropped when its line is joined.
    EXPECT_EQ(lines(), (Lines{"  aa bb cc dd ee", "  ff gg jj"}));
    EXPECT_EQ(line(), 2);  // the file ends with the paragraph
    EXPECT_EQ(column(), 3);
}

TEST_F(WordWrap, WrapParaReindentsALineItMovesOnTo) {
    ed.cfg.setWord(cfg::RightMargin, 8);
    open({"aa", "abcdefghijkl", "      mn", "", "x"});
    EXPECT_EQ(run("<Alt-B>"), 1);
    // Neither neighbour fits beside the 12-letter word at margin 8, so no lines are joined. "mn"
    // still loses its six blanks, because the second line sets the indent to column 1.
    EXPECT_EQ(lines(), (Lines{"aa", "abcdefghijkl", "mn", "", "x"}));
    EXPECT_EQ(line(), 4);
}

TEST_F(WordWrap, TwoBlanksAfterALineAreKeptWhenTrailingBlanksAre) {
    ed.cfg.setFlag(cfg::RemoveTrailingBlanks, false);
    ed.cfg.setWord(cfg::RightMargin, 30);
    open({"One.  ", "Two.", ""});
    EXPECT_EQ(run("<Alt-B>"), 1);
    // The two blanks already there serve as the gap between the words, and no third is added.
    EXPECT_EQ(lines(), (Lines{"One.  Two.", ""}));
}

TEST_F(WordWrap, WrapParaWithALongWord) {
    ed.cfg.setWord(cfg::RightMargin, 8);
    open({"abcdefghijkl", "mn op", ""});
    EXPECT_EQ(run("<Alt-B>"), 1);
    EXPECT_EQ(lines(), (Lines{"abcdefghijkl", "mn op", ""}));
    EXPECT_EQ(line(), 3);
}

TEST_F(WordWrap, SetRmarginTurnsWordWrapOn) {
    open({""});
    struct Case {
        const char* keys;
        std::uint16_t result;
        int margin;
    };
    // Zero is refused and Esc drops the typed 7, so both leave 72. An empty Enter accepts the
    // margin as it is, and 10001 ends as 1000 without failing.
    const Case cases[] = {
        {"60<Enter>", 1, 60}, {"1000<Enter>", 1, 1000}, {"10001<Enter>", 1, 1000},
        {"0<Enter>", 0, 72},  {"<Enter>", 1, 72},      {"7<Esc>", 0, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Both settings are put back for each case, so that a change can only come from the
        // command.
        ed.cfg.setWord(cfg::RightMargin, 72);
        ed.cfg.setFlag(cfg::WordWrap, false);
        EXPECT_EQ(run(std::string("<Ctrl-O>r") + c.keys), c.result);
        EXPECT_EQ(ed.cfg.word(cfg::RightMargin), c.margin);
        // Word wrap goes on exactly when the command succeeds, even if the margin stays the same.
        EXPECT_EQ(ed.cfg.flag(cfg::WordWrap), c.result == 1);
    }
}

}  // namespace
}  // namespace tovik::test
