// The same cases run on the POSIX file system (in a fresh temporary directory)
// and on the memory file system, so that the tests' stand-in answers as the
// real thing does.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "os/child_process.h"
#include "os/memory_file_system.h"
#include "os/posix_file_system.h"

namespace tovik {
namespace {

struct PosixWorld {
    PosixFileSystem fs;
    std::string root;  // directory form
    // Taken when the object is made, before a test can call changeDir, which on POSIX moves the
    // whole test process.
    std::string savedCwd = std::filesystem::current_path().string();

    PosixWorld() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tovik-fs-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        root = tmpl + "/";
    }
    ~PosixWorld() {
        std::filesystem::current_path(savedCwd);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void file(const std::string& name, const std::string& text = {}) {
        std::ofstream(root + name, std::ios::binary) << text;
    }
    void dir(const std::string& name) { std::filesystem::create_directory(root + name); }
    void link(const std::string& name, const std::string& target) {
        std::filesystem::create_symlink(target, root + name);
    }
    void readOnly(const std::string& name) { ::chmod((root + name).c_str(), 0444); }
    void setMode(const std::string& name, std::uint32_t mode) { ::chmod((root + name).c_str(), mode); }
    std::string contents(const std::string& name) {
        std::ifstream in(root + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) {
        return std::filesystem::exists(std::filesystem::symlink_status(root + name));
    }
    std::uint32_t mode(const std::string& name) {
        struct stat st {};
        ::stat((root + name).c_str(), &st);
        return st.st_mode & 07777;
    }
    // A node of this kind, or false when this system will not make one.
    bool special(const std::string& name, NodeKind kind) {
        const std::string path = root + name;
        switch (kind) {
            case NodeKind::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
            case NodeKind::Socket: {
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                if (path.size() >= sizeof address.sun_path) return false;
                std::strcpy(address.sun_path, path.c_str());
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                const bool bound =
                    fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                if (fd >= 0) ::close(fd);
                return bound;  // the socket's name stays behind
            }
            case NodeKind::CharDevice:
            case NodeKind::BlockDevice: {
                // Making a device takes privilege; a link to one of the
                // system's serves as well, since getInfo follows it.
                const bool chr = kind == NodeKind::CharDevice;
                if (::mknod(path.c_str(), (chr ? S_IFCHR : S_IFBLK) | 0600,
                            chr ? makedev(1, 3) : makedev(7, 0)) == 0) {
                    return true;
                }
                return ::symlink(chr ? "/dev/null" : "/dev/loop0", path.c_str()) == 0 &&
                       ::access(path.c_str(), F_OK) == 0;
            }
            default: return false;
        }
    }
    // As touch -r does: the modification time set to `ns`.
    void setModifiedNs(const std::string& name, std::int64_t ns) {
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)}};
        ::utimensat(AT_FDCWD, (root + name).c_str(), times, 0);
    }
    // The file system's clock ticks coarsely (a timer tick): what another
    // program does after a pause is seen in the times.
    void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
    // A process that ran and has ended, and one that runs.
    int endedProcess() { return test::EndedProcessId(); }
    int runningProcess() { return ::getppid(); }
    static std::uint32_t newFileMode() { return test::NewFileModeNow(); }
    // Root may write whatever it likes: read-only files are writable for it.
    static bool privileged() { return ::geteuid() == 0; }
};

struct MemoryWorld {
    MemoryFileSystem fs;
    std::string root = "/home/user/";

    MemoryWorld() { fs.addDirectory(root); }
    void file(const std::string& name, const std::string& text = {}) { fs.addFile(root + name, text); }
    void dir(const std::string& name) { fs.addDirectory(root + name); }
    void link(const std::string& name, const std::string& target) {
        fs.addSymlink(root + name, target);
    }
    void readOnly(const std::string& name) { fs.setReadOnly(root + name); }
    void setMode(const std::string& name, std::uint32_t mode) { fs.setMode(root + name, mode); }
    bool special(const std::string& name, NodeKind kind) {
        fs.addSpecial(root + name, kind);
        return true;
    }
    std::string contents(const std::string& name) { return fs.contents(root + name).value_or(""); }
    bool exists(const std::string& name) { return fs.exists(root + name); }
    std::uint32_t mode(const std::string& name) {
        FileInfo info;
        fs.getInfo(root + name, info);
        return info.mode;
    }
    void setModifiedNs(const std::string& name, std::int64_t ns) { fs.setModifiedTime(root + name, ns); }
    void pause() {}
    int endedProcess() { return 1234; }
    int runningProcess() {
        fs.setProcessRunning(77, true);
        return 77;
    }
    static std::uint32_t newFileMode() { return 0644; }
    static bool privileged() { return false; }
};

// The fixture is a template, so a typed test has to reach the members it inherits through
// `this->`, and finds its world's type as TypeParam.
template <typename World>
class FileSystemTest : public ::testing::Test {
protected:
    World w;
    // Handing out the interface keeps the shared tests to what both file systems offer; the memory
    // one's extra switches are out of reach here.
    FileSystem& fs() { return w.fs; }
    std::string at(const std::string& name) { return w.root + name; }

    // A single read of at most 64 bytes, so this suits short files only. The mode can be chosen
    // because letters other than 'r' may open for reading too. The checks are EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    std::string readAll(const std::string& name, char mode = 'r') {
        FileHandle h = -1;
        EXPECT_EQ(fs().open(at(name), mode, h), kDosOk) << name;
        std::string text(64, '\0');
        std::uint32_t done = 0;
        EXPECT_EQ(fs().read(h, text.data(), 64, done), kDosOk);
        fs().close(h);
        text.resize(done);
        return text;
    }
    // ASSERT leaves only this helper, not the test that called it; the failure is still recorded.
    // A short write counts as a failure even when its result is kDosOk.
    void writeAll(const std::string& name, char mode, const std::string& text) {
        FileHandle h = -1;
        ASSERT_EQ(fs().open(at(name), mode, h), kDosOk) << name << " mode " << mode;
        std::uint32_t done = 0;
        EXPECT_EQ(fs().write(h, text.data(), static_cast<std::uint32_t>(text.size()), done), kDosOk);
        EXPECT_EQ(done, text.size());
        EXPECT_EQ(fs().close(h), kDosOk);
    }
    FileInfo info(const std::string& name) {
        FileInfo i;
        EXPECT_EQ(fs().getInfo(at(name), i), kDosOk) << name;
        return i;
    }
    // Describes the latest call only, so ask for it before making another one.
    std::string reason() { return fs().lastErrorText(); }
    // Names are kept in the order delivered, so comparing the list also checks the sorting. Any
    // result but kDosOk ends the loop: a failed search and one without matches both give an empty
    // list, and tests that care about the difference call findFirst themselves.
    std::vector<std::string> find(const std::string& spec, std::uint16_t attributes) {
        std::vector<std::string> names;
        FoundEntry e;
        for (DosResult r = fs().findFirst(at(spec), attributes, e); r == kDosOk; r = fs().findNext(e)) {
            names.push_back(e.name);
        }
        return names;
    }
};

