// An editor over the test harness with one file built by hand in one window
// over the whole screen, for the tab, indentation and wrap commands. Keys are
// bound to the commands that have none as shipped.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor_access.h"
#include "edit/hand_built_file.h"
#include "harness.h"
#include "editor_access.h"

namespace tovik::test {

inline constexpr const char* kSetPTabWidthKey = "<Ctrl-F2>";
inline constexpr const char* kSetCTabWidthKey = "<Ctrl-F3>";
inline constexpr const char* kSetTabTypeKey = "<Ctrl-F4>";
inline constexpr const char* kSetVarTabStopsKey = "<Ctrl-F5>";
inline constexpr const char* kToggleVarTabsKey = "<Ctrl-F6>";
inline constexpr const char* kExpandTabsKey = "<Ctrl-F7>";
inline constexpr const char* kCompressTabsKey = "<Ctrl-F8>";
inline constexpr const char* kAlignIndentKey = "<Ctrl-F9>";

class TabsTest : public ::testing::Test {
protected:
    TabsTest() {
        t.ed.cfg.setFlag(cfg::ScreenBorder, false);  // the window covers the screen
        openHandBuiltFile(t.ed, 80, 25);
        t.bind("Ctrl-F2", cmd::SetPTabWidth);
        t.bind("Ctrl-F3", cmd::SetCTabWidth);
        t.bind("Ctrl-F4", cmd::SetTabType);
        t.bind("Ctrl-F5", cmd::SetVarTabStops);
        t.bind("Ctrl-F6", cmd::ToggleVarTabs);
        t.bind("Ctrl-F7", cmd::ExpandTabs);
        t.bind("Ctrl-F8", cmd::CompressTabs);
        t.bind("Ctrl-F9", cmd::AlignIndent);
    }

    // The file holds `lines`; the cursor is on line 1, column 1, row 1.
    void open(const std::vector<std::string>& lines) {
        Editor& ed = t.ed;
        ASSERT_TRUE(fillHandBuiltFile(ed, static_cast<int>(lines.size()),
                                      [&](int i) { return lines[static_cast<std::size_t>(i)]; }));
        loadLine(ed);  // also when the file has one line, which no move loads
        ed.ring.cur().setModified(false);
        place(1, 1);
    }

    // The cursor to `line` and `column`, the view unscrolled.
    void place(int line, int column) {
        FileRecord& f = t.ed.ring.cur();
        gotoLine(t.ed, line);
        f.column = column;
        f.leftOffset = 0;
        f.screenCol = column;
        f.cursorRow = std::min(line, t.ed.windows.cur().textRows);
    }

    // Runs the key script through the main loop; the last command's result.
    std::uint16_t run(std::string_view script) {
        t.keys(script);
        t.runLoop();
        return CommandResult(t.ed);
    }

    // The file's lines as stored (the line buffer is stored first).
    std::vector<std::string> lines() {
        storeLineAndGoOn(t.ed);
        std::vector<std::string> out;
        const FileRecord& f = t.ed.ring.cur();
        for (HeapAddr n = nodeNext(t.ed, f.headNode()); n != f.headNode(); n = nodeNext(t.ed, n))
            out.emplace_back(reinterpret_cast<const char*>(nodeText(t.ed, n)),
                             static_cast<std::size_t>(nodeLength(t.ed, n)));
        return out;
    }

    std::string cursorLine() const {
        return std::string(reinterpret_cast<const char*>(curLine(t.ed).text.data()),
                           static_cast<std::size_t>(curLine(t.ed).bufferLength));
    }
    int line() const { return t.ed.ring.cur().lineNo(); }
    int column() const { return t.ed.ring.cur().column; }

    // A block of `type` from (line1, col1) to (line2, col2), the end column
    // being the one after the last marked column.
    void markBlock(std::uint8_t type, int line1, int col1, int line2, int col2) {
        BlockMarks& b = t.ed.block;
        b.blockFileId = t.ed.ring.cur().fileId;
        b.blockType = type;
        b.blockBeginLine = line1;
        b.blockBeginCol = type == kLineBlock ? 1 : col1;
        b.blockEndLine = line2;
        b.blockEndCol = type == kLineBlock ? 1001 : col2;
        b.anchorLine = line1;
        b.anchorCol = b.blockBeginCol;
        b.blockMarked = true;
        b.blockExtending = false;
    }

    // The grid filled with dots, so that a test sees what the screen update
    // draws after a command (it consumes the redraw flags).
    void dotGrid() {
        for (Cell& c : t.ed.video.cells) c = '.';
    }
    std::uint8_t shownAt(int col, int row) const { return test::glyphChar(test::GridCell(t.ed, col, row)); }
    // The window's last text row was drawn again: with the cursor elsewhere,
    // only a redraw of the whole window does that.
    bool windowRedrawn() const {
        const WindowRecord& w = t.ed.windows.cur();
        return shownAt(w.left, w.top + w.textRows - 1) != '.';
    }
    // The mode letters of the status line: I(nsert), A(uto indent), W(ord wrap).
    std::string modeLetters() const {
        const WindowRecord& w = t.ed.windows.cur();
        std::string s;
        for (int c = 19; c <= 21; ++c) s += static_cast<char>(shownAt(w.left + c - 1, w.statusRow));
        return s;
    }

    TestEditor t;
    Editor& ed = t.ed;
};

}  // namespace tovik::test
