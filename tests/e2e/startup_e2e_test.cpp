// The real binary in a real terminal (tmux): it starts, shows its screen,
// ends, and leaves the terminal as it found it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "e2e/editor_fixture.h"
#include "e2e/tmux_session.h"

namespace tovik::e2e {
namespace {

constexpr int kCols = 80, kRows = 25;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(session.startShell(dir.path()));
        // The shell's screen as the user has it before the editor starts.
        session.sendLine("echo before the editor");
        ASSERT_TRUE(session.waitFor("before the editor\n$"));
        before = session.capture();
        ASSERT_TRUE(session.cursorVisible());
        ASSERT_FALSE(session.alternateScreen());
    }

    // Starts the editor from the shell; its exit status is printed after it.
    void startEditor(const std::string& args) {
        session.sendLine(shellQuote(TOVIK_BINARY) + (args.empty() ? "" : " " + args) +
                         "; echo \"tovik ended:\" $?");
    }
    // The shell's note at the start of a row (the command line itself, which
    // holds the same words, shows until the editor takes the screen).
    bool editorEnded() const { return session.capture().find("\ntovik ended: ") != std::string::npos; }

    // The shell's screen came back as it was, with the command and its
    // outcome below it (after the shell's own note, when it makes one), and
    // the terminal is in its normal modes again.
    void expectTerminalAsFound(int exitCode, const std::string& shellNote = {}) {
        const std::string ended = "tovik ended: " + std::to_string(exitCode);
        ASSERT_TRUE(session.waitFor(ended + "\n$")) << session.capture();
        std::vector<std::string> was = screenLines(before), now = screenLines(session.capture());
        // `before` ends with the prompt line the command was typed on.
        ASSERT_GE(now.size(), was.size() + 1);
        for (std::size_t i = 0; i + 1 < was.size(); ++i) EXPECT_EQ(now[i], was[i]) << "row " << i + 1;
        EXPECT_EQ(now[was.size() - 1].rfind("$ ", 0), 0u);
        std::size_t next = was.size();
        if (!shellNote.empty() && now[next] == shellNote) ++next;
        ASSERT_LT(next, now.size());
        EXPECT_EQ(now[next], ended) << session.capture();
        EXPECT_TRUE(session.cursorVisible());
        EXPECT_FALSE(session.alternateScreen());
    }

    TempDir dir;
    TmuxSession session{kCols, kRows};
    std::string before;
};

TEST_F(EndToEnd, WithoutFilesTheEditorEndsAndLeavesTheTerminalAsFound) {
    startEditor("");
    // With no file named the editor asks for files; Esc there ends it.
    ASSERT_TRUE(session.waitUntil([&] {
        return editorEnded() || session.capture().find("File(s) to edit:") != std::string::npos;
    })) << session.capture();
    if (!editorEnded()) session.sendKeys({"Escape"});
    expectTerminalAsFound(0);
}

TEST_F(EndToEnd, ShowsTheFramedEditingAreaAndEndsOnAltX) {
    dir.file("a.txt", "first line\nsecond line\n");
    startEditor("a.txt");
    // The frame's top left corner and the first screen's hint where the
    // status line goes; the first key (F12 has no command) brings the status
    // line with the file's name.
    const bool shown = session.waitUntil([&] {
        const std::string s = session.capture();
        return editorEnded() || (s.find("\u250c") != std::string::npos && s.find(kStartHint) != std::string::npos);
    });
    ASSERT_TRUE(shown) << session.capture();
    ASSERT_FALSE(editorEnded()) << session.capture();
    EXPECT_TRUE(session.alternateScreen());
    EXPECT_TRUE(session.waitFor("first line"));
    session.sendKeys({"F12"});
    EXPECT_TRUE(session.waitFor("a.txt")) << session.capture();
    EXPECT_EQ(session.capture().find(kStartHint), std::string::npos);
    session.sendKeys({"M-x"});
    expectTerminalAsFound(0);
}

