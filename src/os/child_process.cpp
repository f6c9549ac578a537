#include "os/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace tovik {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Every signal whose disposition a program may find changed: all of them bar
// the two that cannot be caught.
void DefaultDispositions() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP) continue;
        ::sigaction(sig, &dfl, nullptr);  // fails harmlessly for the numbers the C library keeps
    }
}

// Moves the descriptors the child is to get out of the way of 0, 1 and 2
// first, so that one of them being 0, 1 or 2 already cannot spoil another.
bool PlaceStandardDescriptors(const SpawnOptions& o) {
    const int wanted[3] = {o.stdinFd, o.stdoutFd, o.stderrFd};
    int moved[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        if (wanted[i] < 0) continue;
        moved[i] = ::fcntl(wanted[i], F_DUPFD_CLOEXEC, 3);
        if (moved[i] < 0) return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (moved[i] >= 0 && ::dup2(moved[i], i) < 0) return false;  // the copy is not close-on-exec
    }
    return true;
}

// In the child, between fork and exec: only async-signal-safe calls. Every
// signal is blocked on entry (the parent blocked them around the fork), so
// no handler of the editor can run here.
[[noreturn]] void BecomeProgram(const char* program, char** argv, char** envp, const SpawnOptions& o,
                                int reportFd) {
    DefaultDispositions();
    int error = 0;
    if (o.newSession) {
        if (::setsid() < 0) error = errno;
    } else if (o.foregroundOf >= 0) {
        // SIGTTOU is blocked, so a child still in the background may take the
        // terminal. Should that fail, the program still runs, only without it.
        if (::setpgid(0, 0) == 0) ::tcsetpgrp(o.foregroundOf, ::getpid());
    }
    if (error == 0 && !PlaceStandardDescriptors(o)) error = errno;
    if (error == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(program, argv, envp);
        error = errno;
    }
    [[maybe_unused]] ssize_t n = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

void SetForeground(int tty, pid_t group) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(tty, group);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

std::string FindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    const std::string dirs = path && *path ? path : "/bin:/usr/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return name;
}

Spawned SpawnProgram(const std::vector<std::string>& args, const std::vector<std::string>* env,
                     const SpawnOptions& options) {
    if (args.empty()) return {-1, EINVAL};
    // Everything the child needs is built before the fork.
    const std::string program = FindProgram(args[0]);
    std::vector<std::string> argvTexts = args;
    std::vector<std::string> envTexts = env ? *env : std::vector<std::string>{};
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envPointers = Pointers(envTexts);
    char** envp = env ? envPointers.data() : environ;

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {-1, errno};
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        BecomeProgram(program.c_str(), argv.data(), envp, options, report[1]);
    }
    const int forkError = errno;
    const bool foreground = pid > 0 && options.foregroundOf >= 0 && !options.newSession;
    if (foreground) {
        // Done on both sides, so that neither has to wait for the other.
        ::setpgid(pid, pid);
        ::tcsetpgrp(options.foregroundOf, pid);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return {-1, forkError};
    }

    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got <= 0) return {pid, 0};

    // The exec failed: the child is gone, and so is any claim it made on the terminal.
    int status = 0;
    WaitForChild(pid, status);
    if (foreground) SetForeground(options.foregroundOf, ::getpgrp());
    return {-1, error != 0 ? error : ENOEXEC};
}

bool WaitForChild(pid_t pid, int& status) {
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace tovik
