// compressTabs, and ExpandTabs and CompressTabs over the file or the block.
#include "tabs_fixture.h"

#include "edit/tab_compress.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

class TabCompress : public TabsTest {
protected:
    std::string compress(std::string text, int width) {
        ed.ring.cur().tabWidth = static_cast<std::uint16_t>(width);
        const int n = compressTabs(ed, reinterpret_cast<std::uint8_t*>(text.data()), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(n));
        return text;
    }
};

TEST_F(TabCompress, RunsOfSpacesBeforeAStopBecomeTabs) {
    struct Case {
        const char* text;
        int width;
        const char* compressed;
    };
    const Case cases[] = {
        {"        x", 8, "\tx"},
        {"                x", 8, "\t\tx"},
        {"          x", 8, "\t  x"},          // the spaces after the last stop stay
        {"abcdefg h", 8, "abcdefg h"},        // a single space before a stop stays
        {"a       b", 8, "a\tb"},
        {"ab  cd", 4, "ab\tcd"},
        {"ab   cd", 4, "ab\t cd"},
        {"abc d", 4, "abc d"},
        {"  x = '        y'", 2, "\tx = '        y'"},  // nothing after a quote
        {"a \"        \"", 2, "a \"        \""},
        {"\t        x", 8, "\t        x"},     // nor after a tab character
        {"x       ", 8, "x\t"},                // trailing spaces too
        {"x      ", 8, "x      "},
        {"    ", 1, "    "},                   // width 1: every stretch is one space
        {"", 8, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(compress(c.text, c.width), c.compressed) << '[' << c.text << ']';
}

TEST_F(TabCompress, TheWholeFileOrTheBlocksLines) {
    open({"        one", "\ttwo", "        three", "", "        four"});
    ed.ring.cur().tabWidth = 8;
    place(3, 5);
    dotGrid();
    EXPECT_EQ(run(kCompressTabsKey), 1);
    EXPECT_EQ(lines(), (Lines{"\tone", "\ttwo", "\tthree", "", "\tfour"}));
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(column(), 5);
    EXPECT_TRUE(windowRedrawn());

    EXPECT_EQ(run(kExpandTabsKey), 1);
    EXPECT_EQ(lines(), (Lines{"        one", "        two", "        three", "", "        four"}));

    markBlock(kLineBlock, 2, 1, 3, 1001);
    // The block ends on the cursor's line: no move back, so the command's
    // result (that of its last move) is 0.
    EXPECT_EQ(run(kCompressTabsKey), 0);
    EXPECT_EQ(lines(), (Lines{"        one", "\ttwo", "\tthree", "", "        four"}));
    EXPECT_EQ(line(), 3);

    // A save compresses the whole file, whatever block is marked.
    EXPECT_TRUE(rewriteTabs(ed, true, TabRange::WholeFile));
    EXPECT_EQ(lines(), (Lines{"\tone", "\ttwo", "\tthree", "", "\tfour"}));
}

TEST_F(TabCompress, WorksWithTabsExpandOffAndLeavesItOff) {
    ed.cfg.setFlag(cfg::TabsExpand, false);
    open({"\tone", "        two"});
    ed.ring.cur().tabWidth = 8;
    EXPECT_EQ(run(kExpandTabsKey), 1);
    EXPECT_FALSE(ed.cfg.flag(cfg::TabsExpand));
    EXPECT_EQ(lines(), (Lines{"        one", "        two"}));
    EXPECT_EQ(cursorLine(), "        one");

    EXPECT_EQ(run(kCompressTabsKey), 1);
    EXPECT_EQ(lines(), (Lines{"\tone", "\ttwo"}));
    EXPECT_EQ(cursorLine(), "\tone");  // the line as the setting shows it
    EXPECT_EQ(line(), 1);
}

// In the UTF-8 view the columns are those of the characters, and each keeps
// its bytes: a save with TabsOut once wrote a byte of its own in place of
// every character of several bytes.
TEST_F(TabCompress, CharactersOfSeveralBytesKeepTheirBytesAndColumns) {
    ed.cfg.setByte(cfg::Utf8View, 1);
    const std::string wide = "\xE6\x97\xA5";  // 日, two columns
    open({"\xC3\xA9       x", wide + "      y \"  \"", "        " + wide});
    ed.ring.cur().tabWidth = 8;
    EXPECT_EQ(run(kCompressTabsKey), 1);
    EXPECT_EQ(lines(), (Lines{"\xC3\xA9\tx", wide + "\ty \"  \"", "\t" + wide}));
}

TEST_F(TabCompress, AnUnmodifiedFileStaysUnmodifiedWhenNothingChanges) {
    open({"plain", ""});
    EXPECT_EQ(run(kCompressTabsKey), 1);
    EXPECT_FALSE(ed.ring.cur().modified());
    EXPECT_EQ(lines(), (Lines{"plain", ""}));
}

// With TabsOut switched on, a save writes the file with its tabs compressed.
TEST(TabsOutSave, TheSavedFileHoldsTabs) {
    TestEditor t;
    t.file("a.txt", "        one\n    two\nthree\n");
    t.keys("<Alt-I><Ctrl-K>s");
    EXPECT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(t.fileText("a.txt"), "\t\tone\n\ttwo\nthree\n");
}

}  // namespace
}  // namespace tovik::test
