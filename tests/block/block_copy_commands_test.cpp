// CopyBlock, MoveBlock, CopyOverBlock and DeleteBlock from their keys, for
// each type of block: the bytes saved, the block left marked, the cursor.
#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

struct CopyCase {
    const char* what;
    std::string keys;  // the block, the cursor, the command
    std::string after;
    // Type, first line and column, last line and column. For characters and columns the last
    // column is one past the block: a copied "two" at column 3 ends at 6. Line blocks show 1001
    // there. Note that columnBlock() takes the last column itself, so columns 5 to 7 are written
    // 5, 7, while charBlock() takes the one past it.
    Marks block;
    int line, col;
};

// gtest finds this by argument lookup and prints the case's description instead of the raw bytes
// of the struct.
inline void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds the parameter to the BlockTest fixture, which the plain TEST_F tests
// below use without one.
class CopyBlockTest : public BlockTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyBlockTest, GivesTheTextTheBlockAndTheCursor) {
    const CopyCase& c = GetParam();
    open(kText);
    press(c.keys);
    // A command that did its work leaves 1; one that refused leaves 0, as the next test shows.
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(marks(), c.block);
    EXPECT_EQ(line(), c.line);
    EXPECT_EQ(column(), c.col);
    EXPECT_EQ(saved(), c.after);
    // The second system buffer is left empty.
    EXPECT_EQ(t.ed.ring.sys2Buffer->lineCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CopyBlockTest,
    ::testing::Values(
        CopyCase{"CopyBlock: lines go above the cursor line", lineBlock(2, 3) + at(1, 4) + "<Alt-C>",
                 "four five six\nseven eight\none two three\nfour five six\nseven eight\nnine\n",
                 {kLineBlock, 1, 1, 2, 1001}, 1, 4},
        CopyCase{"CopyBlock: a word into a word", charBlock(1, 5, 1, 8) + at(4, 3) + "<Ctrl-K>c",
                 "one two three\nfour five six\nseven eight\nnitwone\n", {kCharBlock, 4, 3, 4, 6}, 4, 3},
        CopyCase{"CopyBlock: over a line end", charBlock(1, 9, 2, 5) + at(4, 5) + "<Alt-C>",
                 "one two three\nfour five six\nseven eight\nninethree\nfour\n", {kCharBlock, 4, 5, 5, 5}, 4, 5},
        CopyCase{"CopyBlock: after the end of a line", charBlock(1, 1, 1, 4) + at(3, 14) + "<Alt-C>",
                 "one two three\nfour five six\nseven eight  one\nnine\n", {kCharBlock, 3, 14, 3, 17}, 3, 14},
        CopyCase{"CopyBlock: columns are inserted", columnBlock(1, 5, 2, 7) + at(3, 1) + "<Alt-C>",
                 "one two three\nfour five six\ntwoseven eight\n finine\n", {kColumnBlock, 3, 1, 4, 4}, 3, 1},
        CopyCase{"CopyBlock: columns past the last line", columnBlock(1, 1, 2, 4) + at(4, 6) + "<Alt-C>",
                 "one two three\nfour five six\nseven eight\nnine one\n     four\n", {kColumnBlock, 4, 6, 5, 10}, 4,
                 6},
        CopyCase{"MoveBlock: lines", lineBlock(1, 2) + at(4, 1) + "<Alt-M>",
                 "seven eight\none two three\nfour five six\nnine\n", {kLineBlock, 2, 1, 3, 1001}, 2, 1},
        CopyCase{"MoveBlock: lines upwards", lineBlock(3, 4) + at(1, 3) + "<Ctrl-K>v",
                 "seven eight\nnine\none two three\nfour five six\n", {kLineBlock, 1, 1, 2, 1001}, 1, 3},
        CopyCase{"MoveBlock: a word to the next line", charBlock(1, 5, 1, 9) + at(2, 1) + "<Alt-M>",
                 "one three\ntwo four five six\nseven eight\nnine\n", {kCharBlock, 2, 1, 2, 5}, 2, 1},
        CopyCase{"MoveBlock: later on the block's own line, before the same character",
                 charBlock(1, 5, 1, 9) + at(1, 11) + "<Alt-M>",
                 "one thtwo ree\nfour five six\nseven eight\nnine\n", {kCharBlock, 1, 7, 1, 11}, 1, 7},
        CopyCase{"MoveBlock: over a line end, to below", charBlock(1, 9, 2, 6) + at(3, 1) + "<Alt-M>",
                 "one two five six\nthree\nfour seven eight\nnine\n", {kCharBlock, 2, 1, 3, 6}, 2, 1},
        CopyCase{"MoveBlock: onto the line after the block's end", charBlock(1, 9, 2, 6) + at(2, 7) + "<Alt-M>",
                 "one two fthree\nfour ive six\nseven eight\nnine\n", {kCharBlock, 1, 10, 2, 6}, 1, 10},
        CopyCase{"MoveBlock: columns", columnBlock(1, 1, 2, 3) + at(3, 6) + "<Alt-M>",
                 " two three\nr five six\nsevenone eight\nnine fou\n", {kColumnBlock, 3, 6, 4, 9}, 3, 6},
        CopyCase{"MoveBlock: columns one to the right of themselves", columnBlock(1, 5, 2, 7) + at(1, 6) + "<Alt-M>",
                 "one  twothree\nfourv fie six\nseven eight\nnine\n", {kColumnBlock, 1, 6, 2, 9}, 1, 6},
        CopyCase{"CopyOverBlock: columns written over the text", columnBlock(1, 1, 2, 3) + at(3, 1) + "<Alt-Z>",
                 "one two three\nfour five six\noneen eight\nfoue\n", {kColumnBlock, 3, 1, 4, 4}, 3, 1}),
    NamedByWhat());

TEST_F(BlockTest, CopyBlockCommandsNeedABlock) {
    open(kText);
    for (const char* keys : {"<Alt-C>", "<Alt-M>", "<Alt-Z>", "<Alt-G>"}) {
        SCOPED_TRACE(keys);
        // Only the cursor is placed, so each command runs with no block marked and must refuse.
        press(at(2, 2) + keys);
        EXPECT_EQ(result(), 0);
    }
    // CopyOverBlock writes only columns over the text.
    press(charBlock(1, 1, 1, 4) + at(3, 1) + "<Alt-Z>");
    EXPECT_EQ(result(), 0);
    // Checked once at the end: none of the five refused commands may have changed the text.
    EXPECT_EQ(saved(), kText);
}

TEST_F(BlockTest, CopyAndMoveReachIntoAnotherFile) {
    open({{"a.txt", kText}, {"b.txt", "first\nsecond\n"}});
    // The block stays marked in a.txt while <Alt-N> goes to the next file; with two files open,
    // the same key leads back again.
    press(lineBlock(2, 2) + "<Alt-N>" + at(2, 1) + "<Alt-C>");
    EXPECT_EQ(saved("b.txt"), "first\nfour five six\nsecond\n");
    EXPECT_EQ(marks(), (Marks{kLineBlock, 2, 1, 2, 1001}));
    // The line numbers in marks() do not say which file they belong to, so the owner of the block
    // is checked separately.
    EXPECT_EQ(t.ed.block.blockFileId, t.ed.ring.cur().fileId);
    // The copy is the block now: moving it takes it out of b.txt again.
    press("<Alt-N>" + at(1, 1) + "<Alt-M>");
    EXPECT_EQ(saved("a.txt"), "four five six\none two three\nfour five six\nseven eight\nnine\n");
    // b.txt has been changed but not saved since the move, so its file still holds the line. It
    // goes only when b.txt is made current and saved below.
    EXPECT_EQ(t.fileText("b.txt"), "first\nfour five six\nsecond\n");
    press("<Alt-N>");
    EXPECT_EQ(saved("b.txt"), "first\nsecond\n");
}

// The deleted-text buffer keeps the last ten lines (UnKillDepth as shipped):
// of a longer block Ctrl-U gives back its last ten; Undo gives back all of it.
TEST_F(BlockTest, OfALongDeletedBlockUnKillGivesBackTheLastTenAndUndoAll) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\n";
    std::string lastTen;
    for (int i = 3; i <= 12; ++i) lastTen += "line " + std::to_string(i) + "\n";
    open(text + "end\n");
    press(lineBlock(1, 12) + "<Alt-G>");
    EXPECT_EQ(saved(), "end\n");
    for (int i = 0; i < 10; ++i) {
        press("<Ctrl-U>");
        EXPECT_EQ(result(), 1);
    }
    // The eleventh press finds the buffer empty, so it fails and leaves the text alone.
    press("<Ctrl-U>");
    EXPECT_EQ(result(), 0);
    // The ten lines are back in their old order, above the line the cursor was on.
    EXPECT_EQ(saved(), lastTen + "end\n");

