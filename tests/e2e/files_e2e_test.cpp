// Files in the real binary: starting with and without names, moving between
// files, saving (line ends, backups, permission bits, read-only files) and
// the ways of closing files and ending the editor, checked on disk byte for
// byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

using Names = std::vector<std::string>;

class Files : public EditorTest {
protected:
    // Waits until no question box with this title is on the screen.
    ::testing::AssertionResult boxGone(const std::string& title) const {
        if (session.waitUntil([&] { return session.capture().find(title) == std::string::npos; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << title << "\" stayed:\n" << session.capture();
    }
    // A command that runs the editor as an ordinary user: root may write
    // any file. Empty when the tests already run as one.
    std::string asOrdinaryUser() {
        if (::geteuid() != 0) return {};
        if (::access("/usr/bin/setpriv", X_OK) != 0) return {};
        ::chmod(dir.path().c_str(), 0777);
        return "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    bool canActAsOrdinaryUser() const { return ::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) == 0; }
    // Started without files, the editor asks for files again once the last
    // one is closed; Esc there ends it.
    void escapeTheLastPrompt() {
        ASSERT_TRUE(screenShows("File(s) to edit:"));
        keys({"Escape"});
        ASSERT_TRUE(endedWith(0));
    }
};

TEST_F(Files, FilesOnTheCommandLineAreVisitedInTurn) {
    for (const char* n : {"a", "b", "c"}) dir.file(std::string(n) + ".txt", std::string("text of ") + n + "\n");
    openFiles({"a.txt", "b.txt", "c.txt"});
    ASSERT_TRUE(screenShows("text of a"));
    const struct {
        const char* key1;
        const char* key2;
        const char* shown;
    } steps[] = {
        {"M-n", nullptr, "b"}, {"M-n", nullptr, "c"}, {"M-n", nullptr, "a"},
        {"C-k", "p", "c"},     {"C-k", "p", "b"},     {"C-k", "n", "c"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.key1) + (s.key2 ? std::string(" ") + s.key2 : "") + " to " + s.shown);
        if (s.key2)
            keys({s.key1, s.key2});
        else
            keys({s.key1});
        ASSERT_TRUE(showsFile(std::string(s.shown) + ".txt", false));
        ASSERT_TRUE(screenShows(std::string("text of ") + s.shown));
    }
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("b.txt"), "text of b\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(Files, WithoutFilesTheEditorAsksForThemAndANewFileIsMade) {
    startEditor("");
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("notes.txt");
    keys({"Enter"});
    ASSERT_TRUE(statusShows("Editing new file: " + dir.pathOf("notes.txt")));
    EXPECT_FALSE(dir.exists("notes.txt"));  // nothing on disk until it is saved
    type("hello");
    ASSERT_TRUE(screenShows("hello"));
    keys({"C-k", "x"});
    ASSERT_TRUE(fileHolds("notes.txt", "hello\n"));
    escapeTheLastPrompt();
    // A new file leaves no backup and no temporary file.
    EXPECT_EQ(dir.names(), (Names{"notes.txt"}));
}

TEST_F(Files, AnExistingFileNamedAtThePromptIsLoaded) {
    dir.file("old.txt", "already here\n");
    startEditor("");
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("old.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("old.txt", false));
    ASSERT_TRUE(screenShows("already here"));
    keys({"C-k", "q"});  // unchanged: closed without a question
    escapeTheLastPrompt();
    EXPECT_EQ(dir.read("old.txt"), "already here\n");
}

TEST_F(Files, SavingKeepsThePreviousTextInTheBackup) {
    dir.file("a.txt", "old text\n");
    openFiles({"a.txt"});
    type("new ");
    ASSERT_TRUE(screenShows("new old text"));
    keys({"C-k", "s"});
    ASSERT_TRUE(showsFile("a.txt", false));
    ASSERT_TRUE(fileHolds("a.txt", "new old text\n"));
    EXPECT_EQ(dir.read("a.bak"), "old text\n");
    // A second save replaces the backup with the text of the first.
    keys({"Home"});
    type("x");
    ASSERT_TRUE(screenShows("xnew old text"));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("a.txt", "xnew old text\n"));
    EXPECT_EQ(dir.read("a.bak"), "new old text\n");
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.names(), (Names{"a.bak", "a.txt"}));
}

TEST_F(Files, LineEndsRoundTripByteForByte) {
    const struct {
        const char* name;
        const char* bytes;
        const char* typed;  // at the start of the first line; empty: saved unchanged
        const char* saved;
    } cases[] = {
        {"crlf-same.txt", "alpha\r\n\tbeta\r\n\r\ngam\rma\r\n", "", "alpha\r\n\tbeta\r\n\r\ngam\rma\r\n"},
        {"crlf-edit.txt", "alpha\r\n\tbeta\r\n\r\nend\r\n", "X", "Xalpha\r\n\tbeta\r\n\r\nend\r\n"},
        {"lf-same.txt", "one\n\ttwo\n\nthree\n", "", "one\n\ttwo\n\nthree\n"},
        {"lf-edit.txt", "one\n\ttwo\n\nthree\n", "Y", "Yone\n\ttwo\n\nthree\n"},
        // Lines added with Enter end like the file's other lines.
        {"crlf-add.txt", "alpha\r\nbeta\r\n", "new\r", "new\r\nalpha\r\nbeta\r\n"},
        {"lf-add.txt", "alpha\nbeta\n", "new\r", "new\nalpha\nbeta\n"},
        // A last line without a line end gets one.
        {"open-end.txt", "first\r\nlast", "", "first\r\nlast\r\n"},
    };
    Names names;
    for (const auto& c : cases) {
        dir.file(c.name, c.bytes);
        names.push_back(c.name);
    }
    openFiles(names);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(showsFile(c.name, false));
        type(c.typed);
        EXPECT_TRUE(savesAs(c.name, c.saved));
        EXPECT_EQ(dir.read(std::string(c.name).substr(0, std::string(c.name).find('.')) + ".bak"), c.bytes);
        keys({"M-n"});
    }
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, SavingKeepsThePermissionBits) {
    dir.file("run.sh", "#!/bin/sh\necho hi\n", 0755);
    dir.file("private.txt", "secret\n", 0600);
    openFiles({"run.sh", "private.txt"});
    keys({"Down", "End"});
    type(" there");
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("run.sh", "#!/bin/sh\necho hi there\n"));
    keys({"M-n"});
    ASSERT_TRUE(showsFile("private.txt", false));
    type("my ");
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("private.txt", "my secret\n"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.mode("run.sh"), 0755);
    EXPECT_EQ(dir.mode("private.txt"), 0600);
    // The script still runs.
    session.sendLine("./run.sh");
    EXPECT_TRUE(screenShows("\nhi there\n$"));
}

