/*
 * Drives the main loop with scripted keys and checks the state it leaves in the editor. Most tests
 * queue keys, run the loop until the script runs out or no file is left, and then look at the last
 * command, the key remembered for repeating and the repeat counts. Others set those fields by hand
 * and call a single step, such as DispatchCommand or ContinueMacroRepeat. A repeated command
 * counts in repeatCount, a repeated macro in macroRepeatCount together with macroRepeatKey. The
 * last test covers a change of screen size while a key is awaited.
 */
#include "core/main_loop.h"

#include <gtest/gtest.h>

#include "editor_access.h"
#include "harness.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"

namespace tovik::test {
namespace {

using Codes = std::vector<CommandCode>;

// The main loop over an editor that holds one file. (Until the file ring is
// built the count is set by hand.)
class MainLoop : public ::testing::Test {
protected:
    // With fileCount at 0 the loop would end before it read a key, so each test needs at least one
    // file; the previous count is set to agree with it.
    void SetUp() override {
        t.ed.ring.fileCount = 1;
        t.ed.loop.previousFileCount = 1;
        t.bind("F10", cmd::MacroKey);
        f10 = t.keyIndex("F10");
    }
    TestEditor t;
    std::uint16_t f10 = 0;
};

TEST_F(MainLoop, EndsWhenNoFileIsLeft) {
    t.ed.ring.fileCount = 0;
    t.keys("abc");
    // True means that the loop ended by itself, false that the scripted keys ran out. All three
    // keys are still there afterwards, so the file count is tested before a key is read.
    EXPECT_TRUE(t.runLoop());
    EXPECT_EQ(t.keyboard.remaining(), 3u);
}

TEST_F(MainLoop, RunsUntilTheKeysRunOut) {
    t.keys("ab");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(LastCommand(t.ed), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'b');
}

TEST_F(MainLoop, PendingCommandRunsWithoutAKey) {
    EXPECT_TRUE(t.runCommand(cmd::Upper));
    EXPECT_EQ(LastCommand(t.ed), cmd::Upper);
    EXPECT_EQ(t.ed.loop.previousCommandKey.command, cmd::Upper);
    EXPECT_FALSE(PendingCommand(t.ed));
}

TEST_F(MainLoop, FailingCommandEndsItsRepetition) {
    // As after RepeatCmd: the previous command is current with five more runs asked for.
    SetLastCommand(t.ed, cmd::NoOp);
    t.ed.loop.repeatCount = 5;
    // NoOp gives result 0, so the repetition stops before it polls for a break and leaves the 5 in
    // place. Clearing the count belongs to the end of the loop's pass, which the second half goes
    // through.
    DispatchCommand(t.ed);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(t.keyboard.polls, 0);  // never came to the test for another run
    EXPECT_EQ(t.ed.loop.repeatCount, 5);

    t.ed.loop.repeatCount = 5;
    t.runCommand(cmd::NoOp);
    EXPECT_EQ(t.ed.loop.repeatCount, 0);  // cleared at the end of the pass
}

TEST_F(MainLoop, RepeatCmdIsNeverWhatItRepeats) {
    // The keys run out at the question of RepeatCmd. It is the last command by then, but the
    // remembered key is still the typed x, or a repetition would repeat the question.
    t.keys("x<Ctrl-Q>q");
    t.runLoop();
    EXPECT_EQ(LastCommand(t.ed), cmd::RepeatCmd);
    EXPECT_EQ(t.ed.loop.previousCommandKey.command, cmd::TypeChar);
    EXPECT_EQ(t.ed.loop.previousCommandKey.ch, 'x');
}

TEST_F(MainLoop, CancelledRepeatCmdRepeatsNothing) {
    t.ed.loop.lastRepeatCount = 7;
    t.ed.loop.previousCommandKey.command = cmd::Upper;
    t.keys("<Esc>");
    EXPECT_EQ(RepeatCmd(t.ed), 0);
    EXPECT_EQ(t.ed.loop.lastRepeatCount, 7);
    EXPECT_EQ(t.ed.loop.repeatCount, 0);
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
}

// A command that succeeds and shows each run: the screen lines toggle between
// 25 and 50 rows.
class RepeatThroughThePrompt : public MainLoop {
protected:
    // The base SetUp has to be called here, since this one replaces it: without the file count the
    // loop would end before the first key.
    void SetUp() override {
        MainLoop::SetUp();
        t.bind("F9", cmd::Toggle43or50Lines);
        VideoInit(t.ed);
    }
};

TEST_F(RepeatThroughThePrompt, AsksTheQuestionWithTheLastCountOffered) {
    t.ed.loop.lastRepeatCount = 12;
    t.keys("<F9><Ctrl-Q>q");
    t.runLoop();
    EXPECT_TRUE(t.display.contains("Repeat the previous command how many times?")) << t.screen();
    EXPECT_TRUE(t.display.contains("12")) << t.screen();
}

TEST_F(RepeatThroughThePrompt, RepeatsThePreviousCommandTheCountTyped) {
    struct Case {
        const char* answer;
        int rows;  // after the first toggle and the repetitions
        std::int16_t remembered;
    };
    // From 25 rows F9 goes to 50. Two further toggles end at 50 again, three end at 25, and a
    // count of 0 leaves the 50.
    for (Case c : {Case{"2", 50, 2}, Case{"3", 25, 3}, Case{"0", 50, 0}}) {
        // The cases share one editor and the first ends at 50 rows, so each starts by putting 25
        // back and having the editor take up that size.
        t.display.rows = 25;
        VideoInit(t.ed);
        t.keys(std::string("<F9><Ctrl-Q>q") + c.answer + "<Enter>");
        t.runLoop();
        EXPECT_EQ(t.display.rows, c.rows) << c.answer;
        EXPECT_EQ(t.ed.loop.lastRepeatCount, c.remembered) << c.answer;
    }
}

TEST_F(RepeatThroughThePrompt, SecondRepeatCmdRepeatsTheSameCommandWithTheCountOffered) {
    t.keys("<F9><Ctrl-Q>q1<Enter><Ctrl-Q>q<Enter>");
    t.runLoop();
    // 1 + 1 + 1 toggles: the default 1 was taken as it stood.
    EXPECT_EQ(t.display.rows, 50);
    EXPECT_EQ(t.ed.loop.lastRepeatCount, 1);
}

TEST_F(MainLoop, AfterAMacroTheMacroIsWhatRepeatCmdRepeats) {
    t.addMacro(f10, 0, {cmd::Upper, cmd::Lower});
    t.keys("<F10>");
    t.runLoop();
    // The commands played from the macro become the last command but do not replace the remembered
    // key, which stays the F10 that started them.
    EXPECT_EQ(LastCommand(t.ed), cmd::Lower);
    EXPECT_EQ(t.ed.loop.previousCommandKey.command, cmd::MacroKey);
    EXPECT_EQ(t.ed.loop.previousCommandKey.keyIndex, f10);
}

TEST_F(MainLoop, BreakStopsAPlayingMacro) {
    t.addMacro(f10, 0, {cmd::Upper, cmd::Lower, cmd::Flip});
    t.keys("<F10><Break><Esc>");
    t.runLoop();
    EXPECT_EQ(LastCommand(t.ed), cmd::Upper);  // only the first command ran
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_FALSE(t.ed.loop.breakFlag);
}

TEST_F(MainLoop, BreakStopsARepeatedMacroAndForgetsItself) {
    t.addMacro(f10, 0, {cmd::Upper});
    t.ed.loop.macroRepeatCount = 3;
    t.ed.loop.macroRepeatKey = {0, 0x44, cmd::MacroKey, f10};
    // A failed command would end the repetition too, so the result is set to success and the break
    // is left as the cause of the count going to 0.
    SetCommandResult(t.ed, 1);
    t.keyboard.breakAtPoll(1);
    t.keys("a<Esc>");  // Esc closes the "INTERRUPTED" box
    t.runLoop();
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_FALSE(t.ed.loop.breakFlag);
}

TEST_F(MainLoop, BreakWithoutAMacroOnlyEndsTheCommand) {
    // The a behind the Break is still read and typed: the break does not end the loop or swallow
    // the next key.
    t.keys("<Break>a");
    t.runLoop();
    EXPECT_EQ(LastCommand(t.ed), cmd::TypeChar);
    EXPECT_FALSE(t.ed.loop.breakFlag);
    EXPECT_FALSE(BreakRequested(t.ed));  // forgotten after that command
}

TEST_F(MainLoop, RepeatedMacroIsStartedAgainAfterItEnds) {
    t.addMacro(f10, 0, {cmd::Upper});
    t.ed.loop.macroRepeatCount = 2;
    t.ed.loop.macroRepeatKey = {0, 0x44, cmd::MacroKey, f10};
    SetCommandResult(t.ed, 1);
    // Takes one run off the count, 2 to 1, and leaves a command pending, so the macro plays again
    // although no key is scripted.
    ContinueMacroRepeat(t.ed);
    EXPECT_TRUE(PendingCommand(t.ed));
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 1);
    EXPECT_EQ(t.command(), cmd::Upper);
    EXPECT_TRUE(t.ed.loop.macroJustEnded);

