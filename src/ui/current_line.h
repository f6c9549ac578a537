// The current file's line as the commands move over it and store it: the
// text's own operations. One that could not get its memory fails, as in the
// text, and keeps "Out of memory" to be said after the command (ui/unsaid.h):
// no box opens from here.
#pragma once

#include <cstdint>

#include "base/outcome.h"

namespace tovik {

struct FileRecord;
struct UiState;

// Store the buffer, move, then load the line arrived on; true when the line
// changed (a store that found no memory is kept to be said, the move goes
// on). gotoLine always loads (n is clamped to the lines there are).
bool nextLine(UiState& ed);
bool prevLine(UiState& ed);
bool gotoLine(UiState& ed, std::int32_t n);
// The same moves without storing or loading; leaving the line after the last
// redraws the window.
bool rawNextLine(UiState& ed);
bool rawPrevLine(UiState& ed);
bool rawGotoLine(UiState& ed, std::int32_t n);

void loadLine(UiState& ed);
// Out of memory: the edits stay in the buffer, which is no longer dirty, and
// the window is redrawn to show the line as kept.
Outcome storeLine(UiState& ed);
// For a command that goes on whatever the store gives (the line stays as
// kept; "Out of memory" is said later).
void storeLineAndGoOn(UiState& ed);
// On the line after the last: the buffer becomes a new last line.
Outcome ensureLine(UiState& ed);

// Texts as stored (tab characters are tabs).
Outcome insertLineAfter(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord);
Outcome insertLineBefore(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord);
bool deleteLine(UiState& ed);
// A line after another record's current line (the deleted-text buffer keeps
// at most UnKillDepth lines, dropping its oldest). Refused on a record
// whose text was never made.
Outcome appendLine(UiState& ed, FileRecord& record, const std::uint8_t* text, std::uint16_t lengthWord);

}  // namespace tovik
