// The Break key end to end below the key reader: raw mode makes Ctrl-\ the
// interrupt character, and the SIGINT it raises only leaves a Break behind
// (once) and wakes the reader.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "term/raw_mode.h"
#include "term/signals.h"

namespace tovik {
namespace {

TEST(BreakSignal, CtrlBackslashIsTheInterruptKeyAndNothingElseSignals) {
    termios user{};
    user.c_lflag = ICANON | ECHO;
    user.c_cc[VINTR] = 0x03;
    user.c_cc[VQUIT] = 0x1C;
    user.c_cc[VSUSP] = 0x1A;
    user.c_cc[VLNEXT] = 0x16;
    const termios raw = makeRawTermios(user);
    EXPECT_TRUE(raw.c_lflag & ISIG);
    EXPECT_TRUE(raw.c_lflag & NOFLSH);
    EXPECT_EQ(raw.c_cc[VINTR], 0x1C);
    // Ctrl-C, Ctrl-Z and Ctrl-V are keys of their own.
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VLNEXT], _POSIX_VDISABLE);
}

TEST(BreakSignal, InterruptSetsTheBreakOnceAndWakesTheReader) {
    ASSERT_TRUE(signals::install());
    signals::drainWake();
    (void)signals::takeBreak();
    EXPECT_FALSE(signals::takeBreak());

    ASSERT_EQ(std::raise(SIGINT), 0);  // the process goes on
    pollfd p{signals::wakeFd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 1);
    EXPECT_TRUE(signals::takeBreak());
    EXPECT_FALSE(signals::takeBreak());

    // Two presses before anyone looks are one Break.
    std::raise(SIGINT);
    std::raise(SIGINT);
    EXPECT_TRUE(signals::takeBreak());
    EXPECT_FALSE(signals::takeBreak());

    signals::drainWake();
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    signals::uninstall();
}

}  // namespace
}  // namespace tovik
