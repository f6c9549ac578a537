// A child program on the editor's terminal: the editor runs in a session of
// its own on a pseudo-terminal (a forked process, for which the pty is the
// controlling terminal), this side plays the terminal with libvterm and types
// the keys. While the child runs the terminal is as the user's shell left it
// and the child's own; afterwards every mode of the editor is back, whatever
// the child did to the terminal.
#ifdef TOVIK_HAVE_VTERM

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <vector>

#include "os/posix_process_runner.h"
#include "base/cp437.h"
#include "term/emulated_terminal.h"
#include "term/pty.h"
#include "term/raw_mode.h"
#include "term/signals.h"
#include "term/terminal_display.h"
#include "term/terminal_keys.h"

namespace tovik {
namespace {

using test::Pty;
using test::sameTermios;

constexpr int kCols = 60, kRows = 24;
// Written to the terminal by the editor before each report, so that this side
// knows when it has seen everything the editor wrote before reporting.
constexpr std::string_view kReportMark = "\x1b]2;report\x07";
constexpr CursorState kCursor{5, 3, CursorShape::Underline};

std::string Describe(const ChildResult& r) {
    switch (r.end) {
        case ChildResult::End::Exited: return "exited " + std::to_string(r.code);
        case ChildResult::End::Killed: return "killed " + std::to_string(r.code);
        case ChildResult::End::NotStarted: break;
    }
    return "not started " + std::to_string(r.code);
}

// A screenful of many glyphs in many colours.
std::vector<Cell> Grid() {
    std::vector<Cell> cells(static_cast<std::size_t>(kCols) * kRows);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = glyphCell(static_cast<std::uint8_t>(i * 11 % 256), static_cast<std::uint8_t>((i % 7 + 1) << 4 | (i % 15 + 1)));
    return cells;
}

// The editor's side, in the forked process.
struct EditorSide {
    EditorSide(int fd, int reportFd, int ackFd, bool alternateScreen)
        : fd(fd), reportFd(reportFd), ackFd(ackFd), user(settings()), display(fd, Options(alternateScreen)),
          runner(true, fd) {}

    // The emulator always answers; however slowly, its answers are waited for.
    static TerminalOptions Options(bool alternateScreen) {
        TerminalOptions o;
        o.alternateScreen = alternateScreen;
        o.replyTimeoutMs = 20000;
        return o;
    }

    termios settings() const {
        termios t{};
        ::tcgetattr(fd, &t);
        return t;
    }
    void present() { display.present(cells.data(), kCols, kRows, kCursor, clusters); }
    // The editor's own raw mode, made from the settings found at start.
    bool raw() const { return sameTermios(settings(), makeRawTermios(user)); }
    void report(std::string line) {
        [[maybe_unused]] ssize_t m = ::write(fd, kReportMark.data(), kReportMark.size());
        line += '\n';
        [[maybe_unused]] ssize_t n = ::write(reportFd, line.data(), line.size());
    }
    void waitAck() {
        char b;
        [[maybe_unused]] ssize_t n = ::read(ackFd, &b, 1);
    }

    int fd, reportFd, ackFd;
    termios user;
    TerminalDisplay display;
    PosixProcessRunner runner;
    std::vector<Cell> cells = Grid();
    ClusterTable clusters;
};

// This side: the terminal the editor runs on.
class EditorOnTerminal {
public:
    EditorOnTerminal() : pty(kCols, kRows), term(kCols, kRows) {
        // The user's settings as a shell leaves them.
        termios t = pty.settings();
        t.c_iflag |= ICRNL | IXON;
        t.c_oflag |= OPOST | ONLCR;
        t.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
        t.c_cc[VINTR] = 0x03;
        t.c_cc[VSUSP] = 0x1A;
        ::tcsetattr(pty.slave, TCSANOW, &t);
        user = pty.settings();
        term.feed("shell prompt $ ");
        // An editor that ended too early is a failure to report, not the end of the tests.
        oldPipeAction_ = ::signal(SIGPIPE, SIG_IGN);
    }
    ~EditorOnTerminal() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        for (int fd : {reports, acks})
            if (fd >= 0) ::close(fd);
        ::signal(SIGPIPE, oldPipeAction_);
    }

