/*
 * Pins down what Enter does to the text and where it leaves the cursor. Each table row sets C mode
 * and the indentation settings first, then replays its keys from a given cursor position and
 * compares the lines and the final position. The tables separate Enter that splits a line, Enter
 * after an opening brace, and Enter that only moves down. The last two tests set a flag by hand
 * and fix behaviour the tables do not cover.
 */
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

// Settings for one Return case.
struct ReturnCase {
    // The rows fill these fields by position: after the edit come C mode, auto-indent and
    // indent-from-above, so a new field belongs at the end.
    EditCase edit;
    bool cMode = false;
    bool autoIndent = true;
    bool indentFromAbove = false;
};

inline void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.edit.what; }

class ReturnTest : public EditTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, SplitsAndIndents) {
    const ReturnCase& c = GetParam();
    t.ed.ring.cur().cMode = c.cMode;
    t.ed.cfg.setFlag(cfg::AutoIndent, c.autoIndent);
    t.ed.cfg.setFlag(cfg::IndentFromAbove, c.indentFromAbove);
    check(c.edit);
    // Enter reports 1 even where it only moves the cursor, as in the overwrite rows.
    EXPECT_EQ(result(), 1);
}

// In "    foo bar" with the cursor in column 9, the left part is "    foo " and is stored without
// its trailing blank; "bar" gets the four blanks of its line and the cursor stands in column 5.
// Indentation with no text after it is not stored: the line stays "" although the cursor is in
// column 3 or 5.
INSTANTIATE_TEST_SUITE_P(
    Split, ReturnTest,
    ::testing::Values(
        ReturnCase{{"splits the line", {"abc def"}, 1, 5, "<Enter>", {"abc", "def"}, 2, 1}},
        ReturnCase{{"indents like the line", {"    foo bar"}, 1, 9, "<Enter>", {"    foo", "    bar"}, 2, 5}},
        ReturnCase{{"keeps the indentation from column 1", {"    foo"}, 1, 1, "<Enter>", {"", "    foo"}, 2, 5}},
        ReturnCase{{"at the end of an indented line", {"  ab", "x"}, 1, 5, "<Enter>", {"  ab", "", "x"}, 2, 3}},
        ReturnCase{{"without auto-indent", {"    foo bar"}, 1, 9, "<Enter>", {"    foo", "bar"}, 2, 1}, false, false},
        ReturnCase{{"a blank line takes no indentation", {"    foo", ""}, 2, 1, "<Enter>", {"    foo", "", ""}, 3, 1}},
        ReturnCase{{"a blank line takes it from above when asked", {"    foo", ""}, 2, 1, "<Enter>",
                    {"    foo", "", ""}, 3, 5},
                   false, true, true},
        ReturnCase{{"on the line after the last", {"  a"}, 2, 1, "<Enter>", {"  a", "", ""}, 3, 1}},
        ReturnCase{{"typing after the indentation", {"  ab"}, 1, 5, "<Enter>x", {"  ab", "  x"}, 2, 4}}),
    NamedByWhat());

// The brace step is 4 columns on top of the line's own indentation: 4 + 4 puts the cursor in
// column 9. With auto-indent off the base is 0 but the step remains, so "  x {" leads to column 5,
// not 7.
INSTANTIATE_TEST_SUITE_P(
    CMode, ReturnTest,
    ::testing::Values(
        ReturnCase{{"an opening brace indents one step further", {"if (x) {"}, 1, 9, "<Enter>", {"if (x) {", ""}, 2, 5},
                   true},
        ReturnCase{{"a closing brace typed there goes back", {"if (x) {"}, 1, 9, "<Enter>}", {"if (x) {", "}"}, 2, 2},
                   true},
        ReturnCase{{"nested", {"    if (x) {"}, 1, 13, "<Enter>", {"    if (x) {", ""}, 2, 9}, true},
        ReturnCase{{"a closed brace does not", {"  f() {}"}, 1, 9, "<Enter>", {"  f() {}", ""}, 2, 3}, true},
        ReturnCase{{"only braces left of the cursor count", {"a {"}, 1, 3, "<Enter>", {"a", "{"}, 2, 1}, true},
        ReturnCase{{"the brace of the line above a blank line", {"x {", ""}, 2, 1, "<Enter>", {"x {", "", ""}, 3, 5},
                   true},
        ReturnCase{{"without auto-indent", {"  x {"}, 1, 6, "<Enter>", {"  x {", ""}, 2, 5}, true, false}),
    NamedByWhat());

// Ins switches to overwriting first. The cursor then lands on the first text of the next line,
// column 3 for "  def", and no existing line changes.
INSTANTIATE_TEST_SUITE_P(
    NoSplit, ReturnTest,
    ::testing::Values(
        ReturnCase{{"overwrite mode moves down", {"abc", "  def"}, 1, 2, "<Ins><Enter>", {"abc", "  def"}, 2, 3}},
        ReturnCase{{"overwrite mode adds a line at the end", {"abc"}, 1, 2, "<Ins><Enter>", {"abc", ""}, 2, 1}},
        ReturnCase{{"onto a blank line keeps the indentation found above", {"  abc", ""}, 1, 2, "<Ins><Enter>",
                    {"  abc", ""}, 2, 3}},
        ReturnCase{{"without auto-indent", {"abc", "  def"}, 1, 2, "<Ins><Enter>", {"abc", "  def"}, 2, 1}, false,
                   false}),
    NamedByWhat());

// Here the flag alone prevents the split, with no Ins typed.
TEST_F(EditTest, ReturnNoSplitNeverSplits) {
    t.ed.cfg.setFlag(cfg::ReturnNoSplit, true);
    setLines({"abc def"});
    at(1, 5);
    run("<Enter>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"abc def", ""}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 1);
}

TEST_F(EditTest, ReturnLooksNoFurtherThanAHundredBlankLines) {
    t.ed.cfg.setFlag(cfg::IndentFromAbove, true);
    std::vector<std::string> texts{"    x"};
    for (int i = 0; i < 101; ++i) texts.push_back("");
    setLines(texts);
    at(102, 1);
    run("<Enter>");
    EXPECT_EQ(line(), 103);
    EXPECT_EQ(column(), 1);
}

}  // namespace
}  // namespace tovik::test
