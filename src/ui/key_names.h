// Key names as people write them ("Ctrl-K", "F7", "Alt-L", "grey +", "Shift-Tab",
// "a", "Enter") and the PC key words they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovik {

// The key word of a named key, or nothing for an unknown name. A single
// printable character names the key that types it ("a", "A", "%").
std::optional<std::uint16_t> keyWordByName(std::string_view name);

// The key index of a key word (the rules of the key reader), given the scan code
// that marks literal characters (0 as shipped).
std::uint16_t keyIndexOf(std::uint16_t keyWord, std::uint8_t literalScanCode);

// The key index of a named key; asserts (throws std::invalid_argument) on an unknown name.
std::uint16_t keyIndexByName(std::string_view name);

}  // namespace tovik
