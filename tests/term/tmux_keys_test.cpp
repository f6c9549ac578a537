// Keys as a real tmux sends them to the program in its pane: the pane records
// the bytes, and the decoder must turn them into the PC keys pressed. Skipped
// where tmux is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "term/input_decoder.h"
#include "base/key_names.h"

namespace tovik {
namespace {

// A zero status from std::system means the shell found tmux on the PATH; a shell that cannot be
// started gives a nonzero status and counts as no tmux.
bool haveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A file that does not exist yet reads as an empty string, so polling may begin before the pane
// has created its output.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One tmux server of our own, with one pane that switches its terminal to raw
// mode, asks for the application keypad, bracketed paste and extended keys,
// and writes everything it reads to a file.
class TmuxPane {
public:
    TmuxPane() {
        char dirTemplate[] = "/tmp/tovik-tmux-XXXXXX";
        if (!::mkdtemp(dirTemplate)) return;
        dir_ = dirTemplate;
        // Clearing TMUX lets the test run from inside a tmux session. The process id in the socket
        // name keeps this server apart from the user's own and from parallel test runs, and
        // /dev/null as configuration keeps personal key bindings out. The trailing space matters:
        // run() appends its arguments directly.
        tmux_ = "env -u TMUX tmux -L tovik-test-" + std::to_string(::getpid()) + " -f /dev/null ";
        // `ready` is touched only after raw mode is set and the mode requests are written, so no
        // key is sent to a terminal that would still echo or edit it. The doubled backslashes
        // leave the octal escapes for the pane's printf to expand.
        const std::string pane = "stty raw -echo; printf '\\033=\\033[?2004h\\033[>4;2m'; touch " + dir_ +
                                 "/ready; exec cat > " + dir_ + "/out";
        started_ = run("new-session -d -s s -x 80 -y 24 \"" + pane + "\"") && run("set -s extended-keys on") &&
                   waitFor([&] { return ::access((dir_ + "/ready").c_str(), F_OK) == 0; });
    }
    // The server goes first because cat in the pane still holds a file in the directory. The check
    // for an empty name covers a failed mkdtemp, where there is nothing to remove.
    ~TmuxPane() {
        run("kill-server");
        if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
    }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return started_; }
    // The line passes through a shell, so callers must quote whatever the shell would otherwise
    // interpret.
    bool run(const std::string& args) { return std::system((tmux_ + args + " >/dev/null 2>&1").c_str()) == 0; }
    // The bytes the pane has read once they end with `tail`.
    std::string bytesEndingWith(const std::string& tail) {
        // On a timeout the caller gets whatever has arrived, so its comparison fails instead of
        // hanging. The size test comes first because the subtraction would wrap around on a file
        // shorter than `tail`.
        std::string bytes;
        waitFor([&] {
            bytes = readFile(dir_ + "/out");
            return bytes.size() >= tail.size() && bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0;
        });
        return bytes;
    }

private:
    template <typename Done>
    static bool waitFor(Done done) {
        // 500 tries with 10 ms pauses: gives up after roughly five seconds.
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string dir_;
    std::string tmux_;
    bool started_ = false;
};

TEST(TmuxKeys, WhatTmuxSendsDecodesToTheKeysPressed) {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxPane pane;
    ASSERT_TRUE(pane.started());
    struct Key {
        const char* tmuxName;
        const char* pcName;
    };
    const Key keys[] = {
        {"Up", "Up"},           {"C-Up", "Ctrl-Up"},       {"M-Up", "Alt-Up"},        {"S-Up", "Up"},
        {"C-Left", "Ctrl-Left"}, {"C-Right", "Ctrl-Right"}, {"C-Down", "Ctrl-Down"},  {"Home", "Home"},
        {"End", "End"},         {"C-Home", "Ctrl-Home"},   {"C-End", "Ctrl-End"},     {"PPage", "PgUp"},
        {"NPage", "PgDn"},      {"C-PPage", "Ctrl-PgUp"},  {"C-NPage", "Ctrl-PgDn"},  {"IC", "Ins"},
        {"DC", "Del"},          {"C-DC", "Ctrl-Del"},      {"F1", "F1"},              {"F2", "F2"},
        {"F3", "F3"},           {"F4", "F4"},              {"F5", "F5"},              {"F6", "F6"},
        {"F7", "F7"},           {"F8", "F8"},              {"F9", "F9"},              {"F10", "F10"},
        {"F11", "F11"},         {"F12", "F12"},            {"S-F1", "Shift-F1"},      {"S-F3", "Shift-F3"},
        {"S-F5", "Shift-F5"},   {"S-F7", "Shift-F7"},      {"S-F8", "Shift-F8"},      {"C-F1", "Ctrl-F1"},
        {"M-F1", "Alt-F1"},     {"M-F2", "Alt-F2"},        {"M-F3", "Alt-F3"},        {"M-F5", "Alt-F5"},
        {"M-F6", "Alt-F6"},     {"M-F9", "Alt-F9"},        {"M-F10", "Alt-F10"},      {"BTab", "Shift-Tab"},
        {"KPEnter", "grey Enter"}, {"KP+", "grey +"},      {"KP-", "grey -"},         {"KP*", "grey *"},
        {"KP/", "grey /"},      {"KP5", "keypad 5"},       {"M-a", "Alt-A"},          {"M-x", "Alt-X"},
        {"M-1", "Alt-1"},       {"M-=", "Alt-="},          {"C-a", "Ctrl-A"},         {"C-j", "Ctrl-J"},
        {"C-_", "Ctrl-_"},      {"C-]", "Ctrl-]"},         {"Enter", "Enter"},        {"Tab", "Tab"},
        {"BSpace", "Backspace"}, {"C-Enter", "Ctrl-Enter"}, {"C-BSpace", "Ctrl-Backspace"},
        {"C-Tab", "Ctrl-Tab"},  {"a", "a"},
    };
    std::vector<std::string> expected;
    for (const Key& k : keys) {
        // The single quotes keep the shell from expanding names such as KP*.
        ASSERT_TRUE(pane.run(std::string("send-keys -t s '") + k.tmuxName + "'")) << k.tmuxName;
        expected.push_back(std::to_string(keyWordByName(k.pcName).value()));
    }
    // The paste goes last, so its closing mark shows that every earlier key has been recorded too.
    // With -p tmux adds the marks because the pane asked for bracketed paste.
    ASSERT_TRUE(pane.run("set-buffer 'x\ny'"));
    ASSERT_TRUE(pane.run("paste-buffer -p -t s"));
    const std::string bytes = pane.bytesEndingWith("\033[201~");

    InputDecoder decoder;
    decoder.setTerminal("tmux-256color");
    decoder.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    decoder.timeout();
    std::vector<std::string> got;
    InputEvent e;
    while (decoder.next(e)) {
        if (e.kind == InputEvent::Kind::Key) {
            got.push_back(std::to_string(e.word));
        } else {
            // An event of any other kind becomes "?", which matches no expected entry and fails
            // the comparison.
            got.push_back(e.kind == InputEvent::Kind::PasteStart ? "[" : e.kind == InputEvent::Kind::PasteEnd ? "]" : "?");
        }
    }
    // The line feed in the buffer is expected as Enter, since paste-buffer sends it as a carriage
    // return by default.
    for (const char* k : {"[", "x", "Enter", "y", "]"}) {
        const std::string name = k;
        expected.push_back(name == "[" || name == "]" ? name : std::to_string(keyWordByName(name).value()));
    }
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace tovik
