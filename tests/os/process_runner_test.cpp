// Child programs through the user's shell: how they ended, what they get
// (their environment, default signal actions), and what the editor does while
// it waits. The runs on a terminal are in child_terminal_test.cpp.
#include "os/posix_process_runner.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include <cstdio>

#include "term/signals.h"

namespace tovik {
namespace {

using End = ChildResult::End;

// Sets an environment variable for the length of a test (nullptr: unset).
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvSetting() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

class ProcessRunnerTest : public ::testing::Test {
protected:
    ProcessRunnerTest() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tovik-run-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl + "/";
    }
    ~ProcessRunnerTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(dir + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string dir;
    EnvSetting shell{"SHELL", "/bin/sh"};
    PosixProcessRunner runner{true, -1};  // no terminal here
};

TEST_F(ProcessRunnerTest, TellsHowTheChildEnded) {
    std::ofstream(dir + "not-a-program") << "exit 0\n";
    struct Case {
        const char* what;
        const char* shell;  // SHELL for the run
        std::string command;
        ChildResult expected;
    } cases[] = {
        {"success", "/bin/sh", "exit 0", {End::Exited, 0}},
        {"a status", "/bin/sh", "exit 3", {End::Exited, 3}},
        {"a status of 127 of its own", "/bin/sh", "exit 127", {End::Exited, 127}},
        {"a command the shell cannot find", "/bin/sh", "tovik-no-such-command 2>/dev/null", {End::Exited, 127}},
        {"killed", "/bin/sh", "kill -TERM $$", {End::Killed, SIGTERM}},
        {"stopped, then let go on", "/bin/sh", "kill -STOP $$; exit 4", {End::Exited, 4}},
        {"SHELL empty: /bin/sh", "", "exit 5", {End::Exited, 5}},
        {"SHELL missing", "/nonexistent/shell", "exit 0", {End::NotStarted, ENOENT}},
        {"SHELL not a program", nullptr, "exit 0", {End::NotStarted, EACCES}},
    };
    const std::string notProgram = dir + "not-a-program";
    for (const Case& c : cases) {
        EnvSetting s("SHELL", c.shell ? c.shell : notProgram.c_str());
        EXPECT_EQ(runner.execute(c.command), c.expected) << c.what;
    }
    EnvSetting s("SHELL", "/nonexistent/shell");
    EXPECT_EQ(runner.runCommand("exit 0"), -1) << "the older form";
    EXPECT_EQ(runner.runShell(), -1);
}

// What the child program finds in its environment: the shell itself sets a
// PS1 of its own where none came.
TEST_F(ProcessRunnerTest, ThePromptsEndInTheTag) {
    const std::string command = "exec env > '" + dir + "out'";
    auto seen = [this] {
        std::string ps1 = "unset", prompt = "unset";
        std::ifstream in(dir + "out");
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("PS1=")) ps1 = line.substr(4);
            if (line.starts_with("PROMPT=")) prompt = line.substr(7);
        }
        return ps1 + "|" + prompt;
    };
    struct Case {
        const char* ps1;
        const char* prompt;
        bool tag;
        const char* seen;
    } cases[] = {
        {"$ ", "%n> ", true, "$ [TK] |%n> [TK] "},
        {"$ ", nullptr, true, "$ [TK] |unset"},
        {nullptr, nullptr, true, "unset|unset"},
        {"", nullptr, true, "[TK] |unset"},
        {"$ ", "> ", false, "$ |> "},
    };
    for (const Case& c : cases) {
        EnvSetting ps1("PS1", c.ps1);
        EnvSetting prompt("PROMPT", c.prompt);
        runner.setTagPrompt(c.tag);
        ASSERT_EQ(runner.execute(command), (ChildResult{End::Exited, 0}));
        EXPECT_EQ(seen(), c.seen);
        EXPECT_EQ(std::getenv("PS1") ? std::string(std::getenv("PS1")) : "unset", c.ps1 ? c.ps1 : "unset")
            << "the editor's own environment is left alone";
    }
}

// Read from the child's own /proc entry after exec: a signal ignored or
// blocked then stays so in the program.
TEST_F(ProcessRunnerTest, TheChildStartsWithNoSignalIgnoredOrBlocked) {
    ASSERT_TRUE(signals::install());  // as the editor runs: SIGPIPE, SIGTSTP, SIGXFSZ ignored
    sigset_t blocked, old;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigaddset(&blocked, SIGWINCH);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &old);
    ::signal(SIGUSR1, SIG_IGN);  // as when started under a program that ignores it
    const ChildResult r = runner.execute("exec grep -E '^Sig(Ign|Blk)' /proc/self/status > '" + dir + "out'");
    ::signal(SIGUSR1, SIG_DFL);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    signals::uninstall();
    ASSERT_EQ(r, (ChildResult{End::Exited, 0}));
    // The C library keeps the signals between 32 and SIGRTMIN for itself: no
    // program can set them, so whatever the editor was started with stays.
    std::uint64_t reserved = 0;
    for (int sig = 32; sig < SIGRTMIN; ++sig) reserved |= std::uint64_t{1} << (sig - 1);
    const std::string out = contents("out");
    unsigned long long blockedMask = 0, ignoredMask = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "SigBlk:\t%llx\nSigIgn:\t%llx", &blockedMask, &ignoredMask), 2) << out;
    EXPECT_EQ(blockedMask & ~reserved, 0u) << out;
    EXPECT_EQ(ignoredMask & ~reserved, 0u) << out;
}

// The child sends the editor the keyboard's signals, as a terminal would
// when the child does not have it: the editor neither stops nor ends nor
// takes a Break, and afterwards its own handlers are back.
TEST_F(ProcessRunnerTest, TheEditorIgnoresTheKeyboardSignalsWhileItWaits) {
    ASSERT_TRUE(signals::install());
    signals::takeBreak();
    const ChildResult r = runner.execute("kill -INT $PPID; kill -QUIT $PPID; kill -TSTP $PPID; exit 0");
    const bool breakTaken = signals::takeBreak();
    struct sigaction quit {};
    ::sigaction(SIGQUIT, nullptr, &quit);
    ::raise(SIGINT);
    const bool breakAfter = signals::takeBreak();
    signals::uninstall();
    EXPECT_EQ(r, (ChildResult{End::Exited, 0}));
    EXPECT_FALSE(breakTaken);
    EXPECT_TRUE(breakAfter) << "the Break handler is back";
    EXPECT_NE(quit.sa_handler, SIG_IGN) << "SIGQUIT restores the terminal again";
    EXPECT_NE(quit.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace tovik
