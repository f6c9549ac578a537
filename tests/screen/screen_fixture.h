// A small editor over a memory screen for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/editor.h"
#include "harness.h"
#include "quiet_parts.h"
#include "text/unicode.h"
#include "screen/video_ops.h"

namespace tovik::screen_test {

// Distinct colours, so that a test can tell which one a cell got.
inline constexpr std::uint8_t kText = 0x07, kCursorLine = 0x0F, kBlock = 0x70, kStatus = 0x30,
                              kEof = 0x0E, kBox = 0x1F, kBorder = 0x2F, kMessage = 0x4F,
                              kErrorBox = 0x5F, kMenu = 0x17, kMenuSelect = 0x71;

// The settings the screen tests depend on are written over the defaults, so a change of those
// defaults does not alter the expected cells. The block is returned by value, and a test can
// change its copy before passing it to start.
inline ConfigBlock screenConfig() {
    ConfigBlock c = ConfigBlock::defaults();
    c.setWord(cfg::TextColor, kText);
    c.setWord(cfg::CursorLineColor, kCursorLine);
    c.setWord(cfg::BlockColor, kBlock);
    c.setWord(cfg::StatusColor, kStatus);
    c.setWord(cfg::EofColor, kEof);
    c.setWord(cfg::BoxColor, kBox);
    c.setWord(cfg::BorderColor, kBorder);
    c.setWord(cfg::MessageColor, kMessage);
    c.setWord(cfg::ErrorBoxColor, kErrorBox);
    c.setWord(cfg::MenuColor, kMenu);
    c.setWord(cfg::MenuSelectColor, kMenuSelect);
    c.setFlag(cfg::StatusAtBottom, true);
    c.setFlag(cfg::ScreenBorder, false);
    c.setFlag(cfg::ShowEofMarker, true);
    c.setFlag(cfg::CursorShapeControl, true);
    c.setFlag(cfg::Sound, true);
    c.setFlag(cfg::ShowCharValue, false);
    c.setFlag(cfg::InsertMode, true);
    c.setFlag(cfg::TabsExpand, true);
    c.setByte(cfg::StatusFillChar, ' ');
    return c;
}

// Reads and fills the cell grid of the editor `grid` points at.
struct GridAccess {
    // Not owned. ScreenFixture::start points it at each new editor, and it must be set before any
    // method here is called.
    Editor* grid = nullptr;

    Cell cell(int col, int row) const { return test::GridCell(*grid, col, row); }
    // The code page 437 byte of the cell's glyph ('?' when it has none).
    std::uint8_t ch(int col, int row) const { return static_cast<std::uint8_t>(test::glyphChar(cell(col, row))); }
    std::uint8_t attr(int col, int row) const { return cellAttr(cell(col, row)); }
    // The characters of `n` cells of a row from `col`.
    std::string text(int col, int row, int n) const { return test::GridText(*grid, row, col, n); }
    // The characters of `n` cells of a row from `col` as UTF-8, a right half adding nothing.
    std::string utf8(int col, int row, int n) const {
        return test::utf8String(&grid->video.cells[static_cast<std::size_t>(row - 1) * grid->video.screenCols + col - 1],
                                n, &grid->video.clusters);
    }
    bool rightHalf(int col, int row) const { return isRightHalf(cell(col, row)); }
    // Where the grid is not whole: a right half after no wide character, or a
    // wide character without its right half ("" when there is none).
    std::string brokenWideCharacter() const;
    void fillScreen(std::uint8_t c, std::uint8_t a) {
        for (auto& x : grid->video.cells) x = makeCell(cp437ToUnicode(c), a);
    }
};

inline std::string GridAccess::brokenWideCharacter() const {
    const Video& v = grid->video;
    for (int row = 1; row <= v.screenRows; ++row) {
        for (int col = 1; col <= v.screenCols; ++col) {
            const Cell c = cell(col, row);
            char32_t one;
            const std::u32string_view points = v.clusters.codePoints(c, one);
            const bool wide = !points.empty() && unicode::width(points[0]) == 2;
            const bool followed = col < v.screenCols && rightHalf(col + 1, row);
            const bool after = col > 1 && !rightHalf(col - 1, row) && [&] {
                char32_t alone;
                const std::u32string_view before = v.clusters.codePoints(cell(col - 1, row), alone);
                return !before.empty() && unicode::width(before[0]) == 2;
            }();
            if ((isRightHalf(c) && !after) || (!isRightHalf(c) && wide != followed))
                return "column " + std::to_string(col) + " of row " + std::to_string(row);
        }
    }
    return "";
}

struct ScreenFixture : ::testing::Test, GridAccess {
    test::MemoryDisplay display;
    test::ScriptedKeys keys;
    test::NoFiles files;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    // Declared after the backends it is built on, so it is destroyed before them.
    std::unique_ptr<Editor> ed;

    void SetUp() override { start(80, 25); }

    void start(int cols, int rows, ConfigBlock c = screenConfig());
};

// Can be called again within a test to replace the editor. The display size must be set before
// VideoInit, which takes the grid size from it, and the full-screen window comes last because it
// needs that size.
inline void ScreenFixture::start(int cols, int rows, ConfigBlock c) {
    display.cols = cols;
    display.rows = rows;
    ed = std::make_unique<Editor>(Platform{display, keys, files, clock, processes}, c);
    grid = ed.get();
    VideoInit(*ed);
    FullScreenWindow(*ed);
}

}  // namespace tovik::screen_test
