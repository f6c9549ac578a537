/*
 * Runs the delete keys over small files and checks the stored lines, the cursor and the
 * deleted-text buffer. The tables pass their cases through one test body to EditTest::check, which
 * fills the file, places the cursor, runs the keys and compares. The tests after them look at what
 * a table row cannot express: the pieces kept, the command's result, the line buffer and the
 * redraw. GoogleTest builds a new fixture for each test, so insert mode and the settings start
 * afresh.
 */
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

// Adds the case parameter to EditTest by a second base, so the plain TEST_F tests below can go on
// using EditTest without one.
class DeleteTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DeleteTest, Deletes) { check(GetParam()); }

// <Ins> leaves insert mode, after which Backspace puts a space in place of the character. In the
// last case "abc" becomes "a" and two spaces, and storing the line drops those, which leaves "a"
// with the cursor on column 2.
INSTANTIATE_TEST_SUITE_P(
    BackSpace, DeleteTest,
    ::testing::Values(
        EditCase{"the character left of the cursor", {"abc"}, 1, 3, "<Backspace>", {"ac"}, 1, 2},
        EditCase{"column 1 joins with the line above", {"ab", "cd"}, 2, 1, "<Backspace>", {"abcd"}, 1, 3},
        EditCase{"column 1 of line 1 does nothing", {"ab"}, 1, 1, "<Backspace>", {"ab"}, 1, 1},
        EditCase{"beyond the end only moves", {"ab"}, 1, 5, "<Backspace>", {"ab"}, 1, 4},
        EditCase{"overwrite mode blanks the character", {"abc"}, 1, 3, "<Ins><Backspace>", {"a c"}, 1, 2},
        EditCase{"overwrite mode at the end", {"abc"}, 1, 4, "<Ins><Backspace><Backspace>", {"a"}, 1, 2}),
    NamedByWhat());

// A join from beyond the end fills the gap first: with the cursor on column 5 of "ab", columns 3
// and 4 become spaces and "cd" follows at the cursor.
INSTANTIATE_TEST_SUITE_P(
    DelCh, DeleteTest,
    ::testing::Values(
        EditCase{"the character at the cursor", {"abc"}, 1, 2, "<Del>", {"ac"}, 1, 2},
        EditCase{"at the end joins the next line", {"ab", "cd"}, 1, 3, "<Del>", {"abcd"}, 1, 3},
        EditCase{"beyond the end joins with spaces", {"ab", "cd"}, 1, 5, "<Del>", {"ab  cd"}, 1, 5},
        EditCase{"the end of the last line", {"ab"}, 1, 3, "<Del>", {"ab"}, 1, 3}),
    NamedByWhat());

// Blanks before a word go only when the deletion reaches the word's start: from column 6 of "abc
// def" the d and the space go, leaving "abcef".
INSTANTIATE_TEST_SUITE_P(
    DelLtWord, DeleteTest,
    ::testing::Values(
        EditCase{"the word and the spaces before it", {"abc def"}, 1, 8, "<Ctrl-Backspace>", {"abc"}, 1, 4},
        EditCase{"the start of a word", {"abc def"}, 1, 6, "<Ctrl-Backspace>", {"abcef"}, 1, 4},
        EditCase{"a word at the start of the line", {"abc x"}, 1, 4, "<Ctrl-Backspace>", {" x"}, 1, 1},
        EditCase{"a run of spaces", {"ab   x"}, 1, 6, "<Ctrl-Backspace>", {"abx"}, 1, 3},
        EditCase{"one other character", {"a+b"}, 1, 3, "<Ctrl-Backspace>", {"ab"}, 1, 2},
        EditCase{"far beyond the end goes to the end", {"ab"}, 1, 10, "<Ctrl-Backspace>", {"ab"}, 1, 3},
        EditCase{"column 1 joins with the line above", {"ab", "cd"}, 2, 1, "<Ctrl-Backspace>", {"abcd"}, 1, 3}),
    NamedByWhat());

