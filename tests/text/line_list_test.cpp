/*
 * Drives the editor's line list, its cursor line buffer and the state that depends on them: block
 * marks, other windows, redraw flags. Lines are stored as heap nodes, while the cursor line is
 * edited in a separate buffer. Loading fills that buffer from the node, character edits change
 * only the buffer and set lineDirty, and storeLine or a move to another line writes it back. So
 * lines() shows what is stored and buffer() what is pending, and a test that edits must store or
 * move before it checks lines(). Lines and columns count from 1, and a null node address marks the
 * empty line after the last.
 */
#include <gtest/gtest.h>

#include "doc/block_marks.h"
#include "core/command_table.h"
#include "line_fixture.h"

namespace tovik {
namespace {

using testing_text::LineListTest;
using Lines = std::vector<std::string>;

TEST_F(LineListTest, TypingWithinAGranuleRewritesTheNodeAndBeyondReplacesIt) {
    setLines({"first", "abcde", "last"});
    gotoLine(ed, 2);
    WindowRecord& same = addWindow(2);
    WindowRecord& below = addWindow(3);
    window.view.lineNo = 2;
    const HeapAddr original = ed.ring.cur().currentNode();
    // Equal free memory after the first store shows that the node was rewritten where it is, with
    // no allocation left behind.
    const std::uint32_t freeBefore = ed.heap.totalFree();

    setColumn(6);
    insertChar(ed, 'f');  // 6 characters: 16 bytes as before
    ASSERT_TRUE(storeLine(ed));
    EXPECT_EQ(ed.ring.cur().currentNode(), original);
    EXPECT_EQ(text(original), "abcdef");
    EXPECT_TRUE(ed.ring.cur().modified());
    EXPECT_EQ(ed.heap.totalFree(), freeBefore);

    insertChar(ed, 'g');  // 7 characters: 24 bytes, a new node
    ASSERT_TRUE(storeLine(ed));
    const HeapAddr replaced = ed.ring.cur().currentNode();
    EXPECT_NE(replaced, original);
    EXPECT_EQ(lines(), (Lines{"first", "abcdefg", "last"}));
    EXPECT_EQ(same.view.currentNode, replaced);
    EXPECT_EQ(text(same.view.currentNode), "abcdefg");
    EXPECT_EQ(below.view.currentNode, nodeOfLine(3));
    EXPECT_EQ(window.view.currentNode, kNullAddr);  // the current window itself is left alone
}

// lineDirty records only that the buffer was touched, not that it differs. The store has to find
// the text equal to the node's, so it succeeds, clears the flag and leaves the file unmodified.
TEST_F(LineListTest, AnEditUndoneByHandStoresNothing) {
    setLines({"hello"});
    const HeapAddr node = ed.ring.cur().currentNode();
    setColumn(6);
    insertChar(ed, 'x');
    // insertChar moved the cursor on to column 7, so it has to go back onto the 'x' before the
    // deletion.
    setColumn(6);
    ASSERT_TRUE(deleteChars(ed, 1));
    EXPECT_TRUE(curLine(ed).lineDirty);
    EXPECT_TRUE(storeLine(ed));
    EXPECT_FALSE(ed.ring.cur().modified());
    EXPECT_EQ(ed.ring.cur().currentNode(), node);
    EXPECT_FALSE(curLine(ed).lineDirty);
}

TEST_F(LineListTest, TrailingBlanksGoOnlyWhenTheSettingIsOnAndTheLineIsEdited) {
    struct Case { bool remove; const char* stored; };
    for (const Case c : {Case{true, "abc"}, Case{false, "abc  \t "}}) {
        SCOPED_TRACE(c.remove);
        ed.cfg.setFlag(cfg::RemoveTrailingBlanks, c.remove);
        setLines({"", "next"});
        setColumn(1);
        insertString(ed, bytes("abc  \t "), 7);
        ASSERT_TRUE(storeLine(ed));
        EXPECT_EQ(lines().front(), c.stored);
    }

    // Read with blanks: they stay while the line is only viewed; the first store
    // after an edit drops them even when the edit was taken back by hand.
    ed.cfg.setFlag(cfg::RemoveTrailingBlanks, true);
    setLines({"abc   ", "x"});
    // Leaving the line stores it only if it was edited, so going down and up again must not strip
    // the blanks, even with the setting on.
    nextLine(ed);
    prevLine(ed);
    EXPECT_EQ(lines().front(), "abc   ");
    EXPECT_FALSE(ed.ring.cur().modified());
    setColumn(1);
    insertChar(ed, 'z');
    setColumn(1);
    deleteChars(ed, 1);
    // The move does the store here. The buffer is back to "abc   ", but it is dirty, so the blanks
    // are cut, and the shorter text then counts as a real modification.
    nextLine(ed);
    EXPECT_EQ(lines().front(), "abc");
    EXPECT_TRUE(ed.ring.cur().modified());
}

TEST_F(LineListTest, DeletingTheLastLineLeavesTheCursorOnTheEmptyLineBelow) {
    setLines({"one", "two"});
    gotoLine(ed, 2);
    WindowRecord& other = addWindow(2);
    ASSERT_TRUE(deleteLine(ed));
    loadLine(ed);
    EXPECT_EQ(ed.ring.cur().lineCount(), 1);
    EXPECT_EQ(ed.ring.cur().lineNo(), 2);
    EXPECT_EQ(ed.ring.cur().currentNode(), kNullAddr);
    EXPECT_EQ(other.view.currentNode, kNullAddr);
    EXPECT_FALSE(deleteLine(ed));
    EXPECT_FALSE(nextLine(ed));

    // Typing there appends a new last line; the other window follows it.
    ASSERT_TRUE(ensureLine(ed));
    setColumn(1);
    insertString(ed, bytes("new"), 3);
    ASSERT_TRUE(storeLine(ed));
    EXPECT_EQ(lines(), (Lines{"one", "new"}));
    EXPECT_EQ(ed.ring.cur().lineNo(), 2);
    EXPECT_NE(ed.ring.cur().currentNode(), kNullAddr);
    EXPECT_EQ(other.view.currentNode, ed.ring.cur().currentNode());

    // A list emptied by deletions: line 1 of 0, and still no move steps onto it.
    gotoLine(ed, 1);
    deleteLine(ed);
    deleteLine(ed);
    EXPECT_EQ(ed.ring.cur().lineCount(), 0);
    EXPECT_EQ(ed.ring.cur().lineNo(), 1);
    EXPECT_FALSE(prevLine(ed));
    EXPECT_TRUE(lines().empty());
}

TEST_F(LineListTest, DeletingALineKeepsTheBlockMarksInStep) {
    // Each row gives the marks before, the line to delete and the marks after. The expected anchor
    // equals the expected begin line in every row; the next test covers an anchor on the end.
    struct Case {
        const char* what;
        std::uint8_t type;
        std::int32_t bl, bc, el, ec;  // before
        std::int32_t deleted;
        std::uint16_t fileId;
        bool keepMarks;
        std::int32_t xbl, xbc, xel, xec, xanchor;  // after
        bool marked;
    };
    const Case cases[] = {
        {"one-line block", kCharBlock, 3, 2, 3, 5, 3, 1, true, 0, 0, 0, 0, 0, false},
        {"end line of a character block", kCharBlock, 2, 4, 4, 3, 4, 1, true, 2, 4, 3, 1000, 2, true},
        {"begin line", kCharBlock, 2, 4, 4, 3, 2, 1, true, 2, 1, 3, 3, 2, true},
        {"above the block", kAnchoredCharBlock, 3, 4, 5, 3, 1, 1, true, 2, 4, 4, 3, 2, true},
        {"below the block", kCharBlock, 2, 4, 3, 3, 5, 1, true, 2, 4, 3, 3, 2, true},
        {"end line of a column block", kColumnBlock, 2, 4, 4, 8, 4, 1, true, 2, 4, 3, 8, 2, true},
        {"begin line of a line block", kLineBlock, 2, 1, 4, 1001, 2, 1, true, 2, 1, 3, 1001, 2, true},
        {"end line of a line block", kLineBlock, 2, 1, 4, 1001, 4, 1, true, 2, 1, 3, 1001, 2, true},
        {"block in another file", kCharBlock, 2, 4, 4, 3, 1, 7, true, 2, 4, 4, 3, 2, true},
        {"marks not kept", kCharBlock, 2, 4, 4, 3, 1, 1, false, 2, 4, 4, 3, 2, true},
        {"two lines left empty", kCharBlock, 2, 4, 3, 1, 3, 1, true, 2, 4, 2, 1000, 2, true},
        {"end column 1 on the line after", kCharBlock, 2, 4, 3, 1, 2, 1, true, 2, 1, 2, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLines({"l1", "l2", "l3", "l4", "l5"});
        markBlock(c.type, c.bl, c.bc, c.el, c.ec, c.fileId);
        ed.block.keepMarks = c.keepMarks;
        gotoLine(ed, c.deleted);
        ASSERT_TRUE(deleteLine(ed));
        const BlockMarks& b = ed.block;
        EXPECT_EQ(b.blockBeginLine, c.xbl);
        EXPECT_EQ(b.blockBeginCol, c.xbc);
        EXPECT_EQ(b.blockEndLine, c.xel);
        EXPECT_EQ(b.blockEndCol, c.xec);
        EXPECT_EQ(b.anchorLine, c.xanchor);
        EXPECT_EQ(b.blockMarked, c.marked);
        // Only a block that lay wholly on the deleted line is wiped. The last row also ends
        // unmarked, but keeps its lines and so does not come through here.
        if (c.xbl == 0) {
            EXPECT_EQ(b.blockType, kNoBlock);
            EXPECT_EQ(b.blockFileId, 0);
            EXPECT_TRUE(ed.redraw.windowRedraw);
        }
    }
}

TEST_F(LineListTest, TheAnchorFollowsTheEndItSitsOn) {
    setLines({"l1", "l2", "l3", "l4", "l5"});
    markBlock(kCharBlock, 2, 1, 4, 3);
    ed.block.anchorLine = 4;  // marked upwards: the anchor is the end
    gotoLine(ed, 1);
    deleteLine(ed);
    EXPECT_EQ(ed.block.blockBeginLine, 1);
    EXPECT_EQ(ed.block.blockEndLine, 3);
    EXPECT_EQ(ed.block.anchorLine, 3);
    // The anchor equals both begin and end here, so code that moved it along with each of them
    // would leave it at 1 instead of 2.
    markBlock(kCharBlock, 3, 1, 3, 5);  // one line, the anchor on it: begin and end both move
    gotoLine(ed, 1);
    deleteLine(ed);
    EXPECT_EQ(ed.block.blockBeginLine, 2);
    EXPECT_EQ(ed.block.blockEndLine, 2);
    EXPECT_EQ(ed.block.anchorLine, 2);  // moved once, not twice
}

TEST_F(LineListTest, InsertingALineMovesLaterMarksAndOtherWindowsDown) {
    setLines({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    gotoLine(ed, 5);
    WindowRecord& on8 = addWindow(8);
    WindowRecord& on5 = addWindow(5);
    WindowRecord& elsewhere = addWindow(8, 2);
    const HeapAddr node8 = on8.view.currentNode;
    markBlock(kCharBlock, 6, 2, 8, 3);
    ASSERT_TRUE(insertLineAfter(ed, bytes("new"), 3));
    EXPECT_EQ(ed.ring.cur().lineNo(), 5);
    EXPECT_EQ(ed.ring.cur().lineCount(), 10);
    EXPECT_TRUE(ed.ring.cur().modified());
    EXPECT_EQ(lines(), (Lines{"1", "2", "3", "4", "5", "new", "6", "7", "8", "9"}));
    EXPECT_EQ(ed.block.blockBeginLine, 7);
    EXPECT_EQ(ed.block.blockEndLine, 9);
    EXPECT_EQ(on8.view.lineNo, 9);
    EXPECT_EQ(on8.view.currentNode, node8);
    EXPECT_EQ(text(on8.view.currentNode), "8");
    EXPECT_EQ(on5.view.lineNo, 5);
    EXPECT_EQ(elsewhere.view.lineNo, 8);

    markBlock(kCharBlock, 5, 2, 6, 3);
    EXPECT_TRUE(insertLineAfter(ed, bytes("x"), 1));
    EXPECT_EQ(ed.block.blockBeginLine, 5);
    EXPECT_EQ(ed.block.blockEndLine, 7);
}

TEST_F(LineListTest, InsertingBeforeKeepsTheCursorAndItsBufferOnItsLine) {
    setLines({"a", "b"});
    setColumn(2);
    insertChar(ed, '!');  // unstored edit of line 1
    // The insertion must not store or reload the cursor line. The node still reads "a" afterwards
    // while the buffer holds "a!", and the later store has to reach that node under its new number
    // 2.
    ASSERT_TRUE(insertLineBefore(ed, bytes("top"), 3));
    EXPECT_EQ(ed.ring.cur().lineNo(), 2);
    EXPECT_EQ(text(ed.ring.cur().currentNode()), "a");
    EXPECT_TRUE(curLine(ed).lineDirty);
    ASSERT_TRUE(storeLine(ed));
    EXPECT_EQ(lines(), (Lines{"top", "a!", "b"}));

    gotoLine(ed, 3);
    ASSERT_TRUE(insertLineBefore(ed, bytes("mid"), 3));
    EXPECT_EQ(ed.ring.cur().lineNo(), 4);
    EXPECT_EQ(lines(), (Lines{"top", "a!", "mid", "b"}));
    EXPECT_EQ(buffer(), "b");
}

// A window on the deleted line keeps its number and takes the node of the line that moved up, here
// "4". A window further down keeps its node and lowers its number, so 5 becomes 4.
TEST_F(LineListTest, DeletingALineMovesOtherWindowsUp) {
    setLines({"1", "2", "3", "4", "5"});
    gotoLine(ed, 3);
    WindowRecord& above = addWindow(2);
    WindowRecord& on = addWindow(3);
    WindowRecord& below = addWindow(5);
    ASSERT_TRUE(deleteLine(ed));
    EXPECT_EQ(above.view.lineNo, 2);
    EXPECT_EQ(on.view.lineNo, 3);
    EXPECT_EQ(on.view.currentNode, ed.ring.cur().currentNode());
    EXPECT_EQ(text(on.view.currentNode), "4");
    EXPECT_EQ(below.view.lineNo, 4);
    EXPECT_EQ(text(below.view.currentNode), "5");
}

TEST_F(LineListTest, GotoLineClampsToTheList) {
    setLines({"1", "2", "3", "4", "5", "6", "7"});
    // The result tells whether the line number changed, not whether the target existed: 99 is
    // clamped to 7, which is a move from 3 but none from 7. Each line's text is its own number, so
    // the buffer shows that the right line was loaded.
    struct Case { std::int32_t from, to, expect; bool moved; };
    const Case cases[] = {{4, 0, 1, true},  {4, -5, 1, true}, {1, 1, 1, false}, {1, 6, 6, true},
                          {7, 2, 2, true},  {2, 7, 7, true},  {3, 99, 7, true}, {7, 99, 7, false}};
    for (const Case& c : cases) {
        gotoLine(ed, c.from);
        EXPECT_EQ(gotoLine(ed, c.to), c.moved) << c.from << " -> " << c.to;
        EXPECT_EQ(ed.ring.cur().lineNo(), c.expect);
        EXPECT_EQ(ed.ring.cur().currentNode(), nodeOfLine(c.expect));
        EXPECT_EQ(buffer(), std::to_string(c.expect));
    }
    // From the empty line after the last.
    gotoLine(ed, 7);
    deleteLine(ed);
    EXPECT_TRUE(gotoLine(ed, 3));
    EXPECT_EQ(ed.ring.cur().currentNode(), nodeOfLine(3));

    // An empty list: no move, but the buffer is stored and reloaded.
    ed.ring.cur().text.clear();
    ed.ring.cur().text.setBuffer(bytes("abcd"), 4);
    EXPECT_FALSE(gotoLine(ed, 5));
    EXPECT_EQ(ed.ring.cur().lineNo(), 0);
    EXPECT_EQ(curLine(ed).bufferLength, 0);
    EXPECT_FALSE(curLine(ed).lineDirty);
    EXPECT_EQ(nodeNext(ed, ed.ring.cur().headNode()), ed.ring.cur().headNode());
}

TEST_F(LineListTest, KillBufferKeepsAtMostUnKillDepthLines) {
    FileRecord kill(ed);
    kill.kind = RecordKind::KillBuffer;
    ASSERT_TRUE(kill.text.create());
    for (int i = 1; i <= 11; ++i) {
        const std::string t = "line" + std::to_string(i);
        ASSERT_TRUE(appendLine(ed, kill, bytes(t), static_cast<std::uint16_t>(t.size())));
    }
    const auto held = linesOf(kill.headNode());
    ASSERT_EQ(held.size(), 10u);
    EXPECT_EQ(held.front(), "line2");
    EXPECT_EQ(held.back(), "line11");
    EXPECT_EQ(kill.lineCount(), 10);
    EXPECT_EQ(kill.lineNo(), 10);
    EXPECT_EQ(kill.currentNode(), nodePrev(ed, kill.headNode()));
    EXPECT_TRUE(kill.modified());

    // A piece of a line keeps its partial-line mark.
    ASSERT_TRUE(appendLine(ed, kill, bytes("pc"), static_cast<std::uint16_t>(2 | kPartialLineMark)));
    EXPECT_EQ(nodeLengthWord(ed, kill.currentNode()), 2 | kPartialLineMark);
    EXPECT_EQ(text(kill.currentNode()), "pc");

    // Depth 1: each new line pushes the one before out, and the buffer never empties.
    ed.cfg.setWord(cfg::UnKillDepth, 1);
    FileRecord one(ed);
    one.kind = RecordKind::KillBuffer;
    ASSERT_TRUE(one.text.create());
    EXPECT_TRUE(appendLine(ed, one, bytes("a"), 1));
    EXPECT_TRUE(appendLine(ed, one, bytes("b"), 1));
    EXPECT_EQ(linesOf(one.headNode()), (Lines{"b"}));
    EXPECT_EQ(one.lineNo(), 1);

    // With depth 0 the append reports success yet keeps nothing: "pc" is still the last line. A
    // true result does not mean that the line is held.
    ed.cfg.setWord(cfg::UnKillDepth, 0);
    EXPECT_TRUE(appendLine(ed, kill, bytes("gone"), 4));
    EXPECT_EQ(linesOf(kill.headNode()).back(), "pc");

    // Other buffers take any number of lines.
    FileRecord scrap(ed);
    scrap.kind = RecordKind::Buffer;
    ASSERT_TRUE(scrap.text.create());
    // The depth is still 0 here, so the 30 lines show that the limit depends on the record's kind
    // and not on the setting alone.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(appendLine(ed, scrap, bytes("s"), 1));
    EXPECT_EQ(scrap.lineCount(), 30);
}

TEST_F(LineListTest, TabsExpandToThePhysicalWidthAndStopAt1000) {
    struct Case { const char* stored; std::uint16_t width; bool expand; std::string loaded; };
    // A tab fills up to the next multiple of the width and takes at least one column. With width
    // 4, "ab" is followed by 2 blanks and the "c" in column 5 by 3. After "abcd", already at a
    // stop, the tab takes a full 4.
    const Case cases[] = {
        {"\tx", 8, true, "        x"},
        {"ab\tc\t", 4, true, "ab  c   "},
        {"abcd\te", 4, true, "abcd    e"},
        {"a\tb", 4, false, "a\tb"},
    };
    for (const Case& c : cases) {
        ed.cfg.setFlag(cfg::TabsExpand, c.expand);
        // The width and the flag must be set before setLines, because tabs are expanded when the
        // line is loaded into the buffer.
        ed.ring.cur().tabWidth = c.width;
        setLines({c.stored});
        EXPECT_EQ(buffer(), c.loaded) << c.stored;
    }
    ed.cfg.setFlag(cfg::TabsExpand, true);
    // With width 8 the line below would need 1600 columns: 8 for the "x" and its tab, then 199
    // times 8.
    ed.ring.cur().tabWidth = 8;
    // A line whose tabs would take more than 1000 columns keeps its tabs.
    setLines({"x" + std::string(200, '\t')});
    EXPECT_EQ(buffer(), "x" + std::string(200, '\t'));
    // Only viewed: the tabs stay in the list.
    nextLine(ed);
    EXPECT_EQ(lines().front().size(), 201u);

    // A file not read yet loads as an empty buffer.
    ed.ring.cur().loaded = false;
    loadLine(ed);
    EXPECT_EQ(curLine(ed).bufferLength, 0);
}

TEST_F(LineListTest, CharacterEditsKeepToTheLineAndMoveCharacterBlockColumns) {
    setLines({"abcdef"});
    // The end column is exclusive: 3 to 5 covers "cd". After the 'X' goes in at column 3, 4 to 6
    // still covers "cd".
    markBlock(kCharBlock, 1, 3, 1, 5);
    setColumn(3);
    insertChar(ed, 'X');  // begin at the cursor and end after it move right
    EXPECT_EQ(buffer(), "abXcdef");
    EXPECT_EQ(ed.block.blockBeginCol, 4);
    EXPECT_EQ(ed.block.blockEndCol, 6);
    EXPECT_EQ(ed.ring.cur().column, 4);
    EXPECT_TRUE(ed.redraw.lineRedraw);

    std::string collected = "<";
    setColumn(2);
    // Deleted text is appended to the string passed in, not put in its place. The end moves from 6
    // to 3, while the begin would go from 4 to 1 and is held at the cursor, column 2.
    ASSERT_TRUE(deleteChars(ed, 3, &collected));
    EXPECT_EQ(buffer(), "adef");
    EXPECT_EQ(collected, "<bXc");
    EXPECT_EQ(ed.block.blockBeginCol, 2);  // 4 moved left, not past the cursor
    EXPECT_EQ(ed.block.blockEndCol, 3);
    EXPECT_TRUE(ed.block.blockMarked);
    // The count is cut to the three characters left. A deletion fails only when it has nothing to
    // remove, as in the two calls that follow.
    ASSERT_TRUE(deleteChars(ed, 99));
    EXPECT_EQ(buffer(), "a");
    EXPECT_FALSE(ed.block.blockMarked);  // begin and end met: no longer valid
    EXPECT_FALSE(deleteChars(ed, 1));     // past the end
    setColumn(1);
    EXPECT_FALSE(deleteChars(ed, 0));

    // A column block is not moved by character edits.
    markBlock(kColumnBlock, 1, 2, 1, 4);
    setColumn(1);
    insertChar(ed, 'y');
    EXPECT_EQ(ed.block.blockBeginCol, 2);

    // Overwriting past the end pads with blanks.
    setColumn(5);
    overwriteChar(ed, 'z');
    EXPECT_EQ(buffer(), "ya  z");
    setColumn(8);
    padToCursor(ed);
    EXPECT_EQ(buffer(), "ya  z  ");
}

// A full line refuses the insertion rather than push its last character out, so the 'Z' must
// survive and the cursor must not advance.
TEST_F(LineListTest, AFullLineRefusesACharacterAndTheCursorStopsAt1000) {
    setLines({std::string(999, 'a') + "Z"});
    setColumn(1);
    EXPECT_FALSE(insertChar(ed, 'b'));
    EXPECT_EQ(buffer(), std::string(999, 'a') + "Z");
    EXPECT_EQ(ed.ring.cur().column, 1);
    setColumn(1000);
    overwriteRepeat(ed, 'q', 3);
    EXPECT_EQ(ed.ring.cur().column, 1000);
    EXPECT_EQ(curLine(ed).text[999], 'q');
    EXPECT_EQ(curLine(ed).bufferLength, 1000);
}

// The view scrolls once the cursor would pass the width: column 6 in a window 4 wide is shown at
// screen column 4 with an offset of 2. A shifted view affects every row, hence the redraw of the
// whole window.
TEST_F(LineListTest, TheCursorScrollsTheViewAtTheWindowEdge) {
    setLines({""});
    ed.windows.cur().width = 4;
    setColumn(3);
    overwriteString(ed, bytes("xyz"), 3);
    EXPECT_EQ(ed.ring.cur().column, 6);
    EXPECT_EQ(ed.ring.cur().screenCol, 4);
    EXPECT_EQ(ed.ring.cur().leftOffset, 2);
    EXPECT_TRUE(ed.redraw.windowRedraw);
    EXPECT_EQ(buffer(), "  xyz");
}

TEST_F(LineListTest, UndoCursorlineDropsTheEditsSinceTheLastStore) {
    setLines({"keep"});
    setColumn(1);
    insertString(ed, bytes("xx"), 2);
    // The insertions may have set redraw flags, so they are reset to show that the command itself
    // asks for the line to be redrawn.
    ed.redraw = RedrawFlags{};
    EXPECT_EQ(commandEntry(cmd::UndoCursorline).handler(ed, {}), 1);
    EXPECT_EQ(buffer(), "keep");
    EXPECT_FALSE(curLine(ed).lineDirty);
    EXPECT_TRUE(ed.redraw.lineRedraw);
    nextLine(ed);
    EXPECT_FALSE(ed.ring.cur().modified());
}

TEST_F(LineListTest, OutOfMemoryChangesNothing) {
    setLines({"abc", "def"});
    WindowRecord& other = addWindow(2);
    markBlock(kCharBlock, 2, 1, 2, 3);
    setColumn(4);
    insertString(ed, bytes("0123456789"), 10);  // needs a larger node
    // The heap is filled only now, since the lines set up above need memory themselves. The 13
    // characters in the buffer no longer fit the node of "abc".
    exhaustHeap();
    const HeapAddr node = ed.ring.cur().currentNode();
    EXPECT_FALSE(storeLine(ed));
    EXPECT_FALSE(curLine(ed).lineDirty);
    EXPECT_EQ(buffer(), "abc0123456789");  // the edits stay in the buffer
    EXPECT_EQ(ed.ring.cur().currentNode(), node);
    EXPECT_EQ(lines(), (Lines{"abc", "def"}));
    EXPECT_FALSE(ed.ring.cur().modified());

    // The node has to be obtained before anything is shifted. On failure the cursor, the marks and
    // the other window must still agree with the unchanged list.
    EXPECT_FALSE(insertLineAfter(ed, bytes("x"), 1));
    EXPECT_FALSE(insertLineBefore(ed, bytes("x"), 1));
    EXPECT_EQ(ed.ring.cur().lineNo(), 1);
    EXPECT_EQ(ed.ring.cur().currentNode(), node);
    EXPECT_EQ(lines(), (Lines{"abc", "def"}));
    EXPECT_EQ(ed.block.blockBeginLine, 2);
    EXPECT_EQ(other.view.lineNo, 2);
    TextBuffer another(ed.heap);
    EXPECT_FALSE(another.create());

    // A small edit still fits the node it has.
    loadLine(ed);
    setColumn(1);
    overwriteChar(ed, 'A');
    EXPECT_TRUE(storeLine(ed));
    EXPECT_EQ(lines().front(), "Abc");
}

TEST_F(LineListTest, ClearingAndReleasingTheLinesGivesTheirMemoryBack) {
    const std::uint32_t before = ed.heap.totalFree();
    setLines({"a", std::string(500, 'b'), "c"});
    EXPECT_LT(ed.heap.totalFree(), before);
    // The head node outlives clear() and becomes the current node, so the text stays usable. The
    // free total returns exactly to its value before the lines were set, the long line included.
    ed.ring.cur().text.clear();
    EXPECT_EQ(ed.heap.totalFree(), before);
    EXPECT_EQ(ed.ring.cur().currentNode(), ed.ring.cur().headNode());
    EXPECT_EQ(ed.ring.cur().lineCount(), 0);
}

}  // namespace
}  // namespace tovik
