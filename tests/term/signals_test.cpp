/*
 * Checks the signal handling on real signals, raised in the test process where it survives them
 * and in forked children where a signal may stop or end the process. A child reports through its
 * exit code or wait status, which the parent reads with waitpid. The last test also gives the
 * child a pseudo-terminal whose slave side the parent keeps open, so settings and output can be
 * examined after the child is dead.
 */
#include "term/signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

#include "base/cp437.h"
#include "term/pty.h"
#include "term/terminal_display.h"

namespace tovik {
namespace {

using test::Pty;
using test::sameTermios;

// Ties the handlers to a scope, so they are removed even when a failed ASSERT returns early from
// the test.
struct Installed {
    Installed() { EXPECT_TRUE(signals::install()); }
    ~Installed() { signals::uninstall(); }
};

TEST(Signals, ResizeAndBreakSetTheirFlagsOnceAndWakeTheReader) {
    Installed guard;
    signals::drainWake();
    signals::takeResize();
    signals::takeBreak();
    ASSERT_GE(signals::wakeFd(), 0);

    // Two signals before the first take still leave one pending resize: the first takeResize()
    // gives true, the second false.
    raise(SIGWINCH);
    raise(SIGWINCH);
    pollfd p{signals::wakeFd(), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 1);
    EXPECT_TRUE(signals::resizePending());
    EXPECT_TRUE(signals::takeResize());
    EXPECT_FALSE(signals::takeResize());
    EXPECT_FALSE(signals::takeBreak());

    raise(SIGINT);  // the Break key: the process goes on
    EXPECT_TRUE(signals::takeBreak());
    EXPECT_FALSE(signals::takeBreak());

    signals::drainWake();
    EXPECT_EQ(poll(&p, 1, 0), 0);
}

TEST(Signals, StopSignalFromTheKeyboardIsIgnored) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signals::install();
        raise(SIGTSTP);
        _exit(7);
    }
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child too; without it a stopped child would
    // hang the test.
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    if (WIFSTOPPED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the editor was stopped";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(Signals, AWriteToAPipeWithNoReaderFailsInsteadOfEndingTheEditor) {
    Installed guard;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With no read end left, a write raises SIGPIPE, whose default action would end the test
    // process before EPIPE could be seen.
    close(fds[0]);
    errno = 0;
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);
}

// Checked by the dispositions themselves: a stop signal raised to see it
// would be discarded where the test runs in an orphaned process group.
TEST(Signals, ChildProgramsGetTheDefaultActionsBack) {
    Installed guard;
    sigset_t blocked, old;
    sigemptyset(&blocked);
    // Blocked beforehand, so that finding it unblocked later proves resetInChild() changed the
    // mask.
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &blocked, &old), 0);
    signals::resetInChild();
    for (int sig : {SIGWINCH, SIGINT, SIGTSTP, SIGPIPE, SIGXFSZ, SIGHUP, SIGTERM, SIGQUIT, SIGSEGV,
                    SIGABRT, SIGUSR1, SIGALRM}) {
        struct sigaction sa;
        ASSERT_EQ(sigaction(sig, nullptr, &sa), 0);
        EXPECT_EQ(sa.sa_handler, SIG_DFL) << "signal " << sig;
    }
    sigset_t now;
    ASSERT_EQ(sigprocmask(SIG_SETMASK, nullptr, &now), 0);
    EXPECT_FALSE(sigismember(&now, SIGUSR1)) << "the signal mask is empty";
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// A terminating signal arriving while the editor owns the terminal: the
// process ends by that signal, and the terminal is as the user had it.
TEST(Signals, TerminatingSignalsRestoreTheTerminalFirst) {
    for (int sig : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
        Pty pty;
        ASSERT_TRUE(pty.ok());
        const termios user = pty.settings();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // SIGSEGV and SIGABRT would otherwise be able to leave core files behind.
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            signals::install();
            TerminalOptions opt;
            opt.replyTimeoutMs = 0;
            TerminalDisplay d(pty.slave, opt);
            if (!d.start()) _exit(2);
            std::vector<Cell> cells(80 * 25, glyphCell('A', 0x1F));
            d.present(cells.data(), 80, 25, {1, 1, CursorShape::Hidden}, ClusterTable{});
            raise(sig);
            // Reached only if the signal did not end the process. _exit runs no destructors, so
            // the display's destructor cannot do the restoring here, and WIFSIGNALED then fails in
            // the parent.
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::string out = pty.drain();
        ASSERT_TRUE(WIFSIGNALED(status)) << sig << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(sameTermios(pty.settings(), user)) << "signal " << sig;
        std::size_t entered = out.find("\x1b[?1049h");
        std::size_t left = out.rfind("\x1b[?1049l");
        ASSERT_NE(entered, std::string::npos);
        ASSERT_NE(left, std::string::npos) << "signal " << sig;
        EXPECT_LT(entered, left);
        // The search starts at the first hide sequence, so a show before it does not count; with
        // no hide at all it starts at npos and fails too.
        EXPECT_NE(out.find("\x1b[?25h", out.find("\x1b[?25l")), std::string::npos) << "the cursor is shown again";
    }
}

}  // namespace
}  // namespace tovik
