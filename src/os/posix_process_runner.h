// Runs child programs through the user's shell: $SHELL, or /bin/sh when SHELL
// is unset or empty. The caller hands the terminal over before and takes it
// back afterwards; the child inherits the terminal and the editor's process group.
#pragma once

#include <string>
#include <vector>

#include "base/platform.h"

namespace tovik {

class PosixProcessRunner : public ProcessRunner {
public:
    // With `tagPrompt`, the child's PS1 and PROMPT (when set) end in "[TK] ".
    explicit PosixProcessRunner(bool tagPrompt = true) : tagPrompt_(tagPrompt) {}
    void setTagPrompt(bool on) { tagPrompt_ = on; }

    int runCommand(const std::string& command) override;
    int runShell() override;

    // The shell that runs the children.
    static std::string shellPath();
    // The environment a child gets: the editor's own, with the prompt tag.
    std::vector<std::string> childEnvironment() const;

private:
    int run(const std::vector<std::string>& argv);
    bool tagPrompt_;
};

}  // namespace tovik
