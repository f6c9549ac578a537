/*
 * Checks the commands that change the case of letters, bound here to Alt-1 (upper), Alt-2 (lower)
 * and Alt-3 (flip). Without a block around the cursor they change the one character under it; with
 * the cursor inside a block of the current file they change the block. The parameterized tests
 * compare text and cursor, and the last two cover the redraw and a block that belongs to another
 * file.
 */
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

class CaseTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CaseTest, ChangesTheCharacterAtTheCursor) {
    check(GetParam());
    EXPECT_EQ(result(), 1);
}

// The cursor stays put, so the flip case needs a Right between its two keys. Beyond the end of the
// line nothing is changed and no blanks are added.
INSTANTIATE_TEST_SUITE_P(
    NoBlock, CaseTest,
    ::testing::Values(EditCase{"Upper", {"abc"}, 1, 2, "<Alt-1>", {"aBc"}, 1, 2},
                      EditCase{"Upper of a capital", {"aBc"}, 1, 2, "<Alt-1>", {"aBc"}, 1, 2},
                      EditCase{"Lower", {"ABC"}, 1, 1, "<Alt-2>", {"aBC"}, 1, 1},
                      EditCase{"Flip both ways", {"aBc"}, 1, 1, "<Alt-3><Right><Alt-3>", {"Abc"}, 1, 2},
                      EditCase{"only letters change", {"[1@\x82"}, 1, 1, "<Alt-1><Right><Alt-3><Right><Alt-3><Right><Alt-2>",
                               {"[1@\x82"}, 1, 4},
                      EditCase{"beyond the end", {"ab"}, 1, 5, "<Alt-1>", {"ab"}, 1, 5}),
    NamedByWhat());

struct BlockCase {
    const char* what;
    std::uint8_t type;
    std::int32_t bl, bc, el, ec;
    std::int32_t line, col;  // the cursor
    std::vector<std::string> after;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name and not its
// raw bytes.
inline void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

class CaseBlockTest : public EditTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(CaseBlockTest, ChangesTheBlock) {
    const BlockCase& c = GetParam();
    setLines({"abcdef", "ghijkl", "mn", "opqrst"});
    markBlock(c.type, c.bl, c.bc, c.el, c.ec);
    at(c.line, c.col);
    run("<Alt-1>");
    EXPECT_EQ(lines(), c.after);
    EXPECT_EQ(line(), c.line);
    EXPECT_EQ(column(), c.col);
}

// The end column of character and column blocks is not included: 2,2 to 2,5 changes columns 2 to
// 4, "hij". For the same reason a cursor at 2,3 lies outside a block ending there, and only the
// "i" changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseBlockTest,
    ::testing::Values(
        BlockCase{"character block", kCharBlock, 1, 3, 2, 3, 1, 4, {"abCDEF", "GHijkl", "mn", "opqrst"}},
        BlockCase{"character block within a line", kCharBlock, 2, 2, 2, 5, 2, 3, {"abcdef", "gHIJkl", "mn", "opqrst"}},
        BlockCase{"character block ending past a short line", kCharBlock, 2, 5, 3, 9, 2, 5,
                  {"abcdef", "ghijKL", "MN", "opqrst"}},
        BlockCase{"line block", kLineBlock, 2, 1, 3, 1001, 3, 1, {"abcdef", "GHIJKL", "MN", "opqrst"}},
        BlockCase{"column block", kColumnBlock, 2, 2, 4, 4, 4, 3, {"abcdef", "gHIjkl", "mN", "oPQrst"}},
        BlockCase{"cursor outside the block", kCharBlock, 1, 3, 2, 3, 4, 1, {"abcdef", "ghijkl", "mn", "Opqrst"}},
        BlockCase{"cursor right of a character block's end", kCharBlock, 1, 3, 2, 3, 2, 3,
                  {"abcdef", "ghIjkl", "mn", "opqrst"}}),
    NamedByWhat());

TEST_F(EditTest, CaseOfAMultiLineBlockRedrawsTheWindow) {
    setLines({"ab", "cd"});
    markBlock(kCharBlock, 1, 1, 2, 2);
    EXPECT_TRUE(runRedrawsWindow("<Alt-1>"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"AB", "Cd"}));
}

TEST_F(EditTest, CaseIgnoresABlockOfAnotherFile) {
    setLines({"ab"});
    markBlock(kLineBlock, 1, 1, 1, 1001);
    // Any id other than the current file's will do; the marks alone would cover the whole line,
    // yet only the "a" under the cursor changes.
    t.ed.block.blockFileId = static_cast<std::uint16_t>(t.ed.ring.cur().fileId + 7);
    run("<Alt-1>");
    EXPECT_EQ(lines(), std::vector<std::string>{"Ab"});
}

}  // namespace
}  // namespace tovik::test
