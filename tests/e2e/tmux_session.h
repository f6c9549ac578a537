// Drives a program in a detached tmux session of a fixed size, on a private
// tmux server (its own socket), for end-to-end tests of the real binary:
// start it, send keys, wait until the screen shows a text, look at the
// screen and the terminal's modes, and end it all.
//
//   TmuxSession s(80, 25);
//   ASSERT_TRUE(s.startShell());
//   s.sendLine(std::string(TOVIK_BINARY) + " a.txt");
//   ASSERT_TRUE(s.waitFor("a.txt")) << s.capture();
//   s.sendKeys({"M-x"});
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tovik::e2e {

using namespace std::chrono_literals;

class TmuxSession {
public:
    // True when a tmux program can be run.
    static bool available();

    TmuxSession(int cols, int rows);
    ~TmuxSession();  // the server and everything in it end
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The session's one pane runs `command` (by /bin/sh -c) in `directory`
    // (empty: the current one). The pane stays once the command ended, so
    // its last screen and exit status can be read.
    bool start(const std::string& command, const std::string& directory = {});
    // The pane runs a plain shell with the prompt "$ ".
    bool startShell(const std::string& directory = {});

    // tmux key names, each sent as one key: "Enter", "Escape", "M-x", "C-k", "F7", "Up".
    void sendKeys(const std::vector<std::string>& keys);
    // The text typed as it stands.
    void sendText(const std::string& text);
    // The text, then Enter.
    void sendLine(const std::string& text);
    // The text pasted, as the terminal's paste sends it (bracketed when the
    // program asked for it).
    void paste(const std::string& text);

    // The user resizes the terminal window.
    void resize(int cols, int rows);

    // The screen, one line per row; a line the terminal wrapped is one line,
    // and trailing blanks are dropped.
    std::string capture() const;
    // Polls the screen until `text` is on it; false when `timeout` passed first.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = 5000ms) const;
    // Polls until `done` holds; false when `timeout` passed first.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5000ms) const;

    // A tmux format about the pane, e.g. "#{cursor_x}".
    std::string query(const std::string& format) const;
    bool cursorVisible() const { return query("#{cursor_flag}") == "1"; }
    bool alternateScreen() const { return query("#{alternate_on}") == "1"; }
    bool ended() const { return query("#{pane_dead}") == "1"; }
    // The exit status of the pane's command once it ended, else -1.
    int exitStatus() const;

    // Ends the server now (also done by the destructor).
    void kill();

    const std::string& socket() const { return socket_; }

private:
    // Runs tmux on the private socket with these arguments; its standard
    // output goes into `out` when given. Returns the exit status.
    int tmux(const std::vector<std::string>& args, std::string* out = nullptr) const;

    int cols_, rows_;
    std::string socket_;
    std::string config_;  // the server's own configuration file
    bool running_ = false;
};

// Quotes a word for /bin/sh.
std::string shellQuote(const std::string& word);

}  // namespace tovik::e2e
