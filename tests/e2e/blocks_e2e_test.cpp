// Blocks in the real binary, marked and moved with their default keys as a
// new user would: a column block copied, a line block moved, a cut and a
// paste on the grey keys, a scratch buffer taken to another file, a column
// block sorted; each ends with the file on disk, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

class Blocks : public EditorTest {
protected:
    void repeat(const std::string& key, int n) {
        for (int i = 0; i < n; ++i) keys({key});
    }
    void leave() {
        keys({"M-x"});
        ASSERT_TRUE(endedWith(0));
    }
};

TEST_F(Blocks, AColumnBlockCopiedElsewhere) {
    dir.file("table.txt", "id  name\n01  ann\n02  bob\n");
    openFiles({"table.txt"});
    // Alt-K at the first corner, the cursor to the other, Alt-K again.
    keys({"M-k", "Down", "Down", "Right"});
    keys({"M-k"});
    // The two columns go in front of the names.
    keys({"Up", "Up", "End"});
    type(" ");
    keys({"M-c"});
    ASSERT_TRUE(windowStartsWith({"id  name id", "01  ann  01", "02  bob  02"}));
    EXPECT_TRUE(savesAs("table.txt", "id  name id\n01  ann  01\n02  bob  02\n"));
    leave();
}

TEST_F(Blocks, ALineBlockMovedDown) {
    dir.file("list.txt", "first\nsecond\nthird\nfourth\n");
    openFiles({"list.txt"});
    keys({"M-l", "Down", "M-l"});
    keys({"Down", "Down", "Down"});
    keys({"M-m"});
    ASSERT_TRUE(windowStartsWith({"third", "first", "second", "fourth"}));
    EXPECT_TRUE(savesAs("list.txt", "third\nfirst\nsecond\nfourth\n"));
    leave();
}

TEST_F(Blocks, CutAndPasteWithTheGreyKeys) {
    dir.file("words.txt", "keep this line\nmove me\nend\n");
    openFiles({"words.txt"});
    // Grey minus with no block cuts the cursor line.
    keys({"Down", "KP-"});
    ASSERT_TRUE(windowStartsWith({"keep this line", "end"}));
    // Grey star puts it back above the cursor line, twice.
    keys({"Up", "KP*", "KP*"});
    ASSERT_TRUE(windowStartsWith({"move me", "move me", "keep this line", "end"}));
    EXPECT_TRUE(savesAs("words.txt", "move me\nmove me\nkeep this line\nend\n"));
    leave();
}

TEST_F(Blocks, AScratchBufferTakenToAnotherFile) {
    dir.file("from.txt", "a phrase to keep\n");
    dir.file("to.txt", "here:\n");
    openFiles({"from.txt", "to.txt"});
    // F7 and F8 mark "phrase"; Ctrl-B S stores it by name.
    repeat("Right", 2);
    keys({"F7"});
    repeat("Right", 6);
    keys({"F8", "C-b", "s"});
    ASSERT_TRUE(screenShows("Store to buffer:"));
    type("clip");
    keys({"Enter", "M-n"});
    ASSERT_TRUE(showsFile("to.txt", false));
    keys({"End"});
    type(" ");
    keys({"C-b", "l"});
    ASSERT_TRUE(screenShows("Get from buffer:"));
    // An empty answer lists the scratch buffers.
    keys({"Enter"});
    ASSERT_TRUE(screenShows("Scratch Buffers"));
    keys({"Enter"});
    ASSERT_TRUE(windowStartsWith({"here: phrase"}));
    EXPECT_TRUE(savesAs("to.txt", "here: phrase\n"));
    leave();
    EXPECT_EQ(dir.read("from.txt"), "a phrase to keep\n");
}

TEST_F(Blocks, AColumnBlockSorted) {
    dir.file("scores.txt", "carol 17\nalice 42\nbob   05\ndave  42\n");
    openFiles({"scores.txt"});
    // The numbers in columns 7 and 8 are the key.
    repeat("Right", 6);
    keys({"M-k"});
    repeat("Down", 3);
    keys({"Right", "M-k", "S-F3"});
    ASSERT_TRUE(windowStartsWith({"bob   05", "carol 17", "alice 42", "dave  42"}));
    EXPECT_TRUE(savesAs("scores.txt", "bob   05\ncarol 17\nalice 42\ndave  42\n"));
    leave();
}

}  // namespace
}  // namespace tovik::e2e
