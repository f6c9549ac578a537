// Code page 437: the glyph each character byte shows on the screen, as a
// Unicode code point and as the UTF-8 bytes sent to the terminal, and back.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/cell.h"

namespace tovik {

// The code point of the glyph of byte `b`; 0x00 and 0xFF show as a blank (U+0020).
char32_t cp437ToUnicode(std::uint8_t b);

// The UTF-8 form of the glyph of byte `b` (one to three bytes).
std::string_view cp437Utf8(std::uint8_t b);

// The cell that shows byte `b`'s glyph in `attr`.
inline Cell glyphCell(std::uint8_t b, std::uint8_t attr) { return makeCell(cp437ToUnicode(b), attr); }

// The byte whose glyph is `cp` (0x20 for the blank), or -1 when no byte has it.
int unicodeToCp437(char32_t cp);

}  // namespace tovik
