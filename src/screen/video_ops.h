// Drawing on the cell grid. Coordinates given to GotoXY, GotoXYCursor and the
// writers are 1-based and relative to the output window; those given to
// SetOutputWindow, OpenPopup and SetCursor are absolute. Nothing is ever
// written outside the grid.
#pragma once

#include <cstdint>
#include <string_view>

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
void WriteField(ScreenState& ed, const std::uint8_t* text, int count, int width);
void WriteField(ScreenState& ed, std::string_view text, int width);
void WriteStr(ScreenState& ed, std::string_view text);
void WriteChar(ScreenState& ed, std::uint8_t ch);
void FillChar(ScreenState& ed, std::uint8_t ch, int n);
void FillCharDown(ScreenState& ed, std::uint8_t ch, int n);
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
std::uint16_t ReadCellAtCursor(const ScreenState& ed);
bool IsMono(const ScreenState& ed);

// Run by the main loop at the start of every pass: when the terminal changed
// its size by itself, reads the new size and lays the screen out again as one
// window with everything redrawn. True when it did.
bool CheckScreenResize(ScreenState& ed);

}  // namespace tovik
