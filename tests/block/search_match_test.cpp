// Match through its key: from a bracket to its partner over nested brackets
// and lines, the next bracket when the cursor is on none, and the box when
// there is no partner.
#include "search_fixture.h"

namespace tovik::test {
namespace {

// The cursor before and after is 1-based. result is 1 where the partner was reached, and 0 where
// the cursor only moved on to a next bracket or stayed put.
struct MatchCase {
    const char* what;
    std::vector<std::string> lines;
    std::int32_t line, col;
    std::int32_t endLine, endCol;
    std::uint16_t result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's text instead of the
// struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

class MatchCaseTest : public SearchTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchCaseTest, TheCursorGoesToThePartner) {
    const MatchCase& c = GetParam();
    open(c.lines);
    at(c.line, c.col);
    run(kMatch);
    EXPECT_EQ(result(), c.result);
    EXPECT_EQ(line(), c.endLine);
    EXPECT_EQ(column(), c.endCol);
}

// In f(a(b)c) the brackets stand in columns 2, 4, 6 and 8. From 2, the one at 4 opens a second
// level that 6 closes, so the partner is at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchCaseTest,
    ::testing::Values(
        MatchCase{"the first of nested parentheses", {"f(a(b)c)"}, 1, 2, 1, 8, 1},
        MatchCase{"the inner pair", {"f(a(b)c)"}, 1, 4, 1, 6, 1},
        MatchCase{"a closing one goes back", {"f(a(b)c)"}, 1, 8, 1, 2, 1},
        MatchCase{"only its own kind counts", {"([)]"}, 1, 1, 1, 3, 1},
        MatchCase{"braces over lines, empty ones between", {"int f() {", "", "  if (x) { y; }", "", "}"}, 1, 9, 5, 1, 1},
        MatchCase{"square brackets back over lines", {"a[", "", "[b]", "]"}, 4, 1, 1, 2, 1},
        MatchCase{"back to the last character of an earlier line", {"(", "  )"}, 2, 3, 1, 1, 1},
        MatchCase{"not on a bracket: to the next one, and fail", {"ab cd", "", "x(y)"}, 1, 2, 3, 2, 0},
        MatchCase{"beyond the line's end counts as a blank", {"ab", "[c]"}, 1, 9, 2, 1, 0},
        MatchCase{"no bracket up to the end: nothing moves", {"ab", "cd"}, 1, 2, 1, 2, 0}),
    NamedByWhat());

class MatchTest : public SearchTest {};

TEST_F(MatchTest, StoredTabsGiveTheColumns) {
    open({"\tf(\t)", "\t)"});
    t.ed.ring.cur().tabWidth = 8;
    // Loads the current line again after the width change, since open ran before it.
    loadLine(t.ed);
    // The first tab fills columns 1-8, f is 9 and the bracket 10; the second tab fills 11-16,
    // which puts the partner in 17.
    at(1, 10);
    run(kMatch);
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(column(), 17);
    run(kMatch);
    EXPECT_EQ(column(), 10);
}

TEST_F(MatchTest, NoPartnerSaysSoAndTheCursorStays) {
    open({"x", "f((a)", "b"});
    at(2, 2);
    // No Escape follows, so the box is still up when the screen is checked.
    run(kMatch);
    EXPECT_TRUE(shows("No match found. - Press <Esc>")) << t.screen();
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 2);
}

}  // namespace
}  // namespace tovik::test
