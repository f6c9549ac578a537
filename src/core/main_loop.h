// The main loop: one pass per command, with the repetition machinery of
// RepeatCmd and of repeated macros, the reaction to the Break key, and the
// edges of undo steps.
#pragma once

namespace tovik {

struct Editor;

// True while the ring holds at least one file (hidden buffers do not count).
bool RingHoldsFile(const Editor& ed);

// Runs the handler of CurrentCommand, again and again while RepeatCount asks for
// it and the handler succeeds, a file is left and Break was not pressed. A
// run in which memory ran out fails; what a run left to say is said after
// it, once.
void DispatchCommand(Editor& ed);

// One pass: screen update, one command from the key reader, its dispatch and
// what follows it (Break, macro repetition, the previous position).
void MainLoopPass(Editor& ed);

// Passes until the ring holds no file.
void RunMainLoop(Editor& ed);

// For the key source to call when the terminal was resized during a wait for
// a key: when it is the main loop that waits (no dialogue is open), the
// screen is laid out again for the new size and shown at once; otherwise the
// next pass does it.
void ResizedWhileWaiting(Editor& ed);

}  // namespace tovik
