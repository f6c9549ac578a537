// A pseudo-terminal pair for the terminal tests: the code under test works on
// the slave side as on a real terminal; the test plays the terminal on the
// master side.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace tovik::test {

inline bool sameTermios(const termios& a, const termios& b) {
    for (int i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag;
}

class Pty {
public:
    explicit Pty(int cols = 80, int rows = 25) {
        // Non-blocking: a pty master may poll readable and still have nothing
        // to read, and a test must never hang in read().
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        const char* name = ::ptsname(master);
        if (name) slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        setSize(cols, rows);
    }
    ~Pty() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master >= 0 && slave >= 0; }
    void setSize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master, TIOCSWINSZ, &ws);
    }
    termios settings() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
    // What the program has written so far: waits up to `firstMs` for the
    // first byte, then takes all that follows without a pause.
    std::string output(int firstMs = 200) {
        std::string got;
        int wait = firstMs;
        int retries = 1000;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN)) break;
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (--retries < 0) break;
                ::usleep(1000);
                continue;
            }
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
            wait = 20;
        }
        return got;
    }
    // Everything the program has written so far, when it is done writing: a
    // marker is written behind it on the slave side and read back, so that
    // nothing still on its way through the pty is missed, however slow the
    // machine. Not while a TerminalPlayer reads.
    std::string drain() {
        static constexpr std::string_view kMarker = "\x1b]2;end of output\x07";
        std::string got;
        if (::write(slave, kMarker.data(), kMarker.size()) != static_cast<ssize_t>(kMarker.size())) return got;
        for (int waits = 0; got.find(kMarker) == std::string::npos && waits < 500;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                ++waits;
                continue;
            }
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
            else
                ++waits;
        }
        std::size_t at = got.find(kMarker);
        if (at != std::string::npos) got.erase(at, kMarker.size());
        return got;
    }
    // Keys typed at the terminal.
    void type(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(master, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 10);
            } else {
                return;
            }
        }
    }

    int master = -1;
    int slave = -1;
};

// Plays the terminal on the master side while the code under test waits for
// answers: everything the program writes is collected, and `respond` gives
// the bytes to send back for each chunk.
class TerminalPlayer {
public:
    TerminalPlayer(Pty& pty, std::function<std::string(std::string_view)> respond)
        : pty_(pty), respond_(std::move(respond)), thread_([this] { run(); }) {}
    ~TerminalPlayer() { stop(); }
    TerminalPlayer(const TerminalPlayer&) = delete;
    TerminalPlayer& operator=(const TerminalPlayer&) = delete;

    // Ends the play; returns everything the program wrote meanwhile.
    std::string stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return seen_;
    }

private:
    void run() {
        while (!stop_) {
            pollfd p{pty_.master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            char buf[4096];
            ssize_t n = ::read(pty_.master, buf, sizeof buf);
            if (n <= 0) continue;
            std::string_view chunk(buf, static_cast<std::size_t>(n));
            seen_.append(chunk);
            std::string answer = respond_(chunk);
            if (!answer.empty()) pty_.type(answer);
        }
    }

    Pty& pty_;
    std::function<std::string(std::string_view)> respond_;
    std::atomic<bool> stop_{false};
    std::string seen_;
    std::thread thread_;
};

}  // namespace tovik::test
