/*
 * Drives the line commands of the editor (add, insert, duplicate, split, join, and bring back a
 * deleted line), mostly through their keys, and compares the stored lines, the cursor and the
 * block marks with what is expected. Tables of cases feed parameterized tests; joins at the last
 * column, which need built-up lines, have tests of their own. The second half fills the heap
 * before the command runs and checks that a command that needs a new line fails and leaves the
 * text as it was. There the text has to be set first, since storing lines takes memory too.
 */
#include <gtest/gtest.h>

#include "edit/edit_ops.h"
#include "edit_fixture.h"

namespace tovik::test {
namespace {

class LineCommandTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineCommandTest, Edits) { check(GetParam()); }

// Each case gives the lines, the cursor, the keys, then the lines and cursor expected. In the
// DupLine case X is typed but not yet stored when F4 comes, so the copy must be taken from the
// edited text, and the cursor goes down to the copy.
INSTANTIATE_TEST_SUITE_P(
    MakingLines, LineCommandTest,
    ::testing::Values(
        EditCase{"AddLine below, same column", {"abc", "d"}, 1, 2, "<F2>", {"abc", "", "d"}, 2, 2},
        EditCase{"AddLine on the line after the last", {"a"}, 2, 1, "<F2>", {"a", "", ""}, 3, 1},
        EditCase{"InsertLine above", {"abc"}, 1, 2, "<Alt-F2>", {"", "abc"}, 1, 2},
        EditCase{"DupLine copies unstored edits", {"abc", "d"}, 1, 1, "X<F4>", {"Xabc", "Xabc", "d"}, 2, 2},
        EditCase{"SplitLine at the cursor", {"abcdef"}, 1, 3, "<Alt-S>", {"ab", "cdef"}, 1, 3},
        EditCase{"SplitLine beyond the end", {"ab", "c"}, 1, 5, "<Ctrl-N>", {"ab", "", "c"}, 1, 5},
        EditCase{"SplitLine at column 1", {"ab"}, 1, 1, "<Ctrl-N>", {"", "ab"}, 1, 1}),
    NamedByWhat());

// The next line goes to the cursor column only when that lies past the end: with "abcde" and
// column 10, spaces fill columns 6 to 9 and "xyz" starts at 10. With the cursor inside the text it
// goes after the last character, and the cursor stays.
INSTANTIATE_TEST_SUITE_P(
    JoinLine, LineCommandTest,
    ::testing::Values(
        EditCase{"at the end", {"ab", "cd", "e"}, 1, 3, "<Alt-J>", {"abcd", "e"}, 1, 3},
        EditCase{"beyond the end fills with spaces", {"abcde", "xyz"}, 1, 10, "<Alt-J>", {"abcde    xyz"}, 1, 10},
        EditCase{"in the middle appends at the end", {"abcd", "xy"}, 1, 3, "<Alt-J>", {"abcdxy"}, 1, 3},
        EditCase{"the last line fails", {"ab"}, 1, 3, "<Alt-J>", {"ab"}, 1, 3},
        EditCase{"an empty next line", {"ab", "", "c"}, 1, 3, "<Alt-J>", {"ab", "c"}, 1, 3}),
    NamedByWhat());

TEST_F(EditTest, JoinLineMovesWhatFitsAndTheRestGoesOnInAPiece) {
    setLines({std::string(990, 'a'), std::string(20, 'b'), "c"});
    at(1, 991);
    run("<Alt-J>");
    EXPECT_EQ(result(), 1);
    const std::vector<std::string> expect{std::string(990, 'a') + std::string(10, 'b') + "»", std::string(10, 'b'), "c"};
    EXPECT_EQ(lines(), expect);
    EXPECT_EQ(column(), 991);
}

TEST_F(EditTest, WordKeepingJoinCutsAtASpace) {
    struct Case {
        const char* next;
        const char* movedUp;
        const char* left;
    };
    const Case cases[] = {
        {"bb cc dd", "bb cc", " dd"},     // the first character that does not fit is a space
        {"bbb ccccc", "bbb", " ccccc"},   // back to the space before the word that does not fit
        {"bbbbbbbb", "", "bbbbbbbb"},     // no space: nothing moves
        {"b cc", "b cc", nullptr},        // all of it fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        setLines({std::string(995, 'a'), c.next});
        // 995 characters leave five columns free, which is what the cuts in the table are measured
        // against: "bbb c" would fit of the second text, but it splits a word, so only "bbb" moves
        // and the space stays at the front of the rest.
        at(1, 996);
        EXPECT_TRUE(joinLine(t.ed, true));
        std::vector<std::string> expect{std::string(995, 'a') + c.movedUp};
        // A null left means the next line was used up and must be gone, not left behind empty.
        if (c.left != nullptr) expect.push_back(c.left);
        EXPECT_EQ(lines(), expect);
    }
}

TEST_F(EditTest, JoinLineStoresThePaddingAndKeepsTheBlanksSetting) {
    setLines({"ab", "", "c"});
    // Column 5 is two past the end of "ab", and the empty next line adds nothing, so the joined
    // line ends in two blanks that must survive although trailing blanks are set to be removed.
    at(1, 5);
    run("<Alt-J>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab  ", "c"}));
    EXPECT_TRUE(t.ed.cfg.flag(cfg::RemoveTrailingBlanks));
    EXPECT_TRUE(t.ed.block.keepMarks);
}

