// Operations on the ring of windows and the editing area. Coordinates are
// 1-based and relative to the editing area unless stated otherwise.
#pragma once

#include <cstdint>

namespace tovik {

struct Editor;
struct WindowRecord;

// Derives the status row, text rows and width from an outer rectangle, and back.
void FitWindow(const Editor& ed, WindowRecord& w);
void UnfitWindow(WindowRecord& w);

// A new window (outer rectangle) after the current one, made current; 0 and
// "Out of memory" when its record cannot be had.
int CreateWindow(Editor& ed, int left, int top, int right, int bottom);
void FreeWindow(Editor& ed, WindowRecord* record);
// 0 the window below, 1 the one above; 1 when another window became current.
int SwitchWindow(Editor& ed, int direction);
// The current window takes the whole editing area.
void FullWindow(Editor& ed);
// Writes the working copy of the current window back into its record.
void StoreWindow(Editor& ed);
// Keeps the cursor row within the window's text rows and the lines above it.
void ClampCursorRow(Editor& ed);
// Keeps the cursor's screen column within the window's width (a file shown
// before in a wider window), scrolling the view as far as needed.
void ClampScreenColumn(Editor& ed);
// Leaves a zoomed window (a no-op unless zoomed with several windows).
void Unzoom(Editor& ed);

// Makes the output window the editing area: the whole screen, or with the
// screen border on, the inside of the frame plus the frame row on the
// status-line side.
void PrepareEditingArea(Editor& ed);
void AdjustStatusRow(Editor& ed, bool grow);
// The first window of a run: the editing cursor, the editing area laid out
// afresh, and one window over all of it; 0 when its record cannot be had.
int OpenFirstWindow(Editor& ed);
// Lays the screen out again after a size change: editing area, one window when
// the size differs from oldCols x oldRows, everything redrawn.
void RefitScreen(Editor& ed, int oldCols, int oldRows);

// The absolute screen row at which a box of `height` inner rows (plus its
// frame) opens without covering the cursor line.
int BoxRowNearCursor(const Editor& ed, int height);

// One text row of the current window; returns row + 1.
int DisplayLine(Editor& ed, int row, std::uint8_t attr, const std::uint8_t* text, int length);
void StatusLine(Editor& ed);

// A valid block is marked in the current file.
bool BlockInCurrentFile(const Editor& ed);

}  // namespace tovik
