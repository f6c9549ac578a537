// Undo and redo through the whole editor: steps of commands, the cursor and
// the changed flag, redo given up by a new change, the history's bound, and
// random edit scripts undone to the file as loaded and redone to the file as
// edited.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harness.h"

namespace tovik::test {
namespace {

constexpr const char* kUndo = "<Alt-Backspace>";
constexpr const char* kRedo = "<Alt-T>";
constexpr const char* kSave = "<Ctrl-K>s";

std::string times(const char* keys, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += keys;
    return s;
}

class UndoTest : public ::testing::Test {
protected:
    // Opens a.txt holding `text`, then runs `keys`.
    void open(const std::string& text, const std::string& keys = {}) {
        t.file("a.txt", text);
        t.keys(keys);
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    }
    // Runs keys, then saves: the file's bytes on disk.
    std::string after(const std::string& keys) {
        t.keys(keys + kSave);
        EXPECT_FALSE(t.runLoop());
        return t.fileText("a.txt");
    }
    void run(const std::string& keys) {
        t.keys(keys);
        EXPECT_FALSE(t.runLoop());
    }
    const FileRecord& file() const { return t.ed.ring.cur(); }

    TestEditor t;
};

TEST_F(UndoTest, ARunOfTypedCharactersIsOneStepAndTheNextCommandAnother) {
    open("one\ntwo\n");
    EXPECT_EQ(after("abc<Enter>def"), "abc\ndefone\ntwo\n");
    EXPECT_EQ(after(kUndo), "abc\none\ntwo\n");    // the second run
    EXPECT_EQ(after(kUndo), "abcone\ntwo\n");      // the Enter
    EXPECT_EQ(after(kUndo), "one\ntwo\n");         // the first run
    EXPECT_EQ(file().lineNo(), 1);
    EXPECT_EQ(file().column, 1);
    EXPECT_FALSE(file().modified());
    // Nothing more to undo: the command fails and changes nothing.
    run(kUndo);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(after(kRedo), "abcone\ntwo\n");
    EXPECT_EQ(file().column, 4);  // after the run it redoes
    EXPECT_EQ(after(kRedo + std::string(kRedo)), "abc\ndefone\ntwo\n");
}

TEST_F(UndoTest, BackspacesRunTogetherAndCursorMovesBreakARun) {
    open("abcdef\n", "<End>");
    EXPECT_EQ(after("<Backspace><Backspace><Left>x<Backspace>"), "abcd\n");
    EXPECT_EQ(after(kUndo), "abcxd\n");
    EXPECT_EQ(after(kUndo), "abcd\n");
    EXPECT_EQ(after(kUndo), "abcdef\n");
}

TEST_F(UndoTest, TheCursorGoesToTheChangeAndTheWindowShowsIt) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\n";
    open(text, "<Ctrl-J>150<Enter><Ctrl-Y><Ctrl-PgUp>");
    ASSERT_EQ(file().lineNo(), 1);
    run(kUndo);
    EXPECT_EQ(file().lineNo(), 150);
    EXPECT_EQ(t.fileText("a.txt"), text);
    EXPECT_TRUE(t.screen().find("line 150") != std::string::npos) << t.screen();
}

TEST_F(UndoTest, RedoStopsAtANewChangeAndRepeatCountsUndoSteps) {
    open("x\n");
    EXPECT_EQ(after("a<Home>b<Home>c<Home>d"), "dcbax\n");
    // Ctrl-Q Q repeats the previous command: two more undos.
    EXPECT_EQ(after(std::string(kUndo) + "<Ctrl-Q>q2<Enter>"), "ax\n");
    EXPECT_EQ(after(kRedo), "bax\n");
    EXPECT_EQ(file().column, 2);  // after the b it typed again
    EXPECT_EQ(after("<Home>z"), "zbax\n");
    run(kRedo);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(after(""), "zbax\n");
}

TEST_F(UndoTest, TheChangedFlagFollowsTheSavedText) {
    open("abc\n");
    run("1");
    run("<Down>");  // the line is stored: the file is changed
    EXPECT_TRUE(file().modified());
    run(kUndo);
    EXPECT_FALSE(file().modified());
    run(kRedo);
    EXPECT_TRUE(file().modified());
    after("");  // saved with the 1
    run(kUndo);
    EXPECT_TRUE(file().modified());
    run(kRedo);
    EXPECT_FALSE(file().modified());
}

TEST_F(UndoTest, UndoingInOneFileNeverChangesAnother) {
    t.file("b.txt", "bee\n");
    open("aye\n", "1<Alt-E>b.txt<Enter>2");
    EXPECT_EQ(file().name, "/home/user/b.txt");
    run(std::string(kUndo) + kUndo + kUndo + kSave);
    EXPECT_EQ(t.fileText("b.txt"), "bee\n");
    run("<Alt-N>" + std::string(kSave));  // back in a.txt: its typing is still there
    EXPECT_EQ(t.fileText("a.txt"), "1aye\n");
}

TEST_F(UndoTest, LoadingIsNoStepAndAFileReadInIsOne) {
    t.file("ins.txt", "p\nq\n");
    open("one\n");
    run(kUndo);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(after("<Ctrl-K>rins.txt<Enter>"), "p\nq\none\n");
    EXPECT_EQ(after(kUndo), "one\n");
}

TEST_F(UndoTest, ALineMadeOnTheLineAfterTheLastIsUndoneWhole) {
    // The last line deleted leaves the cursor on the line after the last; F7
    // marks there, which makes it a line. Both undone, the file is as loaded
    // and no line comes back at the next store.
    open("one\ntwo\n", "<Ctrl-PgDn><Ctrl-Y><F7>");
    EXPECT_EQ(after(""), "one\n\n");
    EXPECT_EQ(after(std::string(kUndo) + kUndo + "<Up><Down><Up>"), "one\ntwo\n");
}

TEST_F(UndoTest, AStepLargerThanTheHistoryClearsItWithAMessage) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += std::string(60, 'a' + i % 26) + "\n";
    open(text, "x<Down>");
    t.ed.undoClock.limitBytes = 4096;
    // A deletion of 200 lines in one command (a repeat) holds more than 4 KiB.
    run("<Ctrl-Y><Ctrl-Q>q199<Enter>");
    EXPECT_TRUE(t.screen().find("Undo history cleared") != std::string::npos) << t.screen();
    EXPECT_EQ(file().history.stepCount(), 0u);
    run(kUndo);
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(file().lineCount(), 100);
    // The history works again for the next change; the oldest steps go first.
    run("1<Down>2<Down>3<Down>");
    EXPECT_GE(file().history.stepCount(), 1u);
    EXPECT_LE(file().history.bytes(), t.ed.undoClock.limitBytes);
}

