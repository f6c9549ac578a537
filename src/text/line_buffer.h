// The working copy of the cursor line. Character edits work here; the buffer is
// stored back into its line node when the cursor leaves the line or a command
// needs the list to be current.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

inline constexpr int kMaxLineLength = 1000;

// What a position of the buffer holds besides its byte: a blank that a tab
// character of the stored line was expanded into (the last blank of each tab
// is marked apart, so that two tabs in a row stay two), or an ordinary byte.
inline constexpr std::uint8_t kPlainByte = 0;
inline constexpr std::uint8_t kTabBlank = 1;
inline constexpr std::uint8_t kTabLast = 2;

struct LineBuffer {
    std::array<std::uint8_t, kMaxLineLength + 1> text{};  // 1 spare byte for callers that NUL-end
    std::array<std::uint8_t, kMaxLineLength> tabs{};       // kPlainByte, kTabBlank or kTabLast per position
    int bufferLength = 0;    // 0..1000
    bool lineDirty = false;  // the buffer may differ from the stored line
    bool hasTabs = false;    // some position may be a tab's blank (false: none is)
};

}  // namespace tovik
