// Find, replace and bracket matching in the real binary as a user types
// them; each ends with the file on disk, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_fixture.h"
#include "harness.h"

namespace tovik::e2e {
namespace {

class Search : public EditorTest {
protected:
    // Ctrl-Q F: the text, then the options typed over the default ones.
    void find(const std::string& text, const std::string& options) {
        keys({"C-q", "f"});
        ASSERT_TRUE(screenShows("Search for:"));
        type(text);
        keys({"Enter"});
        ASSERT_TRUE(screenShows("Options [BGLIW]"));
        answerOptions(options);
    }
    // Ctrl-Q A: the text, the replacement (C-y empties the offered one), the options.
    void replace(const std::string& text, const std::string& with, const std::string& options) {
        keys({"C-q", "a"});
        ASSERT_TRUE(screenShows("Search for:"));
        type(text);
        keys({"Enter"});
        ASSERT_TRUE(screenShows("Replace with:"));
        keys({"C-y"});
        if (!with.empty()) type(with);
        keys({"Enter"});
        ASSERT_TRUE(screenShows("Options [BGLIWN]"));
        answerOptions(options);
    }
    void answerOptions(const std::string& options) {
        keys({"C-y"});
        if (!options.empty()) type(options);
        keys({"Enter"});
    }
    // The question of the replace loop is asked, and answered.
    void answer(const std::string& key) {
        ASSERT_TRUE(statusShows("Replace (Yes/No/Only/Rest/Quit):"));
        type(key);
    }
    void end() {
        keys({"M-x"});
        ASSERT_TRUE(endedWith(0));
    }
};

TEST_F(Search, FindForwardAndBackAndRepeatWithCtrlL) {
    dir.file("find.txt", "one cat\ntwo cat\nthree cat\n");
    openFiles({"find.txt"});
    // Each place found gets a mark typed in front of it.
    find("cat", "");
    type("1");
    keys({"C-l"});
    type("2");
    find("cat", "b");
    type("3");
    keys({"C-l"});  // nothing before it
    ASSERT_TRUE(statusShows("cat Not found."));
    find("cat", "gb");
    type("4");
    EXPECT_TRUE(savesAs("find.txt", "one 13cat\ntwo 2cat\nthree 4cat\n"));
    end();
}

TEST_F(Search, ReplaceAskingThenTheRestWithCtrlL) {
    dir.file("ask.txt", "x x x x x x x\nx\n");
    openFiles({"ask.txt"});
    replace("x", "y", "");
    answer("y");
    answer("n");
    answer("y");
    answer("o");
    ASSERT_TRUE(statusShows("3 changes made."));
    EXPECT_TRUE(savesAs("ask.txt", "y x y y x x x\nx\n"));
    // Again from after the last one, the rest without asking.
    keys({"C-l"});
    answer("r");
    ASSERT_TRUE(statusShows("4 changes made."));
    EXPECT_TRUE(savesAs("ask.txt", "y x y y y y y\ny\n"));
    end();
}

TEST_F(Search, ReplaceWithoutPromptingByALongerAndByAnEmptyText) {
    dir.file("grow.txt", "banana\n-a-b-\n");
    openFiles({"grow.txt"});
    replace("a", "aa", "gn");  // every a once: no runaway
    ASSERT_TRUE(statusShows("4 changes made."));
    EXPECT_TRUE(savesAs("grow.txt", "baanaanaa\n-aa-b-\n"));
    replace("-", "", "gn");
    ASSERT_TRUE(statusShows("3 changes made."));
    EXPECT_TRUE(savesAs("grow.txt", "baanaanaa\naab\n"));
    end();
}

TEST_F(Search, LocalReplaceInsideAColumnBlock) {
    dir.file("block.txt", "a a a a\na a a a\na a a a\n");
    openFiles({"block.txt"});
    // Columns 3 to 5 of lines 1 and 2.
    keys({"Right", "Right", "M-k", "Down", "Right", "Right", "M-k", "C-q", "r"});
    replace("a", "b", "lgn");
    ASSERT_TRUE(statusShows("4 changes made."));
    EXPECT_TRUE(savesAs("block.txt", "a b b a\na b b a\na a a a\n"));
    end();
}

TEST_F(Search, MatchOnNestedBrackets) {
    dir.file("match.c", "f(a(b)c)\nint g() {\n  { x; }\n}\n");
    openFiles({"match.c"});
    keys({"Right", "M-F3"});  // from the first ( to the last )
    type("!");
    keys({"M-F3"});  // the cursor is on the ) after the mark: back to its (
    type("^");
    keys({"Down", "End", "Left", "M-F3"});  // the function's brace to its partner
    type("~");
    EXPECT_TRUE(savesAs("match.c", "f^(a(b)c!)\nint g() {\n  { x; }\n~}\n"));
    end();
}

}  // namespace
}  // namespace tovik::e2e
