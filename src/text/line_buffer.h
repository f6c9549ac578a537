// The working copy of the cursor line. Character edits work here; the buffer is
// stored back into its line node when the cursor leaves the line or a command
// needs the list to be current.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

inline constexpr int kMaxLineLength = 1000;

struct LineBuffer {
    std::array<std::uint8_t, kMaxLineLength + 1> text{};  // 1 spare byte for callers that NUL-end
    int bufferLength = 0;   // 0..1000
    bool lineDirty = false; // the buffer may differ from the stored line
};

}  // namespace tovik
