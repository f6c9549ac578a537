// Operations on the ring of windows and the editing area. Coordinates are
// 1-based and relative to the editing area unless stated otherwise.
#pragma once

#include "text/line_buffer.h"

#include <cstdint>

namespace tovik {

struct FileRecord;
struct ScreenState;
struct WindowRecord;

// The file a window shows (the current window: the file last made current).
const FileRecord* WindowFile(const ScreenState& ed, const WindowRecord& w);

// Derives the status row, text rows and width from an outer rectangle, and back.
void FitWindow(const ScreenState& ed, WindowRecord& w);
void UnfitWindow(WindowRecord& w);

// A new window (outer rectangle) after the current one, made current; 0 when
// its record cannot be had (memory ran out).
int CreateWindow(ScreenState& ed, int left, int top, int right, int bottom);
void FreeWindow(ScreenState& ed, WindowRecord* record);
// Closes the current window, giving its rows to a neighbour: 0 when it is
// the only one.
int CloseCurrentWindow(ScreenState& ed);
// 0 the window below, 1 the one above; 1 when another window became current.
int SwitchWindow(ScreenState& ed, int direction);
// Every other window closes; the current one takes the whole editing area.
void MakeOneWindow(ScreenState& ed);
// The current window takes the whole editing area.
void FullWindow(ScreenState& ed);
// The current window keeps the current file and its view in its record.
void StoreWindow(ScreenState& ed);
// Keeps the cursor row within the window's text rows and the lines above it.
void ClampCursorRow(ScreenState& ed);
// Keeps the cursor's screen column within the window's width (a file shown
// before in a wider window), scrolling the view as far as needed.
void ClampScreenColumn(ScreenState& ed);
// Leaves a zoomed window (a no-op unless zoomed with several windows).
void Unzoom(ScreenState& ed);

// Makes the output window the editing area: the whole screen, or with the
// screen border on, the inside of the frame plus the frame row on the
// status-line side.
void PrepareEditingArea(ScreenState& ed);
void AdjustStatusRow(ScreenState& ed, bool grow);
// The first window of a run: the editing cursor, the editing area laid out
// afresh, and one window over all of it; 0 when its record cannot be had.
int OpenFirstWindow(ScreenState& ed);
// Lays the screen out again after a size change: editing area, one window when
// the size differs from oldCols x oldRows, everything redrawn.
void RefitScreen(ScreenState& ed, int oldCols, int oldRows);

// The absolute screen row at which a box of `height` inner rows (plus its
// frame) opens without covering the cursor line.
int BoxRowNearCursor(const ScreenState& ed, int height);

// One text row of the current window; returns row + 1. `expand`: the text is
// a stored line, whose tabs are shown expanded as the buffer would hold them.
int DisplayLine(ScreenState& ed, int row, std::uint8_t attr, const LineBuffer& line);
void StatusLine(ScreenState& ed);


}  // namespace tovik
