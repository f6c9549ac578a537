// Box drawing: with the mode on, the cursor keys draw lines that join the
// lines around each cell, in the style chosen.
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

class BoxDrawTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(BoxDrawTest, Draws) { check(GetParam()); }

// Shift-F1 switches the mode on; Alt-F1 and a letter choose the style.
constexpr const char* kSquare = "<Shift-F1><Right><Right><Right><Down><Down><Left><Left><Left><Up><Up><Right>";

INSTANTIATE_TEST_SUITE_P(
    Lines, BoxDrawTest,
    ::testing::Values(
        EditCase{"three steps right on an empty line: the straight line", {""}, 1, 1,
                 "<Shift-F1><Right><Right><Right>", {"\xC4\xC4\xC4"}, 1, 4},
        EditCase{"down from the middle of a line: a T pointing down", {"\xC4\xC4\xC4"}, 1, 2, "<Shift-F1><Down>",
                 {"\xC4\xC2\xC4", ""}, 2, 2},
        EditCase{"a closed square: its corners", {""}, 1, 1, kSquare,
                 {"\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"}, 1, 2},
        EditCase{"a double square", {""}, 1, 1,
                 "<Alt-F1>d<Shift-F1><Right><Right><Right><Down><Down><Left><Left><Left><Up><Up><Right>",
                 {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"}, 1, 2},
        EditCase{"through a line: a cross", {"", "\xC4\xC4\xC4", ""}, 1, 2, "<Shift-F1><Down><Down>",
                 {" \xB3", "\xC4\xC5\xC4", ""}, 3, 2},
        EditCase{"single through double: the mixed cross", {"", "\xCD\xCD\xCD", ""}, 1, 2, "<Shift-F1><Down><Down>",
                 {" \xB3", "\xCD\xD8\xCD", ""}, 3, 2},
        EditCase{"double top style: double across, single down", {""}, 1, 1,
                 "<Alt-F1>t<Shift-F1><Right><Right><Down>", {"\xCD\xCD\xB8", ""}, 2, 3},
        EditCase{"double side style: single across, double down", {""}, 1, 1,
                 "<Alt-F1>b<Shift-F1><Right><Right><Down>", {"\xC4\xC4\xB7", ""}, 2, 3},
        EditCase{"the eraser writes blanks", {"\xC4\xC4\xC4"}, 1, 1, "<Alt-F1>e<Shift-F1><Right><Right>",
                 {"  \xC4"}, 1, 3},
        EditCase{"the eraser at the end of the file adds a line", {"\xB3"}, 1, 1, "<Alt-F1>e<Shift-F1><Down>",
                 {"", ""}, 2, 1},
        EditCase{"on the line after the last it makes the line", {"a"}, 2, 1, "<Shift-F1><Right>", {"a", "\xC4"},
                 2, 2},
        EditCase{"off again, the keys only move", {"ab"}, 1, 1, "<Shift-F1><Shift-F1><Right><Down>", {"ab"}, 1, 2},
        EditCase{"choosing a style does not switch the mode on", {"ab"}, 1, 1, "<Alt-F1>d<Right>", {"ab"}, 1, 2},
        EditCase{"Esc keeps the style", {""}, 1, 1, "<Alt-F1>d<Alt-F1><Esc><Shift-F1><Right><Right>",
                 {"\xCD\xCD"}, 1, 3}),
    NamedByWhat());

// The status line's row of the grid.
std::string statusRowText(const Editor& ed) { return test::GridText(ed, ed.windows.cur().statusRow + 1); }

TEST_F(EditTest, BoxDrawingResultsAndTheStatusMark) {
    // Reads the grid afresh at each call, so every check sees the status line as the latest run
    // left it.
    const auto statusText = [this] { return statusRowText(t.ed); };
    setLines({"ab"});
    at(1, 1);
    run("<Shift-F1>");
    EXPECT_EQ(result(), 1);
    EXPECT_NE(statusText().find("IA  B"), std::string::npos) << statusText();
    // The cell is drawn even though the cursor cannot move: "a" is replaced while the result is 0.
    run("<Left>");
    EXPECT_EQ(result(), 0) << "the move at column 1 fails";
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(lines(), std::vector<std::string>{"\xC4" "b"});
    // Leaving the style choice with Esc gives 0, choosing a style gives 1. Neither touches the
    // mode, so the Shift-F1 further down switches it off and the mark goes.
    run("<Alt-F1><Esc>");
    EXPECT_EQ(result(), 0);
    run("<Alt-F1>s");
    EXPECT_EQ(result(), 1);
    run("<Shift-F1>");
    EXPECT_EQ(statusText().find("IA  B"), std::string::npos) << statusText();
}

TEST_F(EditTest, TheLineDrawnShowsWhenTheCursorLeavesIt) {
    setLines({"ab", "cd"});
    run("<Shift-F1><Down>");
    EXPECT_TRUE(test::GridShows(t.ed, "\xB3" "b"));
}

TEST_F(EditTest, BoxDrawingNeverWraps) {
    t.ed.cfg.setFlag(cfg::WordWrap, true);
    // Six steps go well past a margin of 3, so wrapping would break the row of six cells into
    // several lines.
    t.ed.cfg.setWord(cfg::RightMargin, 3);
    setLines({""});
    run("<Shift-F1><Right><Right><Right><Right><Right><Right>");
    EXPECT_EQ(lines(), std::vector<std::string>{std::string(6, '\xC4')});
    // The user's setting must still be on afterwards, however the drawing avoids the wrap.
    EXPECT_TRUE(t.ed.cfg.flag(cfg::WordWrap));
}

}  // namespace
}  // namespace tovik::test