using Worlds = ::testing::Types<PosixWorld, MemoryWorld>;
// Runs each TYPED_TEST below once for either world.
TYPED_TEST_SUITE(FileSystemTest, Worlds);

TYPED_TEST(FileSystemTest, OpenModes) {
    this->w.file("f.txt", "hello world");
    EXPECT_EQ(this->readAll("f.txt"), "hello world");

    this->writeAll("f.txt", 'a', "!");  // at the end
    EXPECT_EQ(this->w.contents("f.txt"), "hello world!");
    this->writeAll("f.txt", 'm', "J");  // any other letter: at the start, nothing cut
    EXPECT_EQ(this->w.contents("f.txt"), "Jello world!");
    EXPECT_EQ(this->readAll("f.txt", 'X'), "Jello world!");
    this->writeAll("f.txt", 'W', "new");  // either case; empties the file
    EXPECT_EQ(this->w.contents("f.txt"), "new");
    this->writeAll("made.txt", 'w', "made");  // creates
    EXPECT_EQ(this->w.contents("made.txt"), "made");

    // A read-only handle takes no writes; a write-only one gives no reads.
    FileHandle h = -1;
    std::uint32_t done = 77;
    // The open succeeds in both halves of this check; the refusal comes only with the transfer in
    // the wrong direction.
    ASSERT_EQ(this->fs().open(this->at("f.txt"), 'r', h), kDosOk);
    EXPECT_EQ(this->fs().write(h, "x", 1, done), kDosAccessDenied);
    this->fs().close(h);
    ASSERT_EQ(this->fs().open(this->at("f.txt"), 'w', h), kDosOk);
    char c;
    EXPECT_EQ(this->fs().read(h, &c, 1, done), kDosAccessDenied);
    this->fs().close(h);
}

TYPED_TEST(FileSystemTest, OpenFailures) {
    this->w.file("ro.txt", "keep");
    this->w.readOnly("ro.txt");
    this->w.dir("sub");
    struct Case {
        std::string name;
        char mode;
        DosResult code;
    };
    // The code tells which part of the path is at fault: a missing last name gives
    // kDosFileNotFound, a missing directory before it kDosPathNotFound. Mode 'w' is tried with
    // "nodir" because it creates files, but not the directories above them.
    const Case cases[] = {
        {"missing.txt", 'r', kDosFileNotFound},
        {"missing.txt", 'a', kDosFileNotFound},
        {"missing.txt", 'x', kDosFileNotFound},
        {"nodir/f.txt", 'r', kDosPathNotFound},
        {"nodir/f.txt", 'w', kDosPathNotFound},
        {"ro.txt/f", 'r', kDosPathNotFound},  // a file is no directory
        {"sub", 'r', kDosAccessDenied},       // a directory is no file
        {"sub", 'w', kDosAccessDenied},
    };
    for (const Case& c : cases) {
        FileHandle h = -1;
        EXPECT_EQ(this->fs().open(this->at(c.name), c.mode, h), c.code) << c.name << " " << c.mode;
    }
    FileHandle h = -1;
    // Mode 'w' empties a file it opens, so a refused open must also be shown to have left the text
    // alone. For root the open succeeds and the file is emptied, hence the two branches.
    DosResult r = this->fs().open(this->at("ro.txt"), 'w', h);
    if (TypeParam::privileged()) {
        EXPECT_EQ(r, kDosOk) << "root may write a read-only file";
        this->fs().close(h);
    } else {
        EXPECT_EQ(r, kDosAccessDenied);
        EXPECT_EQ(this->w.contents("ro.txt"), "keep");
    }
}

TYPED_TEST(FileSystemTest, RenameNeverReplaces) {
    this->w.file("a", "A");
    this->w.file("b", "B");
    // POSIX rename() would silently replace "b", so the refusal has to come from the file system
    // class, and both files must keep their text.
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("b")), kDosFileExists);
    EXPECT_EQ(this->w.contents("a"), "A");
    EXPECT_EQ(this->w.contents("b"), "B");
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("c")), kDosOk);
    EXPECT_FALSE(this->w.exists("a"));
    EXPECT_EQ(this->w.contents("c"), "A");
    // "a" moved to "c" just above, so its old name must now be unknown.
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("d")), kDosFileNotFound);
    EXPECT_EQ(this->fs().rename(this->at("c"), this->at("nodir/c")), kDosPathNotFound);

    EXPECT_EQ(this->fs().remove(this->at("c")), kDosOk);
    EXPECT_EQ(this->fs().remove(this->at("c")), kDosFileNotFound);
    this->w.dir("sub");
    // remove takes files only; even an empty directory is refused.
    EXPECT_EQ(this->fs().remove(this->at("sub")), kDosAccessDenied);
}

TYPED_TEST(FileSystemTest, Attributes) {
    this->w.file("plain");
    this->w.file("ro");
    this->w.readOnly("ro");
    this->w.dir("sub");
    std::uint16_t a = 0xFFFF;
    EXPECT_EQ(this->fs().getAttributes(this->at("plain"), a), kDosOk);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(this->fs().getAttributes(this->at("sub"), a), kDosOk);
    EXPECT_EQ(a, kAttrDirectory);
    // A trailing slash is accepted on a directory. On the file "plain" below, the same slash asks
    // for a directory that is not there and gives kDosPathNotFound.
    EXPECT_EQ(this->fs().getAttributes(this->at("sub/"), a), kDosOk);
    EXPECT_EQ(this->fs().getAttributes(this->at("ro"), a), kDosOk);
    // The attribute tells whether the caller may write, not what the mode bits say: root may write
    // a 0444 file, so none is reported for it.
    EXPECT_EQ(a, TypeParam::privileged() ? 0 : kAttrReadOnly);
    EXPECT_EQ(this->fs().getAttributes(this->at("missing"), a), kDosFileNotFound);
    EXPECT_EQ(this->fs().getAttributes(this->at("nodir/x"), a), kDosPathNotFound);
    EXPECT_EQ(this->fs().getAttributes(this->at("plain/"), a), kDosPathNotFound);
}

