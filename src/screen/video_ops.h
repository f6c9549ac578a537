// Drawing on the cell grid. Coordinates given to GotoXY, GotoXYCursor and the
// writers are 1-based and relative to the output window; those given to
// SetOutputWindow, OpenPopup and SetCursor are absolute. Nothing is ever
// written outside the grid, and the grid stays whole: a writer that covers
// one half of a wide character leaves a blank in the other.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/cell.h"

namespace tovik {

struct ScreenState;

enum FrameType : int {
    kFrameSingle = 0,
    kFrameDouble = 1,
    kFrameDoubleHorizontal = 2,
    kFrameDoubleVertical = 3,
    kFrameHalfBlocks = 4,
    kFrameHanging = 5,
    kFrameNone = 6,
};

enum CursorShapeType : int { kCursorHidden = 0, kCursorEditing = 1, kCursorUnderline = 2 };

enum ScreenLines : int { kLines25 = 1, kLines28 = 2, kLines43or50 = 3 };

void VideoInit(ScreenState& ed);
void SetOutputWindow(ScreenState& ed, int left, int top, int right, int bottom);
void FullScreenWindow(ScreenState& ed);
void GotoXY(ScreenState& ed, int col, int row);
int GotoXYCursor(ScreenState& ed, int col, int row);
// Text (prompts, messages, file names, menu items), read as the view says
// (Video::utf8Text): each byte its code page 437 glyph in a cell, or UTF-8
// characters of one or two columns, where a byte that is no UTF-8 shows its
// code page 437 glyph. A field is `width` cells: a character that would not
// fit in it whole is left out, and blanks fill the rest. Both return the
// columns the text took.
int WriteField(ScreenState& ed, const std::uint8_t* text, int count, int width);
int WriteField(ScreenState& ed, std::string_view text, int width);
int WriteStr(ScreenState& ed, std::string_view text);
// The columns `text` takes in the current view.
int TextColumns(const ScreenState& ed, std::string_view text);
// One character of text: a grapheme cluster of well-formed UTF-8 (`n` bytes)
// that takes `columns` cells (as unicode::next gives them). Its code points of
// a width of their own each start a cell (a wide one with its right half
// beside it), the zero-width ones join the cell before; a character that
// starts with an invisible code point shows as U+FFFD. A character of more
// than one column that does not fit before the right edge of the output
// window shows as blanks. The write position moves on by `columns`.
void PutChar(ScreenState& ed, const std::uint8_t* bytes, int n, int columns);
// The glyphs of the design, by their code page 437 bytes, whatever the view.
void WriteChar(ScreenState& ed, std::uint8_t ch);
void WriteGlyphs(ScreenState& ed, const std::uint8_t* bytes, int n);
// `n` glyphs, then blanks to `width` cells.
void WriteGlyphField(ScreenState& ed, const std::uint8_t* bytes, int n, int width);
void FillChar(ScreenState& ed, std::uint8_t ch, int n);
void FillCharDown(ScreenState& ed, std::uint8_t ch, int n);
// Gives `n` cells attribute `attr`, their characters kept.
void SetAttrRun(ScreenState& ed, std::uint8_t attr, int n);
void ClearToEol(ScreenState& ed);
void ClearWindow(ScreenState& ed);
void SetCursor(ScreenState& ed, int col, int row);
void SetCursorShape(ScreenState& ed, int type);
int DrawFrame(ScreenState& ed, int frameType, std::string_view title);
int OpenPopup(ScreenState& ed, int left, int top, int right, int bottom, int frameType,
              std::string_view title);
void ClosePopup(ScreenState& ed);
int ChangeScreenLines(ScreenState& ed, int lines);
void RestoreStartLines(ScreenState& ed);
// Sends the grid and the cursor to the display backend.
void PresentScreen(ScreenState& ed);

// The hardware cursor's absolute 1-based position, and the cell under it.
int GetCursorCol(const ScreenState& ed);
int GetCursorRow(const ScreenState& ed);
Cell ReadCellAtCursor(const ScreenState& ed);
bool IsMono(const ScreenState& ed);

// Run by the main loop at the start of every pass: when the terminal changed
// its size by itself, reads the new size and lays the screen out again as one
// window with everything redrawn. True when it did.
bool CheckScreenResize(ScreenState& ed);

}  // namespace tovik
