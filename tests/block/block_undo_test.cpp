// Every block command is one undo step: one undo gives the text back, one
// redo the command's result.
#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

TEST_F(BlockTest, EachBlockCommandIsOneUndoStep) {
    struct Case {
        const char* what;
        std::string block;
        std::string command;
    };
    const Case cases[] = {
        {"copy of lines", lineBlock(1, 2), at(4, 2) + "<Alt-C>"},
        {"copy of characters", charBlock(1, 5, 3, 3), at(4, 3) + "<Alt-C>"},
        {"move of columns", columnBlock(1, 2, 3, 4), at(4, 4) + "<Alt-M>"},
        {"move of characters upwards", charBlock(2, 3, 3, 7), at(1, 4) + "<Alt-M>"},
        {"delete", charBlock(1, 9, 3, 2), "<Alt-G>"},
        {"fill", lineBlock(2, 3), "<Ctrl-K>l*<Enter>"},
        {"sort", columnBlock(1, 1, 4, 2), "<Shift-F3>"},
        {"cut", columnBlock(2, 1, 3, 3), "<grey ->"},
        {"paste", lineBlock(1, 3) + "<grey +>", at(2, 5) + "<grey *>"},
        {"paste of characters", charBlock(1, 2, 2, 3) + "<grey +>", at(3, 5) + "<grey *>"},
        {"columns pasted over the text", columnBlock(1, 2, 2, 4) + "<grey +>", at(3, 3) + "<Ctrl-PrtSc>"},
    };
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press("<Alt-U>" + c.block + c.command);
        EXPECT_EQ(result(), 1);
        const std::string after = saved();
        EXPECT_NE(after, kText);
        press("<Alt-Backspace>");
        EXPECT_EQ(saved(), kText);
        press("<Alt-T>");
        EXPECT_EQ(saved(), after);
        press("<Alt-Backspace>");
    }
}

TEST_F(BlockTest, ACutFromAnotherFileIsAStepOfTheBlocksFile) {
    std::string many;
    for (int i = 1; i <= 12; ++i) many += "line " + std::to_string(i) + "\n";
    open({{"a.txt", "one\ntwo\nthree\n"}, {"b.txt", many}});
    // The block in a.txt; the cursor far down in b.txt, where a.txt has no line.
    press(lineBlock(2, 2) + "<Alt-N>" + at(10, 6) + "<grey ->");
    EXPECT_EQ(t.fileText("b.txt"), many);
    press("<Alt-N>");
    EXPECT_EQ(saved(), "one\nthree\n");
    // Undone in a.txt, the cursor goes to a.txt's own line.
    press("<Alt-Backspace>");
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(saved(), "one\ntwo\nthree\n");
    press("x<Alt-Backspace>");
    EXPECT_EQ(saved(), "one\ntwo\nthree\n");
    // b.txt has nothing to undo.
    press("<Alt-N><Alt-Backspace>");
    EXPECT_EQ(saved("b.txt"), many);
}

}  // namespace
}  // namespace tovik::test
