// The real binary in a terminal that goes away or is told to end: the text
// typed is found in a recovery file (beside the file, or in the state
// directory when the file's directory takes no file), and the next start on
// the file says where it is. And the start under a limited address space.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

class EndedFromOutside : public EditorTest {
protected:
    // Starts the editor on a.txt through a shell that becomes it (`prefix`
    // runs it), and gives its process id.
    pid_t startOnA(const std::string& prefix = {}) {
        const std::string run = (prefix.empty() ? "" : prefix + " ") + shellQuote(TOVIK_BINARY) + " a.txt";
        session.sendLine("sh -c " + shellQuote("echo $$ > " + shellQuote(dir.pathOf("pid")) + "; exec " + run));
        if (!session.waitUntil([&] { return session.alternateScreen(); })) return 0;
        pid_t pid = 0;
        std::ifstream(dir.pathOf("pid")) >> pid;
        return pid;
    }
    ::testing::AssertionResult recoveredAs(const std::string& path, const std::string& bytes) const {
        std::string now;
        if (session.waitUntil([&] {
                std::ifstream in(path, std::ios::binary);
                now.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                return now == bytes;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << " holds \"" << now << "\"; the screen:\n" << session.capture();
    }
};

TEST_F(EndedFromOutside, AHangUpOrATerminationLeavesTheTextInARecoveryFile) {
    const struct {
        const char* how;
        int sig;  // 0: the terminal is closed
    } ways[] = {{"kill -HUP", SIGHUP}, {"kill -TERM", SIGTERM}, {"the terminal closed", 0}};
    int n = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        dir.file("a.txt", "old text\n");
        const pid_t pid = startOnA();
        ASSERT_GT(pid, 1) << session.capture();
        // From the second start on, the editor says where the first recovery
        // file is (as much of its name as fits before "- Press <Esc>").
        if (n > 0) {
            const std::string said = "Recovery file exists: " + dir.pathOf("a.txt.tovik-recovery") + " - Press <Esc>";
            ASSERT_TRUE(screenShows(said.size() <= 77 ? said : said.substr(0, 22) + said.substr(said.size() - 55)));
            keys({"Escape"});
        }
        ASSERT_TRUE(screenShows("old text"));
        type(std::string(way.how) + " ");
        ASSERT_TRUE(screenShows(std::string(way.how) + " old text"));
        if (way.sig != 0)
            ASSERT_EQ(::kill(pid, way.sig), 0);
        else
            session.kill();
        const std::string name = dir.pathOf(n == 0 ? "a.txt.tovik-recovery" : "a.txt.tovik-recovery-" + std::to_string(n + 1));
        EXPECT_TRUE(recoveredAs(name, std::string(way.how) + " old text\n"));
        EXPECT_EQ(dir.read("a.txt"), "old text\n");
        EXPECT_EQ(dir.mode(name.substr(dir.path().size() + 1)), 0600);
        if (way.sig != 0) {
            ASSERT_TRUE(session.waitUntil([&] { return !session.alternateScreen(); })) << session.capture();
        }
        ++n;
    }
}

TEST_F(EndedFromOutside, ADirectoryThatTakesNoFileSendsTheTextToTheStateDirectory) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to be a user the directory refuses";
    dir.file("a.txt", "old text\n", 0666);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string state = dir.pathOf("state");
    ASSERT_EQ(::mkdir(state.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
    const pid_t pid = startOnA("env XDG_STATE_HOME=" + shellQuote(state) +
                               " setpriv --reuid=65534 --regid=65534 --clear-groups");
    ASSERT_GT(pid, 1) << session.capture();
    ASSERT_TRUE(screenShows("old text"));
    type("hung up ");
    ASSERT_TRUE(screenShows("hung up old text"));
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    std::string flat = dir.pathOf("a.txt");
    for (char& c : flat)
        if (c == '/') c = '%';
    EXPECT_TRUE(recoveredAs(state + "/tovik/" + flat + ".tovik-recovery", "hung up old text\n"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.txt", "pid", "state"}));
}

// The start of the hint, as the terminal's 80 columns leave it on one row.
std::string FarHeapHint() { return "TOVIK_HEAP_MB sets the size of the text memory"; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizers' shadow memory needs the whole address space
#else
constexpr bool kSanitized = false;
#endif

TEST_F(EndedFromOutside, UnderALimitedAddressSpaceTheEditorStartsOrSaysHowToSizeItsMemory) {
    if (kSanitized) GTEST_SKIP() << "a sanitized editor cannot start under ulimit -v";
    dir.file("a.txt", "old text\n");
    auto startLimited = [&](int kb) {
        // The previous start's "tovik ended:" stays on the screen until the
        // shell gets to the next line, which on a busy machine can take a
        // while: only once it is gone can an end be this start's.
        session.sendLine("clear");
        if (!session.waitUntil([&] { return !editorEnded(); })) return false;
        session.sendLine("sh -c " + shellQuote("ulimit -v " + std::to_string(kb) + "; exec " +
                                                     shellQuote(TOVIK_BINARY) + " a.txt") +
                         "; echo \"tovik ended:\" $?");
        // The screen modes come before the text memory: an editor that is to
        // fail may show its screen first, so what counts is the file shown.
        return session.waitUntil([&] {
            return editorEnded() || (session.alternateScreen() && session.capture().find("old text") != std::string::npos);
        });
    };
    ASSERT_TRUE(startLimited(200000));
    ASSERT_TRUE(screenShows("old text"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
    // So little that not even the smallest arena fits beside the program:
    // the user hears how to set its size.
    bool told = false;
    for (int kb = 12000; kb >= 6000 && !told; kb -= 1000) {
        ASSERT_TRUE(startLimited(kb)) << session.capture();
        if (!editorEnded()) {
            keys({"M-x"});
            ASSERT_TRUE(endedWith(0));
            continue;
        }
        const std::string screen = session.capture();
        told = screen.find("Not enough memory") != std::string::npos;
        if (told) {
            EXPECT_NE(screen.find(FarHeapHint()), std::string::npos) << screen;
            EXPECT_TRUE(endedWith(3));
        }
    }
    EXPECT_TRUE(told) << session.capture();
}

}  // namespace
}  // namespace tovik::e2e
