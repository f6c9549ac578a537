// The layout of a decoder fuzz input, shared by the fuzz target and the seed
// writer. An input is a terminal session in miniature:
//
//   byte 0    settings: bit 0 the Linux console (TERM=linux, else xterm-256color);
//             bits 1-2 which key is typed after the session (kFinalKeys);
//             bit 3 that key's bytes arrive one read per byte;
//             bits 4-7 the most bytes of a paste the key source hands over
//             at a time (pastePart)
//   then      reads, each a control byte and the bytes read:
//             bits 0-5 the number of bytes (kRestOfInput: all that is left),
//             bit 6 the Esc timeout passes after the read,
//             bit 7 the bytes arrive one read per byte
//
// A read cut short by the end of the input takes what there is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovik::fuzz {

inline constexpr std::uint8_t kLinuxConsole = 0x01;
inline constexpr int kFinalKeyShift = 1;
inline constexpr std::uint8_t kFinalKeyMask = 0x06;
inline constexpr std::uint8_t kFinalKeyBytewise = 0x08;

// 1 to 46 bytes.
inline constexpr std::size_t pastePart(std::uint8_t settings) { return 1 + 3 * static_cast<std::size_t>(settings >> 4); }

inline constexpr std::uint8_t kLengthMask = 0x3F;
inline constexpr std::uint8_t kRestOfInput = 0x3F;
inline constexpr std::uint8_t kTimeoutAfter = 0x40;
inline constexpr std::uint8_t kBytewise = 0x80;

// The key typed after the session, with the PC word it must arrive as.
struct FinalKey {
    std::string_view bytes;
    std::uint16_t word;
};
inline constexpr FinalKey kFinalKeys[4] = {
    {"z", 0x2C7A},
    {"\033[1;5A", 0x8D00},   // Ctrl-Up
    {"\033[97;5u", 0x1E01},  // Ctrl-A, kitty keyboard protocol
    {"\033[15~", 0x3F00},    // F5
};

inline constexpr std::string_view kPasteEnd = "\033[201~";

// Writes inputs in that layout.
class InputWriter {
public:
    explicit InputWriter(std::uint8_t settings) { bytes_.push_back(static_cast<char>(settings)); }

    // One read of `data` (split into reads of at most 62 bytes), then the
    // Esc timeout when `timeout`.
    InputWriter& read(std::string_view data, bool timeout = false, bool bytewise = false) {
        do {
            const std::size_t n = std::min<std::size_t>(data.size(), kRestOfInput - 1);
            const bool last = n == data.size();
            std::uint8_t control = static_cast<std::uint8_t>(n);
            if (timeout && last) control |= kTimeoutAfter;
            if (bytewise) control |= kBytewise;
            bytes_.push_back(static_cast<char>(control));
            bytes_.append(data.substr(0, n));
            data.remove_prefix(n);
        } while (!data.empty());
        return *this;
    }
    // All the rest of the input as one read.
    InputWriter& rest(std::string_view data) {
        bytes_.push_back(static_cast<char>(kRestOfInput));
        bytes_.append(data);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace tovik::fuzz
