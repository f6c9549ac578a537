// The editing and file commands that work on the block, on blocks marked
// with the keys: case changes, shifts, tab conversion, writing the block.
#include "block_fixture.h"

namespace tovik::test {
namespace {

// There are no capitals, which is what lets the lower-case command restore the text after each
// case change.
const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

TEST_F(BlockTest, CaseChangesOfEachType) {
    struct Case {
        const char* what;
        std::string block;
        const char* key;
        std::string after;
    };
    const Case cases[] = {
        {"characters to upper case", charBlock(1, 5, 2, 5), "<Alt-1>", "one TWO THREE\nFOUR five six\nseven eight\nnine\n"},
        {"lines flipped", lineBlock(3, 4), "<Alt-3>", "one two three\nfour five six\nSEVEN EIGHT\nNINE\n"},
        {"columns to upper case", columnBlock(2, 2, 4, 3), "<Alt-1>", "one two three\nfOUr five six\nsEVen eight\nnINe\n"},
        {"anchored characters", at(1, 1) + "<Alt-A>" + at(1, 3) + "<Alt-A>", "<Alt-1>",
         "ONE two three\nfour five six\nseven eight\nnine\n"},
    };
    // The file is opened once, so each case has to put the text back for the next one.
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cursor inside the block, where it stays.
        press("<Alt-U>" + c.block + "<Ctrl-Q>b" + c.key);
        EXPECT_EQ(saved(), c.after);
        // Ctrl-Q B moved the cursor to the block's first line, and neither the case change nor the
        // save may move it.
        EXPECT_EQ(line(), marks().bl);
        // Lower case gives the text back (it had no capitals).
        press("<Alt-2>");
        EXPECT_EQ(saved(), kText);
    }
}

TEST_F(BlockTest, ShiftsOfEachType) {
    struct Case {
        const char* what;
        std::string block;
        std::string keys;
        std::string after;
    };
    // A character block shifts its lines whole, from column 1, even though it starts further
    // right. A column block shifts only inside itself: moved right, "two " becomes " two" and its
    // last column is lost. Tab and Shift-Tab shift by 4 columns.
    const Case cases[] = {
        {"lines right", lineBlock(1, 2), "<Shift-F8>", " one two three\n four five six\nseven eight\nnine\n"},
        {"characters left", charBlock(2, 3, 3, 2), "<Shift-F7>", "one two three\nour five six\neven eight\nnine\n"},
        {"columns right: the text after them stays", columnBlock(1, 5, 2, 8), "<Shift-F8>",
         "one  twothree\nfour  fie six\nseven eight\nnine\n"},
        {"columns left by Shift-Tab, four times", columnBlock(1, 5, 2, 12), "<Shift-Tab>",
         "one thre    e\nfoure si    x\nseven eight\nnine\n"},
        {"lines right by Tab", lineBlock(3, 4), "<Tab>", "one two three\nfour five six\n    seven eight\n    nine\n"},
    };
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press("<Alt-U>" + c.block + "<Ctrl-Q>b" + c.keys);
        EXPECT_EQ(saved(), c.after);
        // One undo has to take back the shift of all the lines, also when Tab moved them by 4
        // columns.
        press("<Alt-Backspace>");
        EXPECT_EQ(saved(), kText);
    }
}

TEST_F(BlockTest, TabsExpandedAndCompressedInTheBlockOnly) {
    open("\tone\n\ttwo\n\tthree\n");
    // Both commands get their keys here, so the test does not depend on the default key table.
    t.bind("F11", cmd::ExpandTabs);
    t.bind("F12", cmd::CompressTabs);
    press(lineBlock(2, 3) + "<F11>");
    EXPECT_EQ(saved(), "\tone\n    two\n    three\n");
    press("<Alt-U>" + lineBlock(3, 3) + "<F12>");
    EXPECT_EQ(saved(), "\tone\n    two\n\tthree\n");
}

TEST_F(BlockTest, WriteBlockWritesTheBlockOfEachType) {
    struct Case {
        const char* what;
        std::string block;
        std::string written;
    };
    // A character block that ends inside a line still gets a line end in the file, as after "sev".
    // One that ends in column 1 adds nothing from that last line. Column blocks keep their
    // trailing spaces, as in "ne ".
    const Case cases[] = {
        {"lines", lineBlock(2, 3), "four five six\nseven eight\n"},
        {"characters", charBlock(1, 5, 3, 4), "two three\nfour five six\nsev\n"},
        {"characters ending in column 1", charBlock(2, 6, 4, 1), "five six\nseven eight\n"},
        {"columns", columnBlock(1, 2, 4, 4), "ne \nour\neve\nine\n"},
        {"no block: the whole file", "<Alt-U>", kText},
    };
    open(kText);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case means that no file exists yet when the block is written.
        const std::string name = "out" + std::to_string(++n) + ".txt";
        press("<Alt-U>" + c.block + "<Alt-W><Ctrl-Y>" + name + "<Enter>");
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(t.fileText(name), c.written);
    }
    // An existing file can be appended to.
    press(lineBlock(4, 4) + "<Alt-W><Ctrl-Y>out1.txt<Enter><Down><Enter>");
    EXPECT_EQ(t.fileText("out1.txt"), "four five six\nseven eight\nnine\n");
}

}  // namespace
}  // namespace tovik::test