TEST_F(UndoTest, HistoryGrowsWithWhatChangedNotWithTheFile) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "a line of text that is not short " + std::to_string(i) + "\n";
    open(big, "<Ctrl-J>10000<Enter>");
    const std::size_t before = file().history.bytes();
    run("hello world<Down>");
    const std::size_t typed = file().history.bytes() - before;
    run("<Ctrl-Y>");
    const std::size_t deleted = file().history.bytes() - before - typed;
    EXPECT_LT(typed, 1000u);
    EXPECT_LT(deleted, 1000u);
}

// --- Random edit scripts.

// Keys an edit script is made of: typing and deleting, lines, tabs, moves.
const std::vector<std::string> kScriptKeys = {
    "a",           "b",        " ",          "<Tab>",      "<Ctrl-P><Tab>", "<Enter>",     "<Backspace>",
    "<Del>",       "<Ctrl-Y>", "<Ctrl-T>",   "<F6>",       "<F4>",          "<F2>",        "<Alt-F2>",
    "<Alt-J>",     "<Alt-S>",  "<Ctrl-U>",   "<Left>",     "<Right>",       "<Up>",        "<Down>",
    "<Home>",      "<End>",    "<Ctrl-Left>", "<Ctrl-Right>", "<PgDn>",     "<Ctrl-PgUp>", "<Alt-1>",
    "<Alt-B>",     "<Ins>",    "xyz",        "<Ctrl-Q>l",  "<Ctrl-O>t",
};

std::string randomScript(std::mt19937& rng, int n) {
    std::string keys;
    std::uniform_int_distribution<std::size_t> pick(0, kScriptKeys.size() - 1);
    for (int i = 0; i < n; ++i) keys += kScriptKeys[pick(rng)];
    return keys;
}

TEST_F(UndoTest, RandomScriptsUndoToTheLoadedFileAndRedoToTheEditedOne) {
    const std::string loaded =
        "int main() {\n\tif (x)\t{ return 1; }   \n\n\t\tcall(a,\tb);\n" + std::string(990, 'w') +
        "\n  trailing   \nlast line\n";
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestEditor e;
        e.file("a.txt", loaded);
        e.keys("<Esc>");  // nothing to answer: an Escape runs as a command
        ASSERT_EQ(e.run({"a.txt"}), kScriptEnded);
        std::mt19937 rng(seed);
        const std::string script = randomScript(rng, 100);
        e.keys(script + kSave);
        ASSERT_FALSE(e.runLoop());
        const std::string edited = e.fileText("a.txt");
        e.keys(times(kUndo, 300) + kSave);
        ASSERT_FALSE(e.runLoop());
        EXPECT_EQ(e.fileText("a.txt"), loaded) << script;
        e.keys(times(kRedo, 300) + kSave);
        ASSERT_FALSE(e.runLoop());
        EXPECT_EQ(e.fileText("a.txt"), edited) << script;
    }
}

}  // namespace
}  // namespace tovik::test
