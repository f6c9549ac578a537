// followPlace: a place keeps to its character through each kind of change.
#include <gtest/gtest.h>

#include <string>

#include "doc/followed_cursor.h"

namespace tovik {
namespace {

using Kind = TextChange::Kind;

// One row of the table: change applied to a place at before must leave it at after. Columns count
// from 1, so a split right at the place puts it at column 1 of the new line.
struct PlaceCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters that googletest takes in a name.
    const char* name;
    TextChange change;
    LineColumn before;
    LineColumn after;
};

class FollowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FollowPlaceTest, KeepsToItsCharacter) {
    const PlaceCase& c = GetParam();
    // followPlace changes the place it is given, so it works on a copy; the parameter is const.
    LineColumn p = c.before;
    followPlace(p, c.change);
    EXPECT_EQ(p.line, c.after.line);
    EXPECT_EQ(p.column, c.after.column);
}

// In the join rows 10 is the column the raised text follows. A whole join takes column 3 to 10 + 3
// = 13. A part join of 6 takes column 6 up to 16, while column 9 stays on its line at 9 - 6 = 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowPlaceTest,
    ::testing::Values(
        PlaceCase{"LinesInsertedAboveMoveItDown", {Kind::LinesInserted, 2, 0, 3}, {5, 4}, {8, 4}},
        PlaceCase{"LinesInsertedAfterItsLineLeaveIt", {Kind::LinesInserted, 5, 0, 3}, {5, 4}, {5, 4}},
        PlaceCase{"ItsLineDeletedLeavesItAtTheStartOfTheNext", {Kind::LineDeleted, 5, 0, 1}, {5, 4}, {5, 1}},
        PlaceCase{"ALineAboveDeletedMovesItUp", {Kind::LineDeleted, 2, 0, 1}, {5, 4}, {4, 4}},
        PlaceCase{"ASplitBeforeItTakesItToTheNewLine", {Kind::LineSplit, 5, 3, 0}, {5, 7}, {6, 5}},
        PlaceCase{"ASplitAtItTakesItAlong", {Kind::LineSplit, 5, 7, 0}, {5, 7}, {6, 1}},
        PlaceCase{"ASplitAfterItLeavesIt", {Kind::LineSplit, 5, 8, 0}, {5, 7}, {5, 7}},
        PlaceCase{"AWholeJoinBringsItUpAfterTheText", {Kind::LinesJoined, 4, 10, 6, true}, {5, 3}, {4, 13}},
        PlaceCase{"AWholeJoinAboveMovesItUp", {Kind::LinesJoined, 2, 10, 6, true}, {5, 3}, {4, 3}},
        PlaceCase{"APartJoinBringsUpWhatCameUp", {Kind::LinesJoined, 4, 10, 6, false}, {5, 6}, {4, 16}},
        PlaceCase{"APartJoinLeavesTheRestShorter", {Kind::LinesJoined, 4, 10, 6, false}, {5, 9}, {5, 3}},
        PlaceCase{"CharsInsertedAtItPushItOn", {Kind::CharsInserted, 5, 4, 2}, {5, 4}, {5, 6}},
        PlaceCase{"CharsInsertedAfterItLeaveIt", {Kind::CharsInserted, 5, 5, 2}, {5, 4}, {5, 4}},
        PlaceCase{"CharsDeletedBeforeItPullItBack", {Kind::CharsDeleted, 5, 2, 2}, {5, 6}, {5, 4}},
        PlaceCase{"CharsDeletedOverItStopWhereTheyWere", {Kind::CharsDeleted, 5, 2, 9}, {5, 6}, {5, 2}},
        PlaceCase{"ChangesOnAnotherLineLeaveItsColumn", {Kind::CharsDeleted, 4, 1, 9}, {5, 6}, {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovik
