/*
 * Terminal bytes go through the decoder into a queue of key words, from which single keys and
 * whole pastes are handed out. Reading, polling and the wait for a paste all go through
 * `readInput`, which also looks for a requested end and wakes for signals. `collect` then empties
 * the decoder and marks the words that lie between paste markers. A paste is taken in two steps:
 * `readKeyWord` delivers its first word and leaves `pasteOpen_` set, and `takePaste` goes on from
 * there.
 */
#include "term/terminal_keys.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

#include <utility>

#include "term/signals.h"

namespace tovik {
namespace {

// Raw input for the length of one wait, when the terminal was handed back.
class RawForWait {
public:
    // Keeps the pointer only when this object itself switched raw input on, so the destructor
    // never ends a raw mode that was already active.
    explicit RawForWait(RawMode* raw) : raw_(raw && !raw->active() && raw->enter() ? raw : nullptr) {}
    ~RawForWait() {
        if (raw_) raw_->leave();
    }
    RawForWait(const RawForWait&) = delete;
    RawForWait& operator=(const RawForWait&) = delete;

private:
    RawMode* raw_;
};

}  // namespace

TerminalKeys::TerminalKeys(int fd, RawMode* raw, int escTimeoutMs, int pastePauseMs)
    : fd_(fd), raw_(raw), escTimeout_(escTimeoutMs), pastePause_(pastePauseMs) {
    if (const char* term = std::getenv("TERM")) decoder_.setTerminal(term);
}

void TerminalKeys::supply(std::string_view bytes) {
    if (bytes.empty()) return;
    decoder_.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    escWaiting_ = false;
    collect();
}

void TerminalKeys::setEndHook(std::function<void()> hook) {
    onEnd_ = std::move(hook);
    signals::deferEnd(static_cast<bool>(onEnd_));
}

void TerminalKeys::endRequested() {
    const int sig = signals::endRequested();
    if (sig == 0) return;
    // The hook is moved out before it runs, so it cannot run a second time, even when the terminal
    // is lost while it works.
    if (std::function<void()> hook = std::exchange(onEnd_, {})) hook();
    signals::endBySignal(sig);
}

void TerminalKeys::lost() {
    if (std::function<void()> hook = std::exchange(onEnd_, {})) hook();
    throw TerminalLost();
}

void TerminalKeys::collect() {
    InputEvent ev;
    while (decoder_.next(ev)) {
        switch (ev.kind) {
            case InputEvent::Kind::Key: keys_.push_back({ev.word, inPaste_}); break;
            case InputEvent::Kind::PasteStart: inPaste_ = true; break;
            case InputEvent::Kind::PasteEnd:
                inPaste_ = false;
                if (!keys_.empty() && keys_.back().pasted)
                    keys_.back().endsPaste = true;
                else
                    pasteOpen_ = false;  // its last word is handed out already
                break;
            case InputEvent::Kind::Break: break_ = true; break;
        }
    }
}

void TerminalKeys::checkEscape() {
    if (!decoder_.waitingForMore()) {
        escWaiting_ = false;
        return;
    }
    auto now = std::chrono::steady_clock::now();
    // The first call only starts the clock; a later one, once `escTimeout_` has passed, makes the
    // decoder settle what it holds. Bytes arriving in between clear `escWaiting_`, so the time
    // counts afresh.
    if (!escWaiting_) {
        escWaiting_ = true;
        escSince_ = now;
    } else if (now - escSince_ >= escTimeout_) {
        decoder_.timeout();
        escWaiting_ = false;
        collect();
    }
}

bool TerminalKeys::readInput(int timeoutMs, bool waitingForKey) {
    endRequested();
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signals::wakeFd(), POLLIN, 0}};
    const nfds_t n = fds[1].fd >= 0 ? 2 : 1;
    int rc = ::poll(fds, n, timeoutMs);
    // Asked again before `rc` is looked at, since a signal may have come during the wait and made
    // poll fail with EINTR.
    endRequested();
    if (rc < 0) {
        if (errno == EINTR) return false;
        lost();
    }
    if (rc == 0) return false;
    if (n == 2 && (fds[1].revents & POLLIN)) {
        signals::drainWake();
        if (waitingForKey && onResize_ && signals::resizePending()) onResize_();
    }
    // A hang-up is read from too: bytes still queued are delivered first, and only a read without
    // data counts as the loss.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        std::uint8_t buf[4096];
        ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got > 0) {
            decoder_.feed(buf, static_cast<std::size_t>(got));
            escWaiting_ = false;
            collect();
            return true;
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN)) lost();
    }
    if (fds[0].revents & POLLNVAL) lost();
    return false;
}

bool TerminalKeys::keyAvailable() {
    if (keys_.empty()) {
        while (readInput(0, false)) {
        }
        // Comes after the draining, so that the rest of an escape sequence already waiting is not
        // mistaken for a late one.
        checkEscape();
    }
    return !keys_.empty();
}

std::uint16_t TerminalKeys::readKeyWord() {
    RawForWait rawWait(keys_.empty() ? raw_ : nullptr);
    while (keys_.empty()) {
        checkEscape();
        if (!keys_.empty()) break;
        int timeout = -1;
        if (escWaiting_) {
            // Elapsed time is rounded down, so the wait never ends short: with 30 ms allowed and
            // 12.7 gone, it polls for 18.
            auto left = escTimeout_ - std::chrono::floor<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - escSince_);
            timeout = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        readInput(timeout, true);
    }
    Key k = keys_.front();
    keys_.pop_front();
    lastPasted_ = k.pasted;
    pasteOpen_ = k.pasted && !k.endsPaste;
    return k.word;
}

bool TerminalKeys::takePaste(std::string& text, std::size_t most) {
    using Clock = std::chrono::steady_clock;
    auto lastByte = Clock::now();
    while (pasteOpen_) {
        while (!keys_.empty() && keys_.front().pasted) {
            const Key k = keys_.front();
            const int b = pastedByte(k.word);
            // Only an ASCII byte stops at the limit, so `text` can grow past `most`: with `most` 4
            // and 3 bytes in, a two-byte UTF-8 character still goes in whole, making 5. The
            // refused word stays queued and the paste open, for the next call.
            if (text.size() >= most && b >= 0 && b < 0x80) return false;
            keys_.pop_front();
            if (b >= 0) text.push_back(static_cast<char>(b));
            pasteOpen_ = !k.endsPaste;
            if (!pasteOpen_) return true;
            lastByte = Clock::now();
        }
        // A word that is no paste's: the paste is over.
        if (!keys_.empty() || !inPaste_) break;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte);
        if (waited >= pastePause_) return false;
        // Waits only for what is left of the pause: after 400 of 1000 ms, at most 600 more. Each
        // pasted word taken restarts it.
        readInput(static_cast<int>((pastePause_ - waited).count()), false);
    }
    pasteOpen_ = false;
    return true;
}

bool TerminalKeys::pollBreak() {
    while (readInput(0, false)) {
    }
    // Keys read while draining stay queued. `break_` is cleared whichever source reported, so both
    // together count as one press.
    bool pressed = signals::takeBreak() || break_;
    break_ = false;
    return pressed;
}

}  // namespace tovik
