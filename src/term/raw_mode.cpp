#include "term/raw_mode.h"

#include <cerrno>
#include <unistd.h>

#include "term/signals.h"

namespace tovik {

termios makeRawTermios(const termios& user) {
    termios t = user;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_lflag |= ISIG | NOFLSH;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // Output processing stays as the user had it, bar the three translations
    // that would turn the carriage returns and line feeds of cursor moves
    // into other moves (or drop them).
    t.c_oflag &= ~static_cast<tcflag_t>(OCRNL | ONOCR | ONLRET);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VINTR] = 0x1C;  // Ctrl-\ is the Break key
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    t.c_cc[VLNEXT] = _POSIX_VDISABLE;
#ifdef VDSUSP
    t.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    return t;
}

namespace {
int setAttr(int fd, int when, const termios& t) {
    int rc;
    do {
        rc = tcsetattr(fd, when, &t);
    } while (rc != 0 && errno == EINTR);
    return rc;
}
}  // namespace

bool RawMode::enter() {
    if (active_) return true;
    if (!haveSaved_) {
        if (tcgetattr(fd_, &saved_) != 0) return false;
        haveSaved_ = true;
    }
    // Registered before the change, so that a signal arriving in between still restores.
    signals::setTerminalSettings(fd_, saved_);
    termios raw = makeRawTermios(saved_);
    if (setAttr(fd_, TCSADRAIN, raw) != 0) {
        signals::clearTerminalSettings();
        return false;
    }
    active_ = true;
    return true;
}

void RawMode::leave() {
    if (!active_) return;
    setAttr(fd_, TCSADRAIN, saved_);
    signals::clearTerminalSettings();
    active_ = false;
}

}  // namespace tovik
