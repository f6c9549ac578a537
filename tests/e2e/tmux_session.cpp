/*
 * Drives tmux through one short-lived child process per request. The constructor picks a socket
 * name and writes a configuration file, start() opens the session, and the other methods address
 * it by the fixed name e2e. They go through tmux(), which puts the socket and configuration in
 * front of the arguments, and on to runProgram(). Nothing waits for the program to react to keys,
 * so a test polls with waitFor() or waitUntil() before it looks at the screen.
 */
#include "e2e/tmux_session.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tovik::e2e {
namespace {

// Goes into the socket name beside the process id. Being atomic, it gives sessions made on
// different threads different numbers, and so different servers.
std::atomic<int> sessionCounter{0};

// Runs a program with these arguments (looked up on PATH), without a shell;
// its standard output into `out` when given, its standard error dropped.
int runProgram(const std::vector<std::string>& argv, std::string* out) {
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps the original pipe ends out of the child; the copy dup2 makes on standard
    // output loses that flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The private server is not nested in a tmux the tests may run under.
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 5) != "TMUX=") envStore.emplace_back(*e);
    // Pointers are taken only once envStore is full, since its strings may move while it grows.
    std::vector<char*> env;
    for (std::string& e : envStore) env.push_back(e.data());
    env.push_back(nullptr);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    char buf[4096];
    ssize_t n;
    // The read loop ends only when no write end is open, so the parent had to close its own first.
    // Reading comes before waitpid because a child with more output than the pipe holds would
    // block and not exit.
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        if (out) out->append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal has no exit status and counts as -1, like a failed pipe or spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string trimNewline(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

// Single quotes cannot hold a single quote, so each one closes the quoting, adds an escaped quote
// and reopens it: it's becomes 'it'\''s'. An empty word becomes ''.
std::string shellQuote(const std::string& word) {
    std::string q = "'";
    for (char c : word) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

bool TmuxSession::available() {
    std::string out;
    return runProgram({"tmux", "-V"}, &out) == 0 && out.rfind("tmux", 0) == 0;
}

TmuxSession::TmuxSession(int cols, int rows) : cols_(cols), rows_(rows) {
    socket_ = "tovik-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(sessionCounter++);
    char path[] = "/tmp/tovik-e2e-tmux-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd >= 0) {
        // No status bar (the pane is the whole size), the pane kept after
        // its program ended, and no wait after ESC for keys sent.
        const std::string conf =
            "set -g status off\n"
            "set -g remain-on-exit on\n"
            "set -sg escape-time 0\n"
            "set -g default-terminal xterm-256color\n"
            "set -g history-limit 0\n";
        // The path is kept only after a complete write; with config_ empty, start() refuses to
        // run.
        if (::write(fd, conf.data(), conf.size()) == static_cast<ssize_t>(conf.size())) config_ = path;
        ::close(fd);
    }
}

TmuxSession::~TmuxSession() {
    kill();
    if (!config_.empty()) ::unlink(config_.c_str());
}

int TmuxSession::tmux(const std::vector<std::string>& args, std::string* out) const {
    std::vector<std::string> argv = {"tmux", "-L", socket_};
    if (!config_.empty()) {
        argv.push_back("-f");
        argv.push_back(config_);
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, out);
}

bool TmuxSession::start(const std::string& command, const std::string& directory) {
    if (running_ || config_.empty()) return false;
    std::vector<std::string> args = {"new-session", "-d", "-s", "e2e", "-x", std::to_string(cols_),
                                     "-y", std::to_string(rows_)};
    if (!directory.empty()) {
        args.push_back("-c");
        args.push_back(directory);
    }
    args.push_back(command);
    running_ = tmux(args) == 0;
    return running_;
}

bool TmuxSession::startShell(const std::string& directory) {
    // A shell without the user's start files, so that the screen is the same everywhere.
    if (!start("env -u TMUX PS1='$ ' ENV= /bin/sh", directory)) return false;
    return waitFor("$");
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "e2e"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
}

void TmuxSession::sendText(const std::string& text) {
    // tmux takes a ";" that ends an argument for the end of its command,
    // unless a backslash stands before it (the backslash is then dropped).
    const bool endsInSemicolon = !text.empty() && text.back() == ';';
    const std::string arg = endsInSemicolon ? text.substr(0, text.size() - 1) + "\\;" : text;
    // With -l the text is not looked up as key names: "Enter" is typed as five letters.
    tmux({"send-keys", "-t", "e2e", "-l", arg});
}

void TmuxSession::paste(const std::string& text) {
    // The "--" ends the options, so a text that begins with a dash is still taken as text.
    tmux({"set-buffer", "-b", "e2e-paste", "--", text});
    tmux({"paste-buffer", "-p", "-d", "-b", "e2e-paste", "-t", "e2e"});
}

void TmuxSession::sendLine(const std::string& text) {
    sendText(text);
    sendKeys({"Enter"});
}

void TmuxSession::resize(int cols, int rows) {
    // cols_ and rows_ stay as constructed, so a start() after kill() opens at the first size
    // again.
    tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::capture() const {
    std::string raw;
    tmux({"capture-pane", "-p", "-J", "-t", "e2e"}, &raw);
    // Rows the terminal wrapped come joined; trailing blanks are dropped.
    std::string out;
    std::size_t from = 0;
    while (from < raw.size()) {
        std::size_t nl = raw.find('\n', from);
        if (nl == std::string::npos) nl = raw.size();
        // On a blank row the search runs back into the row before, which end >= from catches. With
        // "ab  \n   \n" the first row has nl 4 and end 1, giving "ab"; the second has from 5 and
        // end 4, giving an empty line. An empty row starts the search at its own newline, so that
        // nl - 1 cannot wrap below zero.
        std::size_t end = raw.find_last_not_of(' ', nl == from ? from : nl - 1);
        if (end != std::string::npos && end >= from && nl > from) out.append(raw, from, end - from + 1);
        out += '\n';
        from = nl + 1;
    }
    return out;
}

bool TmuxSession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the clock, so done() runs at least once even with a zero timeout, and once
        // more after the sleep that passes the deadline.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return capture().find(text) != std::string::npos; }, timeout);
}

std::string TmuxSession::query(const std::string& format) const {
    std::string out;
    tmux({"display-message", "-p", "-t", "e2e", format}, &out);
    return trimNewline(out);
}

int TmuxSession::exitStatus() const {
    if (!ended()) return -1;
    const std::string s = query("#{pane_dead_status}");
    return s.empty() ? -1 : std::atoi(s.c_str());
}

void TmuxSession::kill() {
    if (!running_) return;
    tmux({"kill-server"});
    running_ = false;
}

}  // namespace tovik::e2e