TEST_F(Files, AReadOnlyFileIsNotSaved) {
    if (!canActAsOrdinaryUser()) GTEST_SKIP() << "running as root without setpriv";
    dir.file("ro.txt", "keep me\n", 0444);
    startEditor("ro.txt", asOrdinaryUser());
    ASSERT_TRUE(statusShows("File is READONLY"));
    type("x");
    ASSERT_TRUE(screenShows("xkeep me"));
    keys({"C-k", "s"});
    ASSERT_TRUE(screenShows("Cannot save READONLY files"));
    keys({"Escape"});
    ASSERT_TRUE(boxGone("Cannot save READONLY files"));
    ASSERT_TRUE(screenShows("xkeep me"));  // the text stays in the editor
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.read("ro.txt"), "keep me\n");
    EXPECT_EQ(dir.mode("ro.txt"), 0444);
    EXPECT_EQ(dir.names(), (Names{"ro.txt"}));
}

TEST_F(Files, AFailedSaveKeepsTheFileOpenAndUnchanged) {
    if (!canActAsOrdinaryUser()) GTEST_SKIP() << "running as root without setpriv";
    // The file may be written, but no new file can be made beside it.
    ASSERT_EQ(::mkdir(dir.pathOf("locked").c_str(), 0755), 0);
    dir.file("locked/w.txt", "hello\n", 0666);
    ASSERT_EQ(::chmod(dir.pathOf("locked").c_str(), 0555), 0);
    startEditor("locked/w.txt", asOrdinaryUser());
    ASSERT_TRUE(showsFile("locked/w.txt", false));
    type("x");
    keys({"C-k", "s"});
    ASSERT_TRUE(screenShows("Open error."));
    keys({"Escape"});
    ASSERT_TRUE(showsFile("locked/w.txt", true));
    // Exit cannot save it either, so the file stays open.
    keys({"C-k", "d"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"y"});
    ASSERT_TRUE(screenShows("Open error."));
    keys({"Escape"});
    ASSERT_TRUE(boxGone("Open error."));
    ASSERT_TRUE(showsFile("locked/w.txt", true));
    ASSERT_TRUE(screenShows("xhello"));
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    ASSERT_EQ(::chmod(dir.pathOf("locked").c_str(), 0755), 0);
    EXPECT_EQ(dir.read("locked/w.txt"), "hello\n");
    EXPECT_EQ(dir.mode("locked/w.txt"), 0666);
}

