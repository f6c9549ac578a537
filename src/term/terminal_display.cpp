#include "term/terminal_display.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

#include "base/cp437.h"
#include "term/signals.h"

namespace tovik {
namespace {

// Asked at start: the kitty keyboard flags, the synchronized-output mode, and
// last the primary device attributes, which every terminal answers, so that
// its answer ends the wait.
constexpr const char* kQueries = "\x1b[?u\x1b[?2026$p\x1b[c";

// Sent when the terminal comes back from a child program, which may have left
// it in any state. First, still on the screen the child left: the cursor is
// shown and the colours plain, and an alternate screen the child left on is
// left (1047, which moves no cursor: with 1049 some terminals, tmux among
// them, would put the cursor back where it was when the editor first took
// the screen, above the child's output, and the editor's end would write
// over it); mouse and focus reports, which would arrive as keys, are off.
constexpr const char* kLeaveChildScreen =
    "\x1b[?25h\x1b[0m\x1b[?1047l"
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l\x1b[?1004l";
// Then, on the editor's own screen (these move the cursor, which must not
// happen on the normal screen, whose cursor the end of the editor returns to):
// no scrolling region, cursor addressing from the screen's corner, replacing
// rather than inserting, lines that wrap, the ASCII character set, plain
// colours.
constexpr const char* kDrawingModes = "\x1b[r\x1b[?6l\x1b[4l\x1b[?7h\x1b(B\x0f\x1b[0m";

using SteadyClock = std::chrono::steady_clock;

int msLeft(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

bool colortermWantsTruecolor(const char* colorterm) {
    return colorterm != nullptr &&
           (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

bool terminalHasInsertDelete(const char* term) {
    if (term == nullptr) return false;
    // A family takes its name alone or followed by a variant ("xterm-256color",
    // "screen.xterm-256color", "rxvt-unicode", "st-256color").
    static constexpr std::string_view kFamilies[] = {
        "xterm", "screen", "tmux", "rxvt", "vte", "linux", "kitty", "alacritty", "foot", "st",
    };
    const std::string_view name(term);
    for (std::string_view family : kFamilies) {
        if (!name.starts_with(family)) continue;
        if (name.size() == family.size() || name[family.size()] == '-' || name[family.size()] == '.') return true;
    }
    return false;
}

bool insertDeleteWanted(const char* term, const char* turnedOff) {
    return terminalHasInsertDelete(term) && (turnedOff == nullptr || *turnedOff == '\0');
}

bool parseTerminalAnswers(std::string& input, TerminalFeatures& features) {
    std::string rest;
    rest.reserve(input.size());
    bool done = false;
    std::size_t i = 0;
    while (i < input.size()) {
        if (input.compare(i, 3, "\x1b[?") != 0) {
            // Keys never begin with CSI ?, so everything else is typed input.
            // A lone ESC or ESC [ at the very end may still become an answer.
            if (input[i] == '\x1b' && input.size() - i < 3 &&
                std::string_view("\x1b[?").substr(0, input.size() - i) == std::string_view(input).substr(i)) {
                rest.append(input, i, std::string::npos);
                break;
            }
            rest += input[i++];
            continue;
        }
        std::size_t j = i + 3;
        while (j < input.size() && static_cast<unsigned char>(input[j]) >= 0x20 &&
               static_cast<unsigned char>(input[j]) <= 0x3F)
            ++j;
        if (j >= input.size()) {  // not complete yet
            rest.append(input, i, std::string::npos);
            break;
        }
        std::string_view params(input.data() + i + 3, j - i - 3);
        char final = input[j];
        if (final == 'u') {
            features.kittyKeyboard = true;
        } else if (final == 'y' && params.starts_with("2026;") && params.ends_with("$")) {
            std::string_view ps = params.substr(5, params.size() - 6);
            features.synchronizedOutput = ps == "1" || ps == "2" || ps == "3";
        } else if (final == 'c') {
            features.answered = true;
            done = true;
        }
        i = j + 1;
    }
    input.swap(rest);
    return done;
}

TerminalDisplay::TerminalDisplay(int fd, TerminalOptions options)
    : fd_(fd), options_(options), raw_(fd) {
    encoder_.setOptions(
        {options.truecolor, options.blink, options.shapeControl, false, options.insertDelete, options.alternateScreen});
}

TerminalDisplay::~TerminalDisplay() { finish(); }

std::string TerminalDisplay::enterBytes() const {
    std::string s;
    if (options_.alternateScreen) s += "\x1b[?1049h";
    s += "\x1b=";        // application keypad
    s += "\x1b[?2004h";  // bracketed paste
    // xterm: Alt sends ESC before the key rather than setting the eighth bit
    // (the user's own setting is saved, and restored on leaving).
    s += "\x1b[?1036s\x1b[?1036h";
    return s;
}

std::string TerminalDisplay::leaveBytes() const {
    std::string s;
    s += features_.kittyKeyboard ? "\x1b[<u" : "\x1b[>4m";
    s += "\x1b[?2004l";
    s += "\x1b[?1036r";
    s += "\x1b>";
    if (options_.shapeControl) s += "\x1b[0 q";
    s += "\x1b[0m\x1b[?25h";
    if (options_.alternateScreen)
        s += "\x1b[?1049l";
    else
        s += "\x1b[H\x1b[2J";  // the normal screen is left clear, in the terminal's own colours
    return s;
}

void TerminalDisplay::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;  // the terminal is gone; nothing more can be shown
        }
    }
}

void TerminalDisplay::readAnswers(std::string* typedAhead) {
    std::string input;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(options_.replyTimeoutMs);
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        int rc = ::poll(&p, 1, msLeft(deadline));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0 || !(p.revents & POLLIN)) break;
        char buf[256];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) break;
        input.append(buf, static_cast<std::size_t>(n));
        if (parseTerminalAnswers(input, features_)) break;
    }
    if (typedAhead) typedAhead->append(input);
}

