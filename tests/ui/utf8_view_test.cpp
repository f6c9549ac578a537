// ToggleUtf8View through the main loop: the text read again in the other
// view, every cursor on its character, and the lines that do not fit code
// page 437 cut into pieces that are saved as the line they were.
#include <gtest/gtest.h>

#include <string>

#include "editor_access.h"
#include "harness.h"

namespace tovik::test {
namespace {

// "aé日b": a 1 byte, é 2, 日 3 and two columns, b 1.
const std::string kMixed = "a\xC3\xA9\xE6\x97\xA5" "b";
// 750 é: 1,500 bytes in 750 columns, more than code page 437 has room for.
std::string longLine() {
    std::string s;
    for (int i = 0; i < 750; ++i) s += "\xC3\xA9";
    return s;
}
constexpr const char* kCutMessage = "Undo history cleared: lines were cut to fit the view";

// The editor on these files, in the UTF-8 view or not, waiting in the first.
void start(TestEditor& t, std::initializer_list<std::pair<const char*, std::string>> files, bool utf8) {
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
        t.file(name, text);
        names.push_back(name);
    }
    t.ed.cfg.setByte(cfg::Utf8View, utf8 ? 1 : 0);
    ASSERT_EQ(t.run(names), kScriptEnded);
}

// The switch, then the screen as the next key would find it.
void toggle(TestEditor& t) {
    ASSERT_TRUE(t.runCommand(cmd::ToggleUtf8View));
    EXPECT_FALSE(t.runLoop());
}

void placeCursor(TestEditor& t, std::int32_t column) {
    FileRecord& f = t.ed.ring.cur();
    f.column = column;
    f.screenCol = column - f.leftOffset;
}

class Utf8ViewTest : public ::testing::Test {
protected:
    void start(std::initializer_list<std::pair<const char*, std::string>> files, bool utf8) {
        test::start(t, files, utf8);
    }
    void placeCursor(std::int32_t column) { test::placeCursor(t, column); }
    void toggle() { test::toggle(t); }
    // Line n of the current file as stored: its length word.
    std::uint16_t wordOfLine(std::int32_t n) {
        const FileRecord& f = t.ed.ring.cur();
        return nodeLengthWord(t.ed, f.text.nodeOfLine(n));
    }
    FileRecord& record(const std::string& name) {
        for (FileRecord& r : t.ed.ring.storage)
            if (r.name == "/home/user/" + name) return r;
        ADD_FAILURE() << name;
        return t.ed.ring.cur();
    }

