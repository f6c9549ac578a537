// The safe save on the real file system: permissions, links, a planted
// temporary name, a really full disk (a small tmpfs, when the tests may
// mount one), a watcher of the name, backups that cannot be made, FIFOs and
// devices, the reasons given with "Open error.", the file-size limit.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "file_fixture.h"
#include "os/child_process.h"
#include "os/posix_file_system.h"

namespace tovik::file_test {
namespace {

namespace stdfs = std::filesystem;

class PosixSave : public FileTestOver<PosixFileSystem> {
protected:
    std::string dir;
    bool mounted = false;

    void SetUp() override {
        char pattern[] = "/tmp/tovik-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        FileTestOver<PosixFileSystem>::SetUp();
    }
    void TearDown() override {
        if (mounted) ::umount(dir.c_str());
        std::error_code ec;
        stdfs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : stdfs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PosixSave, AFullDiskLeavesTheOldFileAndTheChange) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted = true;
    write("a.txt", "old text\n");
    // Fill the file system up to a few blocks.
    {
        int fd = ::open(path("filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(1024, 'f');
        while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
        }
        ::close(fd);
        ASSERT_EQ(::truncate(path("filler").c_str(), static_cast<off_t>(stdfs::file_size(path("filler")) - 8192)), 0);
    }
    ASSERT_EQ(open({path("a.txt")}), 0);
    for (int i = 0; i < 40; ++i) {
        typeOnLine(std::string(900, 'n'));
        EXPECT_TRUE(insertLineAfter(*ed, nullptr, 0));
        nextLine(*ed);
    }
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Disk full."));
    EXPECT_EQ(read("a.txt"), "old text\n");
    EXPECT_TRUE(cur().modified());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "filler"}));
}

// Another program looking at the name while the editor saves never finds it
// missing, and the file's other hard link keeps the text it had.
TEST_F(PosixSave, TheNameIsNeverMissingWhileItIsSaved) {
    write("a.txt", "old\n");
    ASSERT_EQ(::link(path("a.txt").c_str(), path("other.txt").c_str()), 0);
    ASSERT_EQ(open({path("a.txt")}), 0);
    std::atomic<bool> saving{true};
    std::atomic<int> missing{0};
    std::thread watcher([&] {
        struct stat st {};
        while (saving) {
            if (::stat(path("a.txt").c_str(), &st) != 0) ++missing;
        }
    });
    for (int i = 0; i < 25; ++i) {
        typeOnLine("x");
        EXPECT_EQ(command(cmd::SaveFile), 1);
    }
    saving = false;
    watcher.join();
    EXPECT_EQ(missing.load(), 0);
    EXPECT_EQ(read("a.txt"), std::string(25, 'x') + "old\n");
    EXPECT_EQ(read("other.txt"), "old\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.bak", "a.txt", "other.txt"}));
}

