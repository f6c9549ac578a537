// The shell and printing in the real binary: a command line's output on the
// user's own screen and a key back to the editor, an interactive shell left
// with exit, children that leave the terminal in a mess or are killed, and a
// block printed into a file, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

class ShellAndPrint : public EditorTest {
protected:
    // The editor on notes.txt with /bin/sh as the user's shell (and `env`
    // settings before it), the text changed and not saved.
    void openNotes(const std::string& env = {}) {
        dir.file("notes.txt", "kept text\nsecond line\n");
        startEditor("notes.txt", "env SHELL=/bin/sh " + env);
        ASSERT_TRUE(session.waitUntil([&] { return editorEnded() || session.alternateScreen(); }))
            << session.capture();
        ASSERT_TRUE(showsFile("notes.txt", false));
        type("unsaved ");
        ASSERT_TRUE(windowStartsWith({"unsaved kept text", "second line"}));
    }
    // Runs one command line with Alt-F9 and waits until the editor asks for a key.
    void runCommand(const std::string& command) {
        keys({"M-F9"});
        ASSERT_TRUE(screenShows("Execute what:"));
        keys({"C-y"});  // the last command, offered, goes
        type(command);
        keys({"Enter"});
        ASSERT_TRUE(screenShows("Press any key to continue...")) << command;
        EXPECT_FALSE(session.alternateScreen());
    }
    // Waits until the editor has its screen back with the text as it was.
    void backInTheEditor() {
        ASSERT_TRUE(session.waitUntil([&] { return session.alternateScreen(); })) << session.capture();
        ASSERT_TRUE(windowStartsWith({"unsaved kept text", "second line"}));
        ASSERT_TRUE(statusShows("notes.txt"));
    }
    // Ctrl-K Q drops the changes and closes the file the editor was started
    // on, which ends it.
    void quitWithoutSaving() {
        keys({"C-k", "q"});
        ASSERT_TRUE(screenShows("Lose changes?"));
        type("y");
        ASSERT_TRUE(endedWith(0));
        EXPECT_EQ(dir.read("notes.txt"), "kept text\nsecond line\n");
    }
};

TEST_F(ShellAndPrint, ACommandLinesOutputStaysUntilAKeyTakesTheEditorBack) {
    openNotes();
    // The child finds the terminal as a shell expects it: cooked, the keypad
    // in its normal mode, the normal screen.
    runCommand("echo from the child; stty -a | grep -q -- -icanon || echo COOKED; exit 3");
    const std::string screen = session.capture();
    EXPECT_NE(screen.find("from the child\nCOOKED\nExit status 3.\nPress any key to continue..."), std::string::npos)
        << screen;
    EXPECT_EQ(session.query("#{keypad_flag}#{keypad_cursor_flag}"), "00");
    keys({"x"});  // the key only takes the editor back
    backInTheEditor();
    EXPECT_EQ(screen.find("Exit status 0."), std::string::npos);
    quitWithoutSaving();
}

TEST_F(ShellAndPrint, TheShellRunsUntilExitWithTheTagInItsPrompt) {
    openNotes("PS1='$ '");
    keys({"F9"});
    ASSERT_TRUE(screenShows("Type EXIT to return to the editor.\n$ [TK]"));
    EXPECT_FALSE(session.alternateScreen());
    type("echo $((6 * 7))");
    keys({"Enter"});
    ASSERT_TRUE(screenShows("\n42\n$ [TK]"));
    type("exit");
    keys({"Enter"});
    backInTheEditor();
    EXPECT_EQ(session.capture().find("Press any key"), std::string::npos);
    quitWithoutSaving();
}

TEST_F(ShellAndPrint, AChildThatLeavesTheTerminalRawOrIsKilledGivesASaneEditorBack) {
    openNotes();
    for (const char* command : {"stty raw -echo; printf '\\033[?1049l\\033[?1h'", "kill -9 $$"}) {
        SCOPED_TRACE(command);
        runCommand(command);
        keys({"Space"});
        backInTheEditor();
    }
    // The keys work as before: the cursor keys move, typing types.
    keys({"Down", "Home"});
    type("again ");
    ASSERT_TRUE(windowStartsWith({"unsaved kept text", "again second line"}));
    quitWithoutSaving();
}

// Printing is reached through the Print menu (Alt-P, then the item's letter)
// and the block marked with Alt-L; the test waits for both to be in the binary.
class Printing : public EditorTest {
protected:
    // Alt-P opens the Print menu; false when there is no menu yet.
    bool printMenu() {
        keys({"M-p"});
        return session.waitFor("print Block", 2000ms);
    }
    // Esc closes the drop-down, a second Esc the menu bar; each is sent
    // once the one before took effect, so that the two are not read as one key.
    void closeMenu() {
        keys({"Escape"});
        ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("print Block") == std::string::npos; }));
        keys({"Escape"});
        ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("Window") == std::string::npos; }));
    }
    void choose(const std::string& letter) {
        ASSERT_TRUE(printMenu());
        type(letter);
    }
    void answer(const std::string& question, const std::string& reply) {
        ASSERT_TRUE(screenShows(question));
        keys({"C-y"});
        type(reply);
        keys({"Enter"});
    }
};

TEST_F(Printing, ABlockIsPrintedIntoAFileWithMarginNumbersAndPages) {
    std::string text;
    for (int i = 1; i <= 8; ++i) text += "line " + std::to_string(i) + "\n";
    dir.file("doc.txt", text);
    // No printer queue program can be found.
    startEditor("doc.txt", "env PATH=/nonexistent");
    ASSERT_TRUE(session.waitUntil([&] { return editorEnded() || session.alternateScreen(); }))
        << session.capture();
    ASSERT_TRUE(showsFile("doc.txt", false));
    if (!printMenu()) GTEST_SKIP() << "the menus are not built into the binary yet";
    closeMenu();
    // Lines 2 to 7 as a line block; Ctrl-Q B then finds its beginning.
    keys({"Down", "M-l", "Down", "Down", "Down", "Down", "Down", "M-l", "C-q", "b"});
    if (!statusShows("L 2 ")) GTEST_SKIP() << "the block commands are not built into the binary yet";

    choose("d");  // set print Device
    ASSERT_TRUE(screenShows("Print Device"));
    type("f");
    answer("Printer device filename:", "out.prn");
    choose("l");
    answer("Printer left margin [0..200]:", "3");
    choose("p");
    answer("Printer page length [0..200]:", "4");
    choose("n");  // line numbers on
    choose("b");  // print Block
    ASSERT_TRUE(fileHolds("out.prn",
                          "   2 line 2\r\n   3 line 3\r\n   4 line 4\r\n   5 line 5\r\n\f"
                          "   6 line 6\r\n   7 line 7\r\n\f"));
    ASSERT_TRUE(statusShows("L 2 "));  // the cursor stays where it was

    // The printer queue: its program is missing, which is said at once.
    choose("d");
    ASSERT_TRUE(screenShows("Print Device"));
    type("p");
    choose("a");  // print All
    ASSERT_TRUE(screenShows("Print device error."));
    keys({"Escape"});
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("doc.txt"), text);
}

}  // namespace
}  // namespace tovik::e2e
