// Raw mode for the terminal the editor runs on: keys arrive one by one and
// unechoed, the flow-control and line-end translations of input are off, the
// output processing stays as the user had it (less the translations that
// would spoil cursor moves), and Ctrl-\ is the interrupt key.
#pragma once

#include <termios.h>

namespace tovik {

// The raw settings made from the user's own (nothing else is changed).
termios makeRawTermios(const termios& user);

class RawMode {
public:
    explicit RawMode(int fd) : fd_(fd) {}
    ~RawMode() { leave(); }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    // Switches the terminal to raw mode; the settings found the first time
    // are kept for `leave`. False when the descriptor is no terminal.
    bool enter();
    // Puts the user's settings back, exactly as found; nothing when not raw.
    void leave();

    bool active() const { return active_; }
    int fd() const { return fd_; }

private:
    int fd_;
    termios saved_{};
    bool haveSaved_ = false;
    bool active_ = false;
};

}  // namespace tovik