    TestEditor t;
};

TEST(Utf8View, TheCursorStaysOnItsCharacter) {
    struct Case {
        const char* what;
        bool fromUtf8;
        std::int32_t column;
        std::int32_t after;
    } cases[] = {
        {"an ASCII letter", true, 1, 1},
        {"a letter of two bytes", true, 2, 2},
        {"a wide character, after three bytes", true, 3, 4},
        {"the second column of a wide character", true, 4, 4},
        {"after the last character", true, 6, 8},
        {"past the end, two columns on", true, 8, 10},
        {"the second byte of a letter", false, 3, 2},
        {"the last byte of a wide character", false, 6, 3},
        {"the letter after them", false, 7, 5},
        {"after the last byte", false, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor e;
        start(e, {{"a.txt", kMixed + "\n"}}, c.fromUtf8);
        placeCursor(e, c.column);
        toggle(e);
        EXPECT_EQ(e.ed.cfg.byte(cfg::Utf8View), c.fromUtf8 ? 0 : 1);
        EXPECT_EQ(e.ed.ring.cur().column, c.after);
        EXPECT_EQ(e.ed.ring.cur().screenCol, c.after);
        EXPECT_NE(e.row(25).find(" C " + std::to_string(c.after) + " "), std::string::npos) << e.row(25);
    }
}

TEST_F(Utf8ViewTest, EveryLineIsReadAgainInTheNewView) {
    start({{"a.txt", kMixed + "\n" + kMixed + "\n"}}, false);
    EXPECT_EQ(curLine(t.ed).bufferLength, 7);
    toggle();
    // The cursor line: five columns, characters of several bytes among them.
    EXPECT_EQ(curLine(t.ed).bufferLength, 5);
    EXPECT_TRUE(curLine(t.ed).hasChars);
    // The cursor line and the other one are drawn alike.
    EXPECT_EQ(t.utf8Row(2), t.utf8Row(3)) << t.screen();
    toggle();
    EXPECT_EQ(curLine(t.ed).bufferLength, 7);
    // Typing after the switch edits the text as it is read now; the file
    // keeps its bytes.
    t.keys("<End>x<Ctrl-K>s");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("a.txt"), kMixed + "x\n" + kMixed + "\n");
}

// The windows that are not current and the marks of a character block stay
// on their characters too.
TEST_F(Utf8ViewTest, OtherWindowsAndTheBlockFollowTheirCharacters) {
    start({{"a.txt", kMixed + "\n"}, {"b.txt", kMixed + "\n"}}, true);
    placeCursor(3);  // on 日
    const std::uint16_t a = t.ed.ring.cur().fileId;
    PlaceBlock(t.ed.block, a, kCharBlock, 1, 2, 1, 5);  // é and 日
    ASSERT_TRUE(t.runCommand(cmd::SplitWindow));
    ASSERT_EQ(t.ed.ring.cur().name, "/home/user/b.txt");
    placeCursor(5);  // on b
    toggle();
    EXPECT_EQ(t.ed.ring.cur().column, 7);
    const WindowRecord& upper = *t.ed.windows.currentWindow->next;
    EXPECT_EQ(upper.view.fileId, a);
    EXPECT_EQ(upper.view.column, 4);
    EXPECT_EQ(t.ed.block.blockBeginCol, 2);
    EXPECT_EQ(t.ed.block.blockEndCol, 7);
    EXPECT_TRUE(t.ed.block.blockMarked);
    ASSERT_TRUE(t.runCommand(cmd::NextWindow));
    EXPECT_EQ(t.ed.ring.cur().fileId, a);
    EXPECT_EQ(t.ed.ring.cur().column, 4);
}

TEST_F(Utf8ViewTest, CodePage437CutsALongLineIntoPiecesThatSaveAsTheLine) {
    const std::string line = longLine();
    start({{"a.txt", "first\n" + line + "\nlast\n"}}, true);
    t.keys("<Down>");
    EXPECT_FALSE(t.runLoop());
    placeCursor(600);  // the 600th é, at byte 1,198
    toggle();
    const FileRecord& f = t.ed.ring.cur();
    ASSERT_EQ(f.lineCount(), 4);
    // The first piece has the first 500 é and no line end after it.
    EXPECT_EQ(wordOfLine(2), 1000 | kPartialLineMark);
    EXPECT_EQ(wordOfLine(3), 500);
    EXPECT_EQ(f.lineNo(), 3);
    EXPECT_EQ(f.column, 199);
    EXPECT_FALSE(f.modified());
    EXPECT_TRUE(f.history.atSavedPoint());
    EXPECT_TRUE(t.display.contains(kCutMessage)) << t.screen();

    // The pieces stay pieces in the UTF-8 view, and the cursor on its é.
    toggle();
    EXPECT_EQ(f.lineCount(), 4);
    EXPECT_EQ(f.lineNo(), 3);
    EXPECT_EQ(f.column, 100);
    EXPECT_FALSE(t.display.contains(kCutMessage));

    t.keys("<Ctrl-PgUp>x<Ctrl-K>s");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("a.txt"), "xfirst\n" + line + "\nlast\n");
}

TEST_F(Utf8ViewTest, OnlyTheFilesWhoseLinesWereCutLoseTheirUndoHistory) {
    start({{"a.txt", "first\n" + longLine() + "\n"}, {"b.txt", "second\n"}}, true);
    t.keys("x<Alt-N>y");
    EXPECT_FALSE(t.runLoop());
    ASSERT_EQ(t.ed.ring.cur().name, "/home/user/b.txt");
    FileRecord& a = record("a.txt");
    FileRecord& b = record("b.txt");
    ASSERT_TRUE(a.history.canUndo());
    ASSERT_TRUE(b.history.canUndo());

    toggle();
    EXPECT_FALSE(a.history.canUndo());
    EXPECT_TRUE(a.modified());
    EXPECT_FALSE(a.history.atSavedPoint());
    EXPECT_TRUE(b.history.canUndo());
    EXPECT_TRUE(t.display.contains(kCutMessage));
    // b.txt's typing is undone as it was recorded.
    t.keys("<Alt-Backspace>");
    EXPECT_FALSE(t.runLoop());
    storeLineAndGoOn(t.ed);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(nodeText(t.ed, b.text.firstNode())), 6), "second");
    EXPECT_EQ(nodeLength(t.ed, b.text.firstNode()), 6);
}

// Room for the last piece of a long line but not for the first: the piece
// put in goes again, the view stays UTF-8 and the text is as it was.
TEST_F(Utf8ViewTest, WithoutMemoryForThePiecesTheViewStays) {
    const std::string line = longLine();
    start({{"a.txt", line + "\n"}}, true);
    HeapAddr last = kNullAddr;
    for (HeapAddr a; (a = t.ed.heap.allocate(600)) != kNullAddr;) last = a;
    while (t.ed.heap.allocate(16) != kNullAddr) {
    }
    ASSERT_NE(last, kNullAddr);
    t.ed.heap.release(last, 600);
    t.keys("<Esc>");  // the "Out of memory" box
    toggle();
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_EQ(t.ed.cfg.byte(cfg::Utf8View), 1);
    const FileRecord& f = t.ed.ring.cur();
    ASSERT_EQ(f.lineCount(), 1);
    EXPECT_EQ(wordOfLine(1), 1500);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(nodeText(t.ed, f.text.firstNode())), 1500), line);
    EXPECT_NE(t.ed.heap.allocate(500), kNullAddr) << "the piece put in was not given back";
}

}  // namespace
}  // namespace tovik::test
