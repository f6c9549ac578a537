/*
 * Checks which cells UpdateScreen and RedrawAllWindows write, and in which colour. A test loads a
 * file, opens a window and draws it, often overwrites the grid with dots in attribute 0x00, then
 * changes one thing and updates again. Dots that remain mark cells that were not rewritten. The
 * redraw flags and the cursor position decide how much is drawn. Colours are compared as letters:
 * t for text, c for the cursor line, b for block and e for the end marker.
 */
#include "editor_access.h"
#include "window_fixture.h"

namespace tovik::screen_test {
namespace {

using Update = WindowFixture;

TEST_F(Update, AShortFileShowsItsLinesTheCursorLineAndTheEndMarker) {
    addFile("/a", {"first", "second", "\tthird"});
    firstWindow();
    moveTo(2, 2, 4);
    // Attribute 0x00 is none of the configured colours, so a cell the redraw skipped cannot pass
    // for a drawn one.
    fillScreen('.', 0x00);
    redrawAll();
    EXPECT_EQ(text(1, 1, 6), "first ");
    EXPECT_EQ(colours(1, 1, 3), "ttt");
    // The cursor line is only six characters long, but its colour reaches the last column.
    EXPECT_EQ(colours(78, 2, 3), "ccc");
    EXPECT_EQ(text(1, 3, 14), "        third ");  // the tab expanded for display
    EXPECT_EQ(text(1, 4, 22), "<*** End of File ***> ");
    EXPECT_EQ(colours(1, 4, 1), "e");
    EXPECT_EQ(colours(80, 4, 1), "e");
    EXPECT_EQ(text(1, 5, 80), std::string(80, ' '));
    EXPECT_EQ(colours(1, 24, 1), "t");
    EXPECT_EQ(GetCursorCol(*ed), 4);
    EXPECT_EQ(GetCursorRow(*ed), 2);
    EXPECT_FALSE(ed->redraw.windowRedraw);

    ed->cfg.setFlag(cfg::ShowEofMarker, false);
    redrawAll();
    EXPECT_EQ(text(1, 4, 80), std::string(80, ' '));
}

TEST_F(Update, TheWindowStartsAtTheLineOnItsFirstRowAndScrolledText) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 50; ++i) lines.push_back("line " + std::to_string(i) + " ........ end");
    addFile("/a", lines);
    firstWindow();
    moveTo(30, 10, 8);
    ed->ring.cur().leftOffset = 5;
    // Text column 8 less the 5 columns scrolled off. The offset also hides the word "line " at the
    // start of each row.
    ed->ring.cur().screenCol = 3;
    redrawAll();
    EXPECT_EQ(text(1, 1, 10), "21 .......");
    EXPECT_EQ(text(1, 24, 10), "44 .......");
    EXPECT_EQ(colours(1, 10, 1), "c");
    EXPECT_EQ(GetCursorCol(*ed), 3);
    EXPECT_EQ(GetCursorRow(*ed), 10);
}

