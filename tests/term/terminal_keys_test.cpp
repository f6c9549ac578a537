// The terminal key source over a real pseudo-terminal: the bytes a terminal
// would send go in at the master side and PC key words come out.
#include "term/terminal_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <chrono>
#include <string>
#include <thread>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "term/raw_mode.h"
#include "term/signals.h"

namespace tovik {
namespace {

struct Pty {
    int master = -1;
    int slave = -1;
    std::string slaveName;

    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slaveName = ::ptsname(master);
        slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master >= 0 && slave >= 0; }
    void type(std::string_view bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
};

struct Read {
    std::uint16_t word;
    bool pasted;
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* os) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X%s", r.word, r.pasted ? " pasted" : "");
    *os << buf;
}

// Keys read from a pseudo-terminal in raw mode (an Esc timeout of 5 ms).
struct RawKeys {
    explicit RawKeys(int pastePauseMs = 1000) : raw(pty.slave), keys(pty.slave, nullptr, 5, pastePauseMs) {}
    bool ok() { return pty.ok() && raw.enter(); }

    Pty pty;
    RawMode raw;
    TerminalKeys keys;
};

TEST(TerminalKeys, DecodesWhatThePseudoTerminalDelivers) {
    RawKeys on;
    ASSERT_TRUE(on.ok());
    Pty& pty = on.pty;
    TerminalKeys& keys = on.keys;
    keys.setTerminalType("xterm-256color");

    pty.type("\033[1;5A");                        // Ctrl-Up
    pty.type("\033[200~a\r\033[A\033[201~");      // a paste with an arrow key's bytes in it
    pty.type("\xE2\x94\x82");                     // │ typed as UTF-8
    pty.type("\r\x03");                           // Enter (no CR to LF in raw mode), Ctrl-C
    pty.type("\033[57414u");                      // kitty's grey Enter
    pty.type("\033");                             // Esc alone: after the timeout
    const std::vector<Read> expected = {
        {0x8D00, false}, {0x1E61, true}, {0x1C0D, true}, {0x001B, true}, {0x1A5B, true},
        {0x1E41, true},  {0x00E2, false}, {0x0094, false}, {0x0082, false}, {0x1C0D, false},
        {0x2E03, false}, {0xE00D, false}, {0x011B, false},
    };
    std::vector<Read> got;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::uint16_t w = keys.readKeyWord();
        got.push_back({w, keys.pasting()});
    }
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(keys.keyAvailable());

    // A keyboard protocol's Ctrl-\ is the Break key, seen by long work polling.
    pty.type("\033[92;5u");
    pollfd p{pty.slave, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    EXPECT_TRUE(keys.pollBreak());
    EXPECT_FALSE(keys.pollBreak());
}

// Ctrl-\ typed on the terminal raises SIGINT through the line discipline; the
// key source reports it as Break, while Ctrl-C stays an ordinary key. Runs in
// a child that makes the pseudo-terminal its controlling terminal.
TEST(TerminalKeys, CtrlBackslashOnTheTerminalIsBreak) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::setsid();
        const int fd = ::open(pty.slaveName.c_str(), O_RDWR);
        if (fd < 0 || ::ioctl(fd, TIOCSCTTY, 0) != 0) ::_exit(10);
        RawMode raw(fd);
        if (!raw.enter() || !signals::install()) ::_exit(11);
        TerminalKeys keys(fd, nullptr, 5);
        if (::write(ready[1], "r", 1) != 1) ::_exit(12);
        if (keys.readKeyWord() != 0x2E03) ::_exit(2);  // Ctrl-C: PageDown's key, no signal
        for (int i = 0; i < 500; ++i) {
            if (keys.pollBreak()) ::_exit(0);
            pollfd p{signals::wakeFd(), POLLIN, 0};
            ::poll(&p, 1, 10);
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    pty.type("\x03");
    pty.type("\x1c");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The rest of a paste is handed over whole, however its bytes come: in
// pieces, its line ends (LF, CR, CR LF) each one '\n', a character's bytes
// split between writes; the paste ends at its end marker, and a second paste
// right after it is a paste of its own; what follows is typed.
TEST(TerminalKeys, TakesTheRestOfAPasteUpToItsEnd) {
    RawKeys on;
    ASSERT_TRUE(on.ok());
    TerminalKeys& keys = on.keys;
    std::thread writer([&pty = on.pty] {
        for (const char* piece : {"\033[200~ab\r", "\ncd\ref\n \xC3", "\xBC\t\033[20", "1~\033[200~two\033[201~x"}) {
            pty.type(piece);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    EXPECT_EQ(keys.readKeyWord(), 0x1E61);  // a
    EXPECT_TRUE(keys.pasting());
    std::string text = "a";
    EXPECT_TRUE(keys.takePaste(text, 1 << 20));
    EXPECT_EQ(text, "ab\ncd\nef\n \xC3\xBC\t");
    EXPECT_EQ(keys.readKeyWord(), 0x1474);  // t, of the second paste
    text.clear();
    EXPECT_TRUE(keys.takePaste(text, 1 << 20));
    EXPECT_EQ(text, "wo");
    EXPECT_EQ(keys.readKeyWord(), 0x2D78);  // x, typed
    EXPECT_FALSE(keys.pasting());
    text.clear();
    EXPECT_TRUE(keys.takePaste(text, 1 << 20));
    EXPECT_EQ(text, "");
    writer.join();
}

// A paste is handed over in parts: once `most` bytes are in (never inside a
// character), and when its bytes stop coming; the rest comes as its keys.
TEST(TerminalKeys, HandsAPasteOverInParts) {
    RawKeys on(50);
    ASSERT_TRUE(on.ok());
    Pty& pty = on.pty;
    TerminalKeys& keys = on.keys;
    pty.type("\033[200~a\xC3\xA9\xC3\xA9" "bc");
    EXPECT_EQ(keys.readKeyWord(), 0x1E61);
    std::string text = "a";
    EXPECT_FALSE(keys.takePaste(text, 3));
    EXPECT_EQ(text, "a\xC3\xA9\xC3\xA9");
    EXPECT_EQ(keys.readKeyWord(), 0x3062);  // b
    EXPECT_TRUE(keys.pasting());
    text.clear();
    EXPECT_FALSE(keys.takePaste(text, 1 << 20));  // no end marker comes
    EXPECT_EQ(text, "c");
    pty.type("d\033[201~");
    EXPECT_EQ(keys.readKeyWord(), 0x2064);  // d
    text.clear();
    EXPECT_TRUE(keys.takePaste(text, 1 << 20));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace tovik
