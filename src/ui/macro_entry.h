// The layout of a macro entry. It is the same in the user's macro table, in
// the built-in macros of the configuration, in the scrap record and in macro
// files: three 16-bit fields (low byte first), then the body.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/config_block.h"
#include "ui/macro_state.h"

namespace tovik::macro_entry {

inline constexpr Field Length{0, 2};  // bytes of the body; FFFFh in its place ends a table
inline constexpr Field Key{2, 2};     // the key index the macro is bound to (7FFFh: the scrap macro)
inline constexpr Field Prefix{4, 2};  // the first key of a two-key sequence, else 0
inline constexpr std::size_t Body = 6;
static_assert(Body == kMacroHeaderSize && Prefix.end() == Body, "the body follows the three fields");

inline std::uint16_t get(const std::uint8_t* entry, Field f) {
    return static_cast<std::uint16_t>(entry[f.offset] | (entry[f.offset + 1] << 8));
}

inline void put(std::uint8_t* entry, Field f, std::uint16_t v) {
    entry[f.offset] = static_cast<std::uint8_t>(v & 0xFF);
    entry[f.offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace tovik::macro_entry
