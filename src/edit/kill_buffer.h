// The current file's deleted-text buffer: whole deleted lines and pieces of
// lines, oldest first, which UnKill gives back newest first.
//
// An entry's length word: kPartialLineMark for a piece of a line (DelToEol,
// DelRtWord), restored at the cursor; without it a whole line, restored above
// the cursor line, and kNoLineEndMark besides for a line that no line end
// followed (a piece of a longer line: it goes on in the line it is restored
// above).
#pragma once

#include <cstdint>
#include <string>

#include "text/text_buffer.h"

namespace tovik {

struct EditState;

inline constexpr std::uint16_t kNoLineEndMark = kOwnersLineMark;
// The length of an entry's length word.
inline constexpr std::uint16_t kDeletedLengthBits = kLengthBits;

// Keeps `n` characters of deleted text as the newest entry: a piece of a line
// (restored at the cursor) or a whole line (restored above the cursor line;
// `goesOn`: no line end followed it). True when there is no buffer to keep
// it in or it was kept; false when out of memory.
bool keepDeletedText(EditState& ed, const std::uint8_t* text, int n, bool piece, bool goesOn = false);
inline bool keepDeletedText(EditState& ed, const std::string& text, bool piece, bool goesOn = false) {
    return keepDeletedText(ed, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()),
                           piece, goesOn);
}

}  // namespace tovik
