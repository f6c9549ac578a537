// Copy, Cut, Paste and PasteOver on the grey keys: the scrap buffer between
// the block and the cursor.
#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

class ScrapTest : public BlockTest {};

TEST_F(ScrapTest, CopyWithoutABlockTakesTheCursorLine) {
    open(kText);
    press(at(3, 4) + "<grey +>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(scrap(), std::vector<std::string>{"seven eight"});
    EXPECT_EQ(marks(), Marks{});
    // Lines go above the cursor line, which the first of them takes.
    press(at(2, 3) + "<grey *>");
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(marks(), (Marks{kLineBlock, 2, 1, 2, 1001}));
    EXPECT_EQ(saved(), "one two three\nseven eight\nfour five six\nseven eight\nnine\n");
}

TEST_F(ScrapTest, LinesGoBelowWithPasteLinesAboveOff) {
    t.ed.cfg.setFlag(cfg::PasteLinesAbove, false);
    open(kText);
    press(at(1, 1) + "<grey +>" + at(3, 2) + "<grey *>");
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(marks(), (Marks{kLineBlock, 4, 1, 4, 1001}));
    EXPECT_EQ(saved(), "one two three\nfour five six\nseven eight\none two three\nnine\n");
}

TEST_F(ScrapTest, CutAndPasteTwice) {
    open(kText);
    press(charBlock(1, 5, 2, 5) + "<grey ->");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(marks(), Marks{});
    EXPECT_EQ(scrap(), (std::vector<std::string>{"two three", "four"}));
    press(at(2, 7) + "<grey *>" + at(2, 7) + "<grey *>");
    // The scrap keeps its text; the second copy is the block.
    EXPECT_EQ(scrap(), (std::vector<std::string>{"two three", "four"}));
    EXPECT_EQ(marks(), (Marks{kCharBlock, 2, 7, 3, 5}));
    EXPECT_EQ(saved(), "one  five six\nseven two three\nfourtwo three\nfoureight\nnine\n");
}

TEST_F(ScrapTest, PasteOverWritesColumnsOverTheText) {
    open(kText);
    press(columnBlock(1, 1, 2, 3) + "<grey +>" + at(3, 2) + "<Ctrl-PrtSc>");
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 3, 2, 4, 5}));
    EXPECT_EQ(saved(), "one two three\nfour five six\nsonen eight\nnfou\n");
    // Paste inserts the same columns.
    press(at(1, 1) + "<grey *>");
    EXPECT_EQ(saved(), "oneone two three\nfoufour five six\nsonen eight\nnfou\n");
}

TEST_F(ScrapTest, NothingToCopyOrPaste) {
    t.ed.cfg.setFlag(cfg::UseLineIfNoBlock, false);
    open(kText);
    for (const char* keys : {"<grey +>", "<grey ->", "<grey *>", "<Ctrl-PrtSc>"}) {
        SCOPED_TRACE(keys);
        press(at(2, 2) + keys);
        EXPECT_EQ(result(), 0);
    }
    EXPECT_EQ(saved(), kText);
}

TEST_F(ScrapTest, ABlockInAnotherFileIsCopiedFromThere) {
    open({{"a.txt", kText}, {"b.txt", "first\n"}});
    press(charBlock(2, 6, 2, 10) + "<Alt-N><End><grey +>");
    EXPECT_EQ(scrap(), std::vector<std::string>{"five"});
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/b.txt");
    press("<grey *>");
    EXPECT_EQ(saved("b.txt"), "firstfive\n");
    // The copy left a.txt as it was, not modified.
    press("<Alt-N>");
    EXPECT_FALSE(t.ed.ring.cur().modified());
}

TEST_F(ScrapTest, ThePromptTypesTheScrapsFirstLine) {
    open(kText);
    press(lineBlock(2, 3) + "<grey +>" + lineBlock(1, 1));
    // The scrap's first line names the scratch buffer the block goes to.
    press("<Ctrl-B>s<grey *><Enter>");
    EXPECT_NE(findHiddenBuffer(t.ed, "four five six"), nullptr);
    // Typed where the cursor is, after what was typed before.
    press("<Ctrl-B>sx<grey *><Enter>");
    EXPECT_NE(findHiddenBuffer(t.ed, "xfour five six"), nullptr);
}

TEST_F(ScrapTest, ThePromptTypesAtMost80CharactersAndNothingFromAnEmptyScrap) {
    const std::string longLine = std::string(50, 'a') + std::string(50, 'b');
    open(longLine + "\n");
    // The empty scrap types nothing: the prompt is answered with nothing.
    press("<Alt-E><Ctrl-Y><grey *><Enter>");
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/a.txt");
    // The file prompt takes long names: the first 80 characters are typed.
    press("<grey +><Alt-E><grey *><Enter>");
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/" + longLine.substr(0, 80));
}

}  // namespace
}  // namespace tovik::test