    // Runs `body` as the editor: it takes the terminal and draws the grid,
    // reports "started", and is done with the terminal after `body`.
    void start(const std::function<void(EditorSide&)>& body, bool alternateScreen = true) {
        int r[2], a[2];
        ASSERT_EQ(::pipe2(r, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(a, O_CLOEXEC), 0);
        std::fflush(nullptr);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setsid();
            ::ioctl(pty.slave, TIOCSCTTY, 0);
            for (int i = 0; i < 3; ++i) ::dup2(pty.slave, i);
            ::setenv("SHELL", "/bin/sh", 1);
            ::unsetenv("ENV");
            ::setenv("PS1", "tk$ ", 1);
            if (!signals::install()) ::_exit(2);
            EditorSide e(pty.slave, r[1], a[0], alternateScreen);
            if (!e.display.start()) ::_exit(3);
            e.present();
            e.report("started");
            body(e);
            e.display.finish();
            ::_exit(0);
        }
        ::close(r[1]);
        ::close(a[0]);
        reports = r[0];
        acks = a[1];
        ASSERT_EQ(nextReport(), "started");
    }

    // Plays the terminal until `done` holds; false when it did not in time.
    bool playUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            pollfd p[2] = {{pty.master, POLLIN, 0}, {reports, POLLIN, 0}};
            if (::poll(p, reports >= 0 ? 2 : 1, 20) <= 0) continue;
            char buf[4096];
            if (p[0].revents & POLLIN) {
                const ssize_t n = ::read(pty.master, buf, sizeof buf);
                if (n > 0) show(std::string_view(buf, static_cast<std::size_t>(n)));
            }
            if (reports >= 0 && (p[1].revents & (POLLIN | POLLHUP))) {
                const ssize_t n = ::read(reports, buf, sizeof buf);
                if (n > 0) {
                    reportText.append(buf, static_cast<std::size_t>(n));
                } else {  // the editor has ended
                    ::close(reports);
                    reports = -1;
                }
            }
        }
        return true;
    }
    // The editor's next report, once everything written before it is shown.
    std::string nextReport() {
        if (!playUntil([this] { return reportText.find('\n') != std::string::npos && marks_ > reportsTaken_; }))
            return "<no report>";
        ++reportsTaken_;
        const std::size_t end = reportText.find('\n');
        std::string line = reportText.substr(0, end);
        reportText.erase(0, end + 1);
        return line;
    }
    void ack() { [[maybe_unused]] ssize_t n = ::write(acks, "k", 1); }
    // Lets the editor end; its exit status.
    int end() {
        ack();
        int status = -1;
        playUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        pid = -1;
        show(pty.drain());
        return status;
    }

    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < kCols; ++c) {
            const char32_t ch = term.cell(r, c).ch;
            s += ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // The first row that holds `text`, -1 when none does.
    int rowWith(std::string_view text) const {
        for (int r = 0; r < kRows; ++r)
            if (row(r).find(text) != std::string::npos) return r;
        return -1;
    }
    bool cookedAsTheUserHadIt() const { return sameTermios(pty.settings(), user); }
    void expectShowsTheGrid(const std::string& where, bool alternateScreen = true) {
        EXPECT_EQ(term.altScreen(), alternateScreen) << where;
        const std::vector<Cell> cells = Grid();
        test::expectShows(term, cells.data(), kCols, kRows, kCursor, EncoderOptions{}, where);
    }

    Pty pty;
    test::EmulatedTerminal term;
    termios user;
    std::string seen;  // everything the terminal was sent
    pid_t pid = -1;

private:
    void show(std::string_view bytes) {
        term.feed(bytes);
        const std::size_t from = seen.size() < kReportMark.size() ? 0 : seen.size() - kReportMark.size() + 1;
        seen.append(bytes);
        for (std::size_t at = seen.find(kReportMark, from); at != std::string::npos;
             at = seen.find(kReportMark, at + 1))
            ++marks_;
        if (std::string answers = term.takeAnswers(); !answers.empty()) pty.type(answers);
    }

    int reports = -1, acks = -1;
    std::string reportText;
    void (*oldPipeAction_)(int) = SIG_DFL;
    int marks_ = 0, reportsTaken_ = 0;
};

