// The current file's deleted-text buffer: whole deleted lines and pieces of
// lines, oldest first, which UnKill gives back newest first.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

struct EditState;

// Keeps `n` characters of deleted text as the newest entry: a piece of a line
// (restored at the cursor) or a whole line (restored above the cursor line).
// True when there is no buffer to keep it in or it was kept; false when out
// of memory.
bool keepDeletedText(EditState& ed, const std::uint8_t* text, int n, bool piece);
inline bool keepDeletedText(EditState& ed, const std::string& text, bool piece) {
    return keepDeletedText(ed, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()),
                           piece);
}

}  // namespace tovik
