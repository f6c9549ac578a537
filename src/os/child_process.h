// Starting a program as a child process, shared by the shell runner and the
// printer queue: the program is found before the fork, the child gets every
// signal back at its default action and an empty signal mask, and a failed
// exec is told back through a close-on-exec pipe, so that "could not start"
// never looks like an exit status of the program.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tovik {

// The program file for `name`: as it stands when it holds a "/", else the
// first executable of that name along PATH (/bin:/usr/bin when PATH is unset
// or empty). A name found nowhere is returned as it is, for exec to refuse.
std::string FindProgram(const std::string& name);

struct SpawnOptions {
    // Descriptors made the child's standard input, output and error; -1 keeps
    // the editor's own.
    int stdinFd = -1;
    int stdoutFd = -1;
    int stderrFd = -1;
    // A terminal to give the child: it becomes the leader of a process group
    // of its own, and that group the terminal's foreground, so that the keys
    // which send signals (Ctrl-C, Ctrl-Z) reach the child and not the editor.
    // -1: the child stays in the editor's process group.
    int foregroundOf = -1;
    // The child starts a session of its own, with no controlling terminal
    // (a program that works in the background).
    bool newSession = false;
};

struct Spawned {
    pid_t pid = -1;  // the child, or -1 when it could not be started
    int error = 0;   // why not: the errno of the fork or the exec
};

// Starts `argv` (argv[0] the program, looked up with FindProgram) with the
// environment `env` (the editor's own when null). Returns once the program
// runs or has failed to start; a child whose exec failed is reaped here.
Spawned SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>* env,
                     const SpawnOptions& options);

// Makes `group` the foreground process group of the terminal `tty`. Works
// from the background too (where the editor is while a child has the
// terminal): SIGTTOU is blocked for the call.
void SetForeground(int tty, pid_t group);

// Waits for `pid` to end and gives its wait status, retrying after
// interruptions; false when it cannot be waited for.
bool WaitForChild(pid_t pid, int& status);

}  // namespace tovik