// A backup that cannot be made stops the save with its own message and
// the reason; however often it is tried, nothing is left behind.
TEST_F(PosixSave, ABackupThatCannotBeMadeLeavesNothingBehind) {
    const std::string longName(253, 'n');  // and ".bak" is past the longest name
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string reason;
        std::vector<std::string> left;
    } cases[] = {
        {"a.txt", [&] { ASSERT_EQ(::mkdir(path("a.bak").c_str(), 0755), 0); }, std::strerror(EEXIST), {"a.bak", "a.txt"}},
        {longName, [] {}, std::strerror(ENAMETOOLONG), {longName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        start();
        write(c.name, "old\n");
        c.arrange();
        ASSERT_EQ(open({path(c.name)}), 0);
        typeOnLine("new ");
        for (int attempt = 0; attempt < 3; ++attempt) {
            forget();
            EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
            EXPECT_TRUE(saw("Cannot erase or rename original file. " + c.reason));
        }
        EXPECT_EQ(entries(), c.left);
        EXPECT_EQ(read(c.name), "old\n");
        std::error_code ignored;
        for (const std::string& n : entries()) stdfs::remove_all(path(n), ignored);
    }
}

// A FIFO is read for what it holds, without waiting for a writer, and saved
// into as it is; a device too. Neither is ever renamed or replaced.
TEST_F(PosixSave, AFifoOrADeviceIsReadAndWrittenAsItIs) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    auto kindOf = [&](const std::string& name) {
        struct stat st {};
        ::lstat(path(name).c_str(), &st);
        return st.st_mode & S_IFMT;
    };
    // No writer: read at once as empty. A writer that wrote and waits: what it wrote.
    ASSERT_EQ(open({path("fifo")}), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{""});
    const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "from a pipe\n", 12), 12);
    ::close(reader);
    start();
    ASSERT_EQ(open({path("fifo")}), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"from a pipe"}));
    ::close(writer);
    // Saved into the FIFO while someone reads it; refused while nobody does.
    const int listener = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(listener, 0);
    typeOnLine("> ");
    EXPECT_EQ(command(cmd::SaveFile), 1);
    char got[64] = {};
    EXPECT_EQ(::read(listener, got, sizeof got), 14);
    EXPECT_EQ(std::string(got), "> from a pipe\n");
    ::close(listener);
    typeOnLine("again ");
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Open error. " + std::string(std::strerror(ENXIO))));
    EXPECT_EQ(kindOf("fifo"), static_cast<unsigned>(S_IFIFO));

    if (::geteuid() == 0 && ::mknod(path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        ASSERT_EQ(open({path("null")}), 0);
        typeOnLine("gone");
        EXPECT_EQ(command(cmd::SaveFile), 1);
        EXPECT_EQ(kindOf("null"), static_cast<unsigned>(S_IFCHR));
    }
    for (const std::string& n : entries()) EXPECT_TRUE(n == "fifo" || n == "null") << n;
}

// "Open error." says why: a missing directory, a permission, a loop of
// links and a link that leads nowhere are told apart.
TEST_F(PosixSave, AnOpenErrorSaysWhy) {
    ASSERT_EQ(::symlink("loop2", path("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", path("loop2").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", path("dangling").c_str()), 0);
    write("secret.txt", "s\n");
    ASSERT_EQ(::chmod(path("secret.txt").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string reason;
        bool asOther;
    } cases[] = {
        {"nodir/a.txt", std::strerror(ENOENT), false},
        {"loop1", std::strerror(ELOOP), false},
        {"dangling", kDanglingLinkText, false},
        {"secret.txt", std::strerror(EACCES), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asOther && ::geteuid() != 0) continue;  // without root no other user to be
        start();
        auto tryIt = [&] {
            keys.keys("<Esc>");
            const int r = open({path(c.name)});
            return std::string(r < 0 ? "not opened" : "opened") + (saw("Open error. " + c.reason + " ") ? ", said" : "");
        };
        if (!c.asOther) {
            EXPECT_EQ(tryIt(), "not opened, said");
            continue;
        }
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        EXPECT_EQ(test::RunInChild([&] {
                      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("no user change");
                      return tryIt();
                  }),
                  "not opened, said");
    }
}

// Under the file-size limit (ulimit -f) a save or an overlay fails with the
// reason, not as a full disk, and the file stays whole.
TEST_F(PosixSave, TheFileSizeLimitLeavesTheFileWhole) {
    write("a.txt", "old\n");
    write("out.txt", std::string(60000, 'b'));
    ASSERT_EQ(open({path("a.txt")}), 0);
    for (int i = 0; i < 70; ++i) {
        typeOnLine(std::string(999, 't'));
        EXPECT_TRUE(insertLineAfter(*ed, nullptr, 0));
        nextLine(*ed);
    }
    const std::string out = test::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the editor does
        const rlimit limit{20480, 20480};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        std::string r = "save " + std::to_string(command(cmd::SaveFile, "<Esc>"));
        r += saw("Write error. " + std::string(std::strerror(EFBIG))) ? " said" : " not said";
        r += saw("Disk full.") ? " disk full" : "";
        forget();
        r += "; overlay " + std::to_string(command(cmd::WriteBlock, "<Ctrl-Y>" + path("out.txt") + "<Enter><Enter><Esc><Esc>"));
        r += saw("Write error. " + std::string(std::strerror(EFBIG))) ? " said" : " not said";
        return r;
    });
    EXPECT_EQ(out, "save 0 said; overlay 0 said");
    EXPECT_EQ(read("a.txt"), "old\n");
    EXPECT_TRUE(read("out.txt") == std::string(60000, 'b'));
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "out.txt"}));
}

}  // namespace
}  // namespace tovik::file_test
