// Running part of a test in a child process: for what must not touch the test
// process itself (another user, resource limits). The child's body returns a
// line of results; the parent compares it.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

namespace tovik::test {

// What `body` returned in a forked child, or, when the child did not end
// normally, that text followed by how it ended.
inline std::string RunInChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "<no pipe>";
    const pid_t pid = ::fork();
    if (pid < 0) return "<no fork>";
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string out = body();
        std::size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = ::write(pipeFds[1], out.data() + sent, out.size() - sent);
            if (n <= 0) ::_exit(2);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);  // no exit handlers, no test framework
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) out += " <killed by signal " + std::to_string(WTERMSIG(status)) + ">";
    else if (WEXITSTATUS(status) != 0) out += " <exit " + std::to_string(WEXITSTATUS(status)) + ">";
    return out;
}

// The id of a process that ran and has ended.
inline int EndedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return pid;
}

// The permission bits of a file this process makes now: 0666 less the umask.
inline std::uint32_t NewFileModeNow() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace tovik::test
