// Saving where other users write too (a sticky directory such as /tmp),
// the same cases on both file systems: a link swapped in after the file was
// read, a change whose time was put back, the permissions while the text is
// written, temporary names another user took, saves that never finished.
// On the real file system, as root, the directory is 1777 and the files are
// another user's, as in /tmp; the cases that need two users of their own run
// as root only.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "file/file_loader.h"
#include "file/recovery.h"
#include "file_fixture.h"
#include "os/child_process.h"
#include "os/posix_file_system.h"

namespace tovik::file_test {
namespace {

constexpr int kNobody = 65534;
constexpr int kOtherUser = 1001;

bool AsRoot() { return ::geteuid() == 0; }

template <class FS>
class SharedDirectory : public FileTestOver<Hooked<FS>> {
protected:
    using Base = FileTestOver<Hooked<FS>>;
    static constexpr bool kPosix = !std::is_base_of_v<MemoryFileSystem, FS>;
    std::string dir;  // no "/" at its end

    void SetUp() override {
        if constexpr (kPosix) {
            char pattern[] = "/tmp/tovik-shared-XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            dir = pattern;
            ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
            ASSERT_EQ(::mkdir(at("private").c_str(), 0700), 0);
        }
        Base::SetUp();
        if constexpr (!kPosix) {
            dir = "/home/user/shared";
            this->fs.addDirectory(at("private"));
        }
    }
    void TearDown() override {
        if constexpr (kPosix) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }

