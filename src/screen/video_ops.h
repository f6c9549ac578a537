// Drawing on the cell grid. Coordinates given to GotoXY, GotoXYCursor and the
// writers are 1-based and relative to the output window; those given to
// SetOutputWindow, OpenPopup and SetCursor are absolute. Nothing is ever
// written outside the grid.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovik {

struct Editor;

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

void VideoInit(Editor& ed);
void SetOutputWindow(Editor& ed, int left, int top, int right, int bottom);
void FullScreenWindow(Editor& ed);
void GotoXY(Editor& ed, int col, int row);
int GotoXYCursor(Editor& ed, int col, int row);
void WriteField(Editor& ed, const std::uint8_t* text, int count, int width);
void WriteField(Editor& ed, std::string_view text, int width);
void WriteStr(Editor& ed, std::string_view text);
void WriteChar(Editor& ed, std::uint8_t ch);
void FillChar(Editor& ed, std::uint8_t ch, int n);
void FillCharDown(Editor& ed, std::uint8_t ch, int n);
void SetAttrRun(Editor& ed, std::uint8_t attr, int n);
void ClearToEol(Editor& ed);
void ClearWindow(Editor& ed);
void SetCursor(Editor& ed, int col, int row);
void SetCursorShape(Editor& ed, int type);
int DrawFrame(Editor& ed, int frameType, std::string_view title);
int OpenPopup(Editor& ed, int left, int top, int right, int bottom, int frameType,
              std::string_view title);
void ClosePopup(Editor& ed);
int ChangeScreenLines(Editor& ed, int lines);
void RestoreStartLines(Editor& ed);
// Sends the grid and the cursor to the display backend.
void PresentScreen(Editor& ed);

// The hardware cursor's absolute 1-based position, and the cell under it.
int GetCursorCol(const Editor& ed);
int GetCursorRow(const Editor& ed);
std::uint16_t ReadCellAtCursor(const Editor& ed);
bool IsMono(const Editor& ed);

// Run by the main loop at the start of every pass: when the terminal changed
// its size by itself, reads the new size and lays the screen out again as one
// window with everything redrawn. True when it did.
bool CheckScreenResize(Editor& ed);

}  // namespace tovik
