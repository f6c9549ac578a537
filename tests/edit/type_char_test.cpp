/*
 * Checks what typing a character does to the line, the cursor and the editor's modes. Most tests
 * build a few lines, place the cursor, run a key script and compare the stored lines with the
 * position reached. Where storing would hide the point, they look at the line buffer, its dirty
 * flag or the wrap decision itself. Settings are changed before the keys run, since bracket pairs,
 * the brace rule and word wrap depend on them. The last test sends text as a paste, which must
 * bypass all of these.
 */
#include <gtest/gtest.h>

#include "edit/edit_ops.h"
#include "edit_fixture.h"

namespace tovik::test {
namespace {

class TypeCharTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TypeCharTest, Types) { check(GetParam()); }

// The cursor may stand past the end of the text: typing in column 5 of "ab" first fills columns 3
// and 4 with blanks, giving "ab  x". It may also stand on the line after the last, which typing
// turns into a real line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeCharTest,
    ::testing::Values(
        EditCase{"inserts in the middle", {"abc"}, 1, 2, "XY", {"aXYbc"}, 1, 4},
        EditCase{"overwrites after Ins", {"abc"}, 1, 2, "<Ins>XY", {"aXY"}, 1, 4},
        EditCase{"overwrites past the end", {"abc"}, 1, 3, "<Ins>XYZ", {"abXYZ"}, 1, 6},
        EditCase{"pads a cursor beyond the end", {"ab"}, 1, 5, "x", {"ab  x"}, 1, 6},
        EditCase{"makes the line after the last a line", {"ab"}, 2, 1, "x", {"ab", "x"}, 2, 2},
        EditCase{"types into an empty file", {}, 1, 1, "hi", {"hi"}, 1, 3}),
    NamedByWhat());

// One key script typed at column 2 of "ab", under the given modes.
struct MatchingCase {
    const char* what;
    bool cMode;
    bool insert;
    const char* keys;
    const char* after;
    // A single opener ends in column 3 whether or not it is paired, because the cursor stays
    // between the two characters; the text alone shows the pairing.
    std::int32_t endCol;
};

class EnterMatchingTest : public EditTest, public ::testing::WithParamInterface<MatchingCase> {};

TEST_P(EnterMatchingTest, PairsOpeningCharacters) {
    const MatchingCase& c = GetParam();
    setLines({"ab"});
    at(1, 2);
    t.ed.cfg.setFlag(cfg::EnterMatching, true);
    t.ed.cfg.setFlag(cfg::InsertMode, c.insert);
    t.ed.ring.cur().cMode = c.cMode;
    run(c.keys);
    EXPECT_EQ(lines(), std::vector<std::string>{c.after}) << c.what;
    EXPECT_EQ(column(), c.endCol) << c.what;
}

// In overwrite mode only the opener replaces a character: "(" takes the place of "b" and ")" is
// then inserted, giving "a()". A brace is left single in C mode, where the closing brace has an
// indentation rule of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterMatchingTest,
    ::testing::Values(MatchingCase{"parenthesis", false, true, "(", "a()b", 3},
                      MatchingCase{"square bracket", false, true, "[", "a[]b", 3},
                      MatchingCase{"double quote", false, true, "\"", "a\"\"b", 3},
                      MatchingCase{"brace outside C mode", false, true, "{", "a{}b", 3},
                      MatchingCase{"brace in C mode is not paired", true, true, "{", "a{b", 3},
                      MatchingCase{"parenthesis in C mode", true, true, "(", "a()b", 3},
                      MatchingCase{"closing characters are not paired", false, true, ")", "a)b", 3},
                      MatchingCase{"the closer is inserted in overwrite mode", false, false, "(", "a()", 3},
                      MatchingCase{"typing inside the pair", false, true, "(x", "a(x)b", 4}),
    NamedByWhat());

// The first F11 turns pairing on and "(" leaves the cursor between "(" and ")". The second turns
// it off, so the next "(" goes in alone at column 2 and the buffer reads "(()".
TEST_F(EditTest, EnterMatchingIsToggled) {
    setLines({""});
    t.bind("F11", cmd::ToggleEnterMatching);
    run("<F11>(");
    EXPECT_EQ(buffer(), "()");
    run("<F11>(");
    EXPECT_EQ(buffer(), "(()");
    EXPECT_FALSE(t.ed.cfg.flag(cfg::EnterMatching));
}

// The eight blanks lose one step of 4, so the brace lands in column 5 and the cursor in column 6.
TEST_F(EditTest, ClosingBraceOnABlankLineGoesBackOneStepInCMode) {
    t.ed.ring.cur().cMode = true;
    setLines({"if (x) {", "        "});
    at(2, 9);
    run("}");
    EXPECT_EQ(lines(), (std::vector<std::string>{"if (x) {", "    }"}));
    EXPECT_EQ(column(), 6);

    // On a line with text, or outside C mode, the brace is typed where it stands.
    setLines({"    x"});
    at(1, 6);
    run("}");
    EXPECT_EQ(lines(), std::vector<std::string>{"    x}"});
    // The same blank line as at the start, now without C mode: the eight blanks stay.
    t.ed.ring.cur().cMode = false;
    setLines({"        "});
    at(1, 9);
    run("}");
    EXPECT_EQ(lines(), std::vector<std::string>{"        }"});
}