    std::string at(const std::string& name) const { return dir + "/" + name; }
    // A file made by another program; `owner` (another user's, where the
    // tests run as root) when given.
    void put(const std::string& name, const std::string& bytes, std::uint32_t mode = 0644, int owner = -1) {
        if constexpr (kPosix) {
            std::ofstream(at(name), std::ios::binary) << bytes;
            ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
            if (owner >= 0 && AsRoot()) {
                ASSERT_EQ(::chown(at(name).c_str(), owner, owner), 0);
            }
        } else {
            this->fs.addFile(at(name), bytes);
            this->fs.setMode(at(name), mode);
            if (owner >= 0) this->fs.setOwner(at(name), owner, owner);
        }
    }
    void linkAs(const std::string& name, const std::string& target, int owner = -1) {
        if constexpr (kPosix) {
            ASSERT_EQ(::symlink(target.c_str(), at(name).c_str()), 0);
            if (owner >= 0 && AsRoot()) {
                ASSERT_EQ(::lchown(at(name).c_str(), owner, owner), 0);
            }
        } else {
            this->fs.addSymlink(at(name), target);
        }
    }
    void drop(const std::string& name) { ASSERT_EQ(this->fs.remove(at(name)), kDosOk) << name; }
    void chmodAs(const std::string& name, std::uint32_t mode) {
        if constexpr (kPosix)
            ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
        else
            this->fs.setMode(at(name), mode);
    }
    // Another program writes the file in place (same size, same node) and
    // puts its modification time back, as touch -r does.
    void rewriteKeepingTheTime(const std::string& name, const std::string& bytes) {
        FileInfo before;
        ASSERT_EQ(this->fs.getInfo(at(name), before), kDosOk);
        FileHandle h = -1;
        ASSERT_EQ(this->fs.open(at(name), 'w', h), kDosOk);
        std::uint32_t done = 0;
        ASSERT_EQ(this->fs.write(h, bytes.data(), static_cast<std::uint32_t>(bytes.size()), done), kDosOk);
        ASSERT_EQ(this->fs.close(h), kDosOk);
        if constexpr (kPosix) {
            const timespec times[2] = {{0, UTIME_OMIT},
                                       {static_cast<time_t>(before.modifiedNs / 1'000'000'000),
                                        static_cast<long>(before.modifiedNs % 1'000'000'000)}};
            ASSERT_EQ(::utimensat(AT_FDCWD, at(name).c_str(), times, 0), 0);
        } else {
            this->fs.setModifiedTime(at(name), before.modifiedNs);
        }
    }
    // The file system's clock ticks coarsely: what another program does after
    // a pause shows in the times.
    void pause() {
        if constexpr (kPosix) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::string text(const std::string& name) {
        if constexpr (kPosix) {
            std::ifstream in(at(name), std::ios::binary);
            if (!in) return "<missing>";
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        } else {
            return this->fs.contents(at(name)).value_or("<missing>");
        }
    }
    bool isLink(const std::string& name) {
        std::string points;
        return this->fs.readLink(at(name), points) == kDosOk;
    }
    std::uint32_t modeOf(const std::string& name) {
        FileInfo info;
        EXPECT_EQ(this->fs.getInfo(at(name), info), kDosOk) << name;
        return info.mode;
    }
    std::vector<std::string> names(const std::string& sub = {}) {
        std::vector<std::string> out;
        EXPECT_EQ(this->fs.listDirectory(sub.empty() ? dir : at(sub), out), kDosOk);
        return out;
    }
    // Everything but the private directory goes, for the next case.
    void clear() {
        for (const std::string& n : names())
            if (n != "private") drop(n);
        for (const std::string& n : names("private")) drop("private/" + n);
    }
    // A process that has ended, and one that runs.
    int endedProcess() {
        if constexpr (kPosix)
            return test::EndedProcessId();
        else
            return 1234;
    }
    int runningProcess() {
        if constexpr (kPosix) {
            return ::getppid();
        } else {
            this->fs.setProcessRunning(77, true);
            return 77;
        }
    }
    std::uint32_t newFileMode() {
        if constexpr (kPosix)
            return test::NewFileModeNow();
        else
            return 0644;
    }
};

using FileSystems = ::testing::Types<MemoryFileSystem, PosixFileSystem>;
TYPED_TEST_SUITE(SharedDirectory, FileSystems);

// The name was a file (or a link) when it was read; another user put a link
// there, or pointed the link elsewhere. The save never follows it: it says
// where the link points, and Yes replaces the link itself with the file.
// The link's target, and the directory it is in, stay as they were.
TYPED_TEST(SharedDirectory, ALinkSwappedInAfterTheReadIsNotFollowed) {
    struct Case {
        const char* what;
        bool readThroughALink;
        const char* answer;
        bool replaced;
    } cases[] = {
        {"a file swapped for a link, not overwritten", false, "n", false},
        {"a file swapped for a link, overwritten", false, "y", true},
        {"a link pointed elsewhere, overwritten", true, "y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->start();
        this->clear();
        this->put("private/secret.txt", "root's secret\n", 0600);
        this->put("mine.txt", "mine\n", 0666, kNobody);
        if (c.readThroughALink)
            this->linkAs("notes.txt", this->at("mine.txt"));
        else
            this->put("notes.txt", "notes\n", 0666, kNobody);
        ASSERT_EQ(this->open({this->at("notes.txt")}), 0);
        this->typeOnLine("root's ");
        this->drop("notes.txt");
        this->linkAs("notes.txt", this->at("private/secret.txt"), kNobody);
        this->forget();
        EXPECT_EQ(this->command(cmd::SaveFile, c.answer), c.replaced ? 1 : 0);
        EXPECT_TRUE(this->saw("File changed on disk: now a link to "));
        EXPECT_TRUE(this->saw("private/secret.txt. Overwrite it?"));
        EXPECT_EQ(this->text("private/secret.txt"), "root's secret\n");
        EXPECT_EQ(this->names("private"), std::vector<std::string>{"secret.txt"});
        EXPECT_EQ(this->text("mine.txt"), "mine\n");
        EXPECT_EQ(this->isLink("notes.txt"), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(this->text("notes.txt"), c.readThroughALink ? "root's mine\n" : "root's notes\n");
            EXPECT_EQ(this->modeOf("notes.txt"), 0666u);
            EXPECT_FALSE(this->cur().modified());
        }
        EXPECT_EQ(this->names(), (std::vector<std::string>{"mine.txt", "notes.txt", "private"}));
    }
}

// A link that was a link when it was read, and still leads to the file
// read, is saved into that file as before.
TYPED_TEST(SharedDirectory, ALinkLeftAloneIsSavedIntoItsTarget) {
    this->put("mine.txt", "mine\n", 0640);
    this->linkAs("notes.txt", "mine.txt");
    ASSERT_EQ(this->open({this->at("notes.txt")}), 0);
    this->typeOnLine("more ");
    this->forget();
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_FALSE(this->saw("File changed on disk"));
    EXPECT_TRUE(this->isLink("notes.txt"));
    EXPECT_EQ(this->text("mine.txt"), "more mine\n");
    EXPECT_EQ(this->modeOf("mine.txt"), 0640u);
    EXPECT_EQ(this->text("mine.bak"), "mine\n");
}

// Another program wrote the file to the same size and put its time back, or
// changed its permissions: the save asks all the same.
TYPED_TEST(SharedDirectory, AChangeIsSeenThoughItsTimeWasPutBack) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool asks;
        const char* after;  // when the answer is No
    } cases[] = {
        {"rewritten to the same size, its time put back", [&] { this->rewriteKeepingTheTime("a.txt", "yours\n"); },
         true, "yours\n"},
        {"chmodded", [&] { this->chmodAs("a.txt", 0600); }, true, "mine!\n"},
        {"left alone", [] {}, false, "new mine!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->start();
        this->clear();
        this->put("a.txt", "mine!\n");
        ASSERT_EQ(this->open({this->at("a.txt")}), 0);
        this->typeOnLine("new ");
        this->pause();
        c.meanwhile();
        this->forget();
        this->keys.clear();
        EXPECT_EQ(this->command(cmd::SaveFile, c.asks ? "n" : ""), c.asks ? 0 : 1);
        EXPECT_EQ(this->saw("File changed on disk. Overwrite it?"), c.asks);
        EXPECT_EQ(this->text("a.txt"), c.after);
    }
}

// Whatever the editor writes through a temporary name is the user's alone
// from the moment it is made; only once the text is in does it get the
// permissions it is to have: the old file's, a new file's, 0600 for a
// recovery file.
TYPED_TEST(SharedDirectory, EveryFileIsTheUsersAloneWhileItIsWritten) {
    this->put("a.txt", "a\n", 0640);
    ASSERT_EQ(this->open({this->at("a.txt")}), 0);
    this->typeOnLine("saved ");
    ASSERT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->modeOf("a.txt"), 0640u);
    ASSERT_EQ(this->command(cmd::WriteBlock, "<Ctrl-Y>" + this->at("out.txt") + "<Enter>"), 1);
    EXPECT_EQ(this->modeOf("out.txt"), this->newFileMode());
    this->typeOnLine("unsaved ");
    ASSERT_EQ(WriteRecoveryFiles(*this->ed), std::vector<std::string>{this->at("a.txt.tovik-recovery")});
    EXPECT_EQ(this->modeOf("a.txt.tovik-recovery"), 0600u);
    bool created = false;
    ASSERT_EQ(this->fs.writeAtomically(this->at("a.txt.recent"), "whole", created), kDosOk);
    EXPECT_EQ(this->modeOf("a.txt.recent"), this->newFileMode());
    if constexpr (!TestFixture::kPosix) {
        // Without hard links the backup is a copy, made the same way.
        this->fs.allowHardLinks(false);
        ASSERT_EQ(this->command(cmd::SaveFile), 1);
        EXPECT_EQ(this->modeOf("a.bak"), 0640u);
    }
    EXPECT_GE(this->fs.createdModes.size(), 4u);
    for (std::uint32_t mode : this->fs.createdModes) EXPECT_EQ(mode, 0600u);
}

// The temporary names are random: another user who made the names the
// editor used to take (from the time of day) blocks nothing, and a random
// name already taken (by a link, by a file) is passed over, neither
// followed nor replaced. Every later save goes through, Alt-X's too.
TYPED_TEST(SharedDirectory, TakenTemporaryNamesArePassedOver) {
    for (const std::string letter : {"", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                     "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y"})
        this->put("145742" + letter + ".ttt", "theirs", 0644, kNobody);  // the time of day of the fixed clock
    this->put("victim", "keep\n");
    const int pid = this->fs.processId();
    this->linkAs(TemporaryName("a.txt", pid, "AAAAAA"), this->at("victim"), kNobody);
    this->put(TemporaryName("a.txt", pid, "BBBBBB"), "someone else's", 0644, kNobody);
    this->put("a.txt", "a\n");
    ASSERT_EQ(this->open({this->at("a.txt")}), 0);
    this->fs.planned = {"AAAAAA", "BBBBBB"};
    this->typeOnLine("one ");
    EXPECT_EQ(this->command(cmd::SaveFile), 1);
    EXPECT_EQ(this->text("a.txt"), "one a\n");
    ASSERT_FALSE(this->fs.createdNames.empty());
    EXPECT_TRUE(this->fs.createdNames.back().starts_with(this->at(".a.txt.tovik-" + std::to_string(pid) + "-")));
    this->typeOnLine("two ");
    EXPECT_EQ(this->command(cmd::Exit, "y"), 1);
    EXPECT_EQ(this->text("a.txt"), "one two a\n");
    EXPECT_EQ(this->text("victim"), "keep\n");
    EXPECT_EQ(this->text(TemporaryName("a.txt", pid, "BBBBBB")), "someone else's");
    EXPECT_TRUE(this->isLink(TemporaryName("a.txt", pid, "AAAAAA")));
    EXPECT_EQ(this->names().size(), 26u + 6u);  // theirs, a.txt, a.bak, victim, private
}

// A save that never finished left its temporary file: the next time the file
// is opened, the editor names it, unless its process still runs.
TYPED_TEST(SharedDirectory, AnUnfinishedSaveIsNamedWhenTheFileIsOpened) {
    const std::string left = TemporaryName("a.txt", this->endedProcess(), "Ab3dE9");
    const std::string running = TemporaryName("a.txt", this->runningProcess(), "Zz9Zz9");
    this->put("a.txt", "a\n");
    this->put(left, "half a", 0600);
    this->put(running, "in progress", 0600);
    this->keys.keys("<Esc>");
    ASSERT_EQ(this->open({this->at("a.txt")}), 0);
    EXPECT_TRUE(this->saw("Unfinished save left: " + left));
    EXPECT_FALSE(this->saw(running));
}

class PosixShared : public SharedDirectory<PosixFileSystem> {};

// A user who may not replace another user's link in a sticky directory is
// told why, and nothing is left behind.
TEST_F(PosixShared, AUserWhoMayNotReplaceAnotherUsersLinkHearsWhy) {
    if (!AsRoot()) GTEST_SKIP() << "two other users need root";
    put("notes.txt", "notes\n", 0666, kOtherUser);
    ASSERT_EQ(open({at("notes.txt")}), 0);
    typeOnLine("nobody's ");
    drop("notes.txt");
    linkAs("notes.txt", at("private/secret.txt"), kOtherUser);
    const std::string out = test::RunInChild([&] {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return std::string("no user change");
        const std::uint16_t saved = command(cmd::SaveFile, "y<Esc>");
        return "saved " + std::to_string(saved) + (saw("Rename error. Operation not permitted") ? ", said" : "");
    });
    EXPECT_EQ(out, "saved 0, said");
    EXPECT_TRUE(isLink("notes.txt"));
    EXPECT_EQ(names(), (std::vector<std::string>{"notes.txt", "private"}));
}

// Killed while it wrote (kill -9), a save leaves its temporary file, which
// only the user may read; the next open of the file names it.
TEST_F(PosixShared, ASaveKilledWhileItWroteIsNamedAtTheNextOpen) {
    put("a.txt", "old\n", 0644);
    ASSERT_EQ(open({at("a.txt")}), 0);
    typeOnLine("new ");
    const std::string out = test::RunInChild([&] {
        fs.beforeWrite = [] { ::kill(::getpid(), SIGKILL); };
        command(cmd::SaveFile);
        return std::string("not killed");
    });
    EXPECT_EQ(out, " <killed by signal 9>");
    EXPECT_EQ(text("a.txt"), "old\n");
    std::string left;
    for (const std::string& n : names())
        if (TemporaryNameWriter(at("a.txt"), n) > 0) left = n;
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(modeOf(left), 0600u);
    start();
    keys.keys("<Esc>");
    ASSERT_EQ(open({at("a.txt")}), 0);
    EXPECT_TRUE(saw("Unfinished save left: " + left));
}

// Sets off the alarm if a load hangs: the test then ends with SIGALRM.
struct HangGuard {
    HangGuard() { ::alarm(120); }
    ~HangGuard() { ::alarm(0); }
};

// How many bytes of text the current file holds.
std::uint64_t TextBytes(const FileRecord& f) {
    std::uint64_t n = 0;
    for (HeapAddr node = f.text.firstNode(); node != kNullAddr && node != f.text.head(); node = f.text.next(node))
        n += static_cast<std::uint64_t>(f.text.length(node));
    return n;
}

// How much of the text memory is in the machine's memory now.
std::size_t ResidentBytes(const FarHeap& heap) {
    const long page = ::sysconf(_SC_PAGESIZE);
    auto* base = const_cast<std::uint8_t*>(heap.arenaBase()) - FarHeap::kArenaStart;
    const std::size_t bytes = FarHeap::kArenaStart + heap.arenaUnits() * FarHeap::kUnit;
    std::vector<unsigned char> pages((bytes + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page));
    if (::mincore(base, bytes, pages.data()) != 0) return bytes;
    std::size_t resident = 0;
    for (unsigned char p : pages) resident += (p & 1) ? static_cast<std::size_t>(page) : 0;
    return resident;
}

constexpr std::size_t kBigHeapUnits = (std::size_t{160} << 20) / FarHeap::kUnit;
constexpr std::uint64_t kChunk = 61440;

// /dev/zero never ends: 64 MiB of it are read, the file is partial, and
// once it is closed its memory is the machine's again.
TEST_F(PosixShared, AnEndlessDeviceIsReadUpToItsBoundAndItsMemoryGoesBack) {
    HangGuard guard;
    start(ConfigBlock::defaults(), kBigHeapUnits);
    keys.keys("<Esc><Esc><Esc>");
    EXPECT_EQ(open({"/dev/zero"}), -6);
    EXPECT_TRUE(saw("Entire file NOT loaded"));
    EXPECT_TRUE(cur().partial);
    const std::uint64_t loaded = TextBytes(cur());
    EXPECT_GE(loaded + kChunk, kEndlessBytes);
    EXPECT_LE(loaded, kEndlessBytes + kChunk);
    EXPECT_GT(ResidentBytes(ed->heap), kEndlessBytes / 2);
    keys.clear();
    CloseCurrentFile(*ed);
    EXPECT_LT(ResidentBytes(ed->heap), std::size_t{8} << 20);
}

// A FIFO whose writer keeps writing is read for two seconds at most: less
// than the 64 MiB, and partial.
TEST_F(PosixShared, AFifoThatKeepsGivingIsReadForALimitedTime) {
    HangGuard guard;
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    const int holder = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);  // so that the writer may open
    const int writer = ::open(at("fifo").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::atomic<bool> writing{true};
    std::thread feeder([&] {
        const std::string block(65536, 'y');
        while (writing) {
            if (::write(writer, block.data(), block.size()) < 0 && errno != EAGAIN) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    start(ConfigBlock::defaults(), kBigHeapUnits);
    keys.keys("<Esc><Esc><Esc>");
    const int opened = open({at("fifo")});
    writing = false;
    feeder.join();
    ::close(writer);
    ::close(holder);
    EXPECT_EQ(opened, -6);
    EXPECT_TRUE(saw("Entire file NOT loaded"));
    EXPECT_TRUE(cur().partial);
    EXPECT_GT(TextBytes(cur()), 0u);
    EXPECT_LT(TextBytes(cur()), kEndlessBytes);
}

// Text typed into what came from /dev/urandom goes into a partial recovery
// file in the state directory, never into /dev.
TEST_F(PosixShared, TheRecoveryFileOfADeviceGoesToTheStateDirectory) {
    HangGuard guard;
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::string saved = before ? before : "";
    ASSERT_EQ(::setenv("XDG_STATE_HOME", at("state").c_str(), 1), 0);
    start(ConfigBlock::defaults(), kBigHeapUnits);
    keys.keys("<Esc><Esc><Esc>");
    EXPECT_EQ(open({"/dev/urandom"}), -6);
    // On a line of its own: the first line may be a full one.
    EXPECT_TRUE(insertLineAfter(*ed, nullptr, 0));
    nextLine(*ed);
    typeOnLine("typed ");
    const std::vector<std::string> written = WriteRecoveryFiles(*ed);
    if (before)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(written, std::vector<std::string>{at("state/tovik/%dev%urandom.tovik-recovery-partial")});
    for (const auto& e : std::filesystem::directory_iterator("/dev"))
        EXPECT_EQ(e.path().filename().string().find("tovik"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace tovik::file_test