// Begin and end of a block before the command, then the same four values expected after it (the w
// fields). Shared by the join and split tests.
struct MarkCase {
    const char* what;
    std::uint8_t type;
    std::int32_t bl, bc, el, ec;
    std::int32_t wbl, wbc, wel, wec;
};

class JoinMarksTest : public EditTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(JoinMarksTest, MarksFollowTheText) {
    const MarkCase& c = GetParam();
    setLines({"abc", "defg", "hij", "klm"});
    markBlock(c.type, c.bl, c.bc, c.el, c.ec);
    at(1, 4);
    run("<Alt-J>");
    const BlockMarks& b = t.ed.block;
    EXPECT_EQ(b.blockBeginLine, c.wbl) << c.what;
    EXPECT_EQ(b.blockBeginCol, c.wbc) << c.what;
    EXPECT_EQ(b.blockEndLine, c.wel) << c.what;
    EXPECT_EQ(b.blockEndCol, c.wec) << c.what;
    EXPECT_TRUE(b.blockMarked) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinMarksTest,
    ::testing::Values(
        MarkCase{"character block from the joined line", kCharBlock, 2, 2, 3, 3, 1, 5, 2, 3},
        MarkCase{"character block within the joined line", kCharBlock, 2, 1, 2, 3, 1, 4, 1, 6},
        MarkCase{"character block on the cursor line", kCharBlock, 1, 1, 1, 3, 1, 1, 1, 3},
        MarkCase{"character block below", kCharBlock, 3, 1, 4, 2, 2, 1, 3, 2},
        MarkCase{"line block from the joined line", kLineBlock, 2, 1, 3, 1001, 1, 1, 2, 1001},
        MarkCase{"column block keeps its columns", kColumnBlock, 2, 2, 3, 3, 1, 2, 2, 3}),
    NamedByWhat());

TEST_F(EditTest, JoinLineThatCutsTheNextLineMovesOnlyTheMarksOfTheMovedText) {
    setLines({std::string(995, 'a'), "bbbbbbbbbb", "c"});
    markBlock(kCharBlock, 2, 3, 3, 1);  // from inside the moved text to the line below
    at(1, 996);
    run("<Alt-J>");
    const BlockMarks& b = t.ed.block;
    EXPECT_EQ(b.blockBeginLine, 1);
    EXPECT_EQ(b.blockBeginCol, 998);
    EXPECT_EQ(b.blockEndLine, 3);  // the next line stays, so the lines below do not move up
    EXPECT_EQ(b.blockEndCol, 1);

    setLines({std::string(995, 'a'), "bbbbbbbbbb", "c"});
    markBlock(kCharBlock, 2, 8, 2, 10);  // in the text that stays behind
    at(1, 996);
    run("<Alt-J>");
    // The first five characters left this line, so columns 8 and 10 become 3 and 5 while the line
    // number stays.
    EXPECT_EQ(b.blockBeginLine, 2);
    EXPECT_EQ(b.blockBeginCol, 3);
    EXPECT_EQ(b.blockEndLine, 2);
    EXPECT_EQ(b.blockEndCol, 5);
}

class SplitMarksTest : public EditTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SplitMarksTest, MarksFollowTheText) {
    const MarkCase& c = GetParam();
    setLines({"abcdefghij", "x"});
    markBlock(c.type, c.bl, c.bc, c.el, c.ec);
    // Cuts "abcd" from "efghij", so a character mark at column 6 goes to column 2 of the new line.
    at(1, 5);
    run("<Alt-S>");
    const BlockMarks& b = t.ed.block;
    EXPECT_EQ(b.blockBeginLine, c.wbl) << c.what;
    EXPECT_EQ(b.blockBeginCol, c.wbc) << c.what;
    EXPECT_EQ(b.blockEndLine, c.wel) << c.what;
    EXPECT_EQ(b.blockEndCol, c.wec) << c.what;
}

