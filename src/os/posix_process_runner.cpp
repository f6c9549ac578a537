#include "os/posix_process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tovik {

namespace {

constexpr const char* kPromptTag = "[TK] ";

// The program file for `name`: as it stands when it holds a "/", else the
// first executable of that name along PATH. Looked up before the fork, so
// that the child only has to exec.
std::string ProgramFile(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/bin:/usr/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return name;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: the signal dispositions and mask a program expects to start with.
void ResetSignals() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGWINCH,
                    SIGHUP, SIGTERM, SIGALRM, SIGXFSZ}) {
        ::sigaction(sig, &dfl, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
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

int PosixProcessRunner::runCommand(const std::string& command) {
    return run({shellPath(), "-c", command});
}

int PosixProcessRunner::runShell() { return run({shellPath()}); }

int PosixProcessRunner::run(const std::vector<std::string>& args) {
    // Everything the child needs is built before the fork.
    const std::string program = ProgramFile(args[0]);
    std::vector<std::string> argvTexts = args;
    std::vector<std::string> envTexts = childEnvironment();
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envp = Pointers(envTexts);

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(report[0]);
        ResetSignals();
        ::execve(program.c_str(), argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] ssize_t n = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WUNTRACED);
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // The editor has no job control: a stopped child is let go on at once.
        if (WIFSTOPPED(status)) {
            ::kill(pid, SIGCONT);
            continue;
        }
        break;
    }
    if (got > 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace tovik
