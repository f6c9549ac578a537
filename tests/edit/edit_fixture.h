// An editor holding one file (with its deleted-text buffer) in one window,
// driven by scripted keys through the real main loop, for the editing
// command tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_built_file.h"
#include "harness.h"
#include "editor_access.h"

namespace tovik::test {

// One scripted edit: the file and cursor before, the keys, and the file and
// cursor after.
struct EditCase {
    const char* what;
    std::vector<std::string> before;
    std::int32_t line, col;
    const char* keys;
    std::vector<std::string> after;
    std::int32_t endLine, endCol;
};

class EditTest : public ::testing::Test {
protected:
    EditTest() {
        Editor& ed = t.ed;
        openHandBuiltFile(ed, 80, 24);
        FileRecord* file = ed.ring.currentRecord;
        CreateRecord(ed, "+/home/user/moves.txt", RecordKind::KillBuffer);
        killBuffer = ed.ring.currentRecord;
        killBuffer->loaded = true;
        file->killBuffer = killBuffer;
        MakeCurrent(ed, file);
    }

    // The file holds `texts` (a text ending in kPieceMark is a piece that
    // goes on in the next line); the cursor goes to line 1, column 1.
    void setLines(const std::vector<std::string>& texts) {
        ASSERT_TRUE(fillHandBuiltFile(
            t.ed, static_cast<int>(texts.size()), [&texts](int i) { return texts[static_cast<std::size_t>(i)]; },
            true));
        at(1, 1);
        t.ed.redraw = RedrawFlags{};
    }

    // The cursor to a line (lineCount + 1: the empty line after the last) and
    // a column (in the first window columns, unscrolled).
    void at(std::int32_t line, std::int32_t col) {
        FileRecord& f = t.ed.ring.cur();
        if (line == f.lineCount() + 1) {
            storeLineAndGoOn(t.ed);
            f.text.setPosition(line, kNullAddr);
            loadLine(t.ed);
        } else if (line != f.lineNo()) {
            gotoLine(t.ed, line);
        }
        f.column = col;
        f.screenCol = col;
        f.leftOffset = 0;
        f.cursorRow = std::min(line, 23);
    }

    // Runs the keys through the main loop until they run out.
    void run(std::string_view keys) {
        t.keys(keys);
        EXPECT_FALSE(t.runLoop());
    }

    // Runs the keys over a grid filled with dots and tells whether the screen
    // update after them rewrote the given grid row (0-based, as window
    // records count): the redraw flags themselves are consumed by that update.
    bool runRewrites(std::string_view keys, int gridRow) {
        for (Cell& cell : t.ed.video.cells) cell = '.';
        run(keys);
        return test::GridText(t.ed, gridRow + 1).find_first_not_of('.') != std::string::npos;
    }
    bool runRedrawsWindow(std::string_view keys) { return runRewrites(keys, 11); }
    bool runRedrawsStatus(std::string_view keys) { return runRewrites(keys, t.ed.windows.cur().statusRow); }

    // The file's lines as stored (the line buffer is stored first); a piece
    // that goes on in the next line ends in kPieceMark.
    std::vector<std::string> lines() {
        storeLineAndGoOn(t.ed);
        return listOf(t.ed.ring.cur().headNode());
    }

    // The file as saved (Ctrl-K S): the bytes it holds on disk.
    std::string saved() {
        run("<Ctrl-K>s");
        return t.fileText("/home/user/moves.txt");
    }

    // The deleted-text buffer, oldest first; pieces of lines read "piece:...",
    // whole lines "line:...", and a whole line no line end followed "line»:...".
    std::vector<std::string> kills() const {
        std::vector<std::string> out;
        const HeapAddr head = killBuffer->headNode();
        for (HeapAddr n = nodeNext(t.ed, head); n != head; n = nodeNext(t.ed, n)) {
            const std::uint16_t word = nodeLengthWord(t.ed, n);
            const char* kind = word & kPartialLineMark ? "piece:" : word & kOwnersLineMark ? "line»:" : "line:";
            out.push_back(kind + textOf(n));
        }
        EXPECT_EQ(static_cast<std::int32_t>(out.size()), killBuffer->lineCount());
        return out;
    }

    std::string buffer() const {
        return std::string(reinterpret_cast<const char*>(curLine(t.ed).text.data()),
                           static_cast<std::size_t>(curLine(t.ed).bufferLength));
    }
    std::int32_t line() const { return t.ed.ring.cur().lineNo(); }
    std::int32_t column() const { return t.ed.ring.cur().column; }
    std::uint16_t result() const { return CommandResult(t.ed); }

    void markBlock(std::uint8_t type, std::int32_t bl, std::int32_t bc, std::int32_t el, std::int32_t ec) {
        PlaceBlock(t.ed.block, t.ed.ring.cur().fileId, type, bl, bc, el, ec);
    }

    // Runs one scripted edit and checks the lines and the cursor after it.
    void check(const EditCase& c);

    static const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

    TestEditor t;
    FileRecord* killBuffer = nullptr;

private:
    std::string textOf(HeapAddr n) const {
        return std::string(reinterpret_cast<const char*>(nodeText(t.ed, n)),
                           static_cast<std::size_t>(nodeLength(t.ed, n)));
    }
    std::vector<std::string> listOf(HeapAddr head) const {
        std::vector<std::string> out;
        for (HeapAddr n = nodeNext(t.ed, head); n != head; n = nodeNext(t.ed, n))
            out.push_back(textOf(n) + (nodeLengthWord(t.ed, n) & kPartialLineMark ? std::string(kPieceMark) : ""));
        EXPECT_EQ(static_cast<std::int32_t>(out.size()), t.ed.ring.cur().lineCount());
        return out;
    }
};

inline void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

inline void EditTest::check(const EditCase& c) {
    SCOPED_TRACE(c.what);
    setLines(c.before);
    at(c.line, c.col);
    run(c.keys);
    EXPECT_EQ(lines(), c.after);
    EXPECT_EQ(line(), c.endLine);
    EXPECT_EQ(column(), c.endCol);
}

}  // namespace tovik::test
