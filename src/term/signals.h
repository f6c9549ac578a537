// The editor's signal handling. A window resize (SIGWINCH) and the Break key
// (SIGINT, raised by Ctrl-\ in raw mode) only set flags and wake the key
// reader through a pipe. SIGTSTP, SIGPIPE and SIGXFSZ are ignored. SIGHUP,
// SIGTERM, SIGQUIT, the fatal signals and every other signal that would end
// the process first put the terminal back as the user had it (the bytes
// that leave the editor's screen modes, then the saved terminal settings)
// and then end the process with the signal's own default action. While the
// end is deferred (deferEnd), SIGHUP and SIGTERM instead note the signal and
// wake the key reader, which saves what it can and then ends the process by
// that signal (endBySignal); a second one ends it at once.
//
// Handlers can reach no object, so this is the one place of the program with
// process-wide mutable state: the flags, the pipe and the restore data, all
// written so that a handler may read them at any instant.
#pragma once

#include <cstddef>
#include <termios.h>

namespace tovik::signals {

// Installs the handlers (again, after a child program ran), and once a
// handler run at exit() that restores the terminal when nothing else did.
// False when the wake-up pipe could not be made or a handler not set.
bool install();
// Puts the default actions back for every signal `install` took over.
void uninstall();
// For a freshly forked child before exec: every handled or ignored signal back
// to its default action, the signal mask empty. Async-signal-safe.
void resetInChild();

// The read end of the wake-up pipe (readable after SIGWINCH or SIGINT), -1 before `install`.
int wakeFd();
// Empties the wake-up pipe; the flags keep what happened.
void drainWake();

bool resizePending();
// True once per window resize (or run of them) since the last call.
bool takeResize();
// True once per Break (SIGINT) since the last call.
bool takeBreak();
// True once per continue (SIGCONT after a stop) since the last call; each
// continue also counts as a resize.
bool takeContinued();

// The settings put back on `fd` when the process is killed (kept by the raw mode).
void setTerminalSettings(int fd, const termios& settings);
void clearTerminalSettings();
// The bytes written to `fd` first when the process is killed: they leave the
// alternate screen, show the cursor and turn the editor's terminal modes off.
// At most 256 bytes are kept.
void setRestoreBytes(int fd, const char* bytes, std::size_t n);
void clearRestoreBytes();

// What a fatal signal does before the process ends; the signal handler calls
// it, and so may a program that is about to end abnormally.
void restoreTerminalNow();

// Whether SIGHUP and SIGTERM wait for the key reader (on) or end the
// process at once (off, as after install).
void deferEnd(bool on);
// The signal (SIGHUP or SIGTERM) that asked the editor to end while the end
// was deferred; 0 while none did.
int endRequested();
// Gives the terminal back and ends the process by `sig`, with its default
// action. Async-signal-safe.
[[noreturn]] void endBySignal(int sig);

}  // namespace tovik::signals
