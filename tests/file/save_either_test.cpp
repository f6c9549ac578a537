// The saves and writes that run alike on either file system: the memory one
// (home /home/user) and the real one (a private directory under /tmp). The
// memory one also counts the syncs; the failures only it can bring about are
// in file_saver_test.cpp, those of the real system in posix_save_test.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "editor_access.h"
#include "file_fixture.h"
#include "os/posix_file_system.h"

namespace tovik::file_test {
namespace {

namespace stdfs = std::filesystem;

// Runs the same save and write cases against two file systems, MemoryFileSystem and
// PosixFileSystem, through GoogleTest's typed suites. The fixture hides the difference: its
// helpers take names relative to the home directory and pick the in-memory call or the real system
// call at compile time. A typical case puts a file, opens it, types into it, runs an editor
// command, then compares the command's result, the messages shown and the bytes now on disk.
// WritingOnEither builds on the same fixture, opening a four-line file first so that marked blocks
// can be written out of it.
template <class FS>
class SavingOnEither : public FileTestOver<FS> {
protected:
    // Also true when FS is MemoryFileSystem itself, since is_base_of counts a class as its own
    // base. It must be a compile-time constant: calls such as addFile stand in branches that are
    // dropped, not compiled, for the real system.
    static constexpr bool kInMemory = std::is_base_of_v<MemoryFileSystem, FS>;
    std::string home = "/home/user";

    void SetUp() override {
        if constexpr (!kInMemory) {
            // A writable array, not a pointer to a literal, because mkdtemp writes the name it
            // chose over the X's in place.
            char pattern[] = "/tmp/tovik-save-XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            home = pattern;
        }
        FileTestOver<FS>::SetUp();
    }
    void TearDown() override {
        if constexpr (!kInMemory) {
            // The error_code form reports a failed removal in ec instead of throwing, and ec is
            // ignored, so leftovers in /tmp do not fail a test.
            std::error_code ec;
            stdfs::remove_all(home, ec);
        }
    }

    std::string path(const std::string& name) const { return home + "/" + name; }
    // A file of these bytes (its missing directories made).
    void put(const std::string& name, const std::string& bytes) {
        if constexpr (kInMemory) {
            this->fs.addFile(path(name), bytes);
        } else {
            // On the real system an existing file is truncated and rewritten in place, so it stays
            // the same node. The temporary stream closes at the end of its statement, so the bytes
            // are out before the caller goes on.
            stdfs::create_directories(stdfs::path(path(name)).parent_path());
            std::ofstream(path(name), std::ios::binary) << bytes;
        }
    }
    void setMode(const std::string& name, std::uint32_t mode) {
        if constexpr (kInMemory)
            this->fs.setMode(path(name), mode);
        else
            ASSERT_EQ(::chmod(path(name).c_str(), mode), 0);
    }
    void symlink(const std::string& name, const std::string& target) {
        // The target is stored as given, without path(). A relative one is resolved from the
        // directory the link is in, so "real/target.txt" in a link at the top leads below home.
        if constexpr (kInMemory)
            this->fs.addSymlink(path(name), target);
        else
            ASSERT_EQ(::symlink(target.c_str(), path(name).c_str()), 0);
    }
    // The file's bytes, or "<missing>".
    std::string read(const std::string& name) const {
        // There is no else, so the code below is compiled for the memory form too, though that
        // form has returned by then.
        if constexpr (kInMemory) return this->fs.contents(path(name)).value_or("<missing>");
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream s;
        s << in.rdbuf();
        // Copying an empty file sets the fail bit of s, but s.str() is still the empty string, so
        // an empty file reads as "" and not as "<missing>".
        return s.str();
    }
    bool exists(const std::string& name) const {
        FileInfo info;
        // Any error from getInfo counts as absent, not just a missing file.
        return const_cast<FS&>(this->fs).getInfo(path(name), info) == kDosOk;
    }
    // Every name in the home directory, sorted.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        EXPECT_EQ(this->fs.listDirectory(home, out), kDosOk);
        // A real directory is listed in no fixed order. Sorted, the list can be compared whole,
        // which also catches a temporary file left behind.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The name as the user gives it: in memory relative to the current
    // directory (the home); on the real system, whose current directory is
    // the process's, in full.
    std::string typed(const std::string& name) const {
        if constexpr (kInMemory) return name;
        return path(name);
    }
    // Puts the file and opens it.
    void edit(const std::string& name, const std::string& bytes) {
        put(name, bytes);
        // An ASSERT that fails here leaves only this helper: the test that called it is marked as
        // failed but carries on.
        ASSERT_EQ(this->open({path(name)}), 0);
    }
};

// GoogleTest calls GetName for each type of the suite and puts the result in the test's name, so a
// failure shows which file system it came from.
struct FormName {
    template <class FS>
    static std::string GetName(int) {
        return std::is_base_of_v<MemoryFileSystem, FS> ? "InMemory" : "OnPosix";
    }
};

using BothForms = ::testing::Types<MemoryFileSystem, PosixFileSystem>;
TYPED_TEST_SUITE(SavingOnEither, BothForms, FormName);

TYPED_TEST(SavingOnEither, ASaveKeepsThePreviousVersionAsTheBackup) {
    this->edit("notes.txt", "v1\n");
    this->typeOnLine("a");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_FALSE(this->cur().modified());
    EXPECT_TRUE(this->saw("Writing: " + this->path("notes.txt")));
    EXPECT_EQ(this->read("notes.txt"), "av1\n");
    EXPECT_EQ(this->read("notes.bak"), "v1\n");
    this->typeOnLine("b");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("notes.txt"), "abv1\n");
    EXPECT_EQ(this->read("notes.bak"), "av1\n");
    EXPECT_EQ(this->names(), (std::vector<std::string>{"notes.bak", "notes.txt"}));