TEST_F(Files, QuitAsksBeforeLosingChanges) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    openFiles({"a.txt", "b.txt"});
    keys({"C-k", "q"});  // unchanged: closed at once
    ASSERT_TRUE(showsFile("b.txt", false));
    type("changed ");
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"n"});
    ASSERT_TRUE(boxGone("Lose changes?"));
    ASSERT_TRUE(showsFile("b.txt", true));
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.read("a.txt"), "a\n");
    EXPECT_EQ(dir.read("b.txt"), "b\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "b.txt"}));
}

TEST_F(Files, ExitAsksWhetherToSave) {
    for (const char* n : {"a", "b", "c"}) dir.file(std::string(n) + ".txt", std::string(n) + "\n");
    openFiles({"a.txt", "b.txt", "c.txt"});
    type("A");
    keys({"C-k", "d"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"Escape"});  // cancelled: the file stays as it is
    ASSERT_TRUE(boxGone("Save changes?"));
    ASSERT_TRUE(showsFile("a.txt", true));
    keys({"C-k", "d"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"y"});
    // Closing a file shows the one before it in the ring.
    ASSERT_TRUE(showsFile("c.txt", false));
    EXPECT_TRUE(fileHolds("a.txt", "Aa\n"));
    type("C");
    keys({"C-k", "d"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"n"});
    ASSERT_TRUE(showsFile("b.txt", false));
    keys({"C-k", "d"});  // unchanged: closed at once
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.read("a.txt"), "Aa\n");
    EXPECT_EQ(dir.read("a.bak"), "a\n");
    EXPECT_EQ(dir.read("b.txt"), "b\n");
    EXPECT_EQ(dir.read("c.txt"), "c\n");
    EXPECT_EQ(dir.names(), (Names{"a.bak", "a.txt", "b.txt", "c.txt"}));
}

TEST_F(Files, SaveAndCloseShowsTheNextFile) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    openFiles({"a.txt", "b.txt"});
    type("1");
    keys({"C-k", "x"});
    ASSERT_TRUE(showsFile("b.txt", false));
    EXPECT_TRUE(fileHolds("a.txt", "1a\n"));
    type("2");
    keys({"C-k", "x"});
    ASSERT_TRUE(fileHolds("b.txt", "2b\n"));
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.names(), (Names{"a.bak", "a.txt", "b.bak", "b.txt"}));
}