TEST(ChildOnTerminal, ACommandHasTheUsersTerminalAndTheEditorComesBackWhole) {
    EditorOnTerminal t;
    t.start([](EditorSide& e) {
        e.display.suspend();
        const ChildResult r = e.runner.execute("echo child-ready $$; read answer; printf partial; exit 3");
        const bool breakTaken = signals::takeBreak();
        e.display.showOnUserScreen("Press any key to continue...");
        TerminalKeys keys(e.fd, &e.display.rawMode());
        char key[8];
        std::snprintf(key, sizeof key, "%04X", keys.readKeyWord());
        const bool more = keys.keyAvailable();
        e.display.resume();
        e.present();
        e.report(Describe(r) + (breakTaken ? " break" : "") + " key " + key + (more ? " more" : "") +
                 (e.raw() ? " raw" : ""));
        e.waitAck();
    });
    ASSERT_TRUE(t.playUntil([&] { return t.rowWith("child-ready") >= 0; }));

    // The terminal while the child runs.
    EXPECT_TRUE(t.cookedAsTheUserHadIt());
    EXPECT_FALSE(t.term.altScreen());
    EXPECT_TRUE(t.term.cursorVisible());
    const std::size_t taken = t.seen.find("\x1b[?1049h");
    const std::string handedBack = t.seen.substr(taken, t.seen.rfind("\x1b[?1049l") - taken);
    for (const char* mode : {"\x1b[?2004l", "\x1b[>4m", "\x1b>", "\x1b[?25h"})
        EXPECT_NE(handedBack.find(mode), std::string::npos) << "sent to leave the mode: " << mode + 1;
    const std::string readyRow = t.row(t.rowWith("child-ready"));
    const int childGroup = std::atoi(readyRow.substr(readyRow.find("child-ready") + 12).c_str());
    EXPECT_EQ(::tcgetpgrp(t.pty.master), childGroup) << "the child has the terminal's foreground";
    EXPECT_NE(childGroup, t.pid);
    // The keyboard's signals sent to the editor meanwhile change nothing.
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP}) ::kill(t.pid, sig);

    t.pty.type("yes\r");
    ASSERT_TRUE(t.playUntil([&] {
        return t.rowWith("Press any key") >= 0 && !(t.pty.settings().c_lflag & ICANON);
    }));
    const int pressRow = t.rowWith("Press any key");
    EXPECT_EQ(t.row(pressRow), "Press any key to continue...");
    EXPECT_EQ(t.row(pressRow - 1), "partial") << "on a line of its own, after the child's output";
    EXPECT_EQ(t.row(pressRow - 2), "yes");
    int row, col;
    t.term.cursor(row, col);
    EXPECT_EQ(row, pressRow);
    EXPECT_EQ(col, 28);
    EXPECT_FALSE(t.term.altScreen());

    t.pty.type("\x1b[A");  // the key read on the user's screen
    EXPECT_EQ(t.nextReport(), "exited 3 key 4800 raw");
    t.expectShowsTheGrid("after the command");
    EXPECT_EQ(::tcgetpgrp(t.pty.master), t.pid) << "the editor has the terminal again";

    const int status = t.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(t.term.altScreen());
    EXPECT_TRUE(t.cookedAsTheUserHadIt());
    EXPECT_GE(t.rowWith("Press any key"), 0) << "the user's screen as the child left it";
}

