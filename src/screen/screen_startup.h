// The screen at the start and the end of a run.
#pragma once

namespace tovik {

struct ScreenState;

// Reads the screen, chooses the colours, remembers where the cursor and the
// screen's attribute must be left at exit, and keeps the user's screen under a
// full-screen box when RestoreDosScreen is on (else draws the border when
// ScreenBorder is on). False when that box cannot be had.
bool ScreenStartup(ScreenState& ed);
// The exit cursor shape, the start line count, and the user's screen put back
// (or the screen cleared in the exit attribute).
void ScreenExit(ScreenState& ed);

}  // namespace tovik
