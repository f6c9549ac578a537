// Cursor movement primitives over the current file and window. Every column
// move keeps column = screenCol + leftOffset; row moves keep the cursor row
// inside the window's text rows. The editing commands use these as well.
#pragma once

#include <cstdint>

namespace tovik {

struct EditState;

// --- Columns
// Moves to column n (clamped to 1..1000; inside a character of several
// columns, to its first), scrolling the view sideways only as far as needed
// to keep the cursor inside the window. 0 when already there.
int gotoColumn(EditState& ed, int n);
// One character left or right (one column beyond the end of the text).
bool cursorLeft(EditState& ed);
bool cursorRight(EditState& ed);
// The cursor onto the first column of the character it stands in, after its
// line changed under it.
void snapToCharacter(EditState& ed);
// Moves the view d columns while the cursor keeps its place in the window;
// the left offset stays within 0..1000 - width.
int shiftView(EditState& ed, int d);
// Shows n characters starting at the cursor, with some room after them.
void revealSpan(EditState& ed, int n);

struct SavedCursor {
    std::int32_t column = 1;
    std::int32_t screenCol = 1;
    std::int32_t leftOffset = 0;
};
SavedCursor saveCursor(const EditState& ed);
void restoreCursor(EditState& ed, const SavedCursor& saved);

// The column after the line's text (its trailing blanks left out when they
// go at the next store); 0 when already there.
int gotoLineEnd(EditState& ed);

// --- Rows and lines
bool cursorDown(EditState& ed);
bool cursorUp(EditState& ed);
// Puts the cursor line on window row r (clamped to the text rows and to the
// line number); always 1.
int setRow(EditState& ed, int r);
// The text up a row while the cursor stays on its line (on the top row the
// cursor goes down with the text).
int scrollDown(EditState& ed);
// Move n lines while the cursor keeps its row, so the text scrolls.
int rollDown(EditState& ed, int n);
int rollUp(EditState& ed, int n);

// --- The cursor line (the line buffer)
// The UTF-8 view is on: characters of several bytes are one character each.
bool utf8View(const EditState& ed);
// The first column of the character that covers `column`, and the column
// after it (beyond the end of the text every column is a character of its own).
int charStart(const EditState& ed, int column);
int charAfter(const EditState& ed, int column);
// The line's length without trailing spaces and tabs.
int trimmedLength(const EditState& ed);
// True when the line is empty or holds only spaces and tabs.
bool lineIsBlank(const EditState& ed);
// The character at `column`; beyond the end of the text a space.
std::uint8_t charAtColumn(const EditState& ed, int column);
// The first column holding neither a space nor a tab (1 on a blank line).
int firstNonBlankColumn(const EditState& ed);

// --- Words
// True when c belongs to the word set in force.
bool isWordChar(const EditState& ed, std::uint8_t c);
// True when the character at `column` of the cursor line belongs to a word:
// a byte by the word set in force; in the UTF-8 view a character of several
// bytes when it is a letter or a digit of any script, a byte that is no
// UTF-8 never. Beyond the end of the text, as a blank.
bool isWordCharAt(const EditState& ed, int column);

// --- Blank lines
// Steps down over blank lines; 0 when the end of the file is reached.
int skipBlankLinesForward(EditState& ed);
// Steps up over at most 100 blank lines; 0 when line 1 is reached or the
// limit is passed (the cursor stays where it stopped).
int skipBlankLinesBackward(EditState& ed);

}  // namespace tovik
