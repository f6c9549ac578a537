#include "os/posix_print_devices.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/child_process.h"
#include "os/print_destination.h"

namespace tovik {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes all of `n` bytes to `fd`; the errno of the failure otherwise.
int WriteAll(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, bytes, n);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        bytes += put;
        n -= static_cast<std::size_t>(put);
    }
    return 0;
}

// A file or a port: the bytes go straight to the descriptor.
class FileJob : public PrintJob {
public:
    FileJob(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FileJob() override { finish(); }

    bool write(const char* bytes, std::size_t n) override {
        if (!failure_.empty() || fd_ < 0) return false;
        const int error = WriteAll(fd_, bytes, n);
        if (error != 0) failure_ = "cannot write " + path_ + ": " + Reason(error);
        return error == 0;
    }
    bool finish() override {
        if (fd_ >= 0) {
            // A failed close may be the first news of a write that did not reach the disk.
            if (::close(fd_) != 0 && errno != EINTR && failure_.empty())
                failure_ = "cannot write " + path_ + ": " + Reason(errno);
            fd_ = -1;
        }
        return failure_.empty();
    }
    std::string failure() const override { return failure_; }

private:
    int fd_;
    std::string path_;
    std::string failure_;
};

// The printer queue: a pipe to its program, which is waited for at the end.
class QueueJob : public PrintJob {
public:
    QueueJob(pid_t pid, int fd, std::string program) : pid_(pid), fd_(fd), program_(std::move(program)) {}
    ~QueueJob() override { finish(); }

    bool write(const char* bytes, std::size_t n) override {
        if (!failure_.empty() || fd_ < 0) return false;
        // SIGPIPE is ignored by the editor: a queue program that has gone gives EPIPE.
        const int error = WriteAll(fd_, bytes, n);
        if (error != 0) failure_ = program_ + " took no more of the text: " + Reason(error);
        return error == 0;
    }
    bool finish() override {
        if (pid_ < 0) return failure_.empty();
        ::close(fd_);  // the end of the text
        fd_ = -1;
        int status = 0;
        const bool waited = WaitForChild(pid_, status);
        pid_ = -1;
        std::string ending;
        if (!waited)
            ending = program_ + " could not be waited for";
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            ending = program_ + " ended with status " + std::to_string(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            ending = program_ + " was ended by signal " + std::to_string(WTERMSIG(status));
        if (!ending.empty()) failure_ = failure_.empty() ? ending : failure_ + "; " + ending;
        return failure_.empty();
    }
    std::string failure() const override { return failure_; }

private:
    pid_t pid_;
    int fd_;
    std::string program_;
    std::string failure_;
};

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

PrintOpening PosixPrintDevices::open(const std::string& name) {
    const PrintDestination d = PrintDestinationOf(name);
    switch (d.kind) {
        case PrintDestination::Kind::Queue: return openQueue();
        case PrintDestination::Kind::Port: return openFile(ports_[static_cast<std::size_t>(d.port)], false);
        case PrintDestination::Kind::File: break;
    }
    return openFile(name, true);
}

PrintOpening PosixPrintDevices::openFile(const std::string& path, bool create) {
    // Opened without waiting: a FIFO with no reader fails at once instead of
    // holding the editor. The writes wait as usual.
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    // A file is written from the start; a port (never made here) takes job after job.
    flags |= create ? O_CREAT | O_TRUNC : O_APPEND;
    const int fd = OpenRetrying(path.c_str(), flags, 0666);
    if (fd < 0) return {nullptr, "cannot open " + path + ": " + Reason(errno)};
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return {nullptr, "cannot open " + path + ": " + Reason(error)};
    }
    return {std::make_unique<FileJob>(fd, path), ""};
}

PrintOpening PosixPrintDevices::openQueue() {
    const std::string program = queue_.empty() ? std::string() : queue_.front();
    int data[2];
    if (::pipe2(data, O_CLOEXEC) != 0) return {nullptr, "cannot start " + program + ": " + Reason(errno)};
    const int quiet = OpenRetrying("/dev/null", O_RDWR | O_CLOEXEC, 0);
    // Its messages would land on the editor's screen; it gets no terminal at all.
    SpawnOptions options;
    options.stdinFd = data[0];
    options.stdoutFd = quiet;
    options.stderrFd = quiet;
    options.newSession = true;
    const Spawned child = queue_.empty() ? Spawned{-1, ENOENT} : SpawnProgram(queue_, nullptr, options);
    ::close(data[0]);
    if (quiet >= 0) ::close(quiet);
    if (child.pid < 0) {
        ::close(data[1]);
        return {nullptr, "cannot start " + program + ": " + Reason(child.error)};
    }
    return {std::make_unique<QueueJob>(child.pid, data[1], program), ""};
}

}  // namespace tovik
