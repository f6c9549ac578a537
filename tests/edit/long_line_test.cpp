// Lines at column 1,000, the last a line may take: each command either goes
// on in a new piece of the line (nothing is cut, refused or reordered; saved,
// the pieces are the one line they make) or is refused with a beep and "Line
// would pass column 1000.". Between two pieces of a line there is no line
// end: Return ends the line there, Backspace and Del take the character on
// the other side, and an empty piece left beside the others goes.
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

std::string n(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }
std::string piece(const std::string& s) { return s + std::string(kPieceMark); }

// Refused: the beep, the message, the command fails and nothing changes.
enum Outcome { GoesOn, Refused };

struct LongLineEdit {
    const char* what;
    std::vector<std::string> before;  // a text ending in » goes on in the next
    std::int32_t line, col;
    std::string keys;
    std::string saved;
    std::int32_t endLine, endCol;
    Outcome outcome;
};

void PrintTo(const LongLineEdit& e, std::ostream* os) { *os << e.what; }

class LongLineTest : public EditTest, public ::testing::WithParamInterface<LongLineEdit> {};

TEST_P(LongLineTest, GoesOnOrIsRefused) {
    const LongLineEdit& e = GetParam();
    setLines(e.before);
    at(e.line, e.col);
    const int bells = t.display.bells;
    const bool refused = e.outcome == Refused;
    run(e.keys);
    EXPECT_EQ(result(), refused ? 0 : 1);
    EXPECT_EQ(t.display.bells, bells + (refused ? 1 : 0));
    EXPECT_EQ(t.display.contains("Line would pass column 1000."), refused);
    EXPECT_EQ(line(), e.endLine);
    EXPECT_EQ(column(), e.endCol);
    EXPECT_EQ(saved(), e.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LongLineTest,
    ::testing::Values(
        // Typing goes on in the next piece.
        LongLineEdit{"a character typed at the last column", {n(999, 'A')}, 1, 1000, "B", n(999, 'A') + "B\n", 2, 1,
                     GoesOn},
        LongLineEdit{"Enter after it ends the line there", {n(999, 'A')}, 1, 1000, "B<Enter>next",
                     n(999, 'A') + "B\nnext\n", 2, 5, GoesOn},
        LongLineEdit{"a character typed inside a full line", {n(1000, 'a')}, 1, 500, "X",
                     n(499, 'a') + "X" + n(501, 'a') + "\n", 1, 501, GoesOn},
        LongLineEdit{"a character overwriting the last column", {n(1000, 'a')}, 1, 1000, "<Ins>X",
                     n(999, 'a') + "X\n", 2, 1, GoesOn},
        LongLineEdit{"typing at the front of a piece pushes into the next", {piece(n(1000, 'a')), "b"}, 1, 1, "X",
                     "X" + n(1000, 'a') + "b\n", 1, 2, GoesOn},
        LongLineEdit{"a tab typed literally into a full line", {n(1000, 'a')}, 1, 1, "<Ctrl-P><Tab>",
                     "\t" + n(1000, 'a') + "\n", 1, 5, GoesOn},
        // JoinLine brings the whole next line up.
        LongLineEdit{"JoinLine of a line that does not fit", {n(990, 'a'), n(20, 'b'), "c"}, 1, 991, "<Alt-J>",
                     n(990, 'a') + n(20, 'b') + "\nc\n", 1, 991, GoesOn},
        LongLineEdit{"JoinLine of a full line", {n(1000, 'a'), "b"}, 1, 1000, "<Alt-J>", n(1000, 'a') + "b\n", 1,
                     1000, GoesOn},
        LongLineEdit{"Backspace at the start of the line after a full one", {n(1000, 'a'), "b"}, 2, 1,
                     "<Backspace>", n(1000, 'a') + "b\n", 2, 1, GoesOn},
        LongLineEdit{"Del at the end of a line whose next does not fit", {"ab", n(999, 'c')}, 1, 3, "<Del>",
                     "ab" + n(999, 'c') + "\n", 1, 3, GoesOn},
        // Refused.
        LongLineEdit{"TabRight in a full line", {n(1000, 'a')}, 1, 1, "<Tab>", n(1000, 'a') + "\n", 1, 1, Refused},
        LongLineEdit{"TabRight whose blanks would pass the last column", {n(998, 'a')}, 1, 1, "<Tab>",
                     n(998, 'a') + "\n", 1, 1, Refused},
        LongLineEdit{"a reflow whose indent would pass the last column", {"ab", "    x", n(998, 'y')}, 1, 1,
                     "<Alt-B>", "ab x\n" + n(998, 'y') + "\n", 2, 6, Refused},
        // Between pieces.
        LongLineEdit{"Return at the start of a piece ends the line before it", {piece(n(1000, 'a')), n(500, 'b')},
                     2, 1, "<Enter>", n(1000, 'a') + "\n" + n(500, 'b') + "\n", 2, 1, GoesOn},
        LongLineEdit{"Return inside a piece", {piece(n(1000, 'a')), n(500, 'b')}, 2, 101, "<Enter>",
                     n(1000, 'a') + n(100, 'b') + "\n" + n(400, 'b') + "\n", 3, 1, GoesOn},
        LongLineEdit{"Return after the text of a piece", {piece("abc"), "def"}, 1, 4, "<Enter>", "abc\ndef\n", 2, 1,
                     GoesOn},
        LongLineEdit{"Backspace at the start of a piece", {piece(n(1000, 'a')), "bc"}, 2, 1, "<Backspace>",
                     n(999, 'a') + "bc\n", 1, 1000, GoesOn},
        LongLineEdit{"Backspace emptying the last piece folds it", {piece(n(999, 'a')), "x"}, 2, 2, "<Backspace>",
                     n(999, 'a') + "\n", 1, 1000, GoesOn},
        LongLineEdit{"after a full piece the emptied one stays for the cursor", {piece(n(1000, 'a')), "x"}, 2, 2,
                     "<Backspace>", n(1000, 'a') + "\n", 2, 1, GoesOn},
        LongLineEdit{"Del after the text of a piece", {piece("abc"), "def"}, 1, 4, "<Del>", "abcef\n", 1, 4, GoesOn},
        LongLineEdit{"DelToEol of a piece that goes on", {"x", piece("abc"), "def"}, 2, 1, "<F6>", "x\ndef\n", 2, 1,
                     GoesOn},
        LongLineEdit{"DelLine of a piece", {piece(n(1000, 'a')), n(500, 'b'), "c"}, 1, 1, "<Ctrl-Y>",
                     n(500, 'b') + "\nc\n", 1, 1, GoesOn},
        LongLineEdit{"UnKill brings a piece back as it was", {piece(n(1000, 'a')), n(500, 'b'), "c"}, 2, 1,
                     "<Up><Ctrl-Y><Ctrl-U>", n(1000, 'a') + n(500, 'b') + "\nc\n", 1, 1, GoesOn}),
    NamedByWhat());

// The deleted-text buffer keeps apart a piece of a line (DelToEol), a whole
// line, and a whole line that no line end followed.
TEST_F(EditTest, TheDeletedTextBufferKeepsAPieceLineEnd) {
    setLines({piece("abc"), "def", "ghi"});
    run("<Ctrl-Y><Ctrl-Y><Right><F6>");
    EXPECT_EQ(kills(), (std::vector<std::string>{"line»:abc", "line:def", "piece:hi"}));
    // Given back newest first, each as it was.
    run("<Ctrl-U><Home><Ctrl-U><Ctrl-U>");
    EXPECT_EQ(lines(), (std::vector<std::string>{piece("abc"), "def", "ghi"}));
    EXPECT_EQ(kills(), std::vector<std::string>{});
}

// A line of 1,500 characters pasted into the terminal arrives whole.
TEST_F(EditTest, APastedLongLineLosesNothing) {
    setLines({""});
    t.keyboard.paste(n(1500, 'p'));
    run("");
    EXPECT_EQ(saved(), n(1500, 'p') + "\n");
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 501);
}

// Typing 1,500 characters one key at a time: nothing is lost, and the cursor
// follows the text onto its second piece.
TEST_F(EditTest, TypingPastTheLastColumnLosesNothing) {
    t.ed.cfg.setByte(cfg::Utf8View, 1);
    setLines({""});
    std::string typed;
    for (int i = 0; i < 750; ++i) typed += "\xC3\xA9z";  // é and z
    run(typed);
    EXPECT_EQ(saved(), typed + "\n");
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 501);
}

}  // namespace
}  // namespace tovik::test
