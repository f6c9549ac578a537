// Keyboard macros: the user's macro table, the recording and the playback.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

inline constexpr int kMacroTableSize = 4096;

struct MacroState {
    std::array<std::uint8_t, kMacroTableSize> table{};
    int macroFree = kMacroTableSize;
    bool recording = false;
    bool playing = false;
    bool paused = false;
    bool recordSkipOnce = false;
    // Playback source: which table and where.
    const std::uint8_t* playBody = nullptr;
    int playPos = 0;
    int playLength = 0;
};

}  // namespace tovik