    // With backups off the third save must leave notes.bak alone. Had it still made one, notes.bak
    // would now hold "abv1\n", the text from before this save, instead of "av1\n".
    EXPECT_EQ(this->command(cmd::ToggleBackups), 1);
    EXPECT_FALSE(this->ed->cfg.flag(cfg::MakeBackups));
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("notes.bak"), "av1\n");
    // Only the memory file system has these counters, so for the real one this block must not be
    // compiled.
    if constexpr (TestFixture::kInMemory) {
        EXPECT_EQ(this->fs.syncCount() > 0, true);
        EXPECT_GT(this->fs.directorySyncCount(), 0);
    }
}

// The backup's name replaces the extension: notes.c and notes.h both give notes.bak, and the later
// save wins. A leading dot starts no extension, so .bashrc becomes .bashrc.bak, and Makefile,
// which has none, gets .bak added. Nothing is typed here, which shows that SaveFile writes and
// backs up an unmodified file as well.
TYPED_TEST(SavingOnEither, FilesSharingAStemShareTheBackupAndDotFilesKeepTheirName) {
    this->edit("notes.c", "c\n");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    this->edit("notes.h", "h\n");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("notes.bak"), "h\n");
    this->edit(".bashrc", "rc\n");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read(".bashrc.bak"), "rc\n");
    this->edit("Makefile", "all:\n");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("Makefile.bak"), "all:\n");
}

TYPED_TEST(SavingOnEither, ANewFileIsSavedWithoutABackup) {
    ASSERT_EQ(this->open({this->typed("new.txt")}), 0);
    this->typeOnLine("hello");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("new.txt"), "hello\n");
    EXPECT_FALSE(this->cur().newFile);
    EXPECT_EQ(this->names(), (std::vector<std::string>{"new.txt"}));
}

