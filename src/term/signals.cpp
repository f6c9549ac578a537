#include "term/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tovik::signals {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "flags are used from signal handlers");

// Process-wide by necessity (see the header). Each block of restore data is
// guarded by its `armed` flag: cleared before the data changes, set after, so
// a handler never uses half-written data.
std::atomic<int> gResize{0};
std::atomic<int> gBreak{0};
std::atomic<int> gContinued{0};
std::atomic<int> gWakeRead{-1};
std::atomic<int> gWakeWrite{-1};
std::atomic<int> gAtExitSet{0};
std::atomic<int> gDeferEnd{0};
std::atomic<int> gEndSignal{0};

std::atomic<int> gSettingsArmed{0};
int gSettingsFd = -1;
termios gSettings;

std::atomic<int> gBytesArmed{0};
int gBytesFd = -1;
char gBytes[256];
std::size_t gBytesLength = 0;

// The signals by which the user's side asks the editor to end: the
// terminal hung up, or a termination request.
constexpr int kEndRequests[] = {SIGHUP, SIGTERM};
// Every other signal whose default action ends the process, bar the two ignored below.
constexpr int kTerminating[] = {SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
                                SIGSYS,  SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM};
// Ignored, so that a write to a pipe whose reader has gone (the print
// program) or past the file-size limit fails with an error the caller
// reports, instead of ending the editor with its text unsaved.
constexpr int kIgnored[] = {SIGTSTP, SIGPIPE, SIGXFSZ};

void wake() {
    int fd = gWakeWrite.load();
    if (fd >= 0) {
        char b = 1;
        [[maybe_unused]] ssize_t n = ::write(fd, &b, 1);  // a full pipe already wakes the reader
    }
}

void onResize(int) {
    int saved = errno;
    gResize.store(1);
    wake();
    errno = saved;
}

// Continued after a stop from outside: the shell may have had the terminal
// meanwhile, so the screen is taken again as after a resize.
void onContinue(int) {
    int saved = errno;
    gContinued.store(1);
    gResize.store(1);
    wake();
    errno = saved;
}

void onInterrupt(int) {
    int saved = errno;
    gBreak.store(1);
    wake();
    errno = saved;
}

void onTerminate(int sig) {
    restoreTerminalNow();
    // Installed with SA_RESETHAND | SA_NODEFER: the default action is back and
    // this delivery ends the process (with a core dump where that is the default).
    ::raise(sig);
}

bool setHandler(int sig, void (*handler)(int), int flags);

// A hang-up or termination request: deferred, it is noted for the key reader
// (the first one only); otherwise, or when one is noted already, it ends the
// process now.
void onEndRequest(int sig) {
    int saved = errno;
    int none = 0;
    if (gDeferEnd.load() == 0 || !gEndSignal.compare_exchange_strong(none, sig)) endBySignal(sig);
    wake();
    errno = saved;
}

bool setHandler(int sig, void (*handler)(int), int flags) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    return ::sigaction(sig, &sa, nullptr) == 0;
}

bool makeWakePipe() {
    if (gWakeRead.load() >= 0) return true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    gWakeRead.store(fds[0]);
    gWakeWrite.store(fds[1]);
    return true;
}

}  // namespace

bool install() {
    bool ok = makeWakePipe();
    // A call of exit() anywhere skips the destructors that would give the
    // terminal back; the restore data still armed then is used at exit.
    if (gAtExitSet.exchange(1) == 0) ok = std::atexit(restoreTerminalNow) == 0 && ok;
    ok = setHandler(SIGWINCH, onResize, SA_RESTART) && ok;
    ok = setHandler(SIGINT, onInterrupt, SA_RESTART) && ok;
    ok = setHandler(SIGCONT, onContinue, SA_RESTART) && ok;
    for (int sig : kIgnored) ok = setHandler(sig, SIG_IGN, 0) && ok;
    for (int sig : kTerminating) ok = setHandler(sig, onTerminate, SA_RESETHAND | SA_NODEFER) && ok;
    for (int sig : kEndRequests) ok = setHandler(sig, onEndRequest, SA_RESTART | SA_NODEFER) && ok;
    return ok;
}

void uninstall() {
    setHandler(SIGWINCH, SIG_DFL, 0);
    setHandler(SIGINT, SIG_DFL, 0);
    setHandler(SIGCONT, SIG_DFL, 0);
    for (int sig : kIgnored) setHandler(sig, SIG_DFL, 0);
    for (int sig : kTerminating) setHandler(sig, SIG_DFL, 0);
    for (int sig : kEndRequests) setHandler(sig, SIG_DFL, 0);
}

void resetInChild() {
    uninstall();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

int wakeFd() { return gWakeRead.load(); }

void drainWake() {
    int fd = gWakeRead.load();
    if (fd < 0) return;
    char buf[64];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
}

bool resizePending() { return gResize.load() != 0; }
bool takeResize() { return gResize.exchange(0) != 0; }
bool takeBreak() { return gBreak.exchange(0) != 0; }
bool takeContinued() { return gContinued.exchange(0) != 0; }

void setTerminalSettings(int fd, const termios& settings) {
    gSettingsArmed.store(0);
    gSettingsFd = fd;
    gSettings = settings;
    gSettingsArmed.store(1);
}

void clearTerminalSettings() { gSettingsArmed.store(0); }

void setRestoreBytes(int fd, const char* bytes, std::size_t n) {
    gBytesArmed.store(0);
    if (n > sizeof gBytes) n = sizeof gBytes;
    std::memcpy(gBytes, bytes, n);
    gBytesLength = n;
    gBytesFd = fd;
    gBytesArmed.store(1);
}

void clearRestoreBytes() { gBytesArmed.store(0); }

void restoreTerminalNow() {
    int saved = errno;
    if (gBytesArmed.exchange(0) != 0) {
        std::size_t done = 0;
        while (done < gBytesLength) {
            ssize_t n = ::write(gBytesFd, gBytes + done, gBytesLength - done);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;
        }
    }
    if (gSettingsArmed.exchange(0) != 0) ::tcsetattr(gSettingsFd, TCSANOW, &gSettings);
    errno = saved;
}

void deferEnd(bool on) { gDeferEnd.store(on ? 1 : 0); }

int endRequested() { return gEndSignal.load(); }

void endBySignal(int sig) {
    restoreTerminalNow();
    setHandler(sig, SIG_DFL, 0);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // not reached: the default action of sig ends the process
}

}  // namespace tovik::signals
