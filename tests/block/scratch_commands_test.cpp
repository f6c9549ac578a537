// The named scratch buffers: stored, appended to, got back in another file,
// picked from their list, deleted.
#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

class ScratchTest : public BlockTest {
protected:
    FileRecord* buffer(std::string_view name) { return findHiddenBuffer(t.ed, name); }
};

TEST_F(ScratchTest, StoredInOneFileAndGotInAnother) {
    open({{"a.txt", kText}, {"b.txt", "first\nsecond\n"}});
    press(columnBlock(1, 5, 2, 7) + "<Ctrl-B>skeep<Enter>");
    EXPECT_EQ(result(), 1);
    // The block stays marked.
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 5, 2, 8}));
    ASSERT_NE(buffer("keep"), nullptr);
    EXPECT_TRUE(buffer("keep")->listed);
    EXPECT_EQ(linesOf(*buffer("keep")), (std::vector<std::string>{"two", " fi"}));
    press("<Alt-N>" + at(2, 3) + "<Ctrl-B>lkeep<Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 2, 3, 3, 6}));
    EXPECT_EQ(saved("b.txt"), "first\nsetwocond\n   fi\n");
    // Storing again replaces the buffer's text; names differ by case.
    press("<Alt-N>" + lineBlock(4, 4) + "<Ctrl-B>skeep<Enter>" + lineBlock(3, 3) + "<Ctrl-B>sKeep<Enter>");
    EXPECT_EQ(linesOf(*buffer("keep")), std::vector<std::string>{"nine"});
    EXPECT_EQ(linesOf(*buffer("Keep")), std::vector<std::string>{"seven eight"});
}

TEST_F(ScratchTest, AppendedBlocksComeBackInTheShapeOfTheLast) {
    open(kText);
    press(lineBlock(1, 1) + "<Ctrl-B>abag<Enter>" + charBlock(2, 6, 2, 10) + "<Ctrl-B>abag<Enter>");
    EXPECT_EQ(linesOf(*buffer("bag")), (std::vector<std::string>{"one two three", "five"}));
    press(at(4, 3) + "<Ctrl-B>lbag<Enter>");
    EXPECT_EQ(marks(), (Marks{kCharBlock, 4, 3, 5, 5}));
    EXPECT_EQ(saved(), "one two three\nfour five six\nseven eight\nnione two three\nfivene\n");
}

TEST_F(ScratchTest, AnEmptyAnswerOffersTheList) {
    open(kText);
    // No scratch buffer yet: no list, the command fails.
    press("<Ctrl-B>l<Enter>");
    EXPECT_EQ(result(), 0);
    EXPECT_FALSE(t.display.contains("Scratch Buffers"));
    press(lineBlock(1, 1) + "<Ctrl-B>sfirst<Enter>" + lineBlock(2, 2) + "<Ctrl-B>ssecond<Enter>");
    // The copies to the scrap make no scratch buffer of it.
    press("<grey +>");
    press("<Ctrl-B>l<Enter>");
    EXPECT_TRUE(t.display.contains("Scratch Buffers"));
    EXPECT_TRUE(t.display.contains("first"));
    EXPECT_FALSE(t.display.contains("++sys1++"));
    // Escape closes the list: the command fails.
    press("<Ctrl-B>l<Enter><Esc>");
    EXPECT_EQ(result(), 0);
    // The entries in ring order from the current file: the newest comes first.
    press(at(4, 1) + "<Ctrl-B>l<Enter><Down><Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(saved(), "one two three\nfour five six\nseven eight\none two three\nnine\n");
    // Escape at the prompt.
    press("<Ctrl-B>l<Esc>");
    EXPECT_EQ(result(), 0);
}

TEST_F(ScratchTest, DeletingBuffers) {
    open(kText);
    press(lineBlock(1, 1) + "<Ctrl-B>skeep<Enter>");
    const int records = t.ed.ring.recordCount;
    press("<Ctrl-B>dnone<Enter>");
    EXPECT_EQ(result(), 0);
    press("<Ctrl-B>dkeep<Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(buffer("keep"), nullptr);
    EXPECT_EQ(t.ed.ring.recordCount, records - 1);
    // The block it was stored from is not touched; getting the buffer fails now.
    EXPECT_EQ(marks(), (Marks{kLineBlock, 1, 1, 1, 1001}));
    press("<Ctrl-B>lkeep<Enter>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(saved(), kText);
}

TEST_F(ScratchTest, AnEmptyBufferAndTheSystemBuffersStay) {
    open(kText);
    // A buffer is emptied by getting it back with its lines consumed: the
    // second system buffer after a copy, or a buffer of that name.
    press(lineBlock(2, 2) + at(1, 1) + "<Alt-C>");
    ASSERT_EQ(t.ed.ring.sys2Buffer->lineCount(), 0);
    press("<Ctrl-B>d++sys2++<Enter>");
    EXPECT_EQ(result(), 0);
    EXPECT_TRUE(t.display.contains("A system buffer cannot be deleted"));
    press(lineBlock(1, 1) + "<grey +><Ctrl-B>d++sys1++<Enter>");  // the copy made line 1 "four five six"
    EXPECT_EQ(result(), 0);
    ASSERT_NE(t.ed.ring.sys1Buffer, nullptr);
    EXPECT_EQ(buffer("++sys1++"), t.ed.ring.sys1Buffer);
    // The prompt's scrap key still reaches the scrap.
    press(lineBlock(3, 3) + "<Ctrl-B>s<grey *><Enter>");
    EXPECT_NE(buffer("four five six"), nullptr);
}

TEST_F(ScratchTest, NamesOfFilesAreNotBuffers) {
    open({{"a.txt", kText}, {"b.txt", "b\n"}});
    press(lineBlock(1, 1) + "<Ctrl-B>s/home/user/b.txt<Enter>");
    EXPECT_EQ(result(), 0);
    press("<Ctrl-B>l/home/user/b.txt<Enter>");
    EXPECT_EQ(result(), 0);
    // Nor is a file's deleted-text buffer one.
    press(lineBlock(2, 2) + "<Alt-G><Ctrl-B>l+home/user/a.txt<Enter>");
    EXPECT_EQ(result(), 0);
    press("<Ctrl-B>d+home/user/a.txt<Enter>");
    EXPECT_EQ(result(), 0);
    // A store needs a block.
    press("<Alt-U><Ctrl-B>s");
    EXPECT_EQ(result(), 0);
}

}  // namespace
}  // namespace tovik::test
