// The editor's tab stops: fixed every cursorTabWidth columns, smart (the word
// starts of the nearest non-blank line above), or the variable stop columns.
#pragma once

namespace tovik {

struct EditState;

inline constexpr int kTabTypeFixed = 0;
inline constexpr int kTabTypeSmart = 1;
inline constexpr int kTabTypeVariable = 2;
// Variable stops may be set on columns 1..255.
inline constexpr int kLastVarTabStop = 255;

bool varTabStopAt(const EditState& ed, int column);

// The distance (at least 1) from the cursor column to the next tab stop of
// the tab type in force.
int nextTabDistance(EditState& ed);
// The distance (0 or less) from the cursor column back to the previous stop;
// the smart type goes back like the fixed one.
int previousTabDistance(const EditState& ed);

}  // namespace tovik
