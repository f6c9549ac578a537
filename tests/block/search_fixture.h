// An editor on one file a.txt, driven by keys through the real main loop, for
// the find, replace and bracket tests: the keys of each command, the cursor
// afterwards, and the file's bytes once saved.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/cursor_moves.h"
#include "editor_access.h"
#include "harness.h"

namespace tovik::test {

// The keys of Find and FindReplace with their answers. Options are typed
// over the default ones; an empty text clears them.
inline std::string optionKeys(const std::string& options) {
    return (options.empty() ? std::string("<Ctrl-Y>") : options) + "<Enter>";
}
inline std::string findKeys(const std::string& text, const std::string& options) {
    return "<Ctrl-Q>f" + text + "<Enter>" + optionKeys(options);
}
inline std::string replaceKeys(const std::string& text, const std::string& with, const std::string& options) {
    return "<Ctrl-Q>a" + text + "<Enter>" + (with.empty() ? std::string("<Ctrl-Y>") : with) + "<Enter>" +
           optionKeys(options);
}
inline constexpr const char* kRepeat = "<Ctrl-L>";
inline constexpr const char* kMatch = "<Alt-F3>";
inline constexpr const char* kUndo = "<Alt-Backspace>";

class SearchTest : public ::testing::Test {
protected:
    // Opens a.txt holding the lines (each ended by a newline) with the
    // cursor at line 1, column 1.
    void open(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        openText(text);
    }
    void openText(const std::string& text) {
        t.file("a.txt", text);
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    }
    void run(const std::string& keys) {
        t.keys(keys);
        EXPECT_FALSE(t.runLoop());
    }
    // The cursor to a line and column (1-based) through the goto prompts.
    void at(std::int32_t line, std::int32_t column) {
        run("<Ctrl-J>" + std::to_string(line) + "<Enter>");
        FileRecord& f = t.ed.ring.cur();
        ASSERT_EQ(f.lineNo(), line);
        gotoColumn(t.ed, column);
        ASSERT_EQ(f.column, column);
    }
    // The file's lines as saved.
    std::vector<std::string> saved() {
        run("<Ctrl-K>s");
        std::vector<std::string> out;
        const std::string text = t.fileText("a.txt");
        std::size_t from = 0;
        for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
            out.push_back(text.substr(from, nl - from));
        if (from < text.size()) out.push_back(text.substr(from));
        return out;
    }
    std::int32_t line() const { return t.ed.ring.cur().lineNo(); }
    std::int32_t column() const { return t.ed.ring.cur().column; }
    std::uint16_t result() const { return CommandResult(t.ed); }
    bool shows(const std::string& s) const { return t.display.contains(s); }
    // What was shown at a column and row of the current window (its status
    // line is row 0).
    std::uint8_t attrAt(int col, int row) const { return t.display.attr(screenCol(col), screenRow(row)); }
    std::uint8_t charAt(int col, int row) const { return t.display.ch(screenCol(col), screenRow(row)); }
    std::string status() const { return t.row(screenRow(0)); }

    void markBlock(std::uint8_t type, std::int32_t bl, std::int32_t bc, std::int32_t el, std::int32_t ec) {
        PlaceBlock(t.ed.block, t.ed.ring.cur().fileId, type, bl, bc, el, ec);
    }

    TestEditor t;

private:
    int screenCol(int col) const { return t.ed.video.areaLeft + t.ed.windows.cur().left + col - 2; }
    int screenRow(int row) const {
        const WindowRecord& w = t.ed.windows.cur();
        return t.ed.video.areaTop - 1 + (row == 0 ? w.statusRow : w.top + row - 1);
    }
};

}  // namespace tovik::test
