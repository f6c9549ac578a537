// The print destinations: the same cases run on the POSIX form (the printer
// queue a small script in a fresh temporary directory, the ports files there)
// and on the memory form, so that the tests' stand-in answers as the real
// thing does; then what only the real thing can get wrong.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "os/memory_print_devices.h"
#include "os/posix_print_devices.h"

namespace tovik {
namespace {

// Every byte value, line ends and form feeds among them.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s + "\r\n\f";
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tovik-print-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path = tmpl + "/";
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(path + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path + name); }
    // A queue program: a shell script of `body`, made executable.
    std::string script(const std::string& name, const std::string& body, mode_t mode = 0755) const {
        std::ofstream(path + name) << "#!/bin/sh\n" << body << "\n";
        ::chmod((path + name).c_str(), mode);
        return path + name;
    }
    std::string path;  // directory form
};

// SIGPIPE as the editor has it: a write to a queue program that has gone fails.
struct BrokenPipesFail {
    BrokenPipesFail() { old = ::signal(SIGPIPE, SIG_IGN); }
    ~BrokenPipesFail() { ::signal(SIGPIPE, old); }
    void (*old)(int);
};

struct PosixWorld {
    TempDir dir;
    // The queue takes its file's name as an argument, with a blank and a "$"
    // in it: a shell between would have split or expanded it.
    std::string queueFile = "queue $HOME.out";
    PosixPrintDevices devices{{dir.script("fake-lpr", "cat >> \"$1\""), dir.path + queueFile},
                              {dir.path + "lp0", dir.path + "lp1", dir.path + "lp2"}};
    PosixWorld() {
        for (const char* port : {"lp0", "lp1", "lp2"}) std::ofstream(dir.path + port);
    }
    // Files are named inside the directory.
    std::string fileName(const std::string& name) const { return dir.path + name; }
    std::string received(const std::string& where) const {
        if (where == "PRN") return dir.contents(queueFile);
        if (where.starts_with("LPT")) return dir.contents("lp" + std::to_string(where[3] - '1'));
        return dir.contents(where.substr(dir.path.size()));
    }
};

struct MemoryWorld {
    MemoryPrintDevices devices;
    std::string fileName(const std::string& name) const { return "/home/user/" + name; }
    std::string received(const std::string& where) const {
        auto it = devices.printed.find(where);
        return it == devices.printed.end() ? std::string() : it->second;
    }
};

template <class World>
class PrintDevicesContract : public ::testing::Test {
protected:
    World world;
    BrokenPipesFail pipes;

    // Prints `text` as one job to `name`; true when the job completed.
    bool print(const std::string& name, const std::string& text) {
        PrintOpening o = world.devices.open(name);
        if (!o.job) {
            ADD_FAILURE() << name << ": " << o.failure;
            return false;
        }
        const bool written = o.job->write(text.data(), text.size());
        const bool finished = o.job->finish();
        EXPECT_EQ(o.job->finish(), finished) << "a second finish answers the same";
        EXPECT_EQ(o.job->failure().empty(), written && finished) << o.job->failure();
        return written && finished;
    }
};

using Worlds = ::testing::Types<PosixWorld, MemoryWorld>;
TYPED_TEST_SUITE(PrintDevicesContract, Worlds);

TYPED_TEST(PrintDevicesContract, EachNameReachesItsDestinationWithTheExactBytes) {
    struct Case {
        std::string name;
        std::string where;  // PRN, LPTn, or a file in the directory
    } cases[] = {
        {"prn", "PRN"},
        {"LPT1", "LPT1"},
        {"lpt2", "LPT2"},
        {"Lpt3", "LPT3"},
        {this->world.fileName("lpt4"), this->world.fileName("lpt4")},
        {this->world.fileName("prn:"), this->world.fileName("prn:")},
        {this->world.fileName("out.txt"), this->world.fileName("out.txt")},
    };
    for (const Case& c : cases) {
        const std::string text = c.name + "\n" + AllBytes();
        EXPECT_TRUE(this->print(c.name, text)) << c.name;
        EXPECT_EQ(this->world.received(c.where), text) << c.name;
    }
}

TYPED_TEST(PrintDevicesContract, ThePrinterGathersJobsAndAFileIsWrittenFromTheStart) {
    ASSERT_TRUE(this->print("PRN", "first job\f"));
    ASSERT_TRUE(this->print("Prn", "second job\f"));
    EXPECT_EQ(this->world.received("PRN"), "first job\fsecond job\f");
    ASSERT_TRUE(this->print("lpt2", "one\f"));
    ASSERT_TRUE(this->print("lpt2", "two\f"));
    EXPECT_EQ(this->world.received("LPT2"), "one\ftwo\f");

    const std::string file = this->world.fileName("listing");
    ASSERT_TRUE(this->print(file, "a much longer first text\r\n"));
    ASSERT_TRUE(this->print(file, "short\r\n"));
    EXPECT_EQ(this->world.received(file), "short\r\n");
}

// --- What only the real destinations can get wrong.

class PosixPrinting : public ::testing::Test {
protected:
    TempDir dir;
    BrokenPipesFail pipes;

