// The whole editor over the test harness with files built by hand in the file
// ring (their lines in the far heap) and the screen laid out as start-up lays
// it out. Commands run through the real main loop and key reader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor_access.h"
#include "harness.h"
#include "screen/screen_startup.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "screen_fixture.h"
#include "editor_access.h"

namespace tovik::screen_test {

struct WindowFixture : ::testing::Test, GridAccess {
    std::unique_ptr<test::TestEditor> t;
    Editor* ed = nullptr;

    void SetUp() override { start(80, 25); }

    void start(int cols, int rows, ConfigBlock c = screenConfig()) {
        c.setWord(cfg::PhysTabWidthDefault, 8);
        t = std::make_unique<test::TestEditor>(c, cols, rows);
        ed = &t->ed;
        grid = ed;
        ASSERT_TRUE(ScreenStartup(*ed));
        // The tests' own colours, not the colour set start-up chose.
        for (Field f : {cfg::TextColor, cfg::CursorLineColor, cfg::BlockColor, cfg::StatusColor,
                        cfg::EofColor, cfg::BoxColor, cfg::BorderColor, cfg::MessageColor,
                        cfg::ErrorBoxColor, cfg::MenuColor, cfg::MenuSelectColor})
            ed->cfg.setWord(f, c.word(f));
        PrepareEditingArea(*ed);
    }

    // A file of `lines` made current after the current one.
    FileRecord& addFile(const std::string& name, const std::vector<std::string>& lines) {
        EXPECT_NE(CreateRecord(*ed, name, RecordKind::File), 0);
        FileRecord& f = ed->ring.cur();
        f.loaded = true;
        f.tabWidth = 8;
        f.cursorTabWidth = 4;
        f.cMode = false;
        for (const std::string& s : lines) {
            EXPECT_TRUE(insertLineAfter(*ed, reinterpret_cast<const std::uint8_t*>(s.data()),
                                        static_cast<std::uint16_t>(s.size())));
            rawNextLine(*ed);
        }
        gotoLine(*ed, 1);
        f.setModified(false);
        f.history.clear();
        f.history.markSaved();
        StoreCurrent(*ed);
        // The current window (if any) shows the new file from its first line.
        if (ed->windows.currentWindow != nullptr) {
            f.cursorRow = 1;
            StoreWindow(*ed);
        }
        return f;
    }

    static std::vector<std::string> numbered(int n, const std::string& prefix = "line ") {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back(prefix + std::to_string(i));
        return lines;
    }

    // The first window over the editing area, as start-up makes it.
    void firstWindow() {
        ASSERT_EQ(CreateWindow(*ed, 1, 1, ed->video.outWidth, ed->video.outHeight), 1);
    }

    // Types the key script and runs the main loop until the keys run out.
    void keys(std::string_view script) {
        t->keys(script);
        t->runLoop();
    }

    // Puts the cursor on `line` at `row` of the window, column `col`.
    void moveTo(std::int32_t line, std::int32_t row, std::int32_t col = 1) {
        gotoLine(*ed, line);
        ed->ring.cur().cursorRow = row;
        ed->ring.cur().column = col;
        ed->ring.cur().screenCol = col - ed->ring.cur().leftOffset;
    }

    void redrawAll() {
        ed->redraw.statusRedraw = true;
        ed->redraw.windowRedraw = true;
        UpdateScreen(*ed);
    }

    // The attribute of each of `n` cells of a row, as letters: t text, c cursor
    // line, b block, e end-of-file marker, s status, ? anything else.
    std::string colours(int col, int row, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t a = attr(col + i, row);
            s += a == kText ? 't' : a == kCursorLine ? 'c' : a == kBlock ? 'b' : a == kEof ? 'e'
                 : a == kStatus ? 's' : '?';
        }
        return s;
    }

    // The outer rectangle and status row of every window, top to bottom, as
    // "top-bottom/status"; the current one is marked with '*'.
    std::string layout() {
        StoreWindow(*ed);
        const WindowRecord* start = ed->windows.currentWindow;
        auto outerTop = [](const WindowRecord* w) { return std::min(w->top, w->statusRow); };
        while (outerTop(start) > outerTop(start->prev)) start = start->prev;
        std::string s;
        const WindowRecord* w = start;
        do {
            if (!s.empty()) s += ' ';
            s += std::to_string(outerTop(w)) + "-" + std::to_string(std::max(w->bottom, w->statusRow)) +
                 "/" + std::to_string(w->statusRow);
            if (w == ed->windows.currentWindow) s += '*';
            w = w->next;
        } while (w != start);
        return s;
    }
};

}  // namespace tovik::screen_test
