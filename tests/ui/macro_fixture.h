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
#include "ui/macro_bytes.h"
#include "ui/macro_playback.h"

namespace tovik::test {

// The header of macro files, as the editor writes them.
inline std::string macroHeader(const Editor& ed) { return macroHeader(ed.cfg); }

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