    PosixPrintDevices queue(const std::string& body, mode_t mode = 0755) {
        return PosixPrintDevices({dir.script("lpr", body, mode)});
    }
};

TEST_F(PosixPrinting, TheQueueProgramReceivesALongTextWhole) {
    // Far more than a pipe holds: the writes wait for the program to read.
    std::string text;
    while (text.size() < 1'000'000) text += AllBytes();
    PosixPrintDevices devices = queue("cat > \"" + dir.path + "got\"");
    PrintOpening o = devices.open("PRN");
    ASSERT_TRUE(o.job) << o.failure;
    for (std::size_t at = 0; at < text.size(); at += 4096)
        ASSERT_TRUE(o.job->write(text.data() + at, std::min<std::size_t>(4096, text.size() - at)));
    ASSERT_TRUE(o.job->finish()) << o.job->failure();
    EXPECT_TRUE(dir.contents("got") == text) << "received " << dir.contents("got").size() << " bytes";
}

TEST_F(PosixPrinting, AFailingQueueProgramFailsTheJob) {
    struct Case {
        const char* what;
        std::string body;
        std::string failure;  // a part of the failure's words
    } cases[] = {
        {"ends with a status", "cat > /dev/null; exit 3", "ended with status 3"},
        {"is killed", "kill -KILL $$", "signal 9"},
        {"reads nothing and leaves at once", "exit 1", "status 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PosixPrintDevices devices = queue(c.body);
        PrintOpening o = devices.open("prn");
        ASSERT_TRUE(o.job) << o.failure;
        const std::string text(200'000, 'x');  // more than a pipe holds: a reader that has gone is noticed
        o.job->write(text.data(), text.size());
        EXPECT_FALSE(o.job->finish());
        EXPECT_NE(o.job->failure().find(c.failure), std::string::npos) << o.job->failure();
        EXPECT_FALSE(o.job->write("x", 1)) << "a failed job takes nothing more";
    }
}

TEST_F(PosixPrinting, AQueueProgramThatCannotStartFailsTheOpen) {
    struct Case {
        const char* what;
        std::vector<std::string> queue;
        std::string failure;
    } cases[] = {
        {"missing", {dir.path + "no-such-lpr"}, "No such file"},
        {"not on PATH", {"tovik-no-such-queue-program"}, "No such file"},
        {"not executable", {dir.script("plain", "exit 0", 0644)}, "Permission denied"},
        {"no program at all", {}, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PosixPrintDevices devices(c.queue);
        PrintOpening o = devices.open("PRN");
        EXPECT_FALSE(o.job);
        EXPECT_NE(o.failure.find(c.failure), std::string::npos) << o.failure;
    }
}

TEST_F(PosixPrinting, NamesThatCannotBePrintedToFailTheOpenAtOnce) {
    ASSERT_EQ(::mkfifo((dir.path + "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path + "folder");
    PosixPrintDevices devices({"lpr"}, {dir.path + "no-lp0", dir.path + "no-lp1", dir.path + "no-lp2"});
    for (const std::string& name : {dir.path + "fifo", dir.path + "folder", dir.path + "missing/out.txt",
                                   std::string("lpt1"), std::string()}) {
        PrintOpening o = devices.open(name);
        EXPECT_FALSE(o.job) << name;
        EXPECT_FALSE(o.failure.empty()) << name;
    }
    EXPECT_FALSE(dir.exists("no-lp0")) << "a missing port is not made a file";
}

TEST_F(PosixPrinting, AFileNamedThroughALinkIsWrittenWhereTheLinkPoints) {
    std::ofstream(dir.path + "target") << "old contents, longer than the new";
    std::filesystem::create_symlink(dir.path + "target", dir.path + "link");
    PosixPrintDevices devices;
    PrintOpening o = devices.open(dir.path + "link");
    ASSERT_TRUE(o.job) << o.failure;
    ASSERT_TRUE(o.job->write("new\f", 4));
    ASSERT_TRUE(o.job->finish());
    EXPECT_EQ(dir.contents("target"), "new\f");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path + "link"));
}

TEST(MemoryPrinting, OpensWritesAndEndsFailAsTold) {
    MemoryPrintDevices devices;
    devices.unavailable.insert("LPT1");
    EXPECT_FALSE(devices.open("lpt1").job);

    devices.writeLimit = 5;
    PrintOpening o = devices.open("prn");
    ASSERT_TRUE(o.job);
    EXPECT_TRUE(o.job->write("abc", 3));
    EXPECT_FALSE(o.job->write("defg", 4)) << "paper ran out";
    EXPECT_FALSE(o.job->write("h", 1));
    EXPECT_FALSE(o.job->finish());
    EXPECT_EQ(devices.printed["PRN"], "abcde");

    devices.writeLimit = std::numeric_limits<std::size_t>::max();
    devices.finishFails = true;
    o = devices.open("prn");
    EXPECT_TRUE(o.job->write("ij", 2));
    EXPECT_FALSE(o.job->finish());
    EXPECT_FALSE(o.job->failure().empty());
    o.job.reset();
    EXPECT_EQ(devices.jobsOpened, 2);
    EXPECT_EQ(devices.jobsFinished, 2);
}

}  // namespace
}  // namespace tovik
