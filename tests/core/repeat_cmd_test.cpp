// RepeatCmd asks for its count with the prompt line editor and sets up the
// repetition that the main loop then carries out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    std::string gridRow(int row) const { return test::GridText(t.ed, row); }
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
        SetLastCommand(t.ed, cmd::RepeatCmd);
        t.keys(c.keys);
        EXPECT_EQ(RepeatCmd(t.ed), c.result);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.ed.loop.lastRepeatCount, c.lastAfter);
        EXPECT_EQ(t.ed.loop.repeatCount, c.count);
        EXPECT_EQ(LastCommand(t.ed), c.result ? cmd::Upper : cmd::RepeatCmd);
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
    EXPECT_EQ(LastCommand(t.ed), cmd::Upper);
    EXPECT_EQ(t.ed.loop.previousCommandKey.command, cmd::Upper);
}

// A macro recorded from the keys (Alt-0, F10, the keys, Alt-0) and played once
// on F10, then repeated with Ctrl-Q Q: each kind of macro against each way the
// count is answered, with the keys typed ahead and typed one at a time.
TEST(RepeatedMacro, RunsTheCountAskedUnlessItsLastCommandFails) {
    using Lines = std::vector<std::string>;
    struct Macro {
        const char* what;
        const char* keys;
        // What one run does to a line.
        std::function<std::string(const std::string& line)> once;
        bool lastFails;  // its last command fails every time
    };
    const Macro macros[] = {
        {"typing", "<Home>ab<Down>", [](const std::string& l) { return "ab" + l; }, false},
        // Home fails on the way (the cursor is at column 1 already).
        {"deleting", "<Home><Del><Down>", [](const std::string& l) { return l.substr(1); }, false},
        // Its first Home fails in every run after the recording; the first
        // two characters (the second Alt-A takes the one at the cursor in)
        // go to the end.
        {"block commands", "<Alt-U><Home><Alt-A><Right><Alt-A><End><Alt-M><Down><Home>",
         [](const std::string& l) { return l.substr(2) + l.substr(0, 2); }, false},
        // Its last Home finds the cursor at column 1.
        {"ending in a command that fails", "<Home><Del><Down><Home>",
         [](const std::string& l) { return l.substr(1); }, true},
    };
    struct Answer {
        const char* what;
        const char* keys;  // after Ctrl-Q Q, the count 2 offered
        int count;         // the further runs asked for
    };
    const Answer answers[] = {
        {"the offered count", "<Enter>", 2},
        {"a digit", "3<Enter>", 3},
        {"Ctrl-Y then a digit", "<Ctrl-Y>3<Enter>", 3},
        {"Backspace then a digit", "<Backspace>3<Enter>", 3},
        {"Backspace alone", "<Backspace><Enter>", 0},
        {"Esc", "<Esc>", 0},
        {"Esc, then Ctrl-Q Q again", "<Esc><Ctrl-Q>q<Enter>", 2},
    };
    const Lines start = {"k1=v1", "k2=v2", "k3=v3", "k4=v4", "k5=v5", "k6=v6"};
    for (const Macro& m : macros) {
        for (const Answer& a : answers) {
            for (const bool oneAtATime : {false, true}) {
                SCOPED_TRACE(std::string(m.what) + ", " + a.what + (oneAtATime ? ", one key at a time" : ""));
                TestEditor t;
                std::string text;
                for (const std::string& l : start) text += l + "\n";
                t.file("f.txt", text);
                t.keys(std::string("<Alt-0><F10>") + m.keys + "<Alt-0><F10>");
                ASSERT_EQ(t.run({"f.txt"}), kScriptEnded);
                t.ed.loop.lastRepeatCount = 2;
                t.keyboard.unseenChecks = oneAtATime ? 1 << 30 : 0;
                t.keys(std::string("<Ctrl-Q>q") + a.keys + "<Ctrl-K>s");
                EXPECT_FALSE(t.runLoop());
                EXPECT_EQ(t.keyboard.remaining(), 0u);
                const int runs = 2 + (m.lastFails ? std::min(a.count, 1) : a.count);
                std::string expected;
                for (std::size_t i = 0; i < start.size(); ++i)
                    expected += (static_cast<int>(i) < runs ? m.once(start[i]) : start[i]) + "\n";
                EXPECT_EQ(t.fileText("f.txt"), expected);
                EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
            }
        }
    }
}

}  // namespace
}  // namespace tovik
