#include "os/posix_process_runner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "os/child_process.h"

extern char** environ;

namespace tovik {

namespace {

constexpr const char* kPromptTag = "[TK] ";

// A child stopped this many times in a row for reading or writing a terminal
// that is not its own will never get it: it is killed rather than continued
// for ever.
constexpr int kMostTerminalStops = 100;

// The keyboard's signals (and the stop key) are ignored while the editor
// waits for a child, and SIGCHLD has its default so that the child can be
// waited for; everything is put back as it was afterwards.
class WaitingSignals {
public:
    WaitingSignals() {
        for (std::size_t i = 0; i < std::size(kActions); ++i) {
            struct sigaction sa {};
            sa.sa_handler = kActions[i].ignore ? SIG_IGN : SIG_DFL;
            sigemptyset(&sa.sa_mask);
            ::sigaction(kActions[i].sig, &sa, &saved_[i]);
        }
    }
    ~WaitingSignals() {
        for (std::size_t i = 0; i < std::size(kActions); ++i) ::sigaction(kActions[i].sig, &saved_[i], nullptr);
    }
    WaitingSignals(const WaitingSignals&) = delete;
    WaitingSignals& operator=(const WaitingSignals&) = delete;

private:
    struct Action {
        int sig;
        bool ignore;  // else the default action
    };
    static constexpr Action kActions[] = {{SIGINT, true}, {SIGQUIT, true}, {SIGTSTP, true}, {SIGCHLD, false}};
    struct sigaction saved_[std::size(kActions)] {};
};

ChildResult ResultOf(int status) {
    if (WIFEXITED(status)) return {ChildResult::End::Exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status)) return {ChildResult::End::Killed, WTERMSIG(status)};
    return {ChildResult::End::Killed, 0};
}

// Waits for the child to end. The editor has no job control of its own: a
// stopped child is given the terminal again and let go on at once.
ChildResult WaitForEnd(pid_t pid, int tty) {
    int terminalStops = 0;
    int status = 0;
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WUNTRACED);
        if (w < 0) {
            if (errno == EINTR) continue;
            return {ChildResult::End::Killed, 0};  // it ran, but how it ended cannot be known
        }
        if (!WIFSTOPPED(status)) return ResultOf(status);
        const int sig = WSTOPSIG(status);
        if (sig == SIGTTIN || sig == SIGTTOU) {
            if (++terminalStops >= kMostTerminalStops) ::kill(pid, SIGKILL);
        } else {
            terminalStops = 0;
        }
        if (tty >= 0) {
            SetForeground(tty, pid);
            ::kill(-pid, SIGCONT);  // the whole group: a program stopped with its shell
        } else {
            ::kill(pid, SIGCONT);
        }
    }
}

}  // namespace

std::string PosixProcessRunner::shellPath() {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
}

std::vector<std::string> PosixProcessRunner::childEnvironment() const {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        if (tagPrompt_ && (entry.starts_with("PS1=") || entry.starts_with("PROMPT="))) {
            entry += kPromptTag;
        }
        env.push_back(std::move(entry));
    }
    return env;
}

ChildResult PosixProcessRunner::execute(const std::string& command) {
    if (command.empty()) return run({shellPath()});
    return run({shellPath(), "-c", command});
}

ChildResult PosixProcessRunner::run(const std::vector<std::string>& argv) {
    const std::vector<std::string> env = childEnvironment();

    // The child gets the terminal only where the editor has it: in its
    // foreground. Elsewhere it stays in the editor's process group.
    const int tty = terminal_ >= 0 && ::isatty(terminal_) && ::tcgetpgrp(terminal_) == ::getpgrp()
                        ? terminal_
                        : -1;
    SpawnOptions options;
    options.foregroundOf = tty;

    WaitingSignals waiting;
    const Spawned child = SpawnProgram(argv, &env, options);
    if (child.pid < 0) return {ChildResult::End::NotStarted, child.error};
    const ChildResult result = WaitForEnd(child.pid, tty);
    if (tty >= 0) SetForeground(tty, ::getpgrp());
    return result;
}

namespace {
int OlderStatus(const ChildResult& r) {
    switch (r.end) {
        case ChildResult::End::Exited: return r.code;
        case ChildResult::End::Killed: return 128 + r.code;
        case ChildResult::End::NotStarted: break;
    }
    return -1;
}
}  // namespace

int PosixProcessRunner::runCommand(const std::string& command) {
    return OlderStatus(run({shellPath(), "-c", command}));
}

int PosixProcessRunner::runShell() { return OlderStatus(run({shellPath()})); }

}  // namespace tovik
