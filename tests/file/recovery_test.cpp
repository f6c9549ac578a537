// Recovery files: what the editor writes aside when it must end without the
// user, where, and what it says when such a file's file is read again.
#include "file_fixture.h"

#include "file/recovery.h"
#include "os/name_parts.h"

namespace tovik::file_test {
namespace {

class Recovery : public FileTest {
protected:
    FileInfo info(const std::string& name) {
        FileInfo i;
        EXPECT_EQ(fs.getInfo(name, i), kDosOk) << name;
        return i;
    }
};

// Every changed file, its cursor line's edits not stored yet included, goes
// into a new file beside it; the file itself and the editor are untouched,
// and a recovery file already there is never replaced.
TEST_F(Recovery, EveryChangedFileIsWrittenAsideNeverOverItself) {
    fs.addFile("/home/user/a.txt", "a\n");
    fs.addFile("/home/user/b.txt", "b1\r\nb2\r\n");
    fs.addFile("/home/user/c.txt", "c\n");
    fs.setMode("/home/user/a.txt", 0644);
    ASSERT_EQ(open({"a.txt", "b.txt", "c.txt"}), 0);
    ASSERT_EQ(command(cmd::NextFile), 1);
    typeOnLine("stored ");
    storeLineAndGoOn(*ed);
    ASSERT_EQ(command(cmd::NextFile), 1);  // c.txt: read, unchanged
    ASSERT_EQ(command(cmd::NextFile), 1);
    typeOnLine("typed ");  // a.txt: only in the line buffer

    const std::vector<std::string> first = WriteRecoveryFiles(*ed);
    EXPECT_EQ(first, (std::vector<std::string>{"/home/user/a.txt.tovik-recovery", "/home/user/b.txt.tovik-recovery"}));
    EXPECT_EQ(contents("/home/user/a.txt.tovik-recovery"), "typed a\n");
    EXPECT_EQ(contents("/home/user/b.txt.tovik-recovery"), "stored b1\r\nb2\r\n");
    EXPECT_EQ(info("/home/user/a.txt.tovik-recovery").mode, 0600u);
    EXPECT_EQ(contents("/home/user/a.txt"), "a\n");
    EXPECT_EQ(contents("/home/user/b.txt"), "b1\r\nb2\r\n");
    EXPECT_TRUE(curLine(*ed).lineDirty);
    EXPECT_EQ(cur().name, "/home/user/a.txt");

    typeOnLine("more ");
    const std::vector<std::string> second = WriteRecoveryFiles(*ed);
    EXPECT_EQ(second, (std::vector<std::string>{"/home/user/a.txt.tovik-recovery-2",
                                                "/home/user/b.txt.tovik-recovery-2"}));
    EXPECT_EQ(contents("/home/user/a.txt.tovik-recovery"), "typed a\n");
    EXPECT_EQ(contents("/home/user/a.txt.tovik-recovery-2"), "typed more a\n");
    EXPECT_EQ(fs.list("/home/user"),
              (std::vector<std::string>{"a.txt", "a.txt.tovik-recovery", "a.txt.tovik-recovery-2", "b.txt",
                                        "b.txt.tovik-recovery", "b.txt.tovik-recovery-2", "c.txt"}));
    EXPECT_EQ(fs.openHandles(), 0);
}

// A directory that takes no new file sends the text to the state directory
// ($XDG_STATE_HOME/tovik, else ~/.local/state/tovik), made for the user alone.
TEST_F(Recovery, ADirectoryThatTakesNoFileSendsItToTheStateDirectory) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string written;
    } cases[] = {
        {"/state/", "/state/tovik/%home%user%ro%a.txt.tovik-recovery"},
        {nullptr, "/home/user/.local/state/tovik/%home%user%ro%a.txt.tovik-recovery"},
        {"relative", "/home/user/.local/state/tovik/%home%user%ro%a.txt.tovik-recovery-2"},
    };
    fs.addDirectory("/state");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        start();
        fs.setEnv("XDG_STATE_HOME", c.xdg ? c.xdg : "");
        fs.addFile("/home/user/ro/a.txt", "a\n");
        fs.setReadOnly("/home/user/ro");
        keys.keys("<Esc>");  // for the word about the recovery file of the case before
        ASSERT_EQ(open({"ro/a.txt"}), 0);
        keys.clear();
        typeOnLine("new ");
        EXPECT_EQ(WriteRecoveryFiles(*ed), std::vector<std::string>{c.written});
        EXPECT_EQ(contents(c.written), "new a\n");
        EXPECT_EQ(info(DirectoryPart(c.written)).mode, 0700u);
        EXPECT_EQ(fs.list("/home/user/ro"), std::vector<std::string>{"a.txt"});
    }
}

