// The key source over a real terminal: reads its bytes without busy waiting,
// decodes them into PC key words, tells pasted text from typed keys and
// reports the Break key.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "term/input_decoder.h"
#include "term/raw_mode.h"

namespace tovik {

// Thrown when the terminal has gone away (end of input, a hang-up): there is
// no key to wait for any more.
struct TerminalLost : std::runtime_error {
    TerminalLost() : std::runtime_error("the terminal is gone") {}
};

class TerminalKeys : public KeySource {
public:
    // `fd` is the terminal. When `raw` is given and not active while a key is
    // waited for (the display handed the terminal back to show the user's
    // screen), raw input is switched on for that wait only.
    // A paste whose bytes stop coming for `pastePauseMs` is handed over as
    // far as it came (takePaste).
    explicit TerminalKeys(int fd, RawMode* raw = nullptr, int escTimeoutMs = 30, int pastePauseMs = 1000);

    // Bytes that came from the terminal by another way (keys typed while the
    // display waited for the terminal's answers at start).
    void supply(std::string_view bytes);
    // Called while a key is waited for when the window was resized, so that
    // the screen can be fitted again before the next key.
    void setResizeHook(std::function<void()> hook) { onResize_ = std::move(hook); }
    // Called, once, when the editor has to end without the user: the terminal
    // hung up or went away, or a termination signal came. It saves what must
    // not be lost, without the terminal (no drawing, no keys). After it, a
    // signal ends the process by that signal; a terminal gone is thrown as
    // TerminalLost. Set, it defers the end of SIGHUP and SIGTERM to the next
    // moment the keys are read or polled (signals::deferEnd).
    void setEndHook(std::function<void()> hook);
    // The terminal's type (TERM), for the few codes only one terminal sends
    // differently; the constructor takes it from the environment.
    void setTerminalType(std::string_view term) { decoder_.setTerminal(term); }

    bool keyAvailable() override;
    std::uint16_t readKeyWord() override;
    // True when the last key word delivered was part of a bracketed paste.
    bool pasting() const override { return lastPasted_; }
    // Reads on up to the paste's end marker; stops early once `most` bytes
    // are in (before an ASCII byte, so that no character is cut) or when no
    // byte of the paste came for the paste pause.
    bool takePaste(std::string& text, std::size_t most) override;
    bool pollBreak() override;

private:
    struct Key {
        std::uint16_t word;
        bool pasted;
        bool endsPaste = false;  // the last word of its paste
    };
    // Waits up to `timeoutMs` (-1: without limit) for input or a signal;
    // feeds what was read to the decoder and returns true when bytes came.
    // The resize hook runs only while a key is waited for.
    bool readInput(int timeoutMs, bool waitingForKey);
    void collect();       // moves finished events out of the decoder
    void endRequested();  // the end hook and the end, when a signal asked for it
    [[noreturn]] void lost();  // the end hook, then TerminalLost
    void checkEscape();   // a lone ESC whose time is up becomes the Esc key

    int fd_;
    RawMode* raw_;
    std::chrono::milliseconds escTimeout_;
    std::chrono::milliseconds pastePause_;
    InputDecoder decoder_;
    std::deque<Key> keys_;
    bool inPaste_ = false;
    bool lastPasted_ = false;
    bool pasteOpen_ = false;  // the last word handed out belongs to a paste that goes on
    bool break_ = false;
    bool escWaiting_ = false;
    std::chrono::steady_clock::time_point escSince_;
    std::function<void()> onResize_;
    std::function<void()> onEnd_;
};

}  // namespace tovik