// A last line without an end gets one in the file's own style: LF in the first case, CR LF in the
// second. The Ctrl-Z byte is added only when the flag is set, and one found at the end of the file
// is dropped when it is not. An empty file counts as one empty line, so it is saved as "\n".
TYPED_TEST(SavingOnEither, LineEndsRoundTrip) {
    struct Case {
        std::string bytes, saved;
        bool ctrlZ;
    } cases[] = {
        {"a\nb\nc", "a\nb\nc\n", false},
        {"a\r\nb\r\nc", "a\r\nb\r\nc\r\n", false},
        {"a\r\nb\r\n", "a\r\nb\r\n\x1a", true},
        {"a\nb\n\x1a", "a\nb\n", false},
        {"", "\n", false},
    };
    for (const Case& c : cases) {
        this->start();
        this->ed->cfg.setFlag(cfg::WriteCtrlZ, c.ctrlZ);
        this->edit("t.txt", c.bytes);
        EXPECT_EQ(this->command(cmd::SaveFile), 1);
        EXPECT_EQ(this->read("t.txt"), c.saved);
    }
}

TYPED_TEST(SavingOnEither, PermissionsStayAndNothingIsLeftBehind) {
    this->put("a.txt", "one\r\ntwo\r\n");
    // The mode is set before the file is opened. A chmod after the read counts as a change on
    // disk, and the save would stop to ask.
    this->setMode("a.txt", 0640);
    ASSERT_EQ(this->open({this->path("a.txt")}), 0);
    this->typeOnLine(">");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("a.txt"), ">one\r\ntwo\r\n");
    EXPECT_EQ(this->read("a.bak"), "one\r\ntwo\r\n");
    FileInfo info;
    ASSERT_EQ(this->fs.getInfo(this->path("a.txt"), info), kDosOk);
    EXPECT_EQ(info.mode, 0640u);
    EXPECT_EQ(this->names(), (std::vector<std::string>{"a.bak", "a.txt"}));
}

TYPED_TEST(SavingOnEither, PermissionsStayAndALinkSavesIntoItsTarget) {
    this->put("real/target.txt", "t\n");
    this->setMode("real/target.txt", 0600);
    this->symlink("link.txt", "real/target.txt");
    ASSERT_EQ(this->open({this->path("link.txt")}), 0);
    this->typeOnLine("x");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("real/target.txt"), "xt\n");
    // The backup is made beside the target, not beside the link; the listing of home below
    // confirms that no link.bak appears there.
    EXPECT_EQ(this->read("real/target.bak"), "t\n");
    FileInfo info;
    ASSERT_EQ(this->fs.getInfo(this->path("link.txt"), info), kDosOk);
    // The mode is that of the target while the symlink flag describes the name itself, so a single
    // getInfo call shows both that the link survived and that the permissions did.
    EXPECT_EQ(info.mode, 0600u);
    EXPECT_TRUE(info.symlink);
    EXPECT_EQ(this->names(), (std::vector<std::string>{"link.txt", "real"}));
}

TYPED_TEST(SavingOnEither, GlobalSaveSavesTheChangedFilesOnly) {
    this->put("a.txt", "a\n");
    this->put("b.txt", "b\n");
    this->put("c.txt", "c\n");
    ASSERT_EQ(this->open({this->path("a.txt"), this->path("b.txt"), this->path("c.txt")}), 0);
    this->typeOnLine("1");
    ASSERT_EQ(this->command(cmd::NextFile), 1);
    this->typeOnLine("2");
    EXPECT_EQ(this->command(cmd::GlobalSave), 1);
    EXPECT_EQ(this->read("a.txt"), "1a\n");
    EXPECT_EQ(this->read("b.txt"), "2b\n");
    // Saving an unmodified file would still make a backup, so a missing c.bak proves that c.txt
    // was skipped.
    EXPECT_FALSE(this->exists("c.bak"));
    EXPECT_EQ(this->cur().name, this->path("b.txt"));
    EXPECT_FALSE(this->ed->globalCommandRunning);
}

TYPED_TEST(SavingOnEither, EraseFileLeavesTheTextAsUnsaved) {
    this->edit("a.txt", "a\n");
    // Erasing removes the file but keeps the text in the editor, now as unsaved. That is why a
    // second erase finds nothing to do and returns 0, and why Quit asks although nothing was
    // typed.
    EXPECT_EQ(this->command(cmd::EraseFile), 1);
    EXPECT_TRUE(this->saw("Current file erased."));
    EXPECT_FALSE(this->exists("a.txt"));
    EXPECT_EQ(this->command(cmd::EraseFile), 0);
    EXPECT_EQ(this->command(cmd::Quit, "n"), 0);
    EXPECT_TRUE(this->saw("Lose changes?"));
}

