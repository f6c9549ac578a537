// ShiftLeft (Shift-F7) and ShiftRight (Shift-F8): the block's lines or the
// cursor line, one column.
#include "tabs_fixture.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

class BlockShift : public TabsTest {};

TEST_F(BlockShift, TheCursorLineAloneWithoutABlockAroundIt) {
    open({"abc", "def"});
    place(2, 3);
    EXPECT_EQ(run("<Shift-F7>"), 1);  // the first character goes, whatever it is
    EXPECT_EQ(lines(), (Lines{"abc", "ef"}));
    EXPECT_EQ(run("<Shift-F8><Shift-F8>"), 1);
    EXPECT_EQ(lines(), (Lines{"abc", "  ef"}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 3);  // the cursor keeps its column

    // A block elsewhere does not count.
    markBlock(kLineBlock, 1, 1, 1, 1001);
    run("<Shift-F7>");
    EXPECT_EQ(lines(), (Lines{"abc", " ef"}));
    // Nor does a line shift of an empty line do harm.
    open({""});
    EXPECT_EQ(run("<Shift-F7><Shift-F8>"), 1);
    EXPECT_EQ(lines(), (Lines{""}));
}

TEST_F(BlockShift, LineAndCharacterBlocksShiftWholeLines) {
    struct Case {
        const char* what;
        std::uint8_t type;
        int line1, col1, line2, col2;
        const char* keys;
        Lines after;
    };
    const Case cases[] = {
        {"a line block right", kLineBlock, 2, 1, 3, 1001, "<Shift-F8>", {"one", " two", " three", "four"}},
        {"a line block left", kLineBlock, 2, 1, 3, 1001, "<Shift-F7>", {"one", "wo", "hree", "four"}},
        {"a character block", kCharBlock, 1, 2, 3, 3, "<Shift-F8>", {" one", " two", " three", "four"}},
        {"ending in column 1 leaves out its last line", kCharBlock, 2, 2, 4, 1, "<Shift-F8>",
         {"one", " two", " three", "four"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({"one", "two", "three", "four"});
        markBlock(c.type, c.line1, c.col1, c.line2, c.col2);
        place(3, 2);
        ed.ring.cur().cursorRow = 2;
        dotGrid();
        EXPECT_EQ(run(c.keys), 1);
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(line(), 3);
        EXPECT_EQ(column(), 2);
        EXPECT_EQ(ed.ring.cur().cursorRow, 2);
        EXPECT_TRUE(windowRedrawn());
    }
}

TEST_F(BlockShift, AColumnBlockShiftsItsColumnsOnly) {
    // Columns 3..5 are marked: the text right of them stays where it is.
    open({"abcdefgh", "ab", "abcde"});
    markBlock(kColumnBlock, 1, 3, 3, 6);
    place(2, 3);
    EXPECT_EQ(run("<Shift-F8>"), 1);
    EXPECT_EQ(lines(), (Lines{"ab cdfgh", "ab", "ab cd"}));
    open({"abcdefgh", "ab", "abcde"});
    markBlock(kColumnBlock, 1, 3, 3, 6);
    place(1, 4);
    EXPECT_EQ(run("<Shift-F7>"), 1);
    EXPECT_EQ(lines(), (Lines{"abde fgh", "ab", "abde"}));
}

TEST_F(BlockShift, MarkingStopsAndAnInvalidBlockGoes) {
    open({"one", "two"});
    markBlock(kLineBlock, 1, 1, 2, 1001);
    ed.block.blockExtending = true;
    place(2, 1);
    run("<Shift-F8>");
    EXPECT_FALSE(ed.block.blockExtending);
    EXPECT_EQ(lines(), (Lines{" one", " two"}));

    markBlock(kCharBlock, 2, 3, 1, 1);  // ends before it begins
    run("<Shift-F8>");
    EXPECT_EQ(ed.block.blockFileId, 0);
    EXPECT_EQ(lines(), (Lines{" one", "  two"}));
}

}  // namespace
}  // namespace tovik::test
