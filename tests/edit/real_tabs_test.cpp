// Files whose tools read tab characters (makefiles, Go): Tab types a tab,
// tabs are 8 columns wide, and no edit makes a tab blanks. A tab's blanks
// are one character to the edits: what is typed at one of them goes before
// the tab, a deletion that touches them takes the tab.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace tovik::test {
namespace {

struct RealTabEdit {
    const char* what;
    std::string file;  // as Makefile
    const char* keys;
    std::string saved;
};

void PrintTo(const RealTabEdit& e, std::ostream* os) { *os << e.what; }

class RealTabs : public ::testing::TestWithParam<RealTabEdit> {};

TEST_P(RealTabs, TabsStayTabs) {
    const RealTabEdit& e = GetParam();
    TestEditor t;
    t.ed.cfg.setByte(cfg::Utf8View, 1);
    t.file("Makefile", e.file);
    t.keys(std::string(e.keys) + "<Ctrl-K>s");
    ASSERT_EQ(t.run({"Makefile"}), kScriptEnded);
    EXPECT_EQ(t.fileText("Makefile"), e.saved);
}

// "a" in column 1, the tab's blanks in columns 2 to 8, "b" in column 9.
INSTANTIATE_TEST_SUITE_P(
    Edits, RealTabs,
    ::testing::Values(RealTabEdit{"Tab types a tab character", "all:\n\n", "<Down><Tab>cc<Up>", "all:\n\tcc\n"},
                      RealTabEdit{"typing at a blank of a tab goes before it", "a\tb\n", "<Right><Right><Right>x",
                                  "ax\tb\n"},
                      RealTabEdit{"overwriting a blank of a tab goes before it", "a\tb\n",
                                  "<Ins><Right><Right><Right>x", "ax\tb\n"},
                      RealTabEdit{"typing a wide character at a blank of a tab", "a\tb\n",
                                  "<Right><Right>\xE6\x97\xA5", "a\xE6\x97\xA5\tb\n"},
                      RealTabEdit{"Backspace after a tab takes the tab", "a\tb\n", "<End><Left><Backspace>", "ab\n"},
                      RealTabEdit{"Del at a blank of a tab takes the tab", "a\tb\n", "<Right><Right><Right><Del>",
                                  "ab\n"},
                      RealTabEdit{"Return at a blank of a tab keeps the tab with the text after it", "a\tb\n",
                                  "<Right><Right><Right><Enter>", "a\n\tb\n"},
                      RealTabEdit{"the tab after a join keeps its stop", "x\n\tb\n", "<Alt-J>", "x\tb\n"}),
    NamedByWhat());

TEST(RealTabNames, MakefilesAndGoFilesTakeRealTabsEightWide) {
    struct Case {
        const char* name;
        bool realTabs;
    } cases[] = {
        {"Makefile", true}, {"makefile", true},   {"GNUmakefile", true},  {"rules.mk", true},
        {"main.go", true},  {"a.txt", false},     {"Makefile.txt", false}, {"go", false},
        {"x.mkd", false},   {"sub/GNUmakefile", true},
    };
    for (const Case& c : cases) {
        TestEditor t;
        t.fs.addDirectory("/home/user/sub");
        t.file(c.name, "x\n");
        ASSERT_EQ(t.run({c.name}), kScriptEnded) << c.name;
        EXPECT_EQ(t.ed.ring.cur().realTabs, c.realTabs) << c.name;
        if (c.realTabs) {
            EXPECT_EQ(t.ed.ring.cur().tabWidth, 8) << c.name;
        }
    }
}

// A tab that would take the line past its last column is refused.
TEST(RealTabNames, ATabThatWouldPassTheLastColumnIsRefused) {
    TestEditor t;
    const std::string full(1000, 'a');
    t.file("Makefile", full + "\n");
    t.keys("<Tab>");
    ASSERT_EQ(t.run({"Makefile"}), kScriptEnded);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(t.display.bells, 1);
    EXPECT_TRUE(t.display.contains("Line would pass column 1000."));
    t.keys("<Ctrl-K>s");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("Makefile"), full + "\n");
}

}  // namespace
}  // namespace tovik::test