TYPED_TEST(SavingOnEither, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool asks;
        const char* answer;
        // What a.txt holds at the end. It doubles as the expected outcome: "mine old\n" means the
        // save went through, so the command must return 1 and the text must no longer count as
        // modified; anything else means 0 and still modified.
        std::string after;
    } cases[] = {
        {"written", [&] { this->put("a.txt", "theirs\n"); }, true, "n", "theirs\n"},
        {"written, overwrite", [&] { this->put("a.txt", "theirs\n"); }, true, "y", "mine old\n"},
        {"replaced by a rename",
         [&] {
             // The new file is made under another name and then moved over, so a.txt becomes a
             // different node, unlike the cases above that rewrite it in place.
             this->put("x", "theirs\n");
             this->fs.remove(this->path("a.txt"));
             this->fs.rename(this->path("x"), this->path("a.txt"));
         },
         true, "<Esc>", "theirs\n"},
        {"deleted", [&] { this->fs.remove(this->path("a.txt")); }, false, "", "mine old\n"},
        {"appended to by this editor",
         [&] { this->command(cmd::WriteBlock, "<Ctrl-Y>" + this->typed("a.txt") + "<Enter><Down><Enter>"); }, false, "",
         "mine old\n"},
        {"left alone", [] {}, false, "", "mine old\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->start();
        // Files from the round before, a.bak among them, would otherwise carry over into this
        // case.
        for (const std::string& n : this->names()) this->fs.remove(this->path(n));
        this->edit("a.txt", "old\n");
        this->typeOnLine("mine ");
        storeLineAndGoOn(*this->ed);
        c.meanwhile();
        this->forget();
        EXPECT_EQ(this->command(cmd::SaveFile, c.answer), c.after == "mine old\n" ? 1 : 0);
        EXPECT_EQ(this->saw("File changed on disk. Overwrite it?"), c.asks);
        EXPECT_EQ(this->read("a.txt"), c.after);
        EXPECT_EQ(this->cur().modified(), c.after != "mine old\n");
    }
    // A new file that another program made meanwhile.
    this->start();
    ASSERT_EQ(this->open({this->typed("new.txt")}), 0);
    this->typeOnLine("mine");
    // The file did not exist when it was opened, so its mere appearance has to count as a change.
    this->put("new.txt", "theirs\n");
    EXPECT_EQ(this->command(cmd::SaveFile, "n"), 0);
    EXPECT_TRUE(this->saw("File changed on disk. Overwrite it?"));
    EXPECT_EQ(this->read("new.txt"), "theirs\n");
}

// The save gives the file a new identity: its other names keep the old text
// (as the backup does); the name saved holds a whole file throughout.
TYPED_TEST(SavingOnEither, AFileWithOtherNamesIsReplacedUnderItsOwnNameOnly) {
    this->put("a.txt", "old\n");
    ASSERT_EQ(this->fs.link(this->path("a.txt"), this->path("other.txt")), kDosOk);
    ASSERT_EQ(this->open({this->path("a.txt")}), 0);
    this->typeOnLine("new ");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->read("a.txt"), "new old\n");
    EXPECT_EQ(this->read("other.txt"), "old\n");
    EXPECT_EQ(this->read("a.bak"), "old\n");
    FileInfo saved, other;
    ASSERT_EQ(this->fs.getInfo(this->path("a.txt"), saved), kDosOk);
    ASSERT_EQ(this->fs.getInfo(this->path("other.txt"), other), kDosOk);
    // The old node had two names, gained a.bak as a third, then lost a.txt to the newly written
    // file, which leaves two. A backup made by copying would leave only one.
    EXPECT_EQ(saved.links, 1u);
    EXPECT_EQ(other.links, 2u);  // other.txt and a.bak
}

