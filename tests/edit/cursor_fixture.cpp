/*
 * Sets up an editor with one hand-built file in one window, puts the cursor where a test wants it
 * and feeds key scripts to the main loop. The constructor opens the file and binds the extra keys,
 * open() then supplies the text, place() sets the cursor fields directly, and run() plays keys
 * from there. at() and cursorLine() read back what the commands left in the current file record
 * and the line buffer.
 */
#include "cursor_fixture.h"

#include <ostream>

#include "edit/hand_built_file.h"
#include "screen/windows_ops.h"
#include "editor_access.h"

namespace tovik::test {

CursorFixture::CursorFixture(int cols, int rows) : t(cols, rows) {
    openHandBuiltFile(t.ed, cols, rows);
    t.bind("Ctrl-F2", cmd::HalfPageDown);
    t.bind("Ctrl-F3", cmd::HalfPageUp);
    t.bind("Ctrl-F4", cmd::MakeBotOfScreen);
    t.bind("Ctrl-F5", cmd::NextPara);
    t.bind("Ctrl-F6", cmd::PrevPara);
    t.bind("Ctrl-F7", cmd::EndPara);
    t.bind("Ctrl-F8", cmd::UseFilenameWordSet);
    t.bind("Ctrl-F9", cmd::UseDefaultWordSet);
    t.bind("Ctrl-F10", cmd::GotoColumn);
    t.bind("Alt-F7", cmd::GotoFirstNonBlank);
}

void CursorFixture::open(const std::vector<std::string>& lines) {
    // A failed fill returns from open() before the cursor is placed, but the calling test goes on.
    ASSERT_TRUE(fillHandBuiltFile(t.ed, static_cast<int>(lines.size()),
                                  [&](int i) { return lines[static_cast<std::size_t>(i)]; }));
    place({1, 1, 1, 0});
}

void CursorFixture::place(const At& a) {
    FileRecord& f = t.ed.ring.cur();
    // The line changes first, so that the column, view and row set below are the final ones.
    gotoLine(t.ed, a.line);
    f.column = a.column;
    f.leftOffset = a.leftOffset < 0 ? 0 : a.leftOffset;
    f.screenCol = f.column - f.leftOffset;
    f.cursorRow = a.row;
    f.prevLineNo = f.prevColumn = f.prevCursorRow = 0;
}

std::uint16_t CursorFixture::run(std::string_view script) {
    t.keys(script);
    t.runLoop();
    // What the next screen update does first: the row never passes the line number.
    ClampCursorRow(t.ed);
    return CommandResult(t.ed);
}

At CursorFixture::at() const {
    const FileRecord& f = t.ed.ring.cur();
    return {f.lineNo(), f.column, f.cursorRow, f.leftOffset};
}

std::string CursorFixture::cursorLine() const {
    return std::string(reinterpret_cast<const char*>(curLine(t.ed).text.data()),
                       static_cast<std::size_t>(curLine(t.ed).bufferLength));
}

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("line " + std::to_string(i));
    return v;
}

void PrintTo(const At& a, std::ostream* os) {
    *os << "{line " << a.line << ", column " << a.column << ", row " << a.row;
    if (a.leftOffset >= 0) *os << ", leftOffset " << a.leftOffset;
    *os << "}";
}

// A left offset of -1 on either side is not compared.
bool operator==(const At& a, const At& b) {
    return a.line == b.line && a.column == b.column && a.row == b.row &&
           (a.leftOffset < 0 || b.leftOffset < 0 || a.leftOffset == b.leftOffset);
}

}  // namespace tovik::test
