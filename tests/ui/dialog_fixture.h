// The dialogue tests call the prompt and the pick lists directly, on an editor
// of the test harness whose screen is set up but which runs no main loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "harness.h"
#include "screen/video_ops.h"

namespace tovik::testing_dialogs {

class DialogTest : public ::testing::Test {
protected:
    test::TestEditor t;
    Editor& ed = t.ed;

    void SetUp() override {
        VideoInit(ed);
        FullScreenWindow(ed);
    }

    void press(std::initializer_list<std::string_view> names) { t.press(names); }
    void type(std::string_view text) { t.type(text); }
    void paste(std::string_view text) { t.keyboard.paste(text); }

    // The grid as drawn (the dialogues draw; presenting is the screen update's job).
    Cell cell(int col, int row) const { return test::GridCell(ed, col, row); }
    // The code page 437 byte of the cell's glyph.
    std::uint8_t glyphAt(int col, int row) const { return static_cast<std::uint8_t>(test::glyphChar(cell(col, row))); }
    std::uint8_t attrAt(int col, int row) const {
        return cellAttr(cell(col, row));
    }
    // `n` characters of a screen row, from `col`.
    std::string text(int col, int row, int n) const { return test::GridText(ed, row, col, n); }
};

}  // namespace tovik::testing_dialogs
