// The end without the user: a hang-up or a termination request while the
// key source has an end hook runs the hook at the next read or poll of the
// keys, then ends the process by that signal; a second request ends it at
// once; a terminal gone runs the hook before TerminalLost. Each case runs in
// a forked child on a pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "os/child_process.h"
#include "term/pty.h"
#include "term/signals.h"
#include "term/terminal_keys.h"

namespace tovik {
namespace {

// What the children's end hooks wrote.
class HookPipe {
public:
    HookPipe() { ok_ = ::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) == 0; }
    ~HookPipe() {
        if (ok_) {
            ::close(fds_[0]);
            ::close(fds_[1]);
        }
    }
    bool ok() const { return ok_; }
    void note(const char* what) const {
        [[maybe_unused]] ssize_t n = ::write(fds_[1], what, std::char_traits<char>::length(what));
    }
    std::string taken() const {
        std::string out;
        char buf[64];
        for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }

private:
    int fds_[2] = {-1, -1};
    bool ok_ = false;
};

TEST(EndRequest, TheHookRunsFirstThenTheSignalEndsTheProcess) {
    struct Case {
        int sig;
        int requests;
        bool polled;  // noticed by a poll of long work, not a wait for a key
        std::string hooked;
    } cases[] = {
        {SIGHUP, 1, false, "saved"},
        {SIGTERM, 1, false, "saved"},
        {SIGTERM, 1, true, "saved"},
        {SIGHUP, 2, false, ""},  // the second one does not wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sig) + " x" + std::to_string(c.requests));
        HookPipe hook;
        test::Pty pty;
        ASSERT_TRUE(hook.ok() && pty.ok());
        const std::string ended = test::RunInChild([&] {
            signals::install();
            TerminalKeys keys(pty.slave, nullptr, 30);
            keys.setEndHook([&] { hook.note("saved"); });
            for (int i = 0; i < c.requests; ++i) ::raise(c.sig);
            hook.note(c.requests == 1 ? "" : "survived ");
            if (c.polled)
                keys.pollBreak();
            else
                keys.readKeyWord();
            return std::string("read on");
        });
        EXPECT_EQ(ended, " <killed by signal " + std::to_string(c.sig) + ">");
        EXPECT_EQ(hook.taken(), c.hooked);
    }
}

TEST(EndRequest, ATerminalGoneRunsTheHookBeforeItIsThrown) {
    HookPipe hook;
    test::Pty pty;
    ASSERT_TRUE(hook.ok() && pty.ok());
    ::close(pty.master);
    pty.master = -1;
    const std::string ended = test::RunInChild([&] {
        signals::install();
        TerminalKeys keys(pty.slave, nullptr, 30);
        keys.setEndHook([&] { hook.note("saved"); });
        try {
            keys.readKeyWord();
        } catch (const TerminalLost&) {
            return std::string("lost");
        }
        return std::string("read on");
    });
    EXPECT_EQ(ended, "lost");
    EXPECT_EQ(hook.taken(), "saved");
}

}  // namespace
}  // namespace tovik