TEST_F(Update, OnlyWhatChangedIsRedrawn) {
    addFile("/a", {"one", "two", "three", "four"});
    firstWindow();
    // This first draw settles what is on the screen, so the updates below have only the later
    // changes to deal with.
    redrawAll();
    fillScreen('.', 0x00);
    // A moved cursor only recolours the two rows.
    moveTo(3, 3);
    UpdateScreen(*ed);
    // The dots survive because only attributes are written. Row 2, which the cursor merely passed,
    // keeps 0x00.
    EXPECT_EQ(text(1, 3, 5), ".....");
    EXPECT_EQ(colours(1, 1, 80), std::string(80, 't'));
    EXPECT_EQ(colours(1, 3, 80), std::string(80, 'c'));
    EXPECT_EQ(attr(1, 2), 0x00);
    // A changed line rewrites that one row.
    fillScreen('.', 0x00);
    ed->ring.cur().text.setChar(1, 'T');
    ed->redraw.lineRedraw = true;
    UpdateScreen(*ed);
    EXPECT_EQ(text(1, 3, 6), "Three ");
    EXPECT_EQ(text(1, 2, 3), "...");
    EXPECT_EQ(text(1, 4, 3), "...");
    // A changed line on another row: the row left behind loses the cursor colour.
    fillScreen('.', 0x00);
    // The cursor moves and the line is marked as changed at once, so row 4 is written in full
    // while row 3 is only recoloured and keeps its dots.
    moveTo(4, 4);
    ed->redraw.lineRedraw = true;
    UpdateScreen(*ed);
    EXPECT_EQ(text(1, 4, 5), "four ");
    EXPECT_EQ(colours(1, 4, 80), std::string(80, 'c'));
    EXPECT_EQ(colours(1, 3, 80), std::string(80, 't'));
    EXPECT_EQ(text(1, 3, 3), "...");
    // Nothing to do: nothing changes.
    fillScreen('.', 0x00);
    UpdateScreen(*ed);
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(text(1, row, 80), std::string(80, '.')) << row;
}

TEST_F(Update, TheEmptyLineAfterTheLastIsShownWhileTheCursorIsOnIt) {
    addFile("/a", {"one", "two"});
    firstWindow();
    gotoLine(*ed, 2);
    // Deleting the last line leaves the cursor one past the end of the file. That place is drawn
    // as an empty row in the cursor colour and pushes the end marker down to row 3.
    ASSERT_TRUE(deleteLine(*ed));
    loadLine(*ed);
    ed->ring.cur().cursorRow = 2;
    redrawAll();
    EXPECT_EQ(text(1, 1, 4), "one ");
    EXPECT_EQ(text(1, 2, 4), "    ");
    EXPECT_EQ(colours(1, 2, 1), "c");
    EXPECT_EQ(text(1, 3, 5), "<*** ");
    // Typing there makes it a real line before it is drawn.
    ed->ring.cur().text.overwriteChar(1, 'x');
    ed->redraw.lineRedraw = true;
    UpdateScreen(*ed);
    // The file had one line left after the deletion. The update stores the typed line first, which
    // brings the count back to 2.
    EXPECT_EQ(ed->ring.cur().lineCount(), 2);
    EXPECT_EQ(text(1, 2, 2), "x ");
}

TEST_F(Update, BlockColours) {
    struct Case {
        std::uint8_t type;
        std::int32_t bl, bc, el, ec, leftOffset;
        const char* row1;  // the first 12 columns of rows 1..3
        const char* row2;
        const char* row3;
    } cases[] = {
        {kLineBlock, 2, 5, 3, 1, 0, "tttttttttttt", "bbbbbbbbbbbb", "bbbbbbbbbbbb"},
        {kCharBlock, 1, 4, 3, 3, 0, "tttbbbbbbbbb", "bbbbbbbbbbbb", "bbtttttttttt"},
        {kCharBlock, 2, 3, 2, 6, 0, "tttttttttttt", "ttbbbttttttt", "tttttttttttt"},
        {kAnchoredCharBlock, 2, 3, 2, 6, 2, "tttttttttttt", "bbbttttttttt", "tttttttttttt"},
        {kCharBlock, 2, 3, 2, 6, 8, "tttttttttttt", "tttttttttttt", "tttttttttttt"},
        {kColumnBlock, 1, 2, 2, 4, 0, "tbbttttttttt", "tbbttttttttt", "tttttttttttt"},
        {kColumnBlock, 1, 2, 3, 40, 0, "tbbbbbbbbbbb", "tbbbbbbbbbbb", "tbbbbbbbbbbb"},
    };
    addFile("/a", {"0123456789", "0123456789", "0123456789", "0123456789"});
    firstWindow();
    for (const Case& c : cases) {
        BlockMarks& b = ed->block;
        b.blockFileId = ed->ring.cur().fileId;
        b.blockType = c.type;
        b.blockBeginLine = c.bl, b.blockBeginCol = c.bc;
        b.blockEndLine = c.el, b.blockEndCol = c.ec;
        ed->ring.cur().leftOffset = c.leftOffset;
        // The cursor column moves with the offset, which keeps the cursor in the first visible
        // column.
        moveTo(1, 1, 1 + c.leftOffset);
        redrawAll();
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.bl << "," << c.bc << " " << c.el
                                        << "," << c.ec << " offset " << c.leftOffset);
        EXPECT_EQ(colours(1, 1, 12), c.row1);  // the cursor line shows no cursor colour
        EXPECT_EQ(colours(1, 2, 12), c.row2);
        EXPECT_EQ(colours(1, 3, 12), c.row3);
        EXPECT_EQ(colours(1, 4, 12), "tttttttttttt");
    }
    // A block in another file leaves this one's colours alone.
    ed->block.blockFileId = 99;
    redrawAll();
    EXPECT_EQ(colours(1, 1, 2), "cc");
    EXPECT_EQ(colours(1, 2, 2), "tt");
}