TEST(ChildOnTerminal, WhateverAChildLeftTheEditorSetsItsOwnModesAgain) {
    struct Case {
        const char* what;
        const char* command;
        bool waitsForALine;
        const char* report;
    } cases[] = {
        {"a child that leaves its screen and modes on",
         "printf '\\033[?1049h\\033[?1000h\\033[?25l\\033[3;5r\\033[?6h\\033[4h\\033(0'; stty raw -echo",
         false, "exited 0 raw"},
        {"a child killed on its own screen in raw mode", "printf '\\033[?1049h'; stty raw -echo; kill -KILL $$",
         false, "killed 9 raw"},
        {"a child that behaves", "echo child-ready; read answer", true, "exited 0 raw"},
    };
    EditorOnTerminal t;
    t.start([&cases](EditorSide& e) {
        for (const Case& c : cases) {
            e.display.suspend();
            const ChildResult r = e.runner.execute(c.command);
            e.display.resume();
            e.present();
            e.report(Describe(r) + (e.raw() ? " raw" : ""));
            e.waitAck();
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.waitsForALine) {
            ASSERT_TRUE(t.playUntil([&] { return t.rowWith("child-ready") >= 0; }));
            EXPECT_TRUE(t.cookedAsTheUserHadIt()) << "the next child gets the user's settings";
            EXPECT_FALSE(t.term.altScreen());
            EXPECT_TRUE(t.term.cursorVisible());
            t.pty.type("ok\r");
        }
        EXPECT_EQ(t.nextReport(), c.report);
        t.expectShowsTheGrid(c.what);
        t.ack();
    }
    const std::size_t mouseOn = t.seen.find("\x1b[?1000h");  // the first child's
    ASSERT_NE(mouseOn, std::string::npos);
    EXPECT_NE(t.seen.find("\x1b[?1000l", mouseOn), std::string::npos) << "mouse reports are off again";
    const int status = t.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(t.term.altScreen());
    EXPECT_TRUE(t.cookedAsTheUserHadIt());
    EXPECT_GE(t.rowWith("shell prompt $"), 0);
}

// The editor draws on the normal screen: a child that leaves its own screen
// on has it left for the editor, and the normal screen is left clear at the end.
TEST(ChildOnTerminal, WithoutTheAlternateScreenAChildsOwnScreenIsLeftToo) {
    EditorOnTerminal t;
    t.start(
        [](EditorSide& e) {
            e.display.suspend();
            const ChildResult r = e.runner.execute("printf '\\033[?1049h'; echo on its own screen");
            e.display.resume();
            e.present();
            e.report(Describe(r));
            e.waitAck();
        },
        false);
    EXPECT_EQ(t.nextReport(), "exited 0");
    t.expectShowsTheGrid("after the child", false);
    const int status = t.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(t.term.altScreen());
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(t.row(r), "") << "row " << r;
}

TEST(ChildOnTerminal, TheKeyboardsSignalsAndJobControlWorkInTheChild) {
    EditorOnTerminal t;
    t.start([](EditorSide& e) {
        e.display.suspend();
        ChildResult r = e.runner.execute("echo child-ready; exec sleep 30");
        e.report(Describe(r) + (signals::takeBreak() ? " break" : ""));
        e.waitAck();
        r = e.runner.execute("");  // the shell itself
        e.report(Describe(r));
        e.waitAck();
        e.display.resume();
    });
    ASSERT_TRUE(t.playUntil([&] { return t.rowWith("child-ready") >= 0; }));
    t.pty.type("\x03");  // Ctrl-C
    EXPECT_EQ(t.nextReport(), "killed 2") << "the child's own Ctrl-C, no Break for the editor";
    t.ack();

    ASSERT_TRUE(t.playUntil([&] { return t.seen.find("tk$ [TK] ") != std::string::npos; }))
        << "the shell's prompt carries the tag";
    t.pty.type("echo $((6*7))\r");
    ASSERT_TRUE(t.playUntil([&] { return t.rowWith("42") >= 0; }));
    t.pty.type("exit 5\r");
    EXPECT_EQ(t.nextReport(), "exited 5");
    EXPECT_EQ(t.seen.find("job control"), std::string::npos) << "the shell has the terminal to itself";
    EXPECT_EQ(t.seen.find("can't access tty"), std::string::npos);
    const int status = t.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace tovik

#endif  // TOVIK_HAVE_VTERM
