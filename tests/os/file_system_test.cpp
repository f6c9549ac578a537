// The same cases run on the POSIX file system (in a fresh temporary directory)
// and on the memory file system, so that the tests' stand-in answers as the
// real thing does.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "os/memory_file_system.h"
#include "os/posix_file_system.h"

namespace tovik {
namespace {

struct PosixWorld {
    PosixFileSystem fs;
    std::string root;  // directory form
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
    std::string contents(const std::string& name) { return fs.contents(root + name).value_or(""); }
    bool exists(const std::string& name) { return fs.exists(root + name); }
    std::uint32_t mode(const std::string& name) {
        FileInfo info;
        fs.getInfo(root + name, info);
        return info.mode;
    }
    static bool privileged() { return false; }
};

template <typename World>
class FileSystemTest : public ::testing::Test {
protected:
    World w;
    FileSystem& fs() { return w.fs; }
    std::string at(const std::string& name) { return w.root + name; }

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
    void writeAll(const std::string& name, char mode, const std::string& text) {
        FileHandle h = -1;
        ASSERT_EQ(fs().open(at(name), mode, h), kDosOk) << name << " mode " << mode;
        std::uint32_t done = 0;
        EXPECT_EQ(fs().write(h, text.data(), static_cast<std::uint32_t>(text.size()), done), kDosOk);
        EXPECT_EQ(done, text.size());
        EXPECT_EQ(fs().close(h), kDosOk);
    }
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
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("b")), kDosFileExists);
    EXPECT_EQ(this->w.contents("a"), "A");
    EXPECT_EQ(this->w.contents("b"), "B");
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("c")), kDosOk);
    EXPECT_FALSE(this->w.exists("a"));
    EXPECT_EQ(this->w.contents("c"), "A");
    EXPECT_EQ(this->fs().rename(this->at("a"), this->at("d")), kDosFileNotFound);
    EXPECT_EQ(this->fs().rename(this->at("c"), this->at("nodir/c")), kDosPathNotFound);

    EXPECT_EQ(this->fs().remove(this->at("c")), kDosOk);
    EXPECT_EQ(this->fs().remove(this->at("c")), kDosFileNotFound);
    this->w.dir("sub");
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
    EXPECT_EQ(this->fs().getAttributes(this->at("sub/"), a), kDosOk);
    EXPECT_EQ(this->fs().getAttributes(this->at("ro"), a), kDosOk);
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
    EXPECT_EQ(this->fs().findFirst(this->at("nothing*"), 0, e), kDosNoMoreFiles);
    EXPECT_EQ(this->fs().findNext(e), kDosNoMoreFiles);
    EXPECT_EQ(this->fs().findFirst(this->at("nodir/*.*"), 0, e), kDosPathNotFound);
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
    EXPECT_EQ(e.attributes, TypeParam::privileged() ? 0 : kAttrReadOnly);
    ASSERT_EQ(this->fs().findFirst(this->at("s*"), kFindWithDirectories, e), kDosOk);
    EXPECT_EQ(e.name, "sub");
    EXPECT_EQ(e.attributes, kAttrDirectory);
}

TYPED_TEST(FileSystemTest, CurrentDirectory) {
    this->w.dir("sub");
    this->w.file("sub/f.txt", "in sub");
    ASSERT_EQ(this->fs().changeDir(this->at("sub/")), kDosOk);
    std::string dir;
    ASSERT_EQ(this->fs().getCurrentDir(dir), kDosOk);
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
    EXPECT_EQ(info.size, 5u);
    ASSERT_EQ(this->fs().getInfo(this->at("orig"), info), kDosOk);
    EXPECT_FALSE(info.symlink);
    EXPECT_EQ(this->fs().getInfo(this->at("none"), info), kDosFileNotFound);

    // Never through what is already there, a planted link included.
    FileHandle h = -1;
    EXPECT_EQ(this->fs().createExclusive(this->at("orig"), h), kDosFileExists);
    EXPECT_EQ(this->fs().createExclusive(this->at("dangling"), h), kDosFileExists);
    EXPECT_FALSE(this->w.exists("gone"));
    ASSERT_EQ(this->fs().createExclusive(this->at("temp"), h), kDosOk);
    std::uint32_t done = 0;
    EXPECT_EQ(this->fs().write(h, "abc", 3, done), kDosOk);
    FileInfo like = info;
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
    ASSERT_EQ(this->fs().resolveLink(this->at("dangling"), target), kDosOk);
    EXPECT_TRUE(target.ends_with("/gone")) << target;
    ASSERT_EQ(this->fs().resolveLink(this->at("orig"), target), kDosOk);
    EXPECT_TRUE(target.ends_with("/orig")) << target;
}

TEST(MemoryFileSystemTest, FullDiskStoresWhatFits) {
    MemoryFileSystem fs;
    fs.addFile("/old", "1234");
    fs.setCapacity(10);
    FileHandle h = -1;
    ASSERT_EQ(fs.open("/new", 'w', h), kDosOk);
    std::uint32_t done = 0;
    EXPECT_EQ(fs.write(h, "abcdefghij", 10, done), kDosOk);
    EXPECT_EQ(done, 6u);
    EXPECT_EQ(fs.write(h, "k", 1, done), kDosOk);
    EXPECT_EQ(done, 0u);
    fs.close(h);
    EXPECT_EQ(fs.contents("/new"), "abcdef");
    ASSERT_EQ(fs.open("/old", 'x', h), kDosOk);  // overwriting needs no room
    EXPECT_EQ(fs.write(h, "WXYZ", 4, done), kDosOk);
    EXPECT_EQ(done, 4u);
    fs.close(h);
    EXPECT_EQ(fs.openHandles(), 0);

    fs.failWrites(kDosGeneralFailure);
    ASSERT_EQ(fs.open("/old", 'x', h), kDosOk);
    EXPECT_EQ(fs.write(h, "a", 1, done), kDosGeneralFailure);
    fs.close(h);
}

}  // namespace
}  // namespace tovik
