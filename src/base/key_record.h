// The description of one key or command obtained by the key reader.
#pragma once

#include <cstdint>

#include "base/command_codes.h"
#include "base/key_names.h"  // kStartupKeyIndex and the key-index rules

namespace tovik {

inline constexpr std::uint16_t kOrdinaryCharIndex = 0x7FFF;
inline constexpr int kKeyIndexCount = 305;

struct KeyRecord {
    std::uint8_t ch = 0;        // character of the key (0 for keys that deliver none)
    std::uint8_t scan = 0;      // keyboard scan code
    CommandCode command = 0;    // the command the key produced
    std::uint16_t keyIndex = 0; // 0..304, or kOrdinaryCharIndex
};

}  // namespace tovik