TEST_F(Files, GlobalQuitAsksForEveryModifiedFile) {
    for (const char* n : {"a", "b", "c"}) dir.file(std::string(n) + ".txt", std::string(n) + "\n");
    openFiles({"a.txt", "b.txt", "c.txt"});
    type("1");
    keys({"M-n", "M-n"});
    ASSERT_TRUE(showsFile("c.txt", false));
    type("3");
    ASSERT_TRUE(screenShows("3c"));
    keys({"F3"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    // b.txt is unchanged and goes without a question; a.txt is asked about.
    ASSERT_TRUE(showsFile("a.txt", true));
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));  // no prompt for files after a global quit
    EXPECT_EQ(dir.read("a.txt"), "a\n");
    EXPECT_EQ(dir.read("c.txt"), "c\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(Files, GlobalQuitWithoutChangesEndsAtOnce) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    openFiles({"a.txt", "b.txt"});
    keys({"F3"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, GlobalExitSavesWhatTheUserChooses) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    openFiles({"a.txt", "b.txt"});
    type("1");
    keys({"M-n"});
    ASSERT_TRUE(showsFile("b.txt", false));
    type("2");
    ASSERT_TRUE(screenShows("2b"));
    keys({"M-x"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"y"});
    ASSERT_TRUE(showsFile("a.txt", true));
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"n"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("a.txt"), "a\n");
    EXPECT_EQ(dir.read("b.txt"), "2b\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "b.bak", "b.txt"}));
}

TEST_F(Files, EditFileAddsFilesWhileEditing) {
    dir.file("a.txt", "in a\n");
    dir.file("notes.txt", "my notes\n");
    openFiles({"a.txt"});
    // A name without extension finds the file with one of the usual extensions.
    keys({"M-e"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("notes");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("notes.txt", false));
    ASSERT_TRUE(screenShows("my notes"));
    // A name that matches nothing is a new file.
    keys({"C-k", "e"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("fresh");
    keys({"Enter"});
    ASSERT_TRUE(statusShows("Editing new file: " + dir.pathOf("fresh")));
    type("new");
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("fresh", "new\n"));
    keys({"M-n"});
    ASSERT_TRUE(showsFile("a.txt", false));
    keys({"M-n"});
    ASSERT_TRUE(showsFile("notes.txt", false));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.names(), (Names{"a.txt", "fresh", "notes.txt"}));
}

TEST_F(Files, StartedWithoutFilesTheNextOneNamedAfterTheLastIsEdited) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    startEditor("");
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("a.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("a.txt", false));
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("b.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("b.txt", false));
    type("more ");
    keys({"C-k", "x"});
    ASSERT_TRUE(fileHolds("b.txt", "more b\n"));
    escapeTheLastPrompt();
    EXPECT_EQ(dir.read("a.txt"), "a\n");
}

TEST_F(Files, NamesWithBlanksAndLinksAreSavedWhereTheyPoint) {
    dir.file("my notes.txt", "blank in the name\n");
    dir.file("real.txt", "through a link\n");
    ASSERT_EQ(::symlink("real.txt", dir.pathOf("link.txt").c_str()), 0);
    openFiles({"my notes.txt", "link.txt"});
    type("1 ");
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("my notes.txt", "1 blank in the name\n"));
    keys({"M-n"});
    ASSERT_TRUE(showsFile("link.txt", false));
    type("2 ");
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("real.txt", "2 through a link\n"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    // The link stays a link to the same file.
    char target[64] = {};
    ASSERT_GT(::readlink(dir.pathOf("link.txt").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "real.txt");
}

TEST_F(Files, TheLineOptionStartsOnThatLine) {
    dir.file("long.txt", "one\ntwo\nthree\nfour\n");
    startEditor("-N3 long.txt");
    ASSERT_TRUE(statusShows("L 3 "));
    ASSERT_TRUE(showsFile("long.txt", false));
    type("3:");
    keys({"C-k", "x"});
    ASSERT_TRUE(fileHolds("long.txt", "one\ntwo\n3:three\nfour\n"));
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
}

TEST_F(Files, TheStatusLineKeepsTheEndOfALongName) {
    const std::string deep = "some/deeper/directory/for/testing";
    ASSERT_EQ(std::system(("mkdir -p " + shellQuote(dir.pathOf(deep))).c_str()), 0);
    dir.file(deep + "/the_file_name.txt", "x\n");
    startEditor(deep + "/the_file_name.txt");
    // Before the character code at the right end of the status line.
    ASSERT_TRUE(statusShows("/the_file_name.txt 78h,120"));
    // In a narrow terminal the name still ends at the window's edge.
    session.resize(50, 15);
    ASSERT_TRUE(statusShows(" _file_name.txt\u2518"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, FilesNeverShownAreLeftAsTheyAreByTheGlobalCommands) {
    // Only the first file named is read at the start; the others wait until
    // they are shown, and saving or closing everything must not empty them.
    for (const char* n : {"a", "b", "c"}) dir.file(std::string(n) + ".txt", std::string("text of ") + n + "\n");
    openFiles({"a.txt", "b.txt", "c.txt"});
    type("1 ");
    keys({"M-y"});  // saves every modified file
    ASSERT_TRUE(fileHolds("a.txt", "1 text of a\n"));
    type("2 ");
    keys({"M-x"});
    ASSERT_TRUE(screenShows("Save changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("a.txt"), "1 2 text of a\n");
    EXPECT_EQ(dir.read("b.txt"), "text of b\n");
    EXPECT_EQ(dir.read("c.txt"), "text of c\n");
    EXPECT_EQ(dir.names(), (Names{"a.bak", "a.txt", "b.txt", "c.txt"}));
}

TEST_F(Files, ReadBlockInsertsAFileAtTheCursor) {
    dir.file("a.txt", "one\ntwo\n");
    dir.file("ins.txt", "INS1\nINS2\n");
    openFiles({"a.txt"});
    keys({"Down", "Right", "M-r"});
    ASSERT_TRUE(screenShows("File to insert:"));
    type("ins.txt");
    keys({"Enter"});
    ASSERT_TRUE(windowStartsWith({"one", "tINS1", "INS2", "wo"}));
    keys({"C-k", "x"});
    ASSERT_TRUE(fileHolds("a.txt", "one\ntINS1\nINS2\nwo\n"));
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.read("ins.txt"), "INS1\nINS2\n");
}

TEST_F(Files, WriteBlockWritesTheWholeFileWithoutABlock) {
    dir.file("a.txt", "one\r\ntwo\r\n");
    dir.file("out.txt", "old\r\n");
    openFiles({"a.txt"});
    const struct {
        const char* name;
        std::vector<std::string> choice;  // keys in the list for an existing file
        const char* written;
    } steps[] = {
        {"new.txt", {}, "one\r\ntwo\r\n"},
        {"out.txt", {"Down", "Enter"}, "old\r\none\r\ntwo\r\n"},  // Append to file
        {"out.txt", {"Up", "Enter"}, "one\r\ntwo\r\n"},            // Overlay (the list opens on Append now)
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        keys({"M-w"});
        ASSERT_TRUE(screenShows("File to write:"));
        type(st.name);
        keys({"Enter"});
        if (!st.choice.empty()) {
            ASSERT_TRUE(screenShows("Append to file"));
            keys(st.choice);
        }
        ASSERT_TRUE(fileHolds(st.name, st.written));
        ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("Append to file") == std::string::npos; }));
    }
    keys({"C-k", "q"});
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.read("a.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "new.txt", "out.txt"}));
}

TEST_F(Files, ANewNameSavesTheTextThere) {
    dir.file("a.txt", "text\n");
    dir.file("c.txt", "was c\n");
    openFiles({"a.txt"});
    keys({"M-o"});
    ASSERT_TRUE(screenShows("New filename:"));
    type("b.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("b.txt", true));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("b.txt", "text\n"));
    // An existing file is overwritten only when the user agrees.
    keys({"C-k", "f"});
    ASSERT_TRUE(screenShows("New filename:"));
    type("c.txt");
    keys({"Enter"});
    ASSERT_TRUE(screenShows("Overlay existing file?"));
    keys({"y"});
    ASSERT_TRUE(showsFile("c.txt", true));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("c.txt", "text\n"));
    EXPECT_EQ(dir.read("c.bak"), "was c\n");
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("a.txt"), "text\n");
    EXPECT_EQ(dir.names(), (Names{"a.txt", "b.txt", "c.bak", "c.txt"}));
}

TEST_F(Files, EraseFileDeletesTheCopyOnDisk) {
    dir.file("a.txt", "text\n");
    openFiles({"a.txt"});
    keys({"C-k", "z"});
    ASSERT_TRUE(session.waitUntil([&] { return !dir.exists("a.txt"); }));
    // The text in the editor now counts as unsaved.
    ASSERT_TRUE(showsFile("a.txt", true));
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    keys({"y"});
    ASSERT_TRUE(endedWith(0));  // started on files: the last one closed ends it
    EXPECT_EQ(dir.names(), Names{});
}

TEST_F(Files, ALargeFileRoundTripsByteForByte) {
    // About a megabyte: it is read in many pieces, so that lines (and CR LF
    // pairs) fall across the ends of the pieces.
    std::string bytes;
    unsigned seed = 12345;
    for (int line = 0; bytes.size() < 1000000; ++line) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = (seed >> 16) % 301;
        for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('!' + (line + i) % 94);
        bytes += "\r\n";
    }
    dir.file("big.txt", bytes);
    openFiles({"big.txt"});
    keys({"C-q", "c"});  // to the last line and back
    ASSERT_TRUE(session.waitUntil([&] { return statusLine().find("L 1 ") == std::string::npos; }));
    keys({"C-q", "r"});
    EXPECT_TRUE(savesAs("big.txt", bytes));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, ANameThatCannotBeOpenedIsReportedAndTheNextIsTaken) {
    dir.file("b.txt", "b\n");
    startEditor("nodir/x.txt b.txt");
    ASSERT_TRUE(screenShows("Open error."));
    keys({"Escape"});
    ASSERT_TRUE(showsFile("b.txt", false));
    // The prompt for more files offers the names of the command line again.
    keys({"M-e"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    ASSERT_TRUE(screenShows("nodir/x.txt b.txt"));
    keys({"Escape"});
    ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("File(s) to edit:") == std::string::npos; }))
        << session.capture();
    keys({"C-k", "q"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_FALSE(dir.exists("nodir"));
}

TEST_F(Files, AResizeDuringAQuestionStillShowsWhatFollows) {
    dir.file("a.txt", "a\n");
    dir.file("b.txt", "b\n");
    // Started without files: closing the last one asks for more.
    startEditor("");
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("a.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("a.txt", false));
    type("x");
    keys({"C-k", "q"});
    ASSERT_TRUE(screenShows("Lose changes?"));
    session.resize(60, 12);
    keys({"y"});
    // The prompt for files that follows, and the next file, are laid out for the new size.
    std::string top = "\u250c";
    for (int i = 0; i < 58; ++i) top += "\u2500";
    top += "\u2510";
    const auto framedAt60 = [&] {
        const std::vector<std::string> rows = screenLines(session.capture());
        return rows.size() == 12 && rows.front() == top;
    };
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    EXPECT_TRUE(session.waitUntil(framedAt60)) << session.capture();
    type("b.txt");
    keys({"Enter"});
    ASSERT_TRUE(statusShows("/b.txt\u2518"));
    EXPECT_TRUE(session.waitUntil(framedAt60)) << session.capture();
    EXPECT_TRUE(windowStartsWith({"b", "<*** End of File ***>"}));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.read("a.txt"), "a\n");
}

TEST_F(Files, ADirectoryNameOffersItsFiles) {
    ASSERT_EQ(::mkdir(dir.pathOf("sub").c_str(), 0755), 0);
    dir.file("sub/s.txt", "in sub\n");
    startEditor("sub");
    ASSERT_TRUE(screenShows(dir.pathOf("sub") + "/*.*"));
    ASSERT_TRUE(screenShows("s.txt"));
    keys({"Down", "Enter"});  // past "../"
    ASSERT_TRUE(showsFile("sub/s.txt", false));
    ASSERT_TRUE(screenShows("in sub"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, AWildCardOnTheCommandLineAddsEveryMatch) {
    for (const char* n : {"one", "two", "three"}) dir.file(std::string(n) + ".txt", std::string(n) + "\n");
    dir.file("other.log", "not this\n");
    startEditor("'*.txt'");
    ASSERT_TRUE(session.waitUntil([&] { return statusLine().find(".txt ") != std::string::npos; }))
        << session.capture();
    // Visiting the ring comes back to the first file after three steps.
    const std::string first = statusLine();
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        const std::string before = statusLine();
        keys({"M-n"});
        ASSERT_TRUE(session.waitUntil([&] { return statusLine() != before; })) << session.capture();
        seen.push_back(statusLine());
    }
    EXPECT_EQ(seen.back(), first);
    std::string all = first + seen[0] + seen[1];
    for (const char* n : {"one", "two", "three"}) {
        std::string shown = "/";
        shown += n;
        shown += ".txt ";
        EXPECT_NE(all.find(shown), std::string::npos) << n;
    }
    EXPECT_EQ(all.find("other.log"), std::string::npos);
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Files, ANameWithBlanksAtThePromptIsQuotedOrEscaped) {
    dir.file("my notes.txt", "spaced\n");
    startEditor("");
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("\"my notes.txt\"");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("my notes.txt", false));
    ASSERT_TRUE(screenShows("spaced"));
    // The same file named again with a backslash before the blank is the one
    // already in the ring, not a second copy.
    keys({"M-e"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("new\\ file.txt");
    keys({"Enter"});
    ASSERT_TRUE(statusShows("Editing new file: " + dir.pathOf("new file.txt")));
    keys({"M-e"});
    ASSERT_TRUE(screenShows("File(s) to edit:"));
    type("my\\ notes.txt");
    keys({"Enter"});
    ASSERT_TRUE(showsFile("my notes.txt", false));
    keys({"M-n"});
    ASSERT_TRUE(statusShows("/new file.txt "));
    keys({"M-n"});
    ASSERT_TRUE(showsFile("my notes.txt", false));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    EXPECT_EQ(dir.names(), (Names{"my notes.txt"}));
}

}  // namespace
}  // namespace tovik::e2e