void TerminalDisplay::take() {
    std::string leave = leaveBytes();
    signals::setRestoreBytes(fd_, leave.data(), leave.size());
    std::string s = kLeaveChildScreen;
    s += enterBytes();
    s += kDrawingModes;
    s += features_.kittyKeyboard ? "\x1b[>1u" : "\x1b[>4;2m";
    send(s);
    encoder_.invalidate();
}

bool TerminalDisplay::start(std::string* typedAhead) {
    if (started_) return true;
    if (!raw_.enter()) return false;
    started_ = true;
    suspended_ = false;
    // The restore bytes are armed before anything is switched on.
    std::string leave = leaveBytes();
    signals::setRestoreBytes(fd_, leave.data(), leave.size());
    send(enterBytes() + kQueries);
    readAnswers(typedAhead);
    auto opts = encoder_.options();
    opts.synchronizedOutput = features_.synchronizedOutput;
    encoder_.setOptions(opts);
    leave = leaveBytes();  // now with the keyboard protocol's own reset
    signals::setRestoreBytes(fd_, leave.data(), leave.size());
    send(features_.kittyKeyboard ? "\x1b[>1u" : "\x1b[>4;2m");
    encoder_.invalidate();
    return true;
}

void TerminalDisplay::finish() {
    if (!started_) return;
    if (!suspended_) {
        signals::clearRestoreBytes();
        send(leaveBytes());
        raw_.leave();
    }
    started_ = false;
    suspended_ = false;
    userScreen_ = false;
}

void TerminalDisplay::setShapeControl(bool on) {
    if (options_.shapeControl == on) return;
    options_.shapeControl = on;
    auto opts = encoder_.options();
    opts.shapeControl = on;
    encoder_.setOptions(opts);
    if (started_ && !suspended_) {
        std::string leave = leaveBytes();
        signals::setRestoreBytes(fd_, leave.data(), leave.size());
    }
}

void TerminalDisplay::querySize(int& cols, int& rows) {
    winsize ws{};
    if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
    } else {
        cols = 80;
        rows = 25;
    }
    cols = std::clamp(cols, kMinCols, kMaxCols);
    rows = std::clamp(rows, kMinRows, kMaxRows);
}

