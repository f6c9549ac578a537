// The POSIX file system under real conditions: a file-size limit, a full disk,
// another file system, another user. The limits and the user change go into a
// child process; a full disk is a small tmpfs, where the tests may mount one.
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "os/child_process.h"
#include "os/posix_file_system.h"

namespace tovik {
namespace {

constexpr uid_t kNobody = 65534;

std::string Code(DosResult r) { return std::to_string(r); }

std::string Octal(std::uint32_t mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%o", mode);
    return text;
}

class PosixFileSystemPlace : public ::testing::Test {
protected:
    std::string dir;
    std::vector<std::string> mounts;

    void SetUp() override {
        char pattern[] = "/tmp/tovik-posix-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) ::umount(it->c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    void file(const std::string& name, const std::string& text, mode_t mode = 0644) {
        std::ofstream(at(name), std::ios::binary) << text;
        ::chmod(at(name).c_str(), mode);
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const {
        struct stat st {};
        return ::lstat(at(name).c_str(), &st) == 0;
    }
    // A tmpfs of `size` at `name`; false where the tests may not mount one.
    bool mountTmpfs(const std::string& name, const char* size) {
        if (::geteuid() != 0 || ::mkdir(at(name).c_str(), 0755) != 0) return false;
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", at(name).c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounts.push_back(at(name));
        return true;
    }
    // Writes to `name` until the file system has no room left.
    void fillUp(const std::string& name) {
        const int fd = ::open(at(name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
};

using PosixFileSystemLimits = PosixFileSystemPlace;

TEST_F(PosixFileSystemLimits, TheFileSizeLimitIsNoFullDisk) {
    file("source", std::string(16384, 's'));
    const std::string out = test::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the editor does: EFBIG instead of the signal
        const rlimit limit{10000, 10000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        PosixFileSystem fs;
        FileHandle h = -1;
        if (fs.open(at("big"), 'w', h) != kDosOk) return std::string("no file");
        const std::string text(16384, 'x');
        std::uint32_t done = 0;
        std::string r = "write " + Code(fs.write(h, text.data(), 16384, done));
        r += " " + std::to_string(done) + " " + fs.lastErrorText();
        r += "; close " + Code(fs.close(h));
        r += "; copy " + Code(fs.copyFile(at("source"), at("copy")));
        r += " " + fs.lastErrorText() + (exists("copy") ? " left" : "");
        return r;
    });
    const std::string why = std::strerror(EFBIG);
    EXPECT_EQ(out, "write 223 10000 " + why + "; close 0; copy 223 " + why);
}

TEST_F(PosixFileSystemLimits, AFullDeviceIsAShortWriteWithItsReason) {
    PosixFileSystem fs;
    FileHandle h = -1;
    if (fs.open("/dev/full", 'w', h) != kDosOk) GTEST_SKIP() << "no /dev/full here";
    std::uint32_t done = 99;
    EXPECT_EQ(fs.write(h, "text", 4, done), kDosOk);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(ENOSPC));
    EXPECT_EQ(fs.sync(h), kDosOk) << "a device has nothing to make durable";
    EXPECT_EQ(fs.close(h), kDosOk);
    EXPECT_EQ(fs.lastErrorText(), "");
}

TEST_F(PosixFileSystemLimits, AFullTmpfsAndAnotherFileSystem) {
    if (!mountTmpfs("mnt", "64k")) GTEST_SKIP() << "mounting a small tmpfs needs root";
    PosixFileSystem fs;
    file("mnt/old", std::string(20000, 'o'));
    file("outside", "from elsewhere");

    // Across file systems a link cannot be, nor a one-step replace; a copy can.
    EXPECT_EQ(fs.link(at("outside"), at("mnt/x")), kDosNotSupported);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(EXDEV));
    bool copied = false;
    ASSERT_EQ(fs.linkOrCopy(at("outside"), at("mnt/x"), copied), kDosOk);
    EXPECT_TRUE(copied);
    EXPECT_EQ(contents("mnt/x"), "from elsewhere");
    EXPECT_EQ(fs.replace(at("mnt/x"), at("outside")), kDosNotSameDevice);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(EXDEV));
    EXPECT_EQ(contents("outside"), "from elsewhere");

    fillUp("mnt/filler");
    FileHandle h = -1;
    ASSERT_EQ(fs.open(at("mnt/new"), 'w', h), kDosOk);
    const std::string text(8192, 'n');
    std::uint32_t done = 0;
    EXPECT_EQ(fs.write(h, text.data(), 8192, done), kDosOk);
    EXPECT_LT(done, 8192u);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(ENOSPC));
    EXPECT_EQ(fs.close(h), kDosOk);

    // The copy does not fit and leaves nothing; a link needs no room for data.
    EXPECT_EQ(fs.copyFile(at("mnt/old"), at("mnt/copy")), kDosDiskFull);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(ENOSPC));
    EXPECT_FALSE(exists("mnt/copy"));
    ASSERT_EQ(fs.linkOrCopy(at("mnt/old"), at("mnt/old.bak"), copied), kDosOk);
    EXPECT_FALSE(copied);
    EXPECT_EQ(contents("mnt/old.bak"), std::string(20000, 'o'));
}

TEST_F(PosixFileSystemLimits, AnotherUserGetsWhatItMayAndHearsWhatItMayNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing the user needs root";
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    file("root.txt", "mine", 0644);
    file("shared.txt", "ours", 0666);
    ASSERT_EQ(::mkdir(at("locked").c_str(), 0333), 0);
    ASSERT_EQ(::chmod(at("locked").c_str(), 0333), 0);
    std::ifstream setting("/proc/sys/fs/protected_hardlinks");
    int protectedLinks = 0;
    setting >> protectedLinks;

    const std::string out = test::RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            return std::string("no user change");
        }
        PosixFileSystem fs;
        // Another's file: the kernel may refuse the link; then it is a copy.
        bool copied = false;
        std::string r = "backup " + Code(fs.linkOrCopy(at("root.txt"), at("root.bak"), copied));
        FileInfo info;  // (each result goes into the line before the next call is made)
        fs.getInfo(at("root.bak"), info);
        r += (copied ? " copied " : " linked ") + std::to_string(info.owner) + " " +
             Octal(info.mode) + " " + contents("root.bak");
        // The owner cannot be given away: no failure, but no set-id bits either.
        FileHandle h = -1;
        fs.createExclusive(at("mine"), h);
        r += "; owner " + Code(fs.copyPermissions(h, FileInfo{.mode = 06755, .owner = 0, .group = 0}));
        fs.close(h);
        fs.getInfo(at("mine"), info);
        r += " " + Octal(info.mode);
        // Another's file open for writing: its bits cannot be set, and that is a failure.
        fs.open(at("shared.txt"), 'x', h);
        r += "; bits " + Code(fs.copyPermissions(h, FileInfo{.mode = 0600, .owner = 0, .group = 0}));
        r += " " + fs.lastErrorText();
        fs.close(h);
        r += "; directory " + Code(fs.syncDirectory(at("locked")));
        r += " " + fs.lastErrorText();
        return r;
    });
    const std::string backup = protectedLinks == 1 ? "backup 0 copied 65534 644 mine"
                                                   : "backup 0 linked 0 644 mine";
    EXPECT_EQ(out, backup + "; owner 0 755; bits 5 " + std::strerror(EPERM) + "; directory 5 " +
                       std::strerror(EACCES));
}

}  // namespace
}  // namespace tovik
