// The macro tests: one file in one window, driven through the main loop, with
// macro bodies and macro files written out byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_fixture.h"
#include "ui/macro_playback.h"

namespace tovik::test {

using Body = std::vector<std::uint8_t>;

inline Body operator+(Body a, const Body& b) {
    a.insert(a.end(), b.begin(), b.end());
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

inline std::string word(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// An entry of a macro table or file: length, key, prefix, body.
inline std::string entry(std::uint16_t key, std::uint16_t prefix, const Body& body) {
    return word(static_cast<std::uint16_t>(body.size())) + word(key) + word(prefix) +
           std::string(body.begin(), body.end());
}

// The header of macro files: the first seven bytes of the configuration.
inline std::string macroHeader(const Editor& ed) {
    return std::string(reinterpret_cast<const char*>(ed.cfg.bytes().data()), 7);
}

// The used part of the user's macro table.
inline std::string usedTable(const Editor& ed) {
    return std::string(reinterpret_cast<const char*>(ed.macros.table.data()),
                       static_cast<std::size_t>(kMacroTableSize - ed.macros.macroFree));
}

class MacroTest : public EditTest {
protected:
    // The file's lines; the cursor at line 1, column 1.
    void SetUp() override { setLines({"one", "two", "three"}); }

    // Binds the key to MacroKey with this body in the user's table.
    void macroOn(std::string_view key, const Body& body, std::string_view prefix = {}) {
        if (prefix.empty()) t.bind(key, cmd::MacroKey);
        t.addMacro(t.keyIndex(key), prefix.empty() ? 0 : t.keyIndex(prefix), body);
    }
    // Plays the body from F11 (followed by these keys), the only macro of the table.
    void play(const Body& body, std::string_view after = {}) {
        ClearMacros(t.ed);
        macroOn("F11", body);
        run("<F11>" + std::string(after));
    }
    bool shows(std::string_view text) const { return t.display.contains(text); }
};

}  // namespace tovik::test
