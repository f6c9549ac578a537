// The current file's line as the commands move over it and store it: the
// text's own operations, and "Out of memory" said at once when one of them
// could not get its memory (the operation then fails, as in the text).
#pragma once

#include <cstdint>

namespace tovik {

struct FileRecord;
struct UiState;

// Store the buffer, move, then load the line arrived on; true when the line
// changed. gotoLine always loads (n is clamped to the lines there are).
bool nextLine(UiState& ed);
bool prevLine(UiState& ed);
bool gotoLine(UiState& ed, std::int32_t n);
// The same moves without storing or loading; leaving the line after the last
// redraws the window.
bool rawNextLine(UiState& ed);
bool rawPrevLine(UiState& ed);
bool rawGotoLine(UiState& ed, std::int32_t n);

void loadLine(UiState& ed);
// False when memory ran out (said): the edits stay in the buffer, which is
// no longer dirty, and the window is redrawn to show the line as kept.
bool storeLine(UiState& ed);
// On the line after the last: the buffer becomes a new last line.
bool ensureLine(UiState& ed);

// Texts as stored (tab characters are tabs).
bool insertLineAfter(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord);
bool insertLineBefore(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord);
bool deleteLine(UiState& ed);
// A line after another record's current line (the deleted-text buffer keeps
// at most UnKillDepth lines, dropping its oldest).
bool appendLine(UiState& ed, FileRecord& record, const std::uint8_t* text, std::uint16_t lengthWord);

}  // namespace tovik