    SetCommandResult(t.ed, 0);  // the macro's command failed: the repetition ends
    ContinueMacroRepeat(t.ed);
    EXPECT_FALSE(PendingCommand(t.ed));
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
}

TEST_F(MainLoop, RepeatedMacroEndingInMacroQuitIsStartedAgainAtOnce) {
    t.addMacro(f10, 0, {cmd::Upper, cmd::MacroQuit, cmd::Lower});
    t.keys("<F10>");
    EXPECT_EQ(t.command(), cmd::Upper);
    t.ed.loop.macroRepeatCount = 2;
    t.ed.loop.macroRepeatKey = t.ed.loop.macroStartKey;
    SetCommandResult(t.ed, 1);
    // MacroQuit ends a run before Lower is reached, and the next run starts within the same
    // reading. The two runs left thus give one Upper each and bring the count to 0.
    EXPECT_EQ(t.commands(), (Codes{cmd::Upper, cmd::Upper}));
    EXPECT_EQ(t.ed.loop.macroRepeatCount, 0);
}

TEST_F(MainLoop, RepeatCountRestoresThePrefixOfATwoKeyMacro) {
    t.bindTwoKey("Ctrl-B", {{"x", cmd::MacroKey}});
    // A two-key macro is filed under the index of its second key and that of its prefix; the plain
    // x after Ctrl-B is found under Ctrl-X.
    t.addMacro(t.keyIndex("Ctrl-X"), t.keyIndex("Ctrl-B"), {cmd::Flip});
    t.keys("<Ctrl-B>x");
    EXPECT_EQ(t.command(), cmd::Flip);
    t.ed.loop.macroRepeatCount = 1;
    t.ed.loop.macroRepeatKey = t.ed.loop.macroStartKey;
    SetCommandResult(t.ed, 1);
    // Nobody types Ctrl-B this time, so the prefix has to come back with the key, or the macro
    // filed under both would not be found.
    ContinueMacroRepeat(t.ed);
    EXPECT_EQ(t.command(), cmd::Flip);
}

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

TEST(ResizedWhileWaiting, OnlyTheMainLoopsWaitLaysTheScreenOutAtOnce) {
    TestEditor t;
    t.run({});
    t.display.resize(100, 30);
    // A dialogue waits: its screen stays as it is; the next pass refits it.
    ResizedWhileWaiting(t.ed);
    EXPECT_EQ(t.ed.video.screenCols, 80);
    // Asking also takes the notice of the new size away, so the display is resized again below to
    // raise another.
    EXPECT_TRUE(t.display.takeResize());

    t.display.resize(100, 30);
    // This flag tells the main loop's wait from a dialogue's; with it set, the new size is taken
    // and drawn during the wait.
    t.ed.keyboard.waitingInEditingMode = true;
    const int presents = t.display.presents;
    ResizedWhileWaiting(t.ed);
    EXPECT_EQ(t.ed.video.screenCols, 100);
    EXPECT_EQ(t.ed.video.screenRows, 30);
    EXPECT_EQ(t.display.shownCols, 100);
    EXPECT_GT(t.display.presents, presents);
    EXPECT_FALSE(CheckScreenResize(t.ed));  // taken: the next pass has nothing to do
}

}  // namespace
}  // namespace tovik::test