// At the cursor column itself the two marks differ: a begin at 5 moves to 2,1, while an end at 5
// stays, as the block's text all lies before the cut. Column blocks change only their line
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitMarksTest,
    ::testing::Values(
        MarkCase{"character block after the cursor", kCharBlock, 1, 6, 1, 9, 2, 2, 2, 5},
        MarkCase{"character block from the cursor", kCharBlock, 1, 5, 1, 9, 2, 1, 2, 5},
        MarkCase{"character block across the cursor", kCharBlock, 1, 2, 1, 9, 1, 2, 2, 5},
        MarkCase{"character block ending at the cursor", kCharBlock, 1, 2, 1, 5, 1, 2, 1, 5},
        MarkCase{"column block from the cursor", kColumnBlock, 1, 5, 1, 9, 2, 5, 2, 9},
        MarkCase{"column block across the cursor", kColumnBlock, 1, 2, 1, 9, 1, 2, 2, 9},
        MarkCase{"line block", kLineBlock, 1, 1, 1, 1001, 1, 1, 1, 1001},
        MarkCase{"a block below moves down", kCharBlock, 2, 1, 2, 2, 3, 1, 3, 2}),
    NamedByWhat());

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

// Every free byte of the heap taken, so that no line can be allocated.
class OutOfMemoryTest : public EditTest {
protected:
    // Takes blocks from large to small, each size until it is refused, so the smaller ones fill
    // the gaps the larger ones leave. A failed ASSERT here ends only this helper, not the test
    // that called it.
    void exhaustHeap() {
        for (std::uint16_t size : {std::uint16_t{65528}, std::uint16_t{4096}, std::uint16_t{256}, std::uint16_t{8}})
            while (t.ed.heap.allocate(size) != kNullAddr) {
            }
        ASSERT_EQ(t.ed.heap.totalFree(), 0u);
    }
};

class NoNewLineTest : public OutOfMemoryTest, public ::testing::WithParamInterface<const char*> {};

// The key is followed by the Escape that closes the "Out of memory" box.
TEST_P(NoNewLineTest, CommandFailsAndChangesNothing) {
    setLines({"    abcd", "x"});
    at(1, 3);
    exhaustHeap();
    run(GetParam());
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(t.ed.ring.cur().lineCount(), 2);
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(buffer(), "    abcd");
}

INSTANTIATE_TEST_SUITE_P(Commands, NoNewLineTest,
                         ::testing::Values("<F2><Esc>", "<Alt-F2><Esc>", "<F4><Esc>", "<Alt-S><Esc>", "<Enter><Esc>"),
                         [](const auto& info) { return NameFromDescription(info.param); });

// A line operation that finds no memory opens no box in the middle of the
// command (no key is there for one to wait on): it fails, and "Out of
// memory" is kept for the command to say once it is over.
TEST_F(OutOfMemoryTest, ALineOperationFailsWithoutABoxAndTheCommandSaysItOnce) {
    setLines({"a"});
    // The line after the last is not stored yet, so ensureLine has to make it.
    at(2, 1);
    exhaustHeap();
    const Outcome made = ensureLine(t.ed);
    EXPECT_EQ(made.fault, Fault::OutOfMemory);
    EXPECT_EQ(t.ed.unsaid.texts, std::vector<std::string>{"Out of memory"});
    // Emptied so that the check after the typed key sees only what that command leaves behind.
    t.ed.unsaid.texts.clear();
    // Typed after the last line: one box, closed by the one Escape.
    run("x<Esc>");
    EXPECT_EQ(result(), 0);
    EXPECT_TRUE(t.ed.unsaid.texts.empty());
    EXPECT_EQ(t.ed.ring.cur().lineCount(), 1);
    EXPECT_EQ(t.screen().find("Out of memory"), std::string::npos) << t.screen();
}

TEST_F(OutOfMemoryTest, UnKillKeepsTheEntryWhenTheLineCannotBeMade) {
    setLines({"a", "b"});
    run("<Ctrl-Y>");
    // Comes after the deletion, so that the entry is already stored and any memory the deletion
    // gave back is taken as well.
    exhaustHeap();
    run("<Ctrl-U><Esc>");
    EXPECT_EQ(result(), 0);
    // The entry must outlive the failure, or the deleted line would be lost for good.
    EXPECT_EQ(kills(), std::vector<std::string>{"line:a"});
}

}  // namespace
}  // namespace tovik::test
