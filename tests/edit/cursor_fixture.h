// An editor over the test harness with one file built by hand in one window
// that covers the screen, and keys for the movement commands that have none
// as shipped.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace tovik::test {

// Where the cursor stands: line, column, window row and, when not -1, the
// view's left offset (screenCol follows from column - leftOffset).
struct At {
    int line = 1, column = 1, row = 1, leftOffset = -1;
};

class CursorFixture {
public:
    // A screen of cols x rows: one window of rows - 1 text rows and a status row.
    explicit CursorFixture(int cols = 80, int rows = 24);

    // Fills the file with `lines` and puts the cursor on line 1, column 1, row 1.
    void open(const std::vector<std::string>& lines);
    // Puts the cursor at `at` (left offset 0 when not given) without running a command.
    void place(const At& at);
    // Runs the script through the main loop; the last command's result.
    std::uint16_t run(std::string_view script);

    At at() const;
    std::string cursorLine() const;  // the line buffer

    TestEditor t;
};

// "line 1" .. "line n".
std::vector<std::string> numberedLines(int n);

// Keys bound by the fixture to commands that have no key as shipped.
inline constexpr const char* kHalfPageDownKey = "<Ctrl-F2>";
inline constexpr const char* kHalfPageUpKey = "<Ctrl-F3>";
inline constexpr const char* kMakeBotKey = "<Ctrl-F4>";
inline constexpr const char* kNextParaKey = "<Ctrl-F5>";
inline constexpr const char* kPrevParaKey = "<Ctrl-F6>";
inline constexpr const char* kEndParaKey = "<Ctrl-F7>";
inline constexpr const char* kFileNameWordsKey = "<Ctrl-F8>";
inline constexpr const char* kDefaultWordsKey = "<Ctrl-F9>";
inline constexpr const char* kGotoColumnKey = "<Ctrl-F10>";
inline constexpr const char* kFirstNonBlankKey = "<Alt-F7>";

void PrintTo(const At& a, std::ostream* os);
bool operator==(const At& a, const At& b);

}  // namespace tovik::test
