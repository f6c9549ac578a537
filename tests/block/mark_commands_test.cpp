// Marking blocks with the keys: each type started, extended, finished and
// stretched, marking backwards, the word at the cursor, and unmarking.
#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "alpha beta gamma\nsecond line here\nthird\nfourth line\n";

class MarkTest : public BlockTest {
protected:
    // GoogleTest builds a new fixture for each test, so F11 is bound again before every body runs.
    MarkTest() {
        // MarkCharacter has no key of its own.
        t.bind("F11", cmd::MarkCharacter);
    }
};

TEST_F(MarkTest, EachTypeForwardsAndBackwards) {
    struct Case {
        const char* what;
        std::string keys;
        // Type, begin line, begin column, end line, end column. The end column is the first one
        // outside the block, and a line block is expected to run from 1 to 1001 wherever the
        // cursor stood.
        Marks block;
    };
    const Case cases[] = {
        {"begin and end: the end column is left out", at(1, 5) + "<F7>" + at(1, 10) + "<F8>", {kCharBlock, 1, 5, 1, 10}},
        {"an anchor takes the cursor's character", at(1, 5) + "<Alt-A><Right><Right><Right><Right><Right><Alt-A>",
         {kAnchoredCharBlock, 1, 5, 1, 11}},
        {"an anchor backwards", at(1, 10) + "<Alt-A><Left><Left><Left><Left><Left><Alt-A>",
         {kAnchoredCharBlock, 1, 5, 1, 11}},
        {"a character block over two lines", at(1, 3) + "<F11><Down><Right><Right><F11>", {kCharBlock, 1, 3, 2, 5}},
        {"a character block backwards", at(2, 5) + "<F11><Up><Left><Left><F11>", {kCharBlock, 1, 3, 2, 5}},
        {"lines", at(2, 4) + "<Alt-L><Down><Alt-L>", {kLineBlock, 2, 1, 3, 1001}},
        {"lines backwards", at(3, 4) + "<Alt-L><Up><Alt-L>", {kLineBlock, 2, 1, 3, 1001}},
        {"columns", at(1, 3) + "<Alt-K>" + "<Down><Down><Right><Right><Right><Alt-K>", {kColumnBlock, 1, 3, 3, 7}},
        {"columns backwards", at(3, 6) + "<Alt-K><Up><Up><Left><Left><Left><Alt-K>", {kColumnBlock, 1, 3, 3, 7}},
        {"one line, pressed twice in place", at(4, 2) + "<Alt-L><Alt-L>", {kLineBlock, 4, 1, 4, 1001}},
        {"a finished line block stretched down", lineBlock(1, 1) + at(3, 2) + "<Alt-L>", {kLineBlock, 1, 1, 3, 1001}},
        {"a character block stretched up to a cursor before it", charBlock(2, 5, 2, 9) + at(1, 2) + "<F11>",
         {kCharBlock, 1, 2, 2, 9}},
        {"a character block stretched down", charBlock(1, 5, 1, 9) + at(3, 2) + "<F11>", {kCharBlock, 1, 5, 3, 2}},
        {"a column block grows to take the cursor in", columnBlock(2, 3, 2, 5) + at(4, 1) + "<Alt-K>",
         {kColumnBlock, 2, 1, 4, 6}},
        {"a press inside a finished block starts another", lineBlock(1, 2) + at(1, 1) + "<Alt-L>",
         {kLineBlock, 1, 1, 1, 1001}},
        {"the block of a begin after its end", at(1, 9) + "<F8>" + at(1, 4) + "<F7>", {kCharBlock, 1, 4, 1, 9}},
    };
    // Opened once for all cases, since none of their keys change the text.
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.keys);
        EXPECT_EQ(marks(), c.block);
        press("<Alt-U>");
        // An empty Marks stands for no block. Without this clearing, the next case's first press
        // could stretch the old block instead of starting one.
        EXPECT_EQ(marks(), Marks{});
    }
}

