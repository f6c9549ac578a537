// Macro bodies and macro files written out byte by byte, for the tests, the
// end-to-end tests and the fuzz target's seeds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "ui/macro_entry.h"
#include "ui/macro_files.h"

namespace tovik::test {

using Body = std::vector<std::uint8_t>;

inline Body operator+(Body a, const Body& b) {
    a.reserve(a.size() + b.size());
    for (std::uint8_t byte : b) a.push_back(byte);
    return a;
}

// TypeChar with each character.
inline Body typed(std::string_view text) {
    Body b;
    for (char c : text) b.insert(b.end(), {cmd::TypeChar, static_cast<std::uint8_t>(c)});
    return b;
}

// A jump that lands `skip` bytes past its own distance field (a negative skip
// lands before it): the distance counts from the field's first byte.
inline Body jump(CommandCode code, int skip) {
    const auto distance = static_cast<std::uint16_t>(static_cast<std::int16_t>(2 + skip));
    return {code, static_cast<std::uint8_t>(distance & 0xFF), static_cast<std::uint8_t>(distance >> 8)};
}

inline std::string word(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// An entry of a macro table or file, by its fields: length, key, prefix, body.
inline std::string entry(std::uint16_t key, std::uint16_t prefix, const Body& body) {
    std::string e(macro_entry::Body + body.size(), '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(e.data());
    macro_entry::put(p, macro_entry::Length, static_cast<std::uint16_t>(body.size()));
    macro_entry::put(p, macro_entry::Key, key);
    macro_entry::put(p, macro_entry::Prefix, prefix);
    std::copy(body.begin(), body.end(), p + macro_entry::Body);
    return e;
}

// The header of macro files: the first bytes of the configuration.
inline std::string macroHeader(const ConfigBlock& config) {
    return std::string(reinterpret_cast<const char*>(config.bytes().data()), kMacroFileHeaderSize);
}

}  // namespace tovik::test
