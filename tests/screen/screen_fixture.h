// A small editor over a memory screen for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/editor.h"
#include "harness.h"
#include "null_services.h"
#include "screen/video_ops.h"

namespace tovik::screen_test {

// Distinct colours, so that a test can tell which one a cell got.
inline constexpr std::uint8_t kText = 0x07, kCursorLine = 0x0F, kBlock = 0x70, kStatus = 0x30,
                              kEof = 0x0E, kBox = 0x1F, kBorder = 0x2F, kMessage = 0x4F,
                              kErrorBox = 0x5F, kMenu = 0x17, kMenuSelect = 0x71;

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
    Editor* grid = nullptr;

    Cell cell(int col, int row) const {
        return grid->video.cells[static_cast<std::size_t>(row - 1) * grid->video.screenCols + col - 1];
    }
    // The code page 437 byte of the cell's glyph ('?' when it has none).
    std::uint8_t ch(int col, int row) const { return static_cast<std::uint8_t>(test::glyphChar(cell(col, row))); }
    std::uint8_t attr(int col, int row) const { return cellAttr(cell(col, row)); }
    // The characters of `n` cells of a row from `col`.
    std::string text(int col, int row, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(ch(col + i, row));
        return s;
    }
    void fillScreen(std::uint8_t c, std::uint8_t a) {
        for (auto& x : grid->video.cells) x = makeCell(cp437ToUnicode(c), a);
    }
};

struct ScreenFixture : ::testing::Test, GridAccess {
    test::MemoryDisplay display;
    test::ScriptedKeys keys;
    NoFiles files;
    FixedClock clock;
    NoProcesses processes;
    std::unique_ptr<Editor> ed;

    void SetUp() override { start(80, 25); }

    void start(int cols, int rows, ConfigBlock c = screenConfig());
};

inline void ScreenFixture::start(int cols, int rows, ConfigBlock c) {
    display.cols = cols;
    display.rows = rows;
    ed = std::make_unique<Editor>(Platform{display, keys, files, clock, processes}, c);
    grid = ed.get();
    VideoInit(*ed);
    FullScreenWindow(*ed);
}

}  // namespace tovik::screen_test
