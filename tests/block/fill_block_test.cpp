// FillBlock (Ctrl-K L): the block's columns set to one character.
#include "block_fixture.h"

namespace tovik::test {
namespace {

// The second line has only four characters, so a column block can reach past its end.
const char* const kText = "one two three\nfour\nseven eight\n";

class FillTest : public BlockTest {};

TEST_F(FillTest, EachTypeOfBlock) {
    const std::string full(1000, '#');
    struct Case {
        const char* what;
        std::string block;
        std::string after;
    };
    const Case cases[] = {
        {"columns, lengthening a short line", columnBlock(1, 3, 2, 6),
         "on####o three\nfo####\nseven eight\n"},
        {"characters within a line", charBlock(3, 2, 3, 5), "one two three\nfour\ns###n eight\n"},
        {"characters over lines: the inner lines and the begin line to the last column",
         charBlock(1, 9, 3, 3), "one two " + std::string(992, '#') + "\n" + full + "\n##ven eight\n"},
        {"lines: every line of the block 1000 long", lineBlock(2, 3), "one two three\n" + full + "\n" + full + "\n"},
    };
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cursor leaves the block before the fill, so the checks below show that filling does
        // not move it.
        press(c.block + at(1, 1) + "<Ctrl-K>l#<Enter>");
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(line(), 1);
        EXPECT_EQ(column(), 1);
        EXPECT_EQ(saved(), c.after);
        // One undo gives the text back.
        press("<Alt-U><Alt-Backspace>");
        EXPECT_EQ(saved(), kText);
    }
}

TEST_F(FillTest, TheCharacterIsRememberedAndExactlyOneIsTaken) {
    open(kText);
    // The blank offered at first fills with blanks.
    press(columnBlock(1, 1, 1, 3) + "<Ctrl-K>l<Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(saved(), "    two three\nfour\nseven eight\n");
    press("<Ctrl-K>lz<Enter>" + columnBlock(3, 1, 3, 1) + "<Ctrl-K>l<Enter>");
    EXPECT_EQ(saved(), "zzz two three\nfour\nzeven eight\n");
    for (const char* answer : {"<Esc>", "<Ctrl-Y><Enter>", "ab<Enter>"}) {
        SCOPED_TRACE(answer);
        press(std::string("<Ctrl-K>l") + answer);
        EXPECT_EQ(result(), 0);
    }
    EXPECT_EQ(saved(), "zzz two three\nfour\nzeven eight\n");
    // Only a block of this file is filled.
    press("<Alt-U><Ctrl-K>l");
    EXPECT_EQ(result(), 0);
}

}  // namespace
}  // namespace tovik::test
