// RepeatCmd asks for its count with the prompt line editor and sets up the
// repetition that the main loop then carries out.
#include <gtest/gtest.h>

#include <string>

#include "editor_access.h"
#include "harness.h"
#include "screen/video_ops.h"

namespace tovik::test {
namespace {

class RepeatCmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.ed.ring.fileCount = 1;
        t.ed.loop.previousFileCount = 1;
        VideoInit(t.ed);
        FullScreenWindow(t.ed);
        t.ed.loop.previousCommandKey = {0, 0, cmd::Upper, 0};
    }
    // The characters of screen row `row` of the grid as drawn.
    std::string gridRow(int row) const {
        std::string s;
        const Video& v = t.ed.video;
        for (int c = 0; c < v.screenCols; ++c)
            s += test::glyphChar(v.cells[static_cast<std::size_t>((row - 1) * v.screenCols + c)]);
        return s;
    }
    TestEditor t;
};

TEST_F(RepeatCmdTest, TheCountIsAnsweredInThePrompt) {
    struct Case {
        const char* what;
        std::int16_t last;  // the count offered
        const char* keys;
        std::uint16_t result;
        std::uint16_t count;  // the runs asked for, when it succeeds
        std::int16_t lastAfter;
    };
    const Case cases[] = {
        {"the last count is offered", 7, "<Enter>", 1, 7, 7},
        {"the offer can be edited", 7, "<End>2<Enter>", 1, 72, 72},
        {"a typed digit replaces the offer", 7, "3<Enter>", 1, 3, 3},
        {"a count of 0 succeeds and repeats nothing", 0, "<Enter>", 1, 0, 0},
        {"at most four characters", 0, "12345<Enter>", 1, 1234, 1234},
        {"a negative count is taken unsigned", 0, "-1<Enter>", 1, 65535, -1},
        {"the offer -1 comes back as -1", -1, "<Enter>", 1, 65535, -1},
        {"leading blanks and a plus sign", 0, "  +5x<Enter>", 1, 5, 5},
        {"an empty answer fails", 7, "<Ctrl-Y><Enter>", 0, 0, 7},
        {"Esc fails", 7, "9<Esc>", 0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.loop.lastRepeatCount = c.last;
        t.ed.loop.repeatCount = 0;
        t.ed.loop.currentCommand = cmd::RepeatCmd;
        t.keys(c.keys);
        EXPECT_EQ(RepeatCmd(t.ed), c.result);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.ed.loop.lastRepeatCount, c.lastAfter);
        EXPECT_EQ(t.ed.loop.repeatCount, c.count);
        EXPECT_EQ(t.ed.loop.currentCommand, c.result ? cmd::Upper : cmd::RepeatCmd);
        EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
    }
}

TEST_F(RepeatCmdTest, AsksItsQuestionInABox) {
    t.ed.loop.lastRepeatCount = 12;
    t.keys("<End>");  // the keys run out with the prompt open
    EXPECT_THROW(RepeatCmd(t.ed), KeyScriptEnded);
    bool asked = false;
    for (int row = 1; row <= t.ed.video.screenRows && !asked; ++row) {
        const std::string line = gridRow(row);
        if (line.find("Repeat the previous command how many times?") == std::string::npos) continue;
        asked = true;
        EXPECT_EQ(gridRow(row + 1).substr(1, 3), "12 ");
    }
    EXPECT_TRUE(asked);
}

TEST_F(RepeatCmdTest, AfterAMacroTheMacroIsReplayed) {
    t.ed.loop.previousCommandKey = {0, 0x44, cmd::MacroKey, 68};
    t.keys("4<Enter>");
    EXPECT_EQ(RepeatCmd(t.ed), 1);
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 4);
    EXPECT_EQ(t.ed.loop.macroRepeatKey.keyIndex, 68);
    EXPECT_EQ(t.ed.loop.repeatCount, 0);
}

TEST_F(RepeatCmdTest, FromTheKeysThroughTheMainLoop) {
    // Ctrl-Q q after Upper: the prompt takes "3", then Upper (still a
    // do-nothing command that fails) ends its repetition at once.
    t.runCommand(cmd::Upper);
    t.keys("<Ctrl-Q>q3<Enter>");
    t.runLoop();
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_EQ(t.ed.loop.lastRepeatCount, 3);
    EXPECT_EQ(t.ed.loop.currentCommand, cmd::Upper);
    EXPECT_EQ(t.ed.loop.previousCommandKey.command, cmd::Upper);
}

}  // namespace
}  // namespace tovik