TEST_F(MarkTest, TheMovingEndFollowsTheCursorUntilTheSecondPress) {
    open(kText);
    press(at(2, 3) + "<Alt-K><Down><Right><Right>");
    EXPECT_TRUE(t.ed.block.blockExtending);
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 2, 3, 3, 6}));
    press("<Up><Up><Left><Left><Left><Left>");  // past the anchor: the corners swap
    // The cursor is now at 1, 1. The anchor's column 3 has become the right edge and still belongs
    // to the block, so the end column is 4.
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 1, 2, 4}));
    press("<Alt-K>");
    EXPECT_FALSE(t.ed.block.blockExtending);
    press("<Down><Down><Down>");
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 1, 2, 4}));
    // Another press somewhere else stretches the finished block.
    press("<Alt-K>");
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 1, 4, 4}));
    EXPECT_FALSE(t.ed.block.blockExtending);
}

TEST_F(MarkTest, TheAnchorStaysOnItsTextWhileLinesAndCharactersGoInBeforeIt) {
    struct Case {
        const char* what;
        std::string keys;
        Marks block;
    };
    // Marked backwards, so that what is typed goes in before the anchor.
    const Case cases[] = {
        {"a line split above the anchor", at(3, 2) + "<Alt-L><Up><Home><Enter><Alt-L>", {kLineBlock, 3, 1, 4, 1001}},
        {"a line added above it", at(3, 2) + "<Alt-L><Up><F2><Alt-L>", {kLineBlock, 3, 1, 4, 1001}},
        {"the anchor's line split before it", at(3, 4) + "<Alt-A><Left><Left><Enter><Alt-A>",
         {kAnchoredCharBlock, 4, 1, 4, 4}},
        {"characters typed before it on its line", at(1, 8) + "<Alt-A><Left><Left>xy<Alt-A>",
         {kAnchoredCharBlock, 1, 8, 1, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, because the keys edit the text.
        open(kText);
        press(c.keys);
        EXPECT_EQ(marks(), c.block);
    }
}

TEST_F(MarkTest, MarkWordTakesTheWordAtTheCursor) {
    open(kText);
    press(at(1, 8) + "<Ctrl-K>t");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(marks(), (Marks{kCharBlock, 1, 7, 1, 11}));
    // Marking the word leaves the cursor where it was.
    EXPECT_EQ(column(), 8);
    press(at(1, 1) + "<Ctrl-K>t");  // "alpha" from its first letter
    EXPECT_EQ(marks(), (Marks{kCharBlock, 1, 1, 1, 6}));
    press(at(1, 6) + "<Ctrl-K>t");  // a blank is no word: the block stays
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(marks(), (Marks{kCharBlock, 1, 1, 1, 6}));
    press(at(3, 9) + "<Ctrl-K>t");  // beyond the end of the line
    EXPECT_EQ(result(), 0);
}

TEST_F(MarkTest, AWordThatEndsTheLongestLineKeepsItsLastCharacter) {
    // The line is 1000 characters long, with "hello" in columns 996 to 1000. End stops at 1000, so
    // two steps left give 998, and the word's excluded end column is 1001.
    open(std::string(995, ' ') + "hello\n");
    press("<End><Left><Left><Ctrl-K>t");
    EXPECT_EQ(marks(), (Marks{kCharBlock, 1, 996, 1, 1001}));
    EXPECT_EQ(column(), 998);
}

TEST_F(MarkTest, OneBlockInOneFile) {
    open({{"a.txt", kText}, {"b.txt", "other\nfile\n"}});
    press(lineBlock(1, 2));
    const std::uint16_t a = t.ed.ring.cur().fileId;
    EXPECT_EQ(t.ed.block.blockFileId, a);
    // Marking in another file takes the block away from the first.
    press("<Alt-N>" + at(2, 1) + "<Alt-L>");
    EXPECT_NE(t.ed.block.blockFileId, a);
    EXPECT_EQ(marks(), (Marks{kLineBlock, 2, 1, 2, 1001}));
    // One press has begun the block in the second file, so it is still being marked.
    EXPECT_TRUE(t.ed.block.blockExtending);
}

TEST_F(MarkTest, LeavingAFileStopsTheMarking) {
    struct Case {
        const char* what;
        std::string keys;
        Marks after;
    };
    // F11 pressed once leaves begin and end both at column 2, which holds nothing. In the last
    // case the block 4 to 9 gets a new end at column 2, before its begin.
    const Case cases[] = {
        {"a block being marked stays as far as it got", at(1, 2) + "<Alt-L><Down>", {kLineBlock, 1, 1, 2, 1001}},
        {"a block not yet begun goes", at(1, 2) + "<F11>", {}},
        {"a finished block that is no block goes", at(1, 9) + "<F8>" + at(1, 4) + "<F7>" + at(1, 2) + "<F8>", {}},
    };
    open({{"a.txt", kText}, {"b.txt", "other\n"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.keys);
        press("<Alt-N>");
        EXPECT_FALSE(t.ed.block.blockExtending);
        EXPECT_EQ(marks(), c.after);
        // With two files the second Alt-N returns to a.txt, where the next case must begin.
        press("<Alt-N><Alt-U>");
    }
}

TEST_F(MarkTest, MarkingOnTheLineAfterTheLastMakesItALine) {
    open("one\ntwo\n");
    press("<Ctrl-PgDn><Ctrl-Y>");  // the last line goes: the cursor is on the line after
    const std::int32_t before = t.ed.ring.cur().lineCount();
    press("<Alt-L><Alt-L>");
    // The two presses together add one line, not one each, and the block covers that new line.
    EXPECT_EQ(t.ed.ring.cur().lineCount(), before + 1);
    EXPECT_EQ(marks(), (Marks{kLineBlock, before + 1, 1, before + 1, 1001}));
}

TEST_F(MarkTest, GotoBlockBeginAndEnd) {
    struct Case {
        const char* what;
        std::string block;
        int begLine, begCol, endLine, endCol;
    };
    // The end is the column after the block: a column block over columns 2 to 4 sends the cursor
    // to 5. For a line block both jumps keep column 3, where the cursor is put beforehand.
    const Case cases[] = {
        {"character block", charBlock(1, 7, 2, 4), 1, 7, 2, 4},
        {"column block", columnBlock(2, 2, 3, 4), 2, 2, 3, 5},
        {"line block: the column stays", lineBlock(2, 3), 2, 3, 3, 3},
    };
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press("<Alt-U>" + c.block);
        press(at(4, 3) + "<Ctrl-Q>b");
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(line(), c.begLine);
        EXPECT_EQ(column(), c.begCol);
        press("<Ctrl-Q>k");
        EXPECT_EQ(line(), c.endLine);
        EXPECT_EQ(column(), c.endCol);
    }
    // Without a finished block there is nowhere to go.
    press("<Alt-U><Ctrl-Q>b");
    EXPECT_EQ(result(), 0);
    // A block still being marked does not count, although it already covers two lines.
    press(at(1, 1) + "<Alt-L><Down><Ctrl-Q>k");
    EXPECT_EQ(result(), 0);
}

// A block that ends at the last column (its end column 1001) sends the
// cursor to the column after the end line's text, which stays in view.
TEST_F(MarkTest, GotoBlockEndPastTheLastColumnStopsAfterTheText) {
    const struct {
        const char* what;
        std::uint8_t type;
    } cases[] = {{"character block", kCharBlock}, {"column block", kColumnBlock}};
    open(kText);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mark(c.type, 1, 3, 3, 1001);
        press(at(1, 1) + "<Ctrl-Q>k");
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(line(), 3);
        // "third" has five characters, so the cursor stops at 6 and the view need not scroll
        // sideways.
        EXPECT_EQ(column(), 6);
        EXPECT_EQ(t.ed.ring.cur().leftOffset, 0);
        EXPECT_TRUE(t.display.contains("third")) << t.screen();
    }
}

TEST_F(MarkTest, GotoBlockGoesToTheFileThatHoldsIt) {
    open({{"a.txt", kText}, {"b.txt", "other\nfile\n"}});
    press(charBlock(3, 2, 3, 4) + "<Alt-N>");
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/b.txt");
    press("<Ctrl-Q>b");
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/a.txt");
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(t.row(4).substr(1, 5), "third");  // the third row inside the frame
}

}  // namespace
}  // namespace tovik::test
