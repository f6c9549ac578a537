/*
 * Drives RawMode on the slave side of a pty and reads the settings back to see what it changed and
 * what it restored. The settings to compare with are read before enter(), so they are the user's
 * and not raw ones. Two tests do without a pty: one hands a termios straight to makeRawTermios(),
 * the other gives RawMode a pipe, which it must refuse.
 */
#include "term/raw_mode.h"

#include <gtest/gtest.h>

#include "term/pty.h"

namespace tovik {
namespace {

using test::Pty;
using test::sameTermios;

// The user's settings as a shell leaves them: cooked, echoing, with the usual
// flow control and line-end translations.
void cookTheTerminal(const Pty& pty) {
    termios t = pty.settings();
    t.c_iflag |= ICRNL | IXON | IXOFF;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    // Cleared here so that finding NOFLSH set after enter() shows that raw mode set it.
    t.c_lflag &= ~static_cast<tcflag_t>(NOFLSH);
    t.c_cc[VINTR] = 0x03;
    t.c_cc[VQUIT] = 0x1C;
    t.c_cc[VSUSP] = 0x1A;
    t.c_cc[VLNEXT] = 0x16;
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &t), 0);
}

TEST(RawMode, SetsTheKeyboardModesAndPutsTheUsersBackExactly) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    cookTheTerminal(pty);
    const termios user = pty.settings();
    {
        RawMode raw(pty.slave);
        ASSERT_TRUE(raw.enter());
        EXPECT_TRUE(raw.active());
        termios t = pty.settings();
        EXPECT_FALSE(t.c_lflag & ECHO);
        EXPECT_FALSE(t.c_lflag & ICANON);
        EXPECT_TRUE(t.c_lflag & ISIG);
        EXPECT_TRUE(t.c_lflag & NOFLSH);
        EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
        EXPECT_EQ(t.c_oflag, user.c_oflag) << "output processing is kept";
        EXPECT_TRUE(t.c_oflag & OPOST);
        // ISIG stays on, so byte 0x1C now raises SIGINT, while 0x03, 0x1A and 0x16 lose their
        // roles and reach the reader as plain bytes.
        EXPECT_EQ(t.c_cc[VINTR], 0x1C);
        EXPECT_EQ(t.c_cc[VQUIT], _POSIX_VDISABLE);
        EXPECT_EQ(t.c_cc[VSUSP], _POSIX_VDISABLE);
        EXPECT_EQ(t.c_cc[VLNEXT], _POSIX_VDISABLE);
        EXPECT_EQ(t.c_cc[VMIN], 1);

        ASSERT_TRUE(raw.enter()) << "entering twice changes nothing";
        raw.leave();
        EXPECT_TRUE(sameTermios(pty.settings(), user));

        // The settings kept are the first ones found, also after a second round.
        ASSERT_TRUE(raw.enter());
        raw.leave();
        EXPECT_TRUE(sameTermios(pty.settings(), user));
        raw.leave();
        EXPECT_TRUE(sameTermios(pty.settings(), user));
        // Left active on purpose: the end of the scope has to restore the settings without a
        // leave().
        ASSERT_TRUE(raw.enter());
    }
    EXPECT_TRUE(sameTermios(pty.settings(), user)) << "the destructor restores";
}

TEST(RawMode, OutputTranslationsOfCursorMovesAreOff) {
    termios user{};
    // OCRNL would turn a carriage return into a line feed, and ONOCR would swallow one sent at
    // column 0.
    user.c_oflag = OPOST | ONLCR | OCRNL | ONOCR | ONLRET;
    termios raw = makeRawTermios(user);
    EXPECT_EQ(raw.c_oflag, tcflag_t{OPOST | ONLCR});
}

TEST(RawMode, RefusesWhatIsNoTerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    RawMode raw(fds[0]);
    EXPECT_FALSE(raw.enter());
    EXPECT_FALSE(raw.active());
    raw.leave();
    close(fds[0]);
    close(fds[1]);
}

TEST(RawMode, TypedAheadInputSurvivesTheSwitch) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    RawMode raw(pty.slave);
    ASSERT_TRUE(raw.enter());
    pty.type("k");
    pollfd p{pty.slave, POLLIN, 0};
    // The byte must be queued on the slave side before the switch, or a flush could go unnoticed.
    ASSERT_EQ(poll(&p, 1, 1000), 1);
    raw.leave();
    ASSERT_TRUE(raw.enter());
    char c = 0;
    ASSERT_EQ(read(pty.slave, &c, 1), 1) << "no byte is flushed or echoed away";
    EXPECT_EQ(c, 'k');
}

}  // namespace
}  // namespace tovik
