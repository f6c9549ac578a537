// Every way the editor can end while it owns the terminal gives the terminal
// back exactly as the user had it: the settings as before, the alternate
// screen left, the cursor shown. Each way out is taken by a forked child on
// a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "base/cp437.h"
#include "term/pty.h"
#include "term/signals.h"
#include "term/terminal_display.h"

namespace tovik {
namespace {

using test::Pty;
using test::sameTermios;

enum class WayOut {
    Return,          // the display's destructor runs, as when main returns
    Exit,            // exit() with the display still alive: no destructor runs
    Uncaught,        // an exception nobody catches ends the process through std::terminate
    KilledWaiting,   // a signal from outside while the editor waits for a key
};

[[noreturn]] void throwError() { throw std::runtime_error("out of the blue"); }
// The exception cannot leave this function: std::terminate, then abort.
void failHard() noexcept { throwError(); }

// The child: takes the terminal, draws a screen, then leaves as `how` says.
[[noreturn]] void runChild(int fd, WayOut how, int readyFd) {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    signals::install();
    {
        TerminalOptions opt;
        opt.replyTimeoutMs = 0;
        TerminalDisplay d(fd, opt);
        if (!d.start()) _exit(2);
        std::vector<Cell> cells(80 * 25, glyphCell('A', 0x1F));
        d.present(cells.data(), 80, 25, {3, 3, CursorShape::Hidden}, ClusterTable{});
        switch (how) {
            case WayOut::Return: break;
            case WayOut::Exit: std::exit(0);
            case WayOut::Uncaught: failHard(); break;
            case WayOut::KilledWaiting: {
                char b = 1;
                [[maybe_unused]] ssize_t n = write(readyFd, &b, 1);
                for (;;) pause();
            }
        }
    }
    _exit(0);
}

TEST(TerminalRestore, EveryWayOutGivesTheTerminalBack) {
    struct Case {
        const char* name;
        WayOut how;
        int sig;       // the signal sent from outside, 0 none
        int endedBy;   // the signal that ends the child, 0: it exits with status 0
    } cases[] = {
        {"return", WayOut::Return, 0, 0},
        {"exit()", WayOut::Exit, 0, 0},
        {"uncaught exception", WayOut::Uncaught, 0, SIGABRT},
        {"SIGTERM while waiting", WayOut::KilledWaiting, SIGTERM, SIGTERM},
        {"SIGHUP while waiting", WayOut::KilledWaiting, SIGHUP, SIGHUP},
        {"SIGQUIT while waiting", WayOut::KilledWaiting, SIGQUIT, SIGQUIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pty pty;
        ASSERT_TRUE(pty.ok());
        // The user's settings as a shell leaves them.
        termios user = pty.settings();
        user.c_iflag |= ICRNL | IXON;
        user.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
        ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &user), 0);
        user = pty.settings();

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            runChild(pty.slave, c.how, ready[1]);
        }
        close(ready[1]);
        if (c.sig != 0) {
            char b;
            pollfd p{ready[0], POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 5000), 1);
            ASSERT_EQ(read(ready[0], &b, 1), 1);
            EXPECT_FALSE(sameTermios(pty.settings(), user)) << "the child is in raw mode";
            kill(pid, c.sig);
        }
        close(ready[0]);
        // Read what the child writes while it runs, so that it never blocks on a full terminal.
        std::string out;
        int status = 0;
        for (;;) {
            out += pty.output(20);
            pid_t done = waitpid(pid, &status, WNOHANG);
            ASSERT_GE(done, 0);
            if (done == pid) break;
        }
        out += pty.drain();

        if (c.endedBy == 0) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), c.endedBy) << "the signal's own action ends the process";
        }
        EXPECT_TRUE(sameTermios(pty.settings(), user)) << "termios as before";
        std::size_t entered = out.find("\x1b[?1049h");
        std::size_t left = out.rfind("\x1b[?1049l");
        ASSERT_NE(entered, std::string::npos);
        ASSERT_NE(left, std::string::npos) << "the alternate screen is left";
        EXPECT_LT(entered, left);
        EXPECT_NE(out.find("\x1b[?25h", out.find("\x1b[?25l")), std::string::npos) << "the cursor is shown";
        EXPECT_NE(out.find("\x1b[?2004l", entered), std::string::npos) << "bracketed paste is off";
        EXPECT_EQ(out.find("\x1b[?1049l", left + 1), std::string::npos) << "given back once";
    }
}

}  // namespace
}  // namespace tovik