TEST_F(Update, RedrawAllWindowsDrawsEveryWindowAndComesBack) {
    addFile("/a", {"alpha"});
    firstWindow();
    SplitWindow(*ed);
    // The new file goes into the current, lower window, while the upper one keeps /a. Row 13 is
    // the upper window's status line, so the lower text starts at row 14.
    addFile("/b", {"beta"});
    fillScreen('.', 0x00);
    // Drawing the other window means leaving this one for a while, and that must not end a block
    // being extended.
    ed->block.blockExtending = true;
    RedrawAllWindows(*ed);
    EXPECT_EQ(text(1, 1, 6), "alpha ");
    EXPECT_EQ(text(1, 14, 5), "beta ");
    EXPECT_EQ(ed->ring.cur().name, "/b");
    EXPECT_EQ(ed->windows.cur().windowNumber, 2);
    EXPECT_TRUE(ed->block.blockExtending);
}

TEST_F(Update, AskingForEveryWindowRedrawsThemAll) {
    addFile("/a", {"alpha"});
    firstWindow();
    SplitWindow(*ed);
    redrawAll();
    fillScreen('.', 0x00);
    ed->redraw.forceAllWindows = true;
    UpdateScreen(*ed);
    // The request holds for one update, which clears it.
    EXPECT_FALSE(ed->redraw.forceAllWindows);
    EXPECT_EQ(text(1, 1, 6), "alpha ");
    EXPECT_EQ(text(1, 13, 4), "L 1 ");
    EXPECT_EQ(text(1, 14, 6), "alpha ");
    EXPECT_EQ(text(1, 25, 4), "L 1 ");
    EXPECT_EQ(ed->windows.cur().windowNumber, 2);
}

TEST_F(Update, TheScreenOnANarrowTerminalStaysInside) {
    ConfigBlock c = screenConfig();
    c.setFlag(cfg::ShowCharValue, true);
    start(20, 8, c);
    addFile("/a/very/long/directory/name/file.txt", {std::string(200, 'x'), "\t\ty"});
    firstWindow();
    redrawAll();
    EXPECT_EQ(text(1, 1, 20), std::string(20, 'x'));
    // Two tabs reach column 16, so the 'y' lands in column 17 and three blanks fill the row.
    EXPECT_EQ(text(1, 2, 20), std::string(16, ' ') + "y   ");
    EXPECT_EQ(text(1, 8, 3), "L 1");
    EXPECT_EQ(ed->video.cells.size(), 160u);
    EXPECT_EQ(SplitWindow(*ed), 1);
    // The first split leaves two windows of four rows, status line included, and those are too
    // small to be split again.
    EXPECT_EQ(SplitWindow(*ed), 0);
    RedrawAllWindows(*ed);
    EXPECT_EQ(text(1, 4, 3), "L 1");
}

}  // namespace
}  // namespace tovik::screen_test
