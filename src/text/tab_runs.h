// Tab characters and the blanks they stand for: the one place where a line's
// tabs are expanded, and where the blanks of the cursor line that came from a
// tab are kept as that tab while the line is edited.
//
// A tab run is the blanks one tab character was expanded into: positions
// s..e of the buffer, kTabBlank each but the last, which is kTabLast. A run
// always ends just before a multiple of the tab width (e + 1 is a stop), as
// the tab itself would; an edit before a run makes the run shrink or grow so
// that the text after it keeps its place, as a tab does. A run that an edit
// touches (a blank of it overwritten, deleted or typed between) turns into
// ordinary blanks.
#pragma once

#include <cstdint>

#include "text/line_buffer.h"

namespace tovik::tab_runs {

// Expands the tab characters of `text` (n bytes) into blanks up to the next
// multiple of `width`, into `out` (and, when not null, the kinds of the
// positions into `kinds`). Returns the length, or -1 (nothing useful written)
// when the expansion would pass kMaxLineLength.
int expand(const std::uint8_t* text, int n, int width, std::uint8_t* out, std::uint8_t* kinds);

// The length the line would have expanded, or -1 past kMaxLineLength.
int expandedLength(const std::uint8_t* text, int n, int width);

// The buffer's text as it is stored: every tab run back to one tab
// character, every character of several bytes its bytes. `out` holds at
// least kMaxBufferBytes bytes. Returns the length.
int storedForm(const LineBuffer& b, std::uint8_t* out);
// The same for positions from..to - 1: a tab run the range cuts gives its
// blanks (and every run does with `runsAsBlanks`).
int storedRange(const LineBuffer& b, int from, int to, std::uint8_t* out, bool runsAsBlanks = false);

// The run that position `pos` (0-based) belongs to: its first and last positions.
void runAround(const LineBuffer& b, int pos, int& first, int& last);
// The first and the last position of the run that position `pos` belongs
// to; `pos` itself when it belongs to none.
int runStart(const LineBuffer& b, int pos);
int runEnd(const LineBuffer& b, int pos);
// The first position of the first run that starts at or after `pos`; -1: none.
int nextRunStart(const LineBuffer& b, int pos);
// Every position from..to (0-based, inclusive) that belongs to a run makes its
// whole run ordinary blanks.
void dissolve(LineBuffer& b, int from, int to);
// Every run ordinary blanks.
void dissolveAll(LineBuffer& b);

// How much the first run at or after `pos` would grow (positive) or shrink
// (negative) if the text from `pos` on moved by `shift` columns.
int reflowDelta(const LineBuffer& b, int pos, int shift, int width);

}  // namespace tovik::tab_runs