TEST_F(EditTest, ToggleInsertFlipsTheModeAndTheCursorShape) {
    setLines({"abc"});
    // Sets both shape options so that the shape depends on the insert mode alone: underline while
    // overwriting, block while inserting.
    t.ed.cfg.setFlag(cfg::CursorShapeControl, true);
    t.ed.cfg.setFlag(cfg::BlockCursor, false);
    EXPECT_TRUE(runRedrawsStatus("<Ins>"));
    EXPECT_FALSE(t.ed.cfg.flag(cfg::InsertMode));
    EXPECT_EQ(t.ed.video.cursor.shape, CursorShape::Underline);
    EXPECT_EQ(result(), 1);
    run("<Ins>");
    EXPECT_TRUE(t.ed.cfg.flag(cfg::InsertMode));
    EXPECT_EQ(t.ed.video.cursor.shape, CursorShape::Block);
}

TEST_F(EditTest, WordWrapIsAskedForOnlyBeyondTheMargin) {
    struct Case {
        bool wrap;
        std::int32_t column;
        std::uint8_t c;
        bool wraps;
    };
    const Case cases[] = {
        {true, 74, 'x', true},   // the character went to column 73, beyond the margin of 72
        {true, 73, 'x', false},  // it went to column 72
        {true, 74, ' ', false},  // spaces never wrap
        {false, 80, 'x', false},
    };
    setLines({""});
    for (const Case& c : cases) {
        t.ed.cfg.setFlag(cfg::WordWrap, c.wrap);
        // The check looks at the cursor after the character has gone in, so the character's own
        // column is one less. Nothing is typed here; the cursor is just put where typing would
        // have left it.
        at(1, c.column);
        EXPECT_EQ(typedCharWraps(t.ed, c.c), c.wraps) << c.column << " " << c.c;
    }
}

class CopyCharAboveTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CopyCharAboveTest, Copies) { check(GetParam()); }

// The column copied from is one of the expanded line: the tab of "\tz" fills columns 1 to 4, so
// column 5 gives "z". In the "Q" case reading the line above must not lose the Q, which is still
// only in the line buffer. On the line after the last, the copy creates the line and pads it with
// two blanks up to column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyCharAboveTest,
    ::testing::Values(
        EditCase{"the character above", {"abc", "x"}, 2, 2, "<Ctrl-_><Ctrl-_>", {"abc", "xbc"}, 2, 4},
        EditCase{"fails beyond the end of the line above", {"abc", "x"}, 2, 4, "<Ctrl-_>", {"abc", "x"}, 2, 4},
        EditCase{"fails on line 1", {"abc"}, 1, 1, "<Ctrl-_>", {"abc"}, 1, 1},
        EditCase{"reads the line above with its tabs expanded", {"\tz", ""}, 2, 5, "<Ctrl-_>", {"\tz", "    z"}, 2,
                 6},
        EditCase{"keeps unstored edits of the cursor line", {"abc", ""}, 2, 1, "Q<Ctrl-_>", {"abc", "Qb"}, 2, 3},
        EditCase{"onto the line after the last", {"abc"}, 2, 3, "<Ctrl-_>", {"abc", "  c"}, 2, 4}),
    NamedByWhat());

// Column 3 is past the end of both lines. The failed copy must neither pad the cursor line nor
// mark it as edited, or a key that did nothing would count as a change.
TEST_F(EditTest, CopyCharAboveFailsWithoutTyping) {
    setLines({"ab", "x"});
    at(2, 3);
    run("<Ctrl-_>");
    EXPECT_EQ(result(), 0);
    EXPECT_FALSE(curLine(t.ed).lineDirty);
}

// Text pasted into the terminal keeps its own layout: no indentation, no
// bracket pairs, no brace rule, no wrap; its control keys never run commands.
TEST_F(EditTest, PastedTextIsTypedAsItStands) {
    // Every typing rule is set up to interfere: a typed Enter after this brace would indent to
    // column 9, "(" would get a second ")", and a margin of 5 would wrap the long line.
    setLines({"    int f() {"});
    t.ed.ring.cur().cMode = true;
    t.ed.cfg.setFlag(cfg::EnterMatching, true);
    t.ed.cfg.setFlag(cfg::WordWrap, true);
    t.ed.cfg.setWord(cfg::RightMargin, 5);
    at(1, 14);
    // The last character is Ctrl-Y, which deletes the line when typed as a key; pasted, it has to
    // end up in the text.
    t.keyboard.paste("\nx(1);\n}\tlong words here\x19");
    // The empty script adds no keys, so the loop has only the paste to work through.
    run("");
    EXPECT_EQ(lines(), (std::vector<std::string>{"    int f() {", "x(1);", "}\tlong words here\x19"}));
    // Keys typed after the paste are handled as typed again.
    t.ed.cfg.setFlag(cfg::WordWrap, false);
    // Pairing is still on and applies again, hence "()". Wrap had to be switched off first, as
    // this line is far beyond the margin of 5.
    run("(");
    EXPECT_EQ(lines().back(), "}\tlong words here\x19()");
}

}  // namespace
}  // namespace tovik::test
