// The safe save on the real file system: permissions, links, a planted
// temporary name, and a really full disk (a small tmpfs, when the tests may
// mount one).
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_fixture.h"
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

TEST_F(PosixSave, PermissionsStayAndNothingIsLeftBehind) {
    write("a.txt", "one\r\ntwo\r\n");
    ASSERT_EQ(::chmod(path("a.txt").c_str(), 0640), 0);
    ASSERT_EQ(open({path("a.txt")}), 0);
    typeOnLine(">");
    EXPECT_EQ(command(cmd::SaveFile), 1);
    EXPECT_EQ(read("a.txt"), ">one\r\ntwo\r\n");
    EXPECT_EQ(read("a.bak"), "one\r\ntwo\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.bak", "a.txt"}));
}

TEST_F(PosixSave, ALinkIsSavedIntoItsTargetAndAPlantedLinkIsNotFollowed) {
    ASSERT_EQ(::mkdir(path("real").c_str(), 0755), 0);
    write("real/t.txt", "t\n");
    ASSERT_EQ(::symlink("real/t.txt", path("link.txt").c_str()), 0);
    write("victim", "keep");
    ASSERT_EQ(::symlink(path("victim").c_str(), path("real/" + ed->ring.tempName).c_str()), 0);
    ASSERT_EQ(open({path("link.txt")}), 0);
    typeOnLine("x");
    EXPECT_EQ(command(cmd::SaveFile), 1);
    EXPECT_EQ(read("real/t.txt"), "xt\n");
    EXPECT_EQ(read("victim"), "keep");
    struct stat st {};
    ASSERT_EQ(::lstat(path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read("link.txt"), "xt\n");
}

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
        insertLineAfter(*ed, nullptr, 0);
        nextLine(*ed);
    }
    EXPECT_EQ(command(cmd::SaveFile, "<Esc>"), 0);
    EXPECT_TRUE(saw("Disk full."));
    EXPECT_EQ(read("a.txt"), "old text\n");
    EXPECT_TRUE(cur().modified());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "filler"}));
}

}  // namespace
}  // namespace tovik::file_test
