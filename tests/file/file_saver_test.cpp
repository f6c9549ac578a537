// Saving and writing on the memory file system where only it can go: the
// failures it brings about (a full disk, failed writes and syncs, names that
// change under the save), files changed on disk, other names of a file, nodes
// that are no regular file. What runs alike on the real system is in
// save_either_test.cpp.
#include "file_fixture.h"

#include "editor_access.h"

namespace tovik::file_test {
namespace {

// Tests for what ends up on disk after a save. They go through the editor's own commands against
// an in-memory file system, so a test can read back contents, list a directory and make chosen
// calls fail.
class Saving : public FileTest {
protected:
    // Puts the file on disk first, then opens it, so the editor reads it as an existing file
    // rather than a new one. The ASSERT ends this helper alone: after a failed open the calling
    // test still runs on.
    void edit(const std::string& name, const std::string& bytes) {
        fs.addFile(name, bytes);
        ASSERT_EQ(open({name}), 0);
    }
    // Every name in the directory, sorted.
    std::vector<std::string> names(const std::string& dir = "/home/user") { return fs.list(dir); }
};

TEST_F(Saving, AFullDiskLeavesTheOldFileAndTheChange) {
    edit("/home/user/a.txt", "old text\n");
    fs.addFile("/home/user/a.bak", "older\n");
    // The line grows by 200 times 5 characters, so about 1000 bytes have to fit into the 100 left
    // free below. The write fails while the temporary file is being filled; the <Esc> answers the
    // message.
    for (int i = 0; i < 200; ++i) typeOnLine("long ");
    fs.setCapacity(fs.used() + 100);
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Disk full."));
    EXPECT_EQ(contents("/home/user/a.txt"), "old text\n");
    // The older backup survives too, so it must not be touched before the new text has been
    // written in full.
    EXPECT_EQ(contents("/home/user/a.bak"), "older\n");
    EXPECT_TRUE(cur().modified());
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bak", "a.txt"}));
    EXPECT_EQ(fs.openHandles(), 0);

    // Drops the messages seen so far, so that the next check can be met by the Exit command alone.
    // The disk is then given room again, which leaves the injected write failure as the one cause.
    forget();
    fs.setCapacity(~std::uint64_t{0});
    fs.failWrites(kDosGeneralFailure);
    // The "y" agrees to save and the <Esc> answers the error. A failed save has to stop the exit,
    // so the file stays in the ring with its text.
    EXPECT_EQ(command(cmd::Exit, "y<Esc>"), 0);
    EXPECT_TRUE(saw("Write error."));
    EXPECT_EQ(ed->ring.fileCount, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bak", "a.txt"}));
}

// Saving and closing must not write the file without the cursor line's edit
// and then close it: with no memory to store the line, the save fails and
// the file stays open with its edit.
TEST_F(Saving, ACursorLineThatCannotBeStoredFailsTheSaveAndKeepsTheFileOpen) {
    edit("/home/user/a.txt", "old\n");
    typeOnLine("a line longer than the node that holds it ");
    for (std::uint16_t size : {std::uint16_t{65528}, std::uint16_t{4096}, std::uint16_t{256}, std::uint16_t{8}})
        while (ed->heap.allocate(size) != kNullAddr) {
        }
    EXPECT_EQ(command(cmd::File, "<Esc>"), 0);
    EXPECT_TRUE(saw("Out of memory"));
    EXPECT_EQ(contents("/home/user/a.txt"), "old\n");
    ASSERT_EQ(ed->ring.fileCount, 1);
    EXPECT_EQ(cur().text.line().bufferLength, 45);  // the typed text and "old"
}

// The directory refuses new files, so the save fails before any text is written. The File command
// would close the file after a good save; here it must keep it open.
TEST_F(Saving, ATemporaryFileThatCannotBeMadeIsAnOpenError) {
    edit("/home/user/ro/a.txt", "a\n");
    fs.setReadOnly("/home/user/ro");
    EXPECT_EQ(command(cmd::File, "<Esc>"), 0);
    EXPECT_TRUE(saw("Open error."));
    EXPECT_EQ(ed->ring.fileCount, 1);
}

// Adds a four-line source file and a way to mark blocks in it, for the tests of WriteBlock.
class Writing : public Saving {
protected:
    void SetUp() override {
        Saving::SetUp();
        edit("/home/user/src.txt", "line one\nline two\nline three\nline four\n");
    }
    // Sets the marks directly instead of through the marking commands, so the caller must pass
    // them in order, begin before end. Lines and columns count from 1. The block belongs to the
    // file that is current at the time of the call.
    void mark(std::uint8_t type, int bl, int bc, int el, int ec) {
        BlockMarks& b = ed->block;
        b.blockFileId = cur().fileId;
        b.blockType = type;
        b.blockBeginLine = bl;
        b.blockBeginCol = bc;
        b.blockEndLine = el;
        b.blockEndCol = ec;
        b.blockMarked = true;
    }
};

}  // namespace
}  // namespace tovik::file_test

namespace tovik::file_test {
namespace {

// The failures of a save, each in a directory of its own: the message with
// the system's reason, shown only once the temporary file is gone; the old
// text stays under the name; retries leave nothing behind either.
TEST_F(Saving, AFailedSaveLeavesNothingBehindAndSaysWhy) {
    struct Case {
        const char* dir;
        bool backups;
        std::function<void()> arrange;
        std::string message;
        std::vector<std::string> left;
    } cases[] = {
        {"/home/user/1", true, [&] { fs.failReplaces(kDosAccessDenied); }, "Rename error. Permission denied",
         {"a.bak", "a.txt"}},
        {"/home/user/2", false, [&] { fs.failReplaces(kDosAccessDenied); },
         "Cannot erase or rename original file. Permission denied", {"a.txt"}},
        {"/home/user/3", true, [&] { fs.addDirectory("/home/user/3/a.bak"); },
         "Cannot erase or rename original file. File exists", {"a.bak", "a.txt"}},
        {"/home/user/4", true, [&] { fs.failPermissions(kDosAccessDenied); }, "Write error. Permission denied",
         {"a.txt"}},
        {"/home/user/5", true, [&] { fs.failSyncs(kDosGeneralFailure); }, "Write error. Input/output error",
         {"a.txt"}},
        {"/home/user/6", true, [&] { fs.failCloses(kDosGeneralFailure); }, "Write error. Input/output error",
         {"a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        start();
        const std::string dir = c.dir;
        ed->cfg.setFlag(cfg::MakeBackups, c.backups);
        edit(dir + "/a.txt", "old\n");
        typeOnLine("new ");
        c.arrange();
        std::vector<std::string> atTheBox;
        keys.onRead = [&] { atTheBox = names(dir); };
        for (int attempt = 0; attempt < 2; ++attempt) {
            forget();
            EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
            EXPECT_TRUE(saw(c.message));
            EXPECT_EQ(atTheBox, c.left);
        }
        keys.onRead = nullptr;
        EXPECT_EQ(names(dir), c.left);
        EXPECT_EQ(contents(dir + "/a.txt"), "old\n");
        EXPECT_TRUE(cur().modified());
        EXPECT_EQ(fs.openHandles(), 0);
        for (auto fail : {&MemoryFileSystem::failReplaces, &MemoryFileSystem::failPermissions,
                          &MemoryFileSystem::failSyncs, &MemoryFileSystem::failCloses})
            (fs.*fail)(kDosOk);
    }
}

// The text is in place once the temporary file took the name; a directory
// that cannot be flushed is said, and the file stays modified until a save
// that went all the way.
TEST_F(Saving, AnUnflushedDirectoryIsSaidAndTheFileStaysModified) {
    edit("/home/user/a.txt", "old\n");
    typeOnLine("new ");
    fs.failDirectorySyncs(kDosGeneralFailure);
    // The result is 0 although the new text is already under the name: the flush of the directory
    // comes after the replace.
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Write error. Input/output error"));
    EXPECT_EQ(contents("/home/user/a.txt"), "new old\n");
    EXPECT_TRUE(cur().modified());
    fs.failDirectorySyncs(kDosOk);
    forget();
    EXPECT_EQ(command(cmd::SaveFile), 1);  // no question: the text there is the editor's own
    EXPECT_FALSE(saw("File changed on disk"));
    EXPECT_FALSE(cur().modified());
}

// A file system that checks, after every call that changes anything, that
// the saved file's name holds one whole text: the old or the new.
class Watched : public MemoryFileSystem {
public:
    // An empty name switches the check off. Otherwise each checked call compares the file with the
    // two allowed texts, and differences are collected in faults for the test to examine at the
    // end.
    std::string name, before, after;
    std::vector<std::string> faults;

    DosResult remove(const std::string& n) override { return check("remove", MemoryFileSystem::remove(n)); }
    DosResult rename(const std::string& f, const std::string& t) override {
        return check("rename", MemoryFileSystem::rename(f, t));
    }
    DosResult replace(const std::string& f, const std::string& t) override {
        return check("replace", MemoryFileSystem::replace(f, t));
    }
    DosResult link(const std::string& e, const std::string& n) override {
        return check("link", MemoryFileSystem::link(e, n));
    }
    DosResult open(const std::string& n, char mode, FileHandle& h) override {
        return check("open", MemoryFileSystem::open(n, mode, h));
    }
    DosResult write(FileHandle h, const void* b, std::uint32_t c, std::uint32_t& d) override {
        return check("write", MemoryFileSystem::write(h, b, c, d));
    }

private:
    // Runs after the real call and hands its result back unchanged, so the editor behaves as it
    // would without the check. A missing file reads as "<missing>", which matches neither text and
    // so counts as a fault, as does a half-written one.
    DosResult check(const char* what, DosResult r) {
        if (name.empty()) return r;
        const std::string now = contents(name).value_or("<missing>");
        if (now != before && now != after) faults.push_back(std::string("after ") + what + ": " + now);
        return r;
    }
};

class WatchedSave : public FileTestOver<Watched> {};

TEST_F(WatchedSave, TheNameAlwaysHoldsTheWholeOldOrNewText) {
    const std::vector<std::string> withBackup{"a.bak", "a.txt"}, alone{"a.txt"};
    // The overlay through WriteBlock is held to the same rule as a save, but leaves no backup even
    // with backups switched on.
    struct Case {
        bool backups, hardLinks;
        CommandCode command;
        const char* keys;
        const std::vector<std::string>& left;
    } cases[] = {
        {true, true, cmd::SaveFile, "", withBackup},
        {true, false, cmd::SaveFile, "", withBackup},  // the backup is a copy
        {false, true, cmd::SaveFile, "", alone},
        {true, true, cmd::WriteBlock, "<Ctrl-Y>a.txt<Enter><Enter>", alone},  // "Overlay existing file"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        start();
        // The watch must be off during the clean-up; removing the a.txt of the previous case would
        // otherwise be recorded as a fault.
        fs.name.clear();
        for (const std::string& n : fs.list("/home/user")) fs.remove("/home/user/" + n);
        fs.addFile("/home/user/a.txt", "old\n");
        fs.allowHardLinks(c.hardLinks);
        ed->cfg.setFlag(cfg::MakeBackups, c.backups);
        ASSERT_EQ(open({"a.txt"}), 0);
        typeOnLine("new ");
        // Watching starts once the file is open and changed, so the faults come from the command
        // under test.
        fs.name = "/home/user/a.txt";
        fs.before = "old\n";
        fs.after = "new old\n";
        fs.faults.clear();
        EXPECT_EQ(command(c.command, c.keys), 1);
        EXPECT_EQ(contents("/home/user/a.txt"), "new old\n");
        EXPECT_EQ(fs.faults, std::vector<std::string>{});
        EXPECT_EQ(fs.list("/home/user"), c.left);
    }
}

}  // namespace
}  // namespace tovik::file_test

namespace tovik::file_test {
namespace {

// Another program wrote, replaced or made the file since the editor read or
// saved it: the save asks first. A file deleted meanwhile is made again, and
// the editor's own writes (WriteBlock) are no one else's.
// A FIFO or a device is written into as it is, anything else that is no
// regular file is refused: none is ever renamed, removed or replaced.
TEST_F(Saving, ANodeThatIsNoRegularFileIsWrittenIntoOrRefused) {
    fs.addSpecial("/home/user/chr", NodeKind::CharDevice);
    fs.addSpecial("/home/user/fifo", NodeKind::Fifo);
    fs.addSpecial("/home/user/blk", NodeKind::BlockDevice);
    fs.addSpecial("/home/user/sock", NodeKind::Socket);
    const std::vector<std::string> all{"blk", "chr", "fifo", "sock"};
    auto kind = [&](const char* n) {
        FileInfo info;
        fs.getInfo(std::string("/home/user/") + n, info);
        return info.kind;
    };
    // Read as it is (the device gives nothing) and saved into.
    ASSERT_EQ(open({"chr"}), 0);
    typeOnLine("x");
    EXPECT_EQ(command(cmd::SaveFile), 1);
    EXPECT_FALSE(cur().modified());
    // A FIFO that nobody reads takes nothing, and says so.
    ASSERT_EQ(open({"fifo"}), 0);
    typeOnLine("x");
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Open error. No such device or address"));
    // The others are not even read; written to, they are refused.
    for (const char* n : {"blk", "sock"}) {
        forget();
        keys.keys("<Esc>");
        // The <Esc> is queued beforehand because open shows the error and waits for a key. The
        // refused file is reported as -2.
        EXPECT_EQ(open({n}), -2) << n;
        EXPECT_TRUE(saw("Open error. Not a regular file")) << n;
        forget();
        // The second <Enter> picks the overlay, the first <Esc> answers the error and the last one
        // leaves the name entry.
        EXPECT_EQ(command(cmd::WriteBlock, std::string("<Ctrl-Y>") + n + "<Enter><Enter><Esc><Esc>"), 0);
        EXPECT_TRUE(saw("Open error. Not a regular file")) << n;
    }
    // No backup and no temporary file appeared, not even for the device that was saved
    // successfully.
    EXPECT_EQ(names(), all);
    EXPECT_EQ(kind("chr"), NodeKind::CharDevice);
    EXPECT_EQ(kind("fifo"), NodeKind::Fifo);
    EXPECT_EQ(kind("blk"), NodeKind::BlockDevice);
    EXPECT_EQ(kind("sock"), NodeKind::Socket);
}

// The file-size limit is no full disk. An overlay that fails leaves the
// file there whole; an append that fails (a write, the flush or the close)
// says so.
TEST_F(Writing, AFailedWriteSaysWhyAndAnOverlaidFileStaysWhole) {
    // The text is 70 lines of 1000 bytes, 70000 in all, against 60000 already in out.txt. It
    // passes the 20480 limit as an overlay, and an append has room for just 10 more bytes under
    // either the 60010 limit or the nearly full disk.
    const std::string big(60000, 'b');
    std::string text;
    for (int i = 0; i < 70; ++i) text += std::string(999, 't') + "\n";
    edit("/home/user/big.txt", text);
    struct Case {
        const char* what;
        bool append;
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"overlay past the size limit", false, [&] { fs.setFileSizeLimit(20480); }, "Write error. File too large"},
        {"overlay on a full disk", false, [&] { fs.setCapacity(fs.used() + 100); }, "Disk full. No space left on device"},
        {"append past the size limit", true, [&] { fs.setFileSizeLimit(60010); }, "Write error. File too large"},
        {"append on a full disk", true, [&] { fs.setCapacity(fs.used() + 10); }, "Disk full. No space left on device"},
        {"append not flushed", true, [&] { fs.failSyncs(kDosGeneralFailure); }, "Write error. Input/output error"},
        {"append not closed", true, [&] { fs.failCloses(kDosGeneralFailure); }, "Write error. Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored before arrange(), because the capacity is worked out from used(), which has to
        // count these 60000 bytes already.
        fs.addFile("/home/user/out.txt", big);
        c.arrange();
        forget();
        const std::string entry = c.append ? "<Down><Enter>" : "<Enter>";
        EXPECT_EQ(command(cmd::WriteBlock, "<Ctrl-Y>out.txt<Enter>" + entry + "<Esc><Esc>"), 0);
        EXPECT_TRUE(saw(c.message));
        // Checks both ways: "Disk full." must appear when the expected message starts with it and
        // must be absent otherwise.
        EXPECT_EQ(saw("Disk full."), c.message.rfind("Disk full.", 0) == 0);
        // The old contents are required for overlays alone. An append writes into the file itself,
        // so part of the new text may already be there when it fails.
        EXPECT_TRUE(c.append || contents("/home/user/out.txt") == big);
        EXPECT_EQ(names(), (std::vector<std::string>{"big.txt", "out.txt", "src.txt"}));
        EXPECT_EQ(fs.openHandles(), 0);
        fs.setFileSizeLimit(~std::uint64_t{0});
        fs.setCapacity(~std::uint64_t{0});
        fs.failSyncs(kDosOk);
        fs.failCloses(kDosOk);
    }
}

}  // namespace
}  // namespace tovik::file_test
