// FindReplace and RepeatFind after it through their keys: the file's bytes
// as saved, the count of changes, the cursor, the answers to the question,
// undo steps, lines that would grow too long, and the Break key.
#include "search_fixture.h"

namespace tovik::test {
namespace {

struct ReplaceCase {
    const char* what;
    std::vector<std::string> lines;
    std::int32_t line, col;  // the cursor before
    const char* text;
    const char* with;
    const char* options;
    const char* answers;     // keys for the questions
    std::vector<std::string> after;
    int changes;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.what; }

class ReplaceCaseTest : public SearchTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceCaseTest, TheFileAndTheCount) {
    const ReplaceCase& c = GetParam();
    open(c.lines);
    at(c.line, c.col);
    run(replaceKeys(c.text, c.with, c.options) + c.answers);
    EXPECT_TRUE(shows(std::to_string(c.changes) + " changes made.")) << t.screen();
    EXPECT_EQ(result(), c.changes > 0 ? 1 : 0);
    EXPECT_EQ(saved(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceCaseTest,
    ::testing::Values(
        ReplaceCase{"a by aa does not run away", {"aaa", "bab"}, 1, 1, "a", "aa", "n", "", {"aaaaaa", "baab"}, 4},
        ReplaceCase{"an empty replacement deletes", {"a-b-c", "-"}, 1, 1, "-", "", "n", "", {"abc", ""}, 3},
        ReplaceCase{"a shorter replacement", {"abcabc x abc"}, 1, 1, "abc", "Z", "gn", "", {"ZZ x Z"}, 3},
        ReplaceCase{"from the cursor on", {"ab ab", "ab"}, 1, 2, "ab", "X", "n", "", {"ab X", "X"}, 2},
        ReplaceCase{"global: from the top", {"ab ab", "ab"}, 2, 1, "ab", "X", "gn", "", {"X X", "X"}, 3},
        ReplaceCase{"ignore case", {"Cat cAT cat"}, 1, 1, "cat", "dog", "ni", "", {"dog dog dog"}, 3},
        ReplaceCase{"whole words", {"cat cats concat cat."}, 1, 1, "cat", "dog", "nw", "", {"dog cats concat dog."}, 2},
        ReplaceCase{"back, before the cursor", {"ab ab ab"}, 1, 6, "ab", "xyz", "bn", "", {"xyz xyz ab"}, 2},
        ReplaceCase{"back over lines, a by aa", {"a a", "a"}, 2, 5, "a", "aa", "bn", "", {"aa aa", "aa"}, 3},
        ReplaceCase{"a count stops the loop", {"a a a a"}, 1, 1, "a", "b", "g2", "", {"b b a a"}, 2},
        ReplaceCase{"a count of 0 replaces none", {"a a"}, 1, 1, "a", "b", "g0", "", {"a a"}, 0},
        ReplaceCase{"Y and N at successive ones, then O", {"x x x x"}, 1, 1, "x", "y", "", "YnYo", {"y x y y"}, 3},
        ReplaceCase{"R replaces the rest unasked", {"x x", "x x"}, 1, 1, "x", "y", "", "nR", {"x y", "y y"}, 3},
        ReplaceCase{"Q stops", {"x x x"}, 1, 1, "x", "y", "", "yq", {"y x x"}, 1},
        ReplaceCase{"Escape stops", {"x x x"}, 1, 1, "x", "y", "", "<Esc>", {"x x x"}, 0},
        ReplaceCase{"Enter is yes, other keys are ignored", {"x x"}, 1, 1, "x", "y", "", "z<Enter>k<Down>n", {"y x"}, 1},
        ReplaceCase{"tabs stay tabs around the replacements", {"\tab\tab", "a\tab"}, 1, 1, "ab", "wxyz", "gn", "",
                    {"\twxyz\twxyz", "a\twxyz"}, 3},
        ReplaceCase{"a tab in the line after the occurrence keeps its stop", {"ab\tc"}, 1, 1, "ab", "abcdefg", "n", "",
                    {"abcdefg\tc"}, 1},
        ReplaceCase{"none found: 0 changes", {"abc"}, 1, 1, "x", "y", "n", "", {"abc"}, 0}),
    NamedByWhat());

class ReplaceTest : public SearchTest {};

TEST_F(ReplaceTest, WithoutPromptingTheCursorEndsWhereItStarted) {
    open({"one", "two ab", "ab three ab"});
    at(1, 3);
    run(replaceKeys("ab", "X", "n"));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 3);
    EXPECT_TRUE(shows("3 changes made.")) << t.screen();
    EXPECT_EQ(saved(), (std::vector<std::string>{"one", "two X", "X three X"}));
}

TEST_F(ReplaceTest, WithPromptingTheCursorEndsOnTheLastOneShown) {
    open({"ab", "ab", "ab", "x"});
    run(replaceKeys("ab", "X", "") + "ynn");
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(column(), 1);
    // The question and the occurrence in the found colour, while it is asked.
    run(replaceKeys("ab", "X", "g"));
    EXPECT_TRUE(shows("Replace (Yes/No/Only/Rest/Quit):")) << t.screen();
    const std::uint8_t found = t.ed.cfg.byte(cfg::FoundColor);
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(attrAt(1, t.ed.ring.cur().cursorRow), found);
    EXPECT_EQ(attrAt(2, t.ed.ring.cur().cursorRow), found);
}

TEST_F(ReplaceTest, RepeatFindRunsTheLoopAgainWithoutThePrompts) {
    open({"x x x x x", "x"});
    run(replaceKeys("x", "y", "") + "yyq");
    EXPECT_EQ(column(), 5);
    // Ctrl-L: on from the cursor with the same texts and options; R does the rest.
    run(std::string(kRepeat) + "nR");
    EXPECT_TRUE(shows("3 changes made.")) << t.screen();
    EXPECT_EQ(saved(), (std::vector<std::string>{"y y x y y", "y"}));
    // A Find in between makes Ctrl-L repeat the Find.
    run("<Ctrl-Q>r" + findKeys("y", "") + kRepeat);
    EXPECT_EQ(column(), 7);
}

TEST_F(ReplaceTest, EscapeAtAnyPromptEndsTheCommand) {
    open({"ab ab"});
    run("<Ctrl-Q>aab<Enter>X<Enter>n<Enter>");
    ASSERT_EQ(saved(), (std::vector<std::string>{"X X"}));
    run("<Ctrl-Q>aX<Enter>Z<Esc>");
    EXPECT_EQ(t.ed.search.searchText, "X");
    EXPECT_EQ(t.ed.search.replaceText, "X");  // Escape kept the old replacement
    run("<Ctrl-Q>aX<Enter>Y<Enter><Esc>");
    EXPECT_EQ(t.ed.search.replaceText, "Y");  // taken, but nothing replaced
    EXPECT_EQ(saved(), (std::vector<std::string>{"X X"}));
    // The options prompt offers the configured default, not the n used last.
    EXPECT_EQ(t.ed.search.options.noPrompting, true);
    run("<Ctrl-Q>aX<Enter><Enter><Enter>q");
    EXPECT_EQ(t.ed.search.options.noPrompting, false);
    EXPECT_EQ(t.ed.search.options.ignoreCase, true);
}

TEST_F(ReplaceTest, EachReplacementAnsweredYesIsAnUndoStepAndTheRestIsOne) {
    open({"a a a a a"});
    run(replaceKeys("a", "b", "") + "yyR");
    ASSERT_EQ(saved(), (std::vector<std::string>{"b b b b b"}));
    run(kUndo);  // the R and the two after it
    EXPECT_EQ(saved(), (std::vector<std::string>{"b b a a a"}));
    run(kUndo);
    EXPECT_EQ(saved(), (std::vector<std::string>{"b a a a a"}));
    run(kUndo);
    EXPECT_EQ(saved(), (std::vector<std::string>{"a a a a a"}));
    run("<Alt-T><Alt-T>");
    EXPECT_EQ(saved(), (std::vector<std::string>{"b b a a a"}));
}

TEST_F(ReplaceTest, AReplaceWithoutPromptingIsOneUndoStep) {
    open({"a a", "a", "x"});
    run("<End>typed" + replaceKeys("a", "bb", "gn"));
    ASSERT_EQ(saved(), (std::vector<std::string>{"bb bbtyped", "bb", "x"}));
    run(kUndo);
    EXPECT_EQ(saved(), (std::vector<std::string>{"a atyped", "a", "x"}));
    run(kUndo);
    EXPECT_EQ(saved(), (std::vector<std::string>{"a a", "a", "x"}));
}

TEST_F(ReplaceTest, AReplacementThatWouldPassTheLongestLineIsSkipped) {
    // 997 characters: the first replacement fits, the second would not.
    const std::string dots(993, '.');
    open({dots + "abab", "ab", "ab" + std::string(997, '.')});
    const int bells = t.display.bells;
    run(replaceKeys("ab", "abcd", "gn"));
    EXPECT_TRUE(shows("2 changes made.")) << t.screen();
    EXPECT_EQ(t.display.bells, bells + 2);
    EXPECT_EQ(saved(), (std::vector<std::string>{dots + "abcdab", "abcd", "ab" + std::string(997, '.')}));
    // One that makes the line exactly 1000 characters long is made.
    run(replaceKeys("cdab", "cdabX", "gn"));
    EXPECT_EQ(saved()[0], dots + "abcdabX");
    EXPECT_EQ(saved()[0].size(), 1000u);
}

TEST_F(ReplaceTest, AReplacementEndingInTheLastColumnGoesOnWithTheNextLine) {
    // The replacement fills the line to column 1000 exactly.
    open({std::string(998, '.') + "a", "a"});
    run(replaceKeys("a", "aa", "gn"));
    EXPECT_TRUE(shows("2 changes made.")) << t.screen();
    EXPECT_EQ(saved(), (std::vector<std::string>{std::string(998, '.') + "aa", "aa"}));
}

TEST_F(ReplaceTest, LocalReplacesOnlyInsideAColumnBlock) {
    open({"a a a a", "a a a a", "a a a a"});
    // Columns 3..5 of lines 1..2.
    markBlock(kColumnBlock, 1, 3, 2, 6);
    run(replaceKeys("a", "b", "lgn"));
    EXPECT_TRUE(shows("4 changes made.")) << t.screen();
    EXPECT_EQ(saved(), (std::vector<std::string>{"a b b a", "a b b a", "a a a a"}));
    // Back, and a replacement that grows: the block's columns do not move.
    markBlock(kColumnBlock, 2, 1, 3, 4);
    at(1, 1);
    run(replaceKeys("a", "xy", "lgbn"));
    EXPECT_EQ(saved(), (std::vector<std::string>{"a b b a", "xy b b a", "xy xy a a"}));
}

// Three lines with an a, many without, one more: the search after the third
// replacement sees the Break.
class ReplaceBreakTest : public SearchTest {
protected:
    void SetUp() override {
        std::vector<std::string> lines(3, "a");
        lines.resize(3000, "hay");
        lines.push_back("a");
        open(lines);
        t.keyboard.breakAtPoll(3);
    }
};

TEST_F(ReplaceBreakTest, TheSearchThatSeesItSaysInterrupted) {
    run(replaceKeys("a", "b", "gn"));
    EXPECT_TRUE(shows("INTERRUPTED - Press <Esc>")) << t.screen();
    EXPECT_NE(status().find("Changing..."), std::string::npos) << status();
}

TEST_F(ReplaceBreakTest, TheLoopEndsWithTheChangesSoFar) {
    run(replaceKeys("a", "b", "gn") + "<Esc>");
    EXPECT_EQ(t.keyboard.remaining(), 0u);  // the Escape closed the box
    EXPECT_TRUE(shows("3 changes made.")) << t.screen();
    EXPECT_EQ(line(), 1);
    const std::vector<std::string> after = saved();
    EXPECT_EQ(after[2], "b");
    EXPECT_EQ(after[3000], "a");
}

}  // namespace
}  // namespace tovik::test