TEST_F(EndToEnd, TerminatedEditorLeavesTheTerminalAsFound) {
    dir.file("a.txt", "first line\n");
    // The shell becomes the editor, so that the editor's process id is known.
    session.sendLine("sh -c " + shellQuote("echo $$ > pid; exec " + shellQuote(TOVIK_BINARY) + " a.txt") +
                     "; echo \"tovik ended:\" $?");
    ASSERT_TRUE(session.waitUntil([&] { return editorEnded() || session.alternateScreen(); }))
        << session.capture();
    ASSERT_FALSE(editorEnded()) << session.capture();
    std::ifstream pidFile(dir.path() + "/pid");
    pid_t pid = 0;
    ASSERT_TRUE(pidFile >> pid);
    ASSERT_GT(pid, 1);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    expectTerminalAsFound(128 + SIGTERM, "Terminated");
}

TEST_F(EndToEnd, StoppedFromOutsideAndContinuedTheEditorTakesTheTerminalAgain) {
    dir.file("a.txt", "first line\n");
    session.sendLine("sh -c " + shellQuote("echo $$ > pid; exec " + shellQuote(TOVIK_BINARY) + " a.txt"));
    ASSERT_TRUE(session.waitUntil([&] { return session.alternateScreen(); })) << session.capture();
    ASSERT_TRUE(session.waitFor("first line"));
    std::ifstream pidFile(dir.path() + "/pid");
    pid_t pid = 0;
    ASSERT_TRUE(pidFile >> pid);
    ASSERT_GT(pid, 1);
    // Stopped (no handler can run), the shell has the terminal in its own
    // modes and writes over the editor's screen until "fg".
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(session.waitFor("Stopped")) << session.capture();
    // A shell that leaves the terminal in the editor's raw modes gets no CR
    // to LF turn: end the line with a line feed itself.
    session.sendText("fg");
    session.sendKeys({"C-j"});
    // The screen is drawn again, and a key reaches the editor at once (raw mode again).
    ASSERT_TRUE(session.waitUntil([&] {
        const std::string s = session.capture();
        return s.find("Stopped") == std::string::npos && s.find("first line") != std::string::npos;
    })) << session.capture();
    session.sendText("Z");
    ASSERT_TRUE(session.waitFor("Zfirst line")) << session.capture();
    session.sendKeys({"M-x"});
    ASSERT_TRUE(session.waitFor("Save changes?")) << session.capture();
    session.sendText("y");
    ASSERT_TRUE(session.waitUntil([&] { return !session.alternateScreen(); })) << session.capture();
    ASSERT_TRUE(session.waitUntil([&] {
        std::ifstream in(dir.path() + "/a.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text == "Zfirst line\n";
    }));
}

TEST_F(EndToEnd, AResizedTerminalGetsTheScreenLaidOutAgain) {
    dir.file("a.txt", "first line\n");
    startEditor("a.txt");
    ASSERT_TRUE(session.waitUntil([&] { return editorEnded() || session.alternateScreen(); }))
        << session.capture();
    ASSERT_FALSE(editorEnded()) << session.capture();
    ASSERT_TRUE(session.waitFor("\u2510")) << session.capture();  // the frame's top right corner
    session.resize(100, 30);
    // The frame spans the new width at once, without a key pressed.
    std::string top = "\u250c";
    for (int i = 0; i < 98; ++i) top += "\u2500";
    top += "\u2510";
    EXPECT_TRUE(session.waitUntil([&] {
        const std::vector<std::string> rows = screenLines(session.capture());
        return rows.size() == 30 && rows[0] == top;
    })) << session.capture();
}

TEST_F(EndToEnd, HelpAndVersionPrintAndEnd) {
    startEditor("--version");
    ASSERT_TRUE(session.waitFor("Tovik 1.0\ntovik ended: 0")) << session.capture();
    startEditor("--help");
    ASSERT_TRUE(session.waitFor("usage: tovik")) << session.capture();
    EXPECT_TRUE(session.waitFor("tovik ended: 0"));
}

}  // namespace
}  // namespace tovik::e2e
