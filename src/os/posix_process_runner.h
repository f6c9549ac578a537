// Runs child programs through the user's shell: $SHELL, or /bin/sh when SHELL
// is unset or empty. The caller hands the terminal over before and takes it
// back afterwards. On the terminal the child becomes the foreground process
// group, so that Ctrl-C, Ctrl-Z and a shell's job control work in it, while
// the editor waits with the keyboard's signals ignored.
#pragma once

#include <string>
#include <unistd.h>
#include <vector>

#include "base/platform.h"

namespace tovik {

class PosixProcessRunner : public ProcessRunner {
public:
    // With `tagPrompt`, the child's PS1 and PROMPT (when set) end in "[TK] ".
    // `terminal` is the terminal the children run on (it is theirs while they
    // run, when the editor is in its foreground); -1: none, the children stay
    // in the editor's process group.
    explicit PosixProcessRunner(bool tagPrompt = true, int terminal = STDIN_FILENO)
        : tagPrompt_(tagPrompt), terminal_(terminal) {}
    void setTagPrompt(bool on) { tagPrompt_ = on; }

    ChildResult execute(const std::string& command) override;
    // The older forms: the exit status, 128 + the signal for a killed child,
    // -1 when it could not start.
    int runCommand(const std::string& command) override;
    int runShell() override;

    // The shell that runs the children.
    static std::string shellPath();
    // The environment a child gets: the editor's own, with the prompt tag.
    std::vector<std::string> childEnvironment() const;

private:
    ChildResult run(const std::vector<std::string>& argv);
    bool tagPrompt_;
    int terminal_;
};

}  // namespace tovik