TYPED_TEST(FileSystemTest, FindWithWildcards) {
    for (const char* name : {"a.txt", "b.c", ".hidden", "Makefile", "notes.", "x.tar.gz"}) {
        this->w.file(name);
    }
    this->w.dir("sub");
    this->w.dir("sub/inner");
    this->w.link("lnk", "sub");
    using Names = std::vector<std::string>;
    struct Case {
        std::string spec;
        std::uint16_t attributes;
        Names names;
    };
    // The patterns follow DOS where it differs from a shell: "*.*" also finds names without a dot,
    // such as "Makefile", and names that begin with one. "?.*" wants one character and then a dot,
    // so it takes "x.tar.gz" but not ".hidden". A link to a directory is listed like a directory,
    // only with the directory bit, and can be searched through.
    const Case cases[] = {
        {"*.*", 0, {".hidden", "Makefile", "a.txt", "b.c", "notes.", "x.tar.gz"}},
        {"*.*", kFindWithDirectories,
         {".", "..", ".hidden", "Makefile", "a.txt", "b.c", "lnk", "notes.", "sub", "x.tar.gz"}},
        {"*", 0, {".hidden", "Makefile", "a.txt", "b.c", "notes.", "x.tar.gz"}},
        {"*.c", 0, {"b.c"}},
        {"?.*", 0, {"a.txt", "b.c", "x.tar.gz"}},
        {"?.?", 0, {"b.c"}},
        {"M*", 0, {"Makefile"}},
        {"makefile", 0, {}},  // case counts
        {"Makefile", 0, {"Makefile"}},
        {"sub", 0, {}},  // a directory only with the directory bit
        {"sub", kFindWithDirectories, {"sub"}},
        {"sub/*.*", kFindWithDirectories, {".", "..", "inner"}},
        {"lnk/*", kFindWithDirectories, {".", "..", "inner"}},
        {"*.gz", 0, {"x.tar.gz"}},
        {"nothing*", 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(this->find(c.spec, c.attributes), c.names) << c.spec;
    }
    FoundEntry e;
    // find() would give an empty list both here and for the missing directory below; the codes
    // keep the two apart.
    EXPECT_EQ(this->fs().findFirst(this->at("nothing*"), 0, e), kDosNoMoreFiles);
    EXPECT_EQ(this->fs().findNext(e), kDosNoMoreFiles);
    EXPECT_EQ(this->fs().findFirst(this->at("nodir/*.*"), 0, e), kDosPathNotFound);
    // On POSIX this is the machine's real root, whose entries are unknown, so the loop checks only
    // that ".." is absent.
    EXPECT_EQ(this->fs().findFirst("/*", kFindWithDirectories, e), kDosOk);
    do EXPECT_NE(e.name, "..") << "the root has no parent entry";
    while (this->fs().findNext(e) == kDosOk);
}

TYPED_TEST(FileSystemTest, FindReportsAttributes) {
    this->w.file("ro");
    this->w.readOnly("ro");
    this->w.dir("sub");
    FoundEntry e;
    ASSERT_EQ(this->fs().findFirst(this->at("ro"), 0, e), kDosOk);
    // The same rule as for getAttributes: root can write the file, so no read-only bit is
    // expected.
    EXPECT_EQ(e.attributes, TypeParam::privileged() ? 0 : kAttrReadOnly);
    ASSERT_EQ(this->fs().findFirst(this->at("s*"), kFindWithDirectories, e), kDosOk);
    EXPECT_EQ(e.name, "sub");
    EXPECT_EQ(e.attributes, kAttrDirectory);
}

TYPED_TEST(FileSystemTest, CurrentDirectory) {
    this->w.dir("sub");
    this->w.file("sub/f.txt", "in sub");
    // On POSIX this moves the whole test process; PosixWorld's destructor moves it back.
    ASSERT_EQ(this->fs().changeDir(this->at("sub/")), kDosOk);
    std::string dir;
    ASSERT_EQ(this->fs().getCurrentDir(dir), kDosOk);
    // Only the end is compared: the system reports the directory with symbolic links resolved, so
    // its beginning may differ from the world's root.
    EXPECT_TRUE(dir.ends_with("/sub/")) << dir;
    FileHandle h = -1;
    ASSERT_EQ(this->fs().open("f.txt", 'r', h), kDosOk);  // relative to it
    this->fs().close(h);
    FoundEntry e;
    ASSERT_EQ(this->fs().findFirst("*.txt", 0, e), kDosOk);
    EXPECT_EQ(e.name, "f.txt");
    EXPECT_EQ(this->fs().changeDir(".."), kDosOk);
    ASSERT_EQ(this->fs().getCurrentDir(dir), kDosOk);
    EXPECT_FALSE(dir.ends_with("/sub/"));
    EXPECT_EQ(this->fs().changeDir(this->at("missing")), kDosPathNotFound);
    // A file in place of the directory gives the same code as a missing one.
    EXPECT_EQ(this->fs().changeDir(this->at("sub/f.txt")), kDosPathNotFound);
    ASSERT_EQ(this->fs().changeDir("/"), kDosOk);
    ASSERT_EQ(this->fs().getCurrentDir(dir), kDosOk);
    EXPECT_EQ(dir, "/");
}

TYPED_TEST(FileSystemTest, SafeSaveOperations) {
    this->w.file("orig", "12345");
    this->w.link("link", "orig");
    this->w.link("dangling", "gone");
    FileInfo info;
    ASSERT_EQ(this->fs().getInfo(this->at("link"), info), kDosOk);
    EXPECT_TRUE(info.symlink);
    // The size is that of "12345" behind the link and not of the link itself: getInfo follows the
    // link, but still marks it in `symlink`.
    EXPECT_EQ(info.size, 5u);
    ASSERT_EQ(this->fs().getInfo(this->at("orig"), info), kDosOk);
    EXPECT_FALSE(info.symlink);
    EXPECT_EQ(this->fs().getInfo(this->at("none"), info), kDosFileNotFound);

    // Never through what is already there, a planted link included.
    FileHandle h = -1;
    EXPECT_EQ(this->fs().createExclusive(this->at("orig"), h), kDosFileExists);
    EXPECT_EQ(this->fs().createExclusive(this->at("dangling"), h), kDosFileExists);
    // An open that followed the dangling link would have created its target, so the absence of
    // "gone" is the real proof.
    EXPECT_FALSE(this->w.exists("gone"));
    ASSERT_EQ(this->fs().createExclusive(this->at("temp"), h), kDosOk);
    std::uint32_t done = 0;
    EXPECT_EQ(this->fs().write(h, "abc", 3, done), kDosOk);
    FileInfo like = info;
    // An explicit mode, so that the check after the close compares with a known value and not with
    // whatever the new file was given.
    like.mode = 0640;
    EXPECT_EQ(this->fs().copyPermissions(h, like), kDosOk);
    EXPECT_EQ(this->fs().sync(h), kDosOk);
    EXPECT_EQ(this->fs().close(h), kDosOk);
    EXPECT_EQ(this->w.mode("temp"), 0640u);
    EXPECT_EQ(this->w.contents("temp"), "abc");
    EXPECT_EQ(this->fs().syncDirectory(this->w.root), kDosOk);
    EXPECT_EQ(this->fs().syncDirectory(this->at("nodir/")), kDosPathNotFound);

    std::string target;
    ASSERT_EQ(this->fs().resolveLink(this->at("link"), target), kDosOk);
    EXPECT_TRUE(target.ends_with("/orig")) << target;
    ASSERT_EQ(this->fs().getInfo(target, info), kDosOk);
    EXPECT_FALSE(info.symlink);
    // A dangling link resolves too, to the name its target would have; below, a file that is no
    // link resolves to itself. Only the ends are compared, since the full path depends on where
    // the root really lies.
    ASSERT_EQ(this->fs().resolveLink(this->at("dangling"), target), kDosOk);
    EXPECT_TRUE(target.ends_with("/gone")) << target;
    ASSERT_EQ(this->fs().resolveLink(this->at("orig"), target), kDosOk);
    EXPECT_TRUE(target.ends_with("/orig")) << target;
}

TYPED_TEST(FileSystemTest, ALinkSharesTheFileUntilANameIsReplaced) {
    this->w.file("a.txt", "old");
    ASSERT_EQ(this->fs().link(this->at("a.txt"), this->at("a.bak")), kDosOk);
    EXPECT_TRUE(SameNode(this->info("a.txt"), this->info("a.bak")));
    EXPECT_EQ(this->info("a.txt").links, 2u);
    // Mode 'x' writes in place, so both names still lead to one file. "OLD" is as long as "old",
    // which leaves no rest of the earlier text.
    this->writeAll("a.txt", 'x', "OLD");  // through one name, seen through the other
    EXPECT_EQ(this->w.contents("a.bak"), "OLD");

    // The save's order: the new text in a file of its own, then one replace.
    FileHandle h = -1;
    ASSERT_EQ(this->fs().createExclusive(this->at("a.tmp"), h), kDosOk);
    std::uint32_t done = 0;
    ASSERT_EQ(this->fs().write(h, "new text", 8, done), kDosOk);
    ASSERT_EQ(this->fs().close(h), kDosOk);
    // Opened before the replace: the handle belongs to the file, not to the name, so it must go on
    // giving "OLD" after "a.txt" has come to mean the new one.
    FileHandle reader = -1;
    ASSERT_EQ(this->fs().open(this->at("a.txt"), 'r', reader), kDosOk);
    ASSERT_EQ(this->fs().replace(this->at("a.tmp"), this->at("a.txt")), kDosOk);
    EXPECT_EQ(this->w.contents("a.txt"), "new text");
    EXPECT_EQ(this->w.contents("a.bak"), "OLD");
    EXPECT_FALSE(this->w.exists("a.tmp"));
    // The old file has lost the name "a.txt" and keeps "a.bak"; the new one has lost "a.tmp" and
    // keeps "a.txt". That leaves one link each.
    EXPECT_EQ(this->info("a.txt").links, 1u);
    EXPECT_EQ(this->info("a.bak").links, 1u);
    EXPECT_FALSE(SameNode(this->info("a.txt"), this->info("a.bak")));
    char text[8];
    ASSERT_EQ(this->fs().read(reader, text, 8, done), kDosOk);
    EXPECT_EQ(std::string(text, done), "OLD") << "a handle open before keeps the old file";
    EXPECT_EQ(this->fs().close(reader), kDosOk);

    // A replace into a name not there yet; and between two names of one
    // file, which leaves both (as rename does).
    ASSERT_EQ(this->fs().replace(this->at("a.bak"), this->at("b.txt")), kDosOk);
    EXPECT_EQ(this->w.contents("b.txt"), "OLD");
    ASSERT_EQ(this->fs().link(this->at("b.txt"), this->at("c.txt")), kDosOk);
    // Success here does not mean that the source name is gone: with two names of one file nothing
    // is moved, and "c.txt" stays.
    EXPECT_EQ(this->fs().replace(this->at("c.txt"), this->at("b.txt")), kDosOk);
    EXPECT_TRUE(this->w.exists("c.txt"));
    EXPECT_EQ(this->w.contents("b.txt"), "OLD");
}

TYPED_TEST(FileSystemTest, LinkAndReplaceTouchNothingButRegularFiles) {
    this->w.file("f", "F");
    this->w.file("g", "G");
    this->w.dir("sub");
    this->w.link("lnk", "f");
    this->w.link("dangling", "gone");
    // An ordinary user can make a FIFO, so unlike the device kinds it can be required here.
    ASSERT_TRUE(this->w.special("fifo", NodeKind::Fifo));
    struct Case {
        const char* what;
        bool replace;  // else link
        const char* from;
        const char* to;
        DosResult code;
    };
    const Case cases[] = {
        {"a link never replaces a file", false, "f", "g", kDosFileExists},
        {"nor a dangling link", false, "f", "dangling", kDosFileExists},
        {"a link of nothing", false, "missing", "x", kDosFileNotFound},
        {"a link of a directory", false, "sub", "x", kDosAccessDenied},
        {"a link of a symbolic link", false, "lnk", "x", kDosAccessDenied},
        {"a link of a FIFO", false, "fifo", "x", kDosAccessDenied},
        {"a link into no directory", false, "f", "nodir/x", kDosPathNotFound},
        {"a replace of a directory", true, "f", "sub", kDosAccessDenied},
        {"of a symbolic link", true, "f", "lnk", kDosAccessDenied},
        {"of a dangling link", true, "f", "dangling", kDosAccessDenied},
        {"of a FIFO", true, "f", "fifo", kDosAccessDenied},
        {"by a directory", true, "sub", "x", kDosAccessDenied},
        {"by a symbolic link", true, "lnk", "x", kDosAccessDenied},
        {"by nothing", true, "missing", "g", kDosFileNotFound},
        {"into no directory", true, "f", "nodir/x", kDosPathNotFound},
    };
    for (const Case& c : cases) {
        // The paths are built beforehand, and the reason is asked for straight after the one call,
        // before another could overwrite it.
        const std::string from = this->at(c.from), to = this->at(c.to);
        EXPECT_EQ(c.replace ? this->fs().replace(from, to) : this->fs().link(from, to), c.code)
            << c.what;
        EXPECT_FALSE(this->reason().empty()) << c.what;
    }
    EXPECT_EQ(this->w.contents("f"), "F");
    EXPECT_EQ(this->w.contents("g"), "G");
    // "x" is the target in several refused cases, and "gone" would appear if the dangling link had
    // been followed. Neither may have been created on the way to a refusal.
    EXPECT_FALSE(this->w.exists("x"));
    EXPECT_FALSE(this->w.exists("gone"));
    EXPECT_TRUE(this->info("lnk").symlink);
    EXPECT_TRUE(this->w.exists("dangling"));
    EXPECT_EQ(this->info("sub").kind, NodeKind::Directory);
    EXPECT_EQ(this->info("fifo").kind, NodeKind::Fifo);
}

TYPED_TEST(FileSystemTest, CopyFileMakesAFileOfItsOwn) {
    // With one repeated letter, blocks copied in the wrong order would go unseen; the odd byte at
    // 70000 must also arrive in its place.
    std::string big(100000, 'b');
    big[70000] = 'x';  // past the first buffers
    this->w.file("orig", big);
    this->w.setMode("orig", 0640);
    this->w.file("empty");
    this->w.dir("sub");
    this->w.link("lnk", "orig");
    ASSERT_TRUE(this->w.special("fifo", NodeKind::Fifo));

    ASSERT_EQ(this->fs().copyFile(this->at("orig"), this->at("copy")), kDosOk);
    EXPECT_EQ(this->w.contents("copy"), big);
    EXPECT_EQ(this->w.mode("copy"), 0640u);
    EXPECT_FALSE(SameNode(this->info("orig"), this->info("copy")));
    // Writing to the original afterwards shows that the copy shares no data with it, as a hard
    // link would.
    this->writeAll("orig", 'x', "ABC");
    EXPECT_EQ(this->w.contents("copy"), big);
    // An empty file gives the copy no bytes to write, yet the target has to come into being.
    ASSERT_EQ(this->fs().copyFile(this->at("empty"), this->at("copy2")), kDosOk);
    EXPECT_TRUE(this->w.exists("copy2"));
    EXPECT_EQ(this->w.contents("copy2"), "");

    struct Case {
        const char* from;
        const char* to;
        DosResult code;
    };
    const Case refused[] = {
        {"orig", "copy", kDosFileExists}, {"sub", "x", kDosAccessDenied},
        {"fifo", "x", kDosAccessDenied},  {"lnk", "x", kDosAccessDenied},
        {"missing", "x", kDosFileNotFound},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(this->fs().copyFile(this->at(c.from), this->at(c.to)), c.code) << c.from;
    }
    EXPECT_FALSE(this->w.exists("x"));
    // "orig" begins with "ABC" by now, so a refused copy that had still overwritten "copy" would
    // show here.
    EXPECT_EQ(this->w.contents("copy"), big);

    // Starts as true, so the false expected below must have been set by the call.
    bool copied = true;
    ASSERT_EQ(this->fs().linkOrCopy(this->at("orig"), this->at("bak"), copied), kDosOk);
    EXPECT_FALSE(copied) << "both file systems here have hard links";
    EXPECT_TRUE(SameNode(this->info("orig"), this->info("bak")));
    // A target that exists is an error and not a reason to fall back to copying, which would write
    // over an earlier backup.
    EXPECT_EQ(this->fs().linkOrCopy(this->at("orig"), this->at("bak"), copied), kDosFileExists);
}

// Sets off the alarm if an operation hangs: the test then ends with SIGALRM
// instead of waiting for ever.
struct HangGuard {
    HangGuard() { ::alarm(60); }
    // alarm(0) cancels the pending alarm, also when an ASSERT leaves the test early. Otherwise the
    // signal could end a later test in the same process.
    ~HangGuard() { ::alarm(0); }
};

TYPED_TEST(FileSystemTest, SpecialNodesAreToldApartAndNeverWaitedFor) {
    this->w.file("plain", "p");
    this->w.dir("dir");
    const std::pair<const char*, NodeKind> kinds[] = {
        {"plain", NodeKind::Regular},   {"dir", NodeKind::Directory},
        {"fifo", NodeKind::Fifo},       {"sock", NodeKind::Socket},
        {"chr", NodeKind::CharDevice},  {"blk", NodeKind::BlockDevice},
    };
    for (const auto& [name, kind] : kinds) {
        // The two kinds made above are ruled out first, so special() is called just for the
        // others; a kind this system cannot make is left out.
        if (kind != NodeKind::Regular && kind != NodeKind::Directory && !this->w.special(name, kind)) {
            continue;  // no such device to be had here
        }
        const FileInfo i = this->info(name);
        EXPECT_EQ(i.kind, kind) << name;
        EXPECT_EQ(i.directory, kind == NodeKind::Directory) << name;
    }
    EXPECT_EQ(this->info("plain").links, 1u);

    HangGuard guard;
    FileHandle h = -1;
    ASSERT_EQ(this->fs().open(this->at("fifo"), 'r', h), kDosOk);  // no writer: no wait
    char c;
    std::uint32_t done = 9;
    // Without a writer, a FIFO reads as if at its end: success with 0 bytes, which is why `done`
    // starts at 9.
    EXPECT_EQ(this->fs().read(h, &c, 1, done), kDosOk);
    EXPECT_EQ(done, 0u);
    // Has to come before the open for writing: this handle is itself a reader, and with it still
    // open the FIFO would accept a writer.
    EXPECT_EQ(this->fs().close(h), kDosOk);
    EXPECT_EQ(this->fs().open(this->at("fifo"), 'w', h), kDosDeviceNotReady);  // no reader
    EXPECT_EQ(this->reason(), std::strerror(ENXIO));
    EXPECT_EQ(this->fs().open(this->at("sock"), 'r', h), kDosDeviceNotReady);
}

TYPED_TEST(FileSystemTest, TheReasonIsTheLastCallsOwn) {
    this->w.file("f", "F");
    this->w.file("g", "G");
    this->w.dir("sub");
    FileHandle h = -1;
    struct Case {
        const char* what;
        std::function<DosResult()> call;
        DosResult code;
        std::string reason;
    };
    FileSystem& fs = this->fs();
    // The order matters, because the calls share `h`: the second case opens it, the third closes
    // it, and the fourth closes the same handle again to get EBADF. Running out of search matches
    // has a code of its own but counts as no error, so its reason is empty.
    const Case cases[] = {
        {"open of nothing", [&] { return fs.open(this->at("none"), 'r', h); }, kDosFileNotFound,
         std::strerror(ENOENT)},
        {"a success clears it", [&] { return fs.open(this->at("f"), 'r', h); }, kDosOk, ""},
        {"close", [&] { return fs.close(h); }, kDosOk, ""},
        {"close again", [&] { return fs.close(h); }, kDosInvalidHandle, std::strerror(EBADF)},
        {"open of a directory", [&] { return fs.open(this->at("sub"), 'r', h); }, kDosAccessDenied,
         std::strerror(EISDIR)},
        {"exclusive create", [&] { return fs.createExclusive(this->at("f"), h); }, kDosFileExists,
         std::strerror(EEXIST)},
        {"rename onto a file", [&] { return fs.rename(this->at("f"), this->at("g")); },
         kDosFileExists, std::strerror(EEXIST)},
        {"replace onto a directory", [&] { return fs.replace(this->at("f"), this->at("sub")); },
         kDosAccessDenied, "Not a regular file"},
        {"search past the end", [&] { FoundEntry e; return fs.findFirst(this->at("none*"), 0, e); },
         kDosNoMoreFiles, ""},
    };
    for (const Case& c : cases) {
        // The call comes first and the reason directly after it; a call in between would replace
        // the text.
        EXPECT_EQ(c.call(), c.code) << c.what;
        EXPECT_EQ(this->reason(), c.reason) << c.what;
    }
}

// A file written under a temporary name: made for the user alone, a random
// name of the target's each time, which tells the process that made it.
TYPED_TEST(FileSystemTest, TemporaryFilesAreTheUsersAloneUnderRandomNames) {
    this->w.file("notes.txt", "n");
    const std::string target = this->at("notes.txt");
    std::string first, second;
    FileHandle a = -1, b = -1;
    ASSERT_EQ(this->fs().createTemporary(target, first, a), kDosOk);
    ASSERT_EQ(this->fs().createTemporary(target, second, b), kDosOk);
    EXPECT_EQ(this->fs().close(a), kDosOk);
    EXPECT_EQ(this->fs().close(b), kDosOk);
    EXPECT_NE(first, second);
    const std::string stem = this->at(".notes.txt.tovik-" + std::to_string(this->fs().processId()) + "-");
    for (const std::string& temp : {first, second}) {
        EXPECT_TRUE(temp.starts_with(stem)) << temp;
        EXPECT_EQ(temp.size(), stem.size() + kTemporaryRandomChars) << temp;
        const std::string own = temp.substr(this->w.root.size());
        EXPECT_EQ(this->w.mode(own), 0600u) << temp;
        EXPECT_EQ(TemporaryNameWriter(target, own), this->fs().processId()) << temp;
    }
}

// The temporary files left by a process that ended are the unfinished writes
// of their target; those of a process still running, or of another target,
// are not.
TYPED_TEST(FileSystemTest, UnfinishedWritesAreThoseOfEndedProcesses) {
    const int ended = this->w.endedProcess();
    const int running = this->w.runningProcess();
    const std::string target = this->at("a.txt");
    const std::string left = TemporaryName("a.txt", ended, "Ab3dE9");
    this->w.file("a.txt", "a");
    this->w.file(left, "half");
    this->w.file(TemporaryName("a.txt", running, "Zz9Zz9"), "in progress");
    this->w.file(TemporaryName("b.txt", ended, "Ab3dE9"), "another's");
    this->w.file("a.txt.tovik-" + std::to_string(ended) + "-Ab3dE9", "no dot");
    EXPECT_EQ(this->fs().unfinishedWrites(target), std::vector<std::string>{left});
}

// The whole text at once: the name holds the old text or the new; the
// permissions are the old file's, or a new file's; a link is written
// through; no other node is replaced, and nothing is left behind.
TYPED_TEST(FileSystemTest, AWholeTextIsWrittenInOneStep) {
    this->w.file("old.txt", "old");
    this->w.setMode("old.txt", 0640);
    this->w.dir("real");
    this->w.file("real/t.txt", "t");
    this->w.link("link.txt", "real/t.txt");
    ASSERT_TRUE(this->w.special("fifo", NodeKind::Fifo));
    struct Case {
        const char* name;
        DosResult code;
        bool created;
        const char* holds;   // the name's contents after (through a link)
        std::uint32_t mode;  // 0: as it is
    } cases[] = {
        {"old.txt", kDosOk, true, "new", 0640},
        {"made.txt", kDosOk, true, "new", TypeParam::newFileMode()},
        {"link.txt", kDosOk, true, "new", 0},
        {"fifo", kDosAccessDenied, false, nullptr, 0},
        {"nodir/x.txt", kDosPathNotFound, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        bool created = !c.created;
        EXPECT_EQ(this->fs().writeAtomically(this->at(c.name), "new", created), c.code) << c.name;
        EXPECT_EQ(created, c.created) << c.name;
        if (c.holds != nullptr) {
            EXPECT_EQ(this->w.contents(c.name), c.holds) << c.name;
        }
        if (c.mode != 0) {
            EXPECT_EQ(this->w.mode(c.name), c.mode) << c.name;
        }
    }
    EXPECT_TRUE(this->info("link.txt").symlink);
    EXPECT_EQ(this->w.contents("real/t.txt"), "new");
    EXPECT_EQ(this->info("fifo").kind, NodeKind::Fifo);
    EXPECT_EQ(this->find("*", 0), (std::vector<std::string>{"fifo", "link.txt", "made.txt", "old.txt"}));
    EXPECT_EQ(this->find("real/*", 0), std::vector<std::string>{"t.txt"});
}

// The stamp sees what size and modification time miss: a rewrite of the same
// size whose time was put back, and a change of the permission bits.
TYPED_TEST(FileSystemTest, TheStampSeesAChangeWhoseTimeWasPutBack) {
    struct Case {
        const char* what;
        std::function<void(const std::string&, const FileInfo&)> change;
        bool same;
    } cases[] = {
        {"left alone", [](const std::string&, const FileInfo&) {}, true},
        {"rewritten, its time put back",
         [&](const std::string& name, const FileInfo& before) {
             this->writeAll(name, 'w', "theirs");
             this->w.setModifiedNs(name, before.modifiedNs);
         },
         false},
        {"chmodded", [&](const std::string& name, const FileInfo&) { this->w.setMode(name, 0600); }, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.what).substr(0, 4) + ".txt";
        this->w.file(name, "mine!!");
        const FileInfo before = this->info(name);
        this->w.pause();
        c.change(name, before);
        const FileInfo after = this->info(name);
        EXPECT_EQ(after.size, before.size) << c.what;
        EXPECT_EQ(after.modifiedNs, before.modifiedNs) << c.what;
        EXPECT_EQ(SameStamp(before, after), c.same) << c.what;
    }
}

// A link is read, refused by openNoFollow, and replaced itself by
// replaceLink, never what it points to; an open handle tells its file.
TYPED_TEST(FileSystemTest, ALinkIsReadAndReplacedItself) {
    this->w.file("target", "theirs");
    this->w.file("mine", "mine");
    this->w.file("plain", "plain");
    this->w.link("link", "target");
    std::string text;
    ASSERT_EQ(this->fs().readLink(this->at("link"), text), kDosOk);
    EXPECT_EQ(text, "target");
    EXPECT_EQ(this->fs().readLink(this->at("plain"), text), kDosInvalidFunction);
    FileHandle h = -1;
    EXPECT_EQ(this->fs().openNoFollow(this->at("link"), h), kDosPathNotFound);
    EXPECT_EQ(this->reason(), std::strerror(ELOOP));
    ASSERT_EQ(this->fs().openNoFollow(this->at("plain"), h), kDosOk);
    FileInfo opened;
    ASSERT_EQ(this->fs().getHandleInfo(h, opened), kDosOk);
    EXPECT_TRUE(SameNode(opened, this->info("plain")));
    EXPECT_EQ(this->fs().close(h), kDosOk);

    EXPECT_EQ(this->fs().replaceLink(this->at("mine"), this->at("plain")), kDosAccessDenied);
    ASSERT_EQ(this->fs().replaceLink(this->at("mine"), this->at("link")), kDosOk);
    EXPECT_FALSE(this->info("link").symlink);
    EXPECT_EQ(this->w.contents("link"), "mine");
    EXPECT_EQ(this->w.contents("target"), "theirs");
    EXPECT_EQ(this->w.contents("plain"), "plain");
    EXPECT_FALSE(this->w.exists("mine"));
}

// The temporary name keeps the target's name as far as a name may be long;
// only such names, of this target, tell a process.
TEST(TemporaryNameTest, ItTellsItsTargetAndProcess) {
    const std::string longName(250, 'n');
    const std::string cut = TemporaryName("/d/" + longName, 123456, "Ab3dE9");
    EXPECT_EQ(cut.size(), 3 + kMaxNameBytes);
    EXPECT_EQ(TemporaryNameWriter("/d/" + longName, cut.substr(3)), 123456);
    EXPECT_EQ(TemporaryName("/d/notes.txt", 42, "Ab3dE9"), "/d/.notes.txt.tovik-42-Ab3dE9");
    struct Case {
        const char* entry;
        int writer;
    } cases[] = {
        {".notes.txt.tovik-42-Ab3dE9", 42},
        {"notes.txt.tovik-42-Ab3dE9", 0},
        {".notes.txt.tovik-42-Ab3dE", 0},
        {".notes.txt.tovik-42-Ab3d.9", 0},
        {".notes.txt.tovik--Ab3dE9", 0},
        {".notes.txt.tovik-x2-Ab3dE9", 0},
        {".notes.txt.tovik-0-Ab3dE9", 0},
        {".notes.tx.tovik-42-Ab3dE9", 0},
        {".other.txt.tovik-42-Ab3dE9", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TemporaryNameWriter("/d/notes.txt", c.entry), c.writer) << c.entry;
}

// A device with text of its own gives it without end, each read taking the
// time set on the clock of steadyMs.
TEST(MemoryFileSystemTest, AnEndlessDeviceNeverEnds) {
    MemoryFileSystem fs;
    fs.addSpecial("/dev/y", NodeKind::CharDevice, "y\n");
    fs.setSpecialReadMs(5);
    FileHandle h = -1;
    ASSERT_EQ(fs.open("/dev/y", 'r', h), kDosOk);
    std::string got(5, '\0');
    std::uint32_t done = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fs.read(h, got.data(), 5, done), kDosOk);
        EXPECT_EQ(done, 5u);
    }
    EXPECT_EQ(got, "y\ny\ny");  // bytes 10 to 14
    EXPECT_EQ(fs.steadyMs(), 15);
    EXPECT_EQ(fs.close(h), kDosOk);
}

TEST(MemoryFileSystemTest, FullDiskStoresWhatFits) {
    MemoryFileSystem fs;
    fs.addFile("/old", "1234");
    // Ten bytes in all, four of them taken by "/old", leave six: of the ten letters written below,
    // "abcdef" is stored and `done` is 6.
    fs.setCapacity(10);
    FileHandle h = -1;
    ASSERT_EQ(fs.open("/new", 'w', h), kDosOk);
    std::uint32_t done = 0;
    EXPECT_EQ(fs.write(h, "abcdefghij", 10, done), kDosOk);
    EXPECT_EQ(done, 6u);
    // With no room left the result is still kDosOk and only the count of 0 tells. A caller that
    // looks at the code alone would miss a full disk.
    EXPECT_EQ(fs.write(h, "k", 1, done), kDosOk);
    EXPECT_EQ(done, 0u);
    fs.close(h);
    EXPECT_EQ(fs.contents("/new"), "abcdef");
    ASSERT_EQ(fs.open("/old", 'x', h), kDosOk);  // overwriting needs no room
    EXPECT_EQ(fs.write(h, "WXYZ", 4, done), kDosOk);
    EXPECT_EQ(done, 4u);
    fs.close(h);
    EXPECT_EQ(fs.openHandles(), 0);

    // Set after the writes that must succeed, since it makes later ones fail, even those that need
    // no room.
    fs.failWrites(kDosGeneralFailure);
    ASSERT_EQ(fs.open("/old", 'x', h), kDosOk);
    EXPECT_EQ(fs.write(h, "a", 1, done), kDosGeneralFailure);
    EXPECT_EQ(fs.lastErrorText(), std::strerror(EIO));
    fs.close(h);
}

TEST(MemoryFileSystemTest, AFullDiskAndTheSizeLimitAreToldApart) {
    struct Case {
        const char* what;
        std::uint64_t capacity, sizeLimit;
        DosResult code;
        std::uint32_t done;
        int reason;
    };
    // Each case writes ten bytes, and the smaller of capacity and limit decides how many are
    // stored. With 6 and 4 the limit stops the write at 4 and gives kDosFileTooLarge; with 3 and 4
    // the disk stops it at 3, which is kDosOk with a short count and the text for ENOSPC. The
    // value with all bits set stands for no bound, and a reason of 0 for an empty text.
    const Case cases[] = {
        {"room for all", ~std::uint64_t{0}, ~std::uint64_t{0}, kDosOk, 10, 0},
        {"the disk is full", 6, ~std::uint64_t{0}, kDosOk, 6, ENOSPC},
        {"the size limit", ~std::uint64_t{0}, 4, kDosFileTooLarge, 4, EFBIG},
        {"the limit comes first", 6, 4, kDosFileTooLarge, 4, EFBIG},
        {"the disk fills first", 3, 4, kDosOk, 3, ENOSPC},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        fs.setCapacity(c.capacity);
        fs.setFileSizeLimit(c.sizeLimit);
        FileHandle h = -1;
        ASSERT_EQ(fs.open("/f", 'w', h), kDosOk);
        std::uint32_t done = 99;
        EXPECT_EQ(fs.write(h, "0123456789", 10, done), c.code) << c.what;
        EXPECT_EQ(done, c.done) << c.what;
        EXPECT_EQ(fs.lastErrorText(), c.reason ? std::strerror(c.reason) : "") << c.what;
        EXPECT_EQ(fs.close(h), kDosOk);
        // The bytes that fitted stay in the file, even when the write reported a failure.
        EXPECT_EQ(fs.contents("/f")->size(), c.done) << c.what;
    }
}

// The failures a save must see through, each injected alone.
TEST(MemoryFileSystemTest, InjectedFailuresAreReportedWithTheirReasons) {
    struct Case {
        const char* what;
        std::function<void(MemoryFileSystem&)> inject;
        std::function<DosResult(MemoryFileSystem&, FileHandle)> call;
        DosResult code;
    };
    // Differs from the 0644 checked at the end, so a refused change that had still taken effect
    // would be seen.
    const FileInfo like{.mode = 0600};
    const Case cases[] = {
        {"sync", [](auto& fs) { fs.failSyncs(kDosGeneralFailure); },
         [](auto& fs, FileHandle h) { return fs.sync(h); }, kDosGeneralFailure},
        {"directory sync", [](auto& fs) { fs.failSyncs(kDosGeneralFailure); },
         [](auto& fs, FileHandle) { return fs.syncDirectory("/d/"); }, kDosGeneralFailure},
        {"close", [](auto& fs) { fs.failCloses(kDosDiskFull); },
         [](auto& fs, FileHandle h) { return fs.close(h); }, kDosDiskFull},
        {"permissions", [](auto& fs) { fs.failPermissions(kDosAccessDenied); },
         [&](auto& fs, FileHandle h) { return fs.copyPermissions(h, like); }, kDosAccessDenied},
        {"replace", [](auto& fs) { fs.failReplaces(kDosGeneralFailure); },
         [](auto& fs, FileHandle) { return fs.replace("/d/new", "/d/old"); }, kDosGeneralFailure},
        {"no hard links", [](auto& fs) { fs.allowHardLinks(false); },
         [](auto& fs, FileHandle) { return fs.link("/d/old", "/d/bak"); }, kDosNotSupported},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        fs.addFile("/d/old", "old");
        fs.addFile("/d/new", "new");
        FileHandle h = -1;
        // Opened before the failure is switched on, and with 'x' because 'w' would empty the file,
        // whose text is compared below.
        ASSERT_EQ(fs.open("/d/new", 'x', h), kDosOk);
        c.inject(fs);
        EXPECT_EQ(c.call(fs, h), c.code) << c.what;
        EXPECT_FALSE(fs.lastErrorText().empty()) << c.what;
        // In the "close" case the handle has already been let go and this is a second close, so
        // its result is not looked at.
        fs.close(h);
        EXPECT_EQ(fs.openHandles(), 0) << c.what << ": a failed close still lets go";
        EXPECT_EQ(fs.contents("/d/old"), "old") << c.what;
        EXPECT_EQ(fs.contents("/d/new"), "new") << c.what;
        // A failed replace or link must neither remove a name nor add one: "new" is still there
        // and no "bak" has appeared.
        EXPECT_EQ(fs.list("/d"), (std::vector<std::string>{"new", "old"})) << c.what;
        FileInfo info;
        ASSERT_EQ(fs.getInfo("/d/new", info), kDosOk);
        EXPECT_EQ(info.mode, 0644u) << c.what;
    }
}

TEST(MemoryFileSystemTest, WithoutHardLinksTheBackupIsACopy) {
    for (const bool ownerChange : {false, true}) {
        MemoryFileSystem fs;
        fs.addFile("/d/a.txt", "old");
        // Owner 0 is not the user the memory file system acts as, whose files belong to 1000, so
        // keeping the owner takes an actual change.
        fs.setOwner("/d/a.txt", 0, 0);
        // 06755 is 0755 with the set-user-id and set-group-id bits added.
        fs.setMode("/d/a.txt", 06755);
        fs.allowHardLinks(false);
        fs.allowOwnerChange(ownerChange);
        bool copied = false;
        ASSERT_EQ(fs.linkOrCopy("/d/a.txt", "/d/a.bak", copied), kDosOk);
        EXPECT_TRUE(copied);
        FileInfo original, copy;
        ASSERT_EQ(fs.getInfo("/d/a.txt", original), kDosOk);
        ASSERT_EQ(fs.getInfo("/d/a.bak", copy), kDosOk);
        EXPECT_FALSE(SameNode(original, copy));
        EXPECT_EQ(copy.links, 1u);
        EXPECT_EQ(fs.contents("/d/a.bak"), "old");
        // The owner where allowed; else the user's own, without the set-id bits.
        EXPECT_EQ(copy.owner, ownerChange ? 0u : 1000u);
        // The set-id bits make a program run with its owner's rights. On a copy that belongs to
        // someone else they would grant the wrong ones, so 06755 becomes 0755 unless the owner
        // came along.
        EXPECT_EQ(copy.mode, ownerChange ? 06755u : 0755u);
        EXPECT_EQ(fs.syncCount(), 1) << "the copy is flushed";
        EXPECT_EQ(fs.openHandles(), 0);
    }
}

TEST(MemoryFileSystemTest, AFailedCopyLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(MemoryFileSystem&)> inject;
        DosResult code;
        int reason;
    };
    // Each case breaks a different step of the copy. A plain write to a full disk returns kDosOk
    // with a short count; copyFile has to notice that and turn it into kDosDiskFull. The close
    // counts as well: its failure makes the whole copy fail.
    const Case cases[] = {
        {"a full disk", [](auto& fs) { fs.setCapacity(fs.used() + 5); }, kDosDiskFull, ENOSPC},
        {"the size limit", [](auto& fs) { fs.setFileSizeLimit(5); }, kDosFileTooLarge, EFBIG},
        {"a failing write", [](auto& fs) { fs.failWrites(kDosGeneralFailure); },
         kDosGeneralFailure, EIO},
        {"a failing read", [](auto& fs) { fs.failReads(kDosGeneralFailure); },
         kDosGeneralFailure, EIO},
        {"a failing sync", [](auto& fs) { fs.failSyncs(kDosGeneralFailure); }, kDosGeneralFailure,
         EIO},
        {"a failing close", [](auto& fs) { fs.failCloses(kDosDiskFull); }, kDosDiskFull, ENOSPC},
        {"refused permissions", [](auto& fs) { fs.failPermissions(kDosAccessDenied); },
         kDosAccessDenied, EACCES},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        fs.addFile("/d/a.txt", std::string(40000, 'a'));
        // Comes after the original is in place, so that used() includes its 40000 bytes and only
        // five more fit.
        c.inject(fs);
        EXPECT_EQ(fs.copyFile("/d/a.txt", "/d/a.bak"), c.code) << c.what;
        // The reason must be that of the step that failed, although the unfinished copy has been
        // closed and removed since then.
        EXPECT_EQ(fs.lastErrorText(), std::strerror(c.reason)) << c.what;
        // A partial copy left under the backup's name could be taken for a complete one, and would
        // make the next attempt fail with kDosFileExists.
        EXPECT_FALSE(fs.exists("/d/a.bak")) << c.what;
        EXPECT_EQ(fs.openHandles(), 0) << c.what;
        EXPECT_EQ(fs.contents("/d/a.txt")->size(), 40000u) << c.what;
    }
}

}  // namespace
}  // namespace tovik