// The recovery file of a file not wholly loaded says so in its name, and so
// does the notice; a device's or a FIFO's goes to the state directory, never
// beside it.
TEST_F(Recovery, APartialFileOrADeviceIsToldApart) {
    std::string big;
    for (int i = 0; i < 40000; ++i) big.append("line of some text ").append(std::to_string(i)).append("\n");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::size_t heapBytes;
        std::string written;
        std::string notice;  // as the box shows it: a long name loses its start
    } cases[] = {
        {"/home/user/big.txt", [&] { fs.addFile("/home/user/big.txt", big); }, 256u << 10,
         "/home/user/big.txt.tovik-recovery-partial", "Partial recovery file exists: ~/big.txt.tovik-recovery-partial - Press <Esc>"},
        {"/dev/zero", [&] { fs.addSpecial("/dev/zero", NodeKind::CharDevice, std::string("\0\n", 2)); }, 16u << 20,
         "/home/user/.local/state/tovik/%dev%zero.tovik-recovery-partial",
         "Partial recovery file exists: /%dev%zero.tovik-recovery-partial - Press <Esc>"},
        {"/home/user/fifo", [&] { fs.addSpecial("/home/user/fifo", NodeKind::Fifo); }, 16u << 20,
         "/home/user/.local/state/tovik/%home%user%fifo.tovik-recovery",
         "Recovery file exists: tate/tovik/%home%user%fifo.tovik-recovery - Press <Esc>"},
    };
    fs.setSpecialReadMs(1000);  // /dev/zero: the time is up after two reads
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(ConfigBlock::defaults(), c.heapBytes / FarHeap::kUnit);
        c.make();
        keys.keys("<Esc><Esc><Esc>");
        open({c.name});
        keys.clear();
        typeOnLine("typed ");
        EXPECT_EQ(WriteRecoveryFiles(*ed), std::vector<std::string>{c.written});
        EXPECT_EQ(info(c.written).mode, 0600u);
        start(ConfigBlock::defaults(), c.heapBytes / FarHeap::kUnit);
        keys.keys("<Esc><Esc><Esc><Esc>");
        open({c.name});
        EXPECT_TRUE(saw(c.notice));
        keys.clear();
    }
    EXPECT_EQ(fs.list("/dev"), std::vector<std::string>{"zero"});
}

// Read in again, a file with a recovery file says where it is (the home
// directory written as "~", a name too long for the box without its start).
TEST_F(Recovery, ReadingTheFileAgainSaysWhereItsRecoveryFileIs) {
    fs.addFile("/home/user/a.txt", "a\n");
    fs.addFile("/home/user/a.txt.tovik-recovery-3", "typed a\n");
    fs.addFile("/home/user/b.txt", "b\n");
    fs.addFile("/home/user/.local/state/tovik/%home%user%b.txt.tovik-recovery", "typed b\n");
    fs.addFile("/home/user/c.txt", "c\n");
    keys.keys("<Esc>");
    ASSERT_EQ(open({"a.txt"}), 0);
    EXPECT_TRUE(saw("Recovery file exists: ~/a.txt.tovik-recovery-3"));
    keys.keys("<Esc>");
    ASSERT_EQ(open({"b.txt"}), 0);
    EXPECT_TRUE(saw("Recovery file exists: ate/tovik/%home%user%b.txt.tovik-recovery - Press <Esc>"));
    forget();
    ASSERT_EQ(open({"c.txt"}), 0);
    EXPECT_FALSE(saw("Recovery file exists"));
    EXPECT_EQ(keys.remaining(), 0u);
}

}  // namespace
}  // namespace tovik::file_test