    // The ten lines just given back are deleted again, and a single Undo restores them all.
    press(lineBlock(1, 10) + "<Alt-G>" + "<Alt-Backspace>");
    EXPECT_EQ(saved(), lastTen + "end\n");
}

struct DeleteCase {
    const char* what;
    std::string block;
    std::string after;
    std::string unkills;   // the cursor, then UnKill as often as the block had lines
    std::string restored;
};

inline void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.what; }

class DeleteBlockTest : public BlockTest, public ::testing::WithParamInterface<DeleteCase> {};

// Deletes the block, then takes the pieces back with UnKill. No block may stay marked, so marks()
// equals an empty Marks.
TEST_P(DeleteBlockTest, KeepsTheLinesForUnKill) {
    const DeleteCase& c = GetParam();
    open(kText);
    press(c.block + "<Alt-G>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(marks(), Marks{});
    EXPECT_EQ(saved(), c.after);
    press(c.unkills);
    EXPECT_EQ(saved(), c.restored);
}

// UnKill gives each piece back as a line of its own above the cursor line and does not join it to
// the text it came from. Characters over a line end return as "two three" and "four ", and columns
// 4 to 8 as three short lines. Only whole lines, with the cursor where they stood, give the first
// text again.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DeleteBlockTest,
    ::testing::Values(DeleteCase{"characters over a line end", charBlock(1, 5, 2, 6),
                                 "one five six\nseven eight\nnine\n", at(1, 1) + "<Ctrl-U><Ctrl-U>",
                                 "two three\nfour \none five six\nseven eight\nnine\n"},
                      DeleteCase{"lines", lineBlock(2, 3), "one two three\nnine\n", at(2, 1) + "<Ctrl-U><Ctrl-U>",
                                 kText},
                      DeleteCase{"columns", columnBlock(1, 4, 3, 8), "onethree\nfoue six\nsevght\nnine\n",
                                 at(1, 1) + "<Ctrl-U><Ctrl-U><Ctrl-U>",
                                 " two \nr fiv\nen ei\nonethree\nfoue six\nsevght\nnine\n"}),
    NamedByWhat());

}  // namespace
}  // namespace tovik::test
