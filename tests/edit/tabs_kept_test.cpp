// Tabs the user did not touch are stored as tabs again, and no expansion of
// a line ever drops text; what an edit does to a line's trailing blanks and
// tabs: the whole editor, files in and out.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace tovik::test {
namespace {

std::string fields(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i > 0) s += '\t';
        s += 'f';
        s += std::to_string(i);
    }
    return s;
}

struct TabCase {
    const char* what;
    std::string file;
    const char* keys;
    std::string saved;
};

class TabsKept : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabsKept, SavedAsTheUserLeftThem) {
    const TabCase& c = GetParam();
    TestEditor t;
    t.bind("Ctrl-F7", cmd::ExpandTabs);
    t.file("a.txt", c.file);  // a .txt file has a tab width of 4
    t.keys(std::string(c.keys) + "<Ctrl-K>s");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_TRUE(t.fileText("a.txt") == c.saved) << "saved:\n" << t.fileText("a.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TabsKept,
    ::testing::Values(
        // Typing a character and deleting it again changes nothing.
        TabCase{"150 tab-separated fields", fields(150) + "\n", "x<Backspace><Down>", fields(150) + "\n"},
        TabCase{"300 tabs and a word", std::string(300, '\t') + "word\n", "x<Backspace><Down>",
                std::string(300, '\t') + "word\n"},
        TabCase{"a recipe line of a Makefile", "all: x\n\tcc -o x x.c\n",
                "<Down><End> -O2<Down>", "all: x\n\tcc -o x x.c -O2\n"},
        // Text typed before a tab: the tab stays a tab and shrinks.
        TabCase{"typing before a tab", "a\tb\n", "xy<Down>", "xya\tb\n"},
        TabCase{"deleting before a tab", "abc\td\n", "<Del><Del><Down>", "c\td\n"},
        // A tab the user edits into becomes spaces, as typed.
        TabCase{"overwriting a blank of a tab", "\tz\n", "<Ins><Right>x<Down>", " x  z\n"},
        // A tab typed literally is a tab everywhere: its columns, a split, the store.
        // (Enter indents the new line from the one above, with spaces.)
        TabCase{"literal tab, then Enter", "", "<Ctrl-P><Tab>indented<Left><Left><Left><Enter>x",
                "\tinden\n    xted\n"},
        TabCase{"a tab goes with the text split off", "a\tb\tc\n", "<Right><Right><Right><Right><Alt-S><Down>",
                "a\nb\tc\n"},
        TabCase{"splitting inside a tab's blanks", "a\tb\n", "<Right><Right><Alt-S><Down>", "a\n  b\n"},
        TabCase{"joining keeps the tabs of both lines", "a\tb\n\tc\n", "<Alt-J><Down>", "a\tb\tc\n"},
        TabCase{"a duplicated line keeps its tabs", "a\tb\n", "<F4>", "a\tb\na\tb\n"},
        TabCase{"a deleted line comes back with its tabs", "a\tb\nc\n", "<Ctrl-Y><Ctrl-U>", "a\tb\nc\n"},
        // ExpandTabs still turns every tab of the file into spaces.
        TabCase{"ExpandTabs", "\ta\tb\n", "<Ctrl-F7>", "    a   b\n"}),
    NamedByWhat());

// What an edit does to the line it changes, once stored: its trailing blanks
// go while RemoveTrailingBlanks is on (as shipped), a tab typed into becomes
// blanks; a line only passed over stays as it was.
TEST(EditedLine, LosesItsTrailingBlanksAndTheTabsTypedInto) {
    struct Case {
        const char* what;
        std::string file;
        const char* keys;
        bool removeTrailingBlanks;
        std::string saved;
    };
    const Case cases[] = {
        {"an edited line loses its trailing blanks", "a  \nb \n", "x<Down>", true, "xa\nb \n"},
        {"kept while RemoveTrailingBlanks is off", "a  \nb \n", "x<Down>", false, "xa  \nb \n"},
        {"a line passed over keeps them", "a  \nb \n", "<End><Down>", true, "a  \nb \n"},
        {"a tab typed into becomes blanks", "\tz\n", "<Right>x<Down>", true, " x   z\n"},
        {"a tab typed before stays a tab", "\tz\n", "x<Down>", true, "x\tz\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor t;
        t.ed.cfg.setFlag(cfg::RemoveTrailingBlanks, c.removeTrailingBlanks);
        t.file("a.txt", c.file);  // a .txt file has a tab width of 4
        t.keys(std::string(c.keys) + "<Ctrl-K>s");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        EXPECT_EQ(t.fileText("a.txt"), c.saved);
    }
}

TEST(TabsKeptPaste, PastedTabsAreTabs) {
    TestEditor t;
    t.file("a.txt", "");
    t.keyboard.paste("\tindented\n\tagain\nend");
    t.keys("<Ctrl-K>s");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(t.fileText("a.txt"), "\tindented\n\tagain\nend\n");
}

TEST(TabsKeptLongLine, ALineTooLongToExpandKeepsItsTabsAndItsText) {
    TestEditor t;
    const std::string line = std::string("x").append(200, '\t').append("tail");  // 1,604 columns expanded
    t.file("a.txt", line + "\n");
    t.keys("<End>!<Down><Ctrl-K>s");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(t.fileText("a.txt"), line + "!\n");
}

}  // namespace
}  // namespace tovik::test