// Blanks after a word go only when the cursor is on its first character; from column 2 of "abc
// def" just "bc" is deleted.
INSTANTIATE_TEST_SUITE_P(
    DelRtWord, DeleteTest,
    ::testing::Values(
        EditCase{"a word from its start with the spaces after it", {"abc   def"}, 1, 1, "<Ctrl-T>", {"def"}, 1, 1},
        EditCase{"the rest of a word only", {"abc   def"}, 1, 2, "<Ctrl-T>", {"a   def"}, 1, 2},
        EditCase{"a word after a space", {"x abc  d"}, 1, 3, "<Ctrl-T>", {"x d"}, 1, 3},
        EditCase{"a run of spaces", {"ab   cd"}, 1, 3, "<Ctrl-T>", {"abcd"}, 1, 3},
        EditCase{"one other character", {"a+b"}, 1, 2, "<Ctrl-T>", {"ab"}, 1, 2},
        EditCase{"beyond the end joins", {"ab", "cd"}, 1, 4, "<Ctrl-T>", {"ab cd"}, 1, 4}),
    NamedByWhat());

// DelLine keeps the column, even past the end of the line that moves up. In the last case the
// third key finds no line left and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    DelToEolAndDelLine, DeleteTest,
    ::testing::Values(
        EditCase{"to the end of the line", {"abcdef"}, 1, 3, "<F6>", {"ab"}, 1, 3},
        EditCase{"to the end with Ctrl-Q Y", {"abcdef", "x"}, 1, 1, "<Ctrl-Q>y", {"", "x"}, 1, 1},
        EditCase{"a middle line", {"a", "b", "c"}, 2, 3, "<Ctrl-Y>", {"a", "c"}, 2, 3},
        EditCase{"the last line leaves the cursor after the last", {"a", "b"}, 2, 1, "<Ctrl-Y>", {"a"}, 2, 1},
        EditCase{"every line", {"a", "b"}, 1, 1, "<Ctrl-Y><Ctrl-Y><Ctrl-Y>", {}, 1, 1}),
    NamedByWhat());

TEST_F(EditTest, DelRtWordAndDelToEolKeepPieces) {
    setLines({"abc   def ghi"});
    run("<Ctrl-T>");
    EXPECT_EQ(kills(), std::vector<std::string>{"piece:abc   "});
    // The line is now "def ghi", so column 4 is the space before "ghi" and belongs to the piece
    // that F6 keeps.
    at(1, 4);
    run("<F6>");
    EXPECT_EQ(kills(), (std::vector<std::string>{"piece:abc   ", "piece: ghi"}));
    // Nothing deleted, nothing kept; the command still succeeds.
    run("<F6>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(kills().size(), 2u);
}

TEST_F(EditTest, DelLtWordKeepsNothing) {
    setLines({"abc def"});
    at(1, 8);
    run("<Ctrl-Backspace>");
    EXPECT_TRUE(kills().empty());
}

TEST_F(EditTest, DelLineKeepsTheLineWithItsUnstoredEdits) {
    setLines({"a", "b"});
    // X is still only in the line buffer when DelLine runs, so the kept line must be "Xa" and not
    // the stored "a".
    EXPECT_TRUE(runRedrawsWindow("X<Ctrl-Y>"));
    EXPECT_EQ(kills(), std::vector<std::string>{"line:Xa"});
    EXPECT_EQ(buffer(), "b");
}

TEST_F(EditTest, DelLineOnTheLineAfterTheLast) {
    setLines({"a"});
    at(2, 1);
    // Overwrite mode has to be on for overwriteChar to stand for a typed character here.
    t.ed.cfg.setFlag(cfg::InsertMode, false);
    // Text typed there becomes a real line at the screen update, so DelLine
    // deletes and keeps it.
    overwriteChar(t.ed, 'q');
    run("<Ctrl-Y>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(kills(), std::vector<std::string>{"line:q"});
    EXPECT_EQ(buffer(), "");
    EXPECT_EQ(lines(), std::vector<std::string>{"a"});
    // The empty line after the last is no line: DelLine fails and keeps nothing.
    run("<Ctrl-Y>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(kills().size(), 1u);
}

// Column 3 is the first one past "ab"; the table above shows that the same key joins the lines
// there while the flag is on.
TEST_F(EditTest, DelChWithoutJoinAtEndFailsBeyondTheEnd) {
    setLines({"ab", "cd"});
    t.ed.cfg.setFlag(cfg::JoinAtEnd, false);
    at(1, 3);
    run("<Del>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab", "cd"}));
}

// check() does not look at the command's result, so the failure that the table's do-nothing case
// leaves open is tested here.
TEST_F(EditTest, BackSpaceFailsOnLineOneColumnOne) {
    setLines({"ab"});
    run("<Backspace>");
    EXPECT_EQ(result(), 0);
}

}  // namespace
}  // namespace tovik::test