void TerminalDisplay::present(const Cell* cells, int cols, int rows, const CursorState& cursor,
                              const ClusterTable& clusters, const std::uint8_t* touched) {
    const bool told = presentedWhole_;
    presentedWhole_ = false;
    if (!started_ || suspended_ || userScreen_) return;
    out_.clear();
    // A resize not laid out yet (while a box or a prompt waits): only the part
    // of the grid that fits the terminal is sent, so that no row wraps.
    if (signals::resizePending()) {
        int termCols, termRows;
        querySize(termCols, termRows);
        if (termCols < cols || termRows < rows) {
            const int c = std::min(cols, termCols), r = std::min(rows, termRows);
            clip_.resize(static_cast<std::size_t>(c) * r);
            for (int y = 0; y < r; ++y) {
                const Cell* from = cells + static_cast<std::size_t>(y) * cols;
                const auto to = clip_.begin() + static_cast<std::ptrdiff_t>(y) * c;
                std::copy_n(from, c, to);
                // A wide character cut at the edge shows as a blank.
                if (c < cols && isRightHalf(from[c])) to[c - 1] = cellWithAttr(kBlankCell, cellAttr(from[c - 1]));
            }
            CursorState clipped = cursor;
            clipped.col = std::min(clipped.col, c);
            clipped.row = std::min(clipped.row, r);
            encoder_.encode(clip_.data(), c, r, clipped, clusters, out_);
            if (!out_.empty()) send(out_);
            return;
        }
    }
    encoder_.encode(cells, cols, rows, cursor, clusters, out_, told ? touched : nullptr);
    presentedWhole_ = true;
    if (!out_.empty()) send(out_);
}

void TerminalDisplay::requestSize(int cols, int rows) {
    if (!started_ || suspended_) return;
    int c0, r0;
    querySize(c0, r0);
    if (c0 == cols && r0 == rows) return;
    char seq[32];
    int n = std::snprintf(seq, sizeof seq, "\x1b[8;%d;%dt", rows, cols);
    send(std::string(seq, static_cast<std::size_t>(n)));
    // The terminal resizes in its own time; the caller reads the size next.
    // A terminal that ignores the request stays as it was once the wait is over.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(300);
    for (;;) {
        int c, r;
        querySize(c, r);
        if (c != c0 || r != r0) {
            signals::takeResize();  // this change is the one asked for
            encoder_.invalidate();
            return;
        }
        int left = msLeft(deadline);
        if (left == 0) return;
        pollfd p{signals::wakeFd(), POLLIN, 0};
        if (::poll(&p, p.fd >= 0 ? 1 : 0, std::min(left, 20)) > 0) signals::drainWake();
    }
}

void TerminalDisplay::bell() {
    if (started_ && !suspended_) send("\a");
}

void TerminalDisplay::suspend() {
    if (!started_ || suspended_) return;
    signals::clearRestoreBytes();
    send(leaveBytes());
    raw_.leave();
    suspended_ = true;
    userScreen_ = false;
    querySize(suspendedCols_, suspendedRows_);
}

void TerminalDisplay::resume() {
    if (!started_ || !suspended_) return;
    // From the settings found at start, not from what a child left.
    raw_.enter();
    suspended_ = false;
    take();
    // The editor gets no SIGWINCH while a child has the terminal.
    int cols, rows;
    querySize(cols, rows);
    if (cols != suspendedCols_ || rows != suspendedRows_) resizedMeanwhile_ = true;
}

void TerminalDisplay::showOnUserScreen(const std::string& text) {
    if (!started_ || !suspended_) return;
    winsize ws{};
    const int cols = ::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 ? ws.ws_col : 80;
    // A row of blanks wraps to the next row unless the cursor is at the start
    // of one, where it waits at the row's end instead: either way the
    // carriage return then finds the start of an empty row after the output
    // (lines that wrap are what a shell expects anyway).
    std::string s = "\x1b[0m\x1b[?7h";
    s.append(static_cast<std::size_t>(cols), ' ');
    s += "\r\x1b[K";
    for (char c : text) {
        if (c == '\n')
            s += "\r\n";
        else
            s += cp437Utf8(static_cast<std::uint8_t>(c));
    }
    send(s);
}

void TerminalDisplay::showUserScreen(bool on) {
    if (!started_ || suspended_ || !options_.alternateScreen || on == userScreen_) return;
    userScreen_ = on;
    if (on) {
        send("\x1b[?1049l");
    } else {
        send("\x1b[?1049h");
        encoder_.invalidate();
    }
}

bool TerminalDisplay::takeResize() {
    if (signals::takeContinued() && started_ && !suspended_) {
        // Stopped from outside and continued: whatever the shell did with the
        // terminal meanwhile, its modes and the screen are taken again.
        suspend();
        resume();
    }
    const bool resized = signals::takeResize() || resizedMeanwhile_;
    if (resized) encoder_.invalidate();
    resizedMeanwhile_ = false;
    return resized;
}

}  // namespace tovik
