// Shell, DosCommand and ToggleSwap through the keys: F9 runs the shell,
// Alt-F9 asks for one command line. The program runner of the harness runs
// nothing and ends each child as the test says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_access.h"
#include "harness.h"

namespace tovik {
namespace {

using Texts = std::vector<std::string>;

class ShellCommands : public ::testing::Test {
protected:
    void SetUp() override {
        t.file("a.txt", "first line\nsecond line\nthird line\nfourth line\n");
        ASSERT_EQ(t.run({"a.txt"}), test::kScriptEnded);
    }
    // Runs these keys; false when they ran out inside a command (a wait).
    bool keys(std::string_view script) {
        t.keys(script);
        // A script may end with a prompt or an error box still open and pass, which lets a test
        // look at the box on the screen.
        return !t.runLoop() && t.keyboard.remaining() == 0;
    }
    // Reads whichever file is current, so a test that opened another one has to switch back first.
    std::string firstLine() const { return std::string(t.ed.ring.cur().text.storedText()); }

    test::TestEditor t;
};

TEST_F(ShellCommands, ACommandLineRunsWithTheTerminalHandedOverAndOneKeyReturns) {
    t.processes.outcome = {ChildResult::End::Exited, 0};
    // "x" answers "Press any key to continue..."; "y" is typed into the text.
    ASSERT_TRUE(keys("<Alt-F9>ls -l<Enter>xy"));
    EXPECT_EQ(t.processes.commands, Texts{"ls -l"});
    EXPECT_EQ(t.display.userScreen, Texts{"Press any key to continue..."});
    EXPECT_EQ(t.display.suspends, 1);
    EXPECT_EQ(t.display.resumes, 1);
    EXPECT_FALSE(t.display.suspended);
    // One y shows that the wait took exactly the x: without a wait the line would begin with "xy".
    EXPECT_EQ(firstLine(), "yfirst line");
    EXPECT_TRUE(t.display.contains("yfirst line"));  // the editor's screen is drawn again
}

TEST_F(ShellCommands, HowTheCommandEndedDecidesWhatIsShown) {
    // Only a nonzero exit adds a status line, and it forms one text with the prompt. The 9 of the
    // killed child is not shown as a status.
    const struct {
        const char* what;
        ChildResult outcome;
        Texts shown;
    } cases[] = {
        {"exit status 0", {ChildResult::End::Exited, 0}, {"Press any key to continue..."}},
        {"a failing command shows its status",
         {ChildResult::End::Exited, 3},
         {"Exit status 3.\nPress any key to continue..."}},
        {"status 255", {ChildResult::End::Exited, 255}, {"Exit status 255.\nPress any key to continue..."}},
        {"a killed command ran all the same", {ChildResult::End::Killed, 9}, {"Press any key to continue..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the second case would find two texts where it expects one.
        t.display.userScreen.clear();
        t.processes.commands.clear();
        t.processes.outcome = c.outcome;
        ASSERT_TRUE(keys("<Alt-F9>make<Enter>k"));
        EXPECT_EQ(t.display.userScreen, c.shown);
        EXPECT_EQ(t.processes.commands, Texts{"make"});
        EXPECT_FALSE(t.display.suspended);
        // The result is 1 even for status 3 or a killed child: it tells that the command ran, not
        // that it succeeded.
        EXPECT_EQ(CommandResult(t.ed), 1);
        EXPECT_FALSE(t.display.contains("Error running program."));
    }
    // All four k were taken by the waits; none was typed into the text.
    EXPECT_EQ(firstLine(), "first line");
}

TEST_F(ShellCommands, AProgramThatCannotStartIsAnErrorOnceTheScreenIsBack) {
    t.processes.outcome = {ChildResult::End::NotStarted, 2};
    // No wait for a key on the user's screen: the Esc closes the error box.
    ASSERT_TRUE(keys("<Alt-F9>make<Enter><Esc>"));
    EXPECT_TRUE(t.display.userScreen.empty());
    EXPECT_EQ(CommandResult(t.ed), 0);
    // The terminal is taken back even though no child started.
    EXPECT_EQ(t.display.resumes, 1);
    // The outcome is still NotStarted. Leaving out the Esc keeps the box open for the checks
    // below.
    ASSERT_TRUE(keys("<Alt-F9>make<Enter>"));
    EXPECT_FALSE(t.display.suspended);
    EXPECT_TRUE(t.display.contains("Error running program."));
    EXPECT_TRUE(t.display.contains("fourth line"));  // below the box, the text is back
}

TEST_F(ShellCommands, TheShellRunsInteractivelyWithoutAWaitAfterIt) {
    ASSERT_TRUE(keys("<F9>y"));
    // The shell is recorded as an empty command line and counted in shells as well.
    EXPECT_EQ(t.processes.commands, Texts{""});
    EXPECT_EQ(t.processes.shells, 1);
    EXPECT_EQ(t.display.userScreen, Texts{"Type EXIT to return to the editor.\n"});
    EXPECT_EQ(firstLine(), "yfirst line");
    EXPECT_EQ(t.display.resumes, 1);

    // Its end is never "Exit status" nor a wait, whatever the shell's status.
    t.display.userScreen.clear();
    t.processes.outcome = {ChildResult::End::Exited, 1};
    ASSERT_TRUE(keys("<F9>z"));
    EXPECT_EQ(t.display.userScreen, Texts{"Type EXIT to return to the editor.\n"});
    // The z lands after the y, so no key was lost to a wait this time either.
    EXPECT_EQ(firstLine(), "yzfirst line");

    t.processes.outcome = {ChildResult::End::NotStarted, 2};
    ASSERT_TRUE(keys("<F9>"));
    EXPECT_TRUE(t.display.contains("Error running program."));
}

TEST_F(ShellCommands, AnEmptyAnswerRunsTheShellAndEscRunsNothing) {
    ASSERT_TRUE(keys("<Alt-F9><Enter>y"));
    EXPECT_EQ(t.processes.commands, Texts{""});
    EXPECT_EQ(t.display.userScreen, Texts{"Type EXIT to return to the editor.\n"});
    EXPECT_EQ(firstLine(), "yfirst line");

    ASSERT_TRUE(keys("<Alt-F9>ls<Esc>"));
    // Still the single entry from the first run: the typed "ls" was dropped with the prompt, and
    // the terminal was not handed over again.
    EXPECT_EQ(t.processes.commands, Texts{""});
    EXPECT_EQ(t.display.suspends, 1);
    EXPECT_EQ(CommandResult(t.ed), 0);
}

TEST_F(ShellCommands, TheLastCommandIsOfferedAgainAndTheAnswerHoldsAtMost79Characters) {
    // Each k answers a wait. The second prompt is accepted unchanged; the third goes to the end of
    // the offered "make test" and adds " -j8".
    ASSERT_TRUE(keys("<Alt-F9>make test<Enter>k<Alt-F9><Enter>k<Alt-F9><End> -j8<Enter>k"));
    EXPECT_EQ(t.processes.commands, (Texts{"make test", "make test", "make test -j8"}));

    t.processes.commands.clear();
    // Ctrl-Y empties the offered answer first, so that all 79 characters kept are from the 100
    // typed.
    ASSERT_TRUE(keys("<Alt-F9><Ctrl-Y>" + std::string(100, 'e') + "<Enter>k"));
    EXPECT_EQ(t.processes.commands, Texts{std::string(79, 'e')});
}

TEST_F(ShellCommands, TheFilesAndTheirChangesAreAllThereAfterwards) {
    t.file("b.txt", "other file\n");
    // Six deletions take "first " off the line and leave a.txt changed but unsaved while b.txt is
    // opened.
    ASSERT_TRUE(keys("<Del><Del><Del><Del><Del><Del><Alt-E><Ctrl-Y>b.txt<Enter>"));
    // F9 needs no key after it, but the command line does, hence the one k.
    ASSERT_TRUE(keys("<F9><Alt-F9>true<Enter>k"));
    EXPECT_EQ(t.ed.ring.cur().name, "/home/user/b.txt");
    EXPECT_TRUE(t.display.contains("other file"));
    ASSERT_TRUE(keys("<Alt-N>"));
    EXPECT_EQ(firstLine(), "line");
    EXPECT_TRUE(t.ed.ring.cur().modified());
    EXPECT_EQ(t.fileText("a.txt"), "first line\nsecond line\nthird line\nfourth line\n");  // nothing was saved meanwhile
}

TEST_F(ShellCommands, ThePromptIsExecuteWhat) {
    ASSERT_TRUE(keys("<Alt-F9>"));
    EXPECT_TRUE(t.display.contains("Execute what:"));
    EXPECT_TRUE(t.processes.commands.empty());
}

TEST_F(ShellCommands, ToggleSwapSwitchesBetweenOffAndSwapping) {
    const struct {
        // Both 1 and 2 go to 0, and 0 goes to 2, so toggling never brings back 1.
        std::uint8_t before, after;
    } cases[] = {{2, 0}, {0, 2}, {1, 0}};
    for (const auto& c : cases) {
        t.ed.cfg.setByte(cfg::SwapMode, c.before);
        ASSERT_TRUE(t.runCommand(cmd::ToggleSwap));
        EXPECT_EQ(t.ed.cfg.byte(cfg::SwapMode), c.after);
        EXPECT_EQ(CommandResult(t.ed), 1);
    }
    EXPECT_TRUE(t.processes.commands.empty());
}

}  // namespace
}  // namespace tovik
