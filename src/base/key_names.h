// Key names as people write them ("Ctrl-K", "F7", "Alt-L", "grey +", "Shift-Tab",
// "a", "Enter") and the PC key words they stand for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tovik {

// The sixteen keys recognised by character and scan code together; the key at
// position p (0..15) has key index 288 + p.
inline constexpr std::array<std::uint16_t, 16> kSpecialKeys = {
    0x0E08,  // Backspace
    0x0F09,  // Tab
    0x1C0A,  // Ctrl-Enter
    0x1C0D,  // Enter
    0x011B,  // Esc
    0x372A,  // grey *
    0x4E2B,  // grey +
    0x4A2D,  // grey -
    0x532E,  // keypad .
    0x352F,  // /
    0x5230,  // keypad 0
    0x2960,  // grave accent
    0x297E,  // tilde
    0x0E7F,  // Ctrl-Backspace
    0xE00D,  // grey Enter
    0xE00A,  // Ctrl-grey Enter
};

inline constexpr std::uint16_t kFirstSpecialKeyIndex = 288;
inline constexpr std::uint16_t kStartupKeyIndex = 304;
inline constexpr std::uint16_t kCharacterKeyIndex = 0x7FFF;  // an ordinary character

// The key word of a named key, or nothing for an unknown name. A single
// printable character names the key that types it ("a", "A", "%"). Names of
// more than one character are matched without regard to case ("ctrl-k",
// "GREY +"); a modifier ("Shift-", "Ctrl-", "Alt-") gives that form of the key,
// and "Ctrl-a" is the same key as "Ctrl-A".
std::optional<std::uint16_t> keyWordByName(std::string_view name);

// The key index of a key word (the rules of the key reader), given the scan code
// that marks literal characters (0 as shipped).
std::uint16_t keyIndexOf(std::uint16_t keyWord, std::uint8_t literalScanCode);

// The key index of a named key (with literal scan code 0); throws
// std::invalid_argument on an unknown name.
std::uint16_t keyIndexByName(std::string_view name);

}  // namespace tovik
