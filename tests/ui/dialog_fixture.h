// The dialogue tests' editor: the harness's, with keys given by name and the
// screen's cells to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/editor.h"
#include "harness.h"
#include "screen/video_ops.h"

namespace tovik::testing_dialogs {

class DialogTest : public ::testing::Test {
protected:
    test::TestEditor t;
    test::MemoryDisplay& display = t.display;
    test::ScriptedKeys& keys = t.keyboard;
    Editor& ed = t.ed;

    void SetUp() override {
        VideoInit(ed);
        FullScreenWindow(ed);
    }

    // Named keys, typed or as part of a paste.
    void press(std::initializer_list<std::string_view> names, bool pasted = false) {
        for (std::string_view n : names) {
            if (pasted)
                keys.pastedWord(test::keyWordOf(n));
            else
                keys.press(n);
        }
    }
    void type(std::string_view text, bool pasted = false) {
        if (pasted)
            keys.paste(text);
        else
            keys.type(text);
    }

    Cell cell(int col, int row) const {
        return ed.video.cells[static_cast<std::size_t>((row - 1) * ed.video.screenCols + col - 1)];
    }
    std::uint8_t attrAt(int col, int row) const { return static_cast<std::uint8_t>(cell(col, row) >> 8); }
    // The characters of a screen row from `col`, `n` of them.
    std::string text(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(cell(c, row) & 0xFF);
        return s;
    }
    std::uint8_t color(Field f) const { return ed.cfg.byte(f); }
};

}  // namespace tovik::testing_dialogs