// WriteBlock, over a file of four lines.
template <class FS>
class WritingOnEither : public SavingOnEither<FS> {
protected:
    void SetUp() override {
        // Must come first: it settles home, which edit() needs to build the path.
        SavingOnEither<FS>::SetUp();
        this->edit("src.txt", "line one\nline two\nline three\nline four\n");
    }
    void mark(std::uint8_t type, int bl, int bc, int el, int ec) {
        test::PlaceBlock(this->ed->block, this->cur().fileId, type, bl, bc, el, ec);
    }
};

TYPED_TEST_SUITE(WritingOnEither, BothForms, FormName);

TYPED_TEST(WritingOnEither, WithoutABlockTheWholeFileIsWritten) {
    EXPECT_EQ(this->command(cmd::WriteBlock, this->typed("out.txt") + "<Enter>"), 1);
    EXPECT_EQ(this->read("out.txt"), "line one\nline two\nline three\nline four\n");
    EXPECT_TRUE(this->saw("Writing: " + this->path("out.txt")));
}

TYPED_TEST(WritingOnEither, BlocksWriteTheirText) {
    struct Case {
        std::uint8_t type;
        int bl, bc, el, ec;
        std::string text;
    } cases[] = {
        {kCharBlock, 2, 5, 4, 1, " two\nline three\n"},
        {kCharBlock, 2, 6, 2, 9, "two\n"},
        {kLineBlock, 3, 1, 4, 1001, "line three\nline four\n"},
        {kColumnBlock, 1, 6, 3, 9, "one\ntwo\nthr\n"},
        {kColumnBlock, 1, 20, 2, 25, "\n\n"},
    };
    for (const Case& c : cases) {
        this->mark(c.type, c.bl, c.bc, c.el, c.ec);
        // If out.txt were still there, the command would ask whether to overlay or append, and the
        // keys below do not answer that. In the first round there is nothing to remove, and the
        // result is ignored.
        this->fs.remove(this->path("out.txt"));
        EXPECT_EQ(this->command(cmd::WriteBlock, "<Ctrl-Y>" + this->typed("out.txt") + "<Enter>"), 1);
        EXPECT_EQ(this->read("out.txt"), c.text) << int(c.type) << " " << c.bl;
    }
    // Writing blocks from further down has not moved the cursor off the first line.
    EXPECT_EQ(this->cur().lineNo(), 1);
}

TYPED_TEST(WritingOnEither, AnExistingFileIsOverlaidOrAppendedTo) {
    this->put("out.txt", "before\n");
    this->mark(kLineBlock, 1, 1, 1, 1001);
    EXPECT_EQ(this->command(cmd::WriteBlock, this->typed("out.txt") + "<Enter><Down><Enter>"), 1);
    EXPECT_TRUE(this->saw("Append to file"));
    EXPECT_EQ(this->read("out.txt"), "before\nline one\n");
    // The list opens on the answer chosen last: Enter appends again, Up and
    // Enter overlay.
    EXPECT_EQ(this->command(cmd::WriteBlock, "<Enter><Esc><Enter><Enter>"), 1);
    EXPECT_EQ(this->read("out.txt"), "before\nline one\nline one\n");
    // The first Enter takes the name kept from the last write, Esc goes from the answer list back
    // to the name, the second Enter takes it again, and Up moves from append to overlay. The three
    // lines in the file are replaced by one.
    EXPECT_EQ(this->command(cmd::WriteBlock, "<Enter><Esc><Enter><Up><Enter>"), 1);
    EXPECT_EQ(this->read("out.txt"), "line one\n");
    EXPECT_EQ(this->command(cmd::WriteBlock, "<Esc>"), 0);
    // A failed write asks for another name.
    this->keys.keys("<Ctrl-Y>/no/dir/x<Enter><Esc><Esc>");
    EXPECT_EQ(this->command(cmd::WriteBlock), 0);
    EXPECT_TRUE(this->saw("Open error."));
}

}  // namespace
}  // namespace tovik::file_test
