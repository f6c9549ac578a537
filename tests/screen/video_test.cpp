#include <string>

#include "screen/video_ops.h"
#include "screen_fixture.h"

namespace tovik::screen_test {
namespace {

using Video = ScreenFixture;

TEST_F(Video, InitTakesTheTerminalSizeAndKeepsTheStartSize) {
    EXPECT_EQ(ed->video.screenCols, 80);
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(ed->video.cells.size(), 80u * 25u);
    display.cols = 100;
    display.rows = 40;
    ed->video.currentAttr = 0x1E;
    VideoInit(*ed);
    EXPECT_EQ(ed->video.cells.size(), 100u * 40u);
    EXPECT_EQ(ed->video.startCols, 80);
    EXPECT_EQ(ed->video.startRows, 25);
    EXPECT_EQ(ed->video.currentAttr, 0x07);
}

TEST_F(Video, WritesRunOnIntoTheNextRowAndAreCutAtTheGridsEdges) {
    start(20, 8);
    fillScreen('.', 0x07);
    ed->video.currentAttr = 0x1F;
    GotoXY(*ed, 18, 1);
    WriteStr(*ed, "abcdef");
    EXPECT_EQ(text(18, 1, 3), "abc");
    EXPECT_EQ(text(1, 2, 4), "def.");
    EXPECT_EQ(attr(1, 2), 0x1F);
    EXPECT_EQ(ed->video.outCol, 24);

    // Past the last cell nothing lands anywhere.
    GotoXY(*ed, 15, 8);
    WriteStr(*ed, "0123456789ABCDEF");
    EXPECT_EQ(text(15, 8, 6), "012345");
    FillChar(*ed, 'x', 500);
    SetAttrRun(*ed, 0x70, 500);
    GotoXY(*ed, 20, 7);
    FillCharDown(*ed, '|', 10);
    EXPECT_EQ(ch(20, 7), '|');
    EXPECT_EQ(ch(20, 8), '|');
    // Positions before the first cell are cut too.
    GotoXY(*ed, -30, 1);
    WriteStr(*ed, std::string(32, '#'));
    EXPECT_EQ(text(1, 1, 3), "#..");
    EXPECT_EQ(ed->video.cells.size(), 160u);

    // A window hanging over the right edge wraps within the grid.
    SetOutputWindow(*ed, 15, 3, 30, 4);
    ClearWindow(*ed);
    EXPECT_EQ(text(15, 3, 6), "      ");
    EXPECT_EQ(ch(10, 4), ' ');
}

TEST_F(Video, WriteFieldPadsAndTruncates) {
    struct Case {
        const char* text;
        int count, width;
        const char* shown;
    } cases[] = {
        {"abc", 3, 6, "abc   ."}, {"abcdef", 6, 3, "abc...."}, {"abc", 0, 4, "    ..."},
        {"abc", -2, 2, "  ....."}, {"abc", 3, 0, "......."}, {"abc", 2, 2, "ab....."},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x07);
        GotoXY(*ed, 1, 1);
        WriteField(*ed, reinterpret_cast<const std::uint8_t*>(c.text), c.count, c.width);
        EXPECT_EQ(text(1, 1, 7), c.shown) << c.text << " " << c.count << " " << c.width;
        EXPECT_EQ(ed->video.outCol, 1 + std::max(c.width, 0));
    }
}

TEST_F(Video, ClearToEolClearsWhatIsLeftOfTheWindowRow) {
    SetOutputWindow(*ed, 11, 3, 20, 6);
    fillScreen('.', 0x07);
    GotoXY(*ed, 10, 1);
    ClearToEol(*ed);
    EXPECT_EQ(text(19, 3, 3), ". .");
    GotoXY(*ed, 1, 2);
    WriteStr(*ed, "0123456789");
    ClearToEol(*ed);
    EXPECT_EQ(text(11, 4, 11), "0123456789.");

    fillScreen('.', 0x07);
    GotoXY(*ed, 4, 4);
    ClearWindow(*ed);
    EXPECT_EQ(text(10, 3, 12), ".          .");
    EXPECT_EQ(text(10, 6, 12), ".          .");
    EXPECT_EQ(ch(11, 2), '.');
    EXPECT_EQ(ch(11, 7), '.');
    EXPECT_EQ(ed->video.outCol, 1);
    EXPECT_EQ(ed->video.outRow, 1);
}

TEST_F(Video, SetAttrRunChangesOnlyAttributes) {
    GotoXY(*ed, 5, 2);
    WriteStr(*ed, "hello");
    GotoXY(*ed, 6, 2);
    SetAttrRun(*ed, 0x4E, 3);
    EXPECT_EQ(text(5, 2, 5), "hello");
    EXPECT_EQ(attr(5, 2), 0x07);
    EXPECT_EQ(attr(6, 2), 0x4E);
    EXPECT_EQ(attr(8, 2), 0x4E);
    EXPECT_EQ(attr(9, 2), 0x07);
    EXPECT_EQ(ed->video.outCol, 6);
}

TEST_F(Video, GotoXYCursorPutsTheCursorInAbsoluteCoordinates) {
    SetOutputWindow(*ed, 11, 5, 40, 10);
    EXPECT_EQ(GotoXYCursor(*ed, 3, 2), 1);
    EXPECT_EQ(GetCursorCol(*ed), 13);
    EXPECT_EQ(GetCursorRow(*ed), 6);
    WriteChar(*ed, 'Q');
    EXPECT_EQ(ReadCellAtCursor(*ed), makeCell(U'Q', 0x07));
    PresentScreen(*ed);
    EXPECT_EQ(display.presents, 1);
    EXPECT_EQ(display.cursor.col, 13);
    EXPECT_EQ(display.ch(13, 6), 'Q');
}

TEST_F(Video, CursorShapes) {
    struct Case {
        int type;
        bool control, block, insert;
        CursorShape expected;
    } cases[] = {
        {kCursorHidden, true, false, true, CursorShape::Hidden},
        {kCursorUnderline, true, true, true, CursorShape::Underline},
        {kCursorEditing, true, false, true, CursorShape::Block},
        {kCursorEditing, true, false, false, CursorShape::Underline},
        {kCursorEditing, true, true, false, CursorShape::Block},
        {kCursorHidden, false, false, true, CursorShape::Block},  // left alone
        {kCursorUnderline, false, false, true, CursorShape::Block},
    };
    for (const Case& c : cases) {
        ed->video.cursor.shape = CursorShape::Block;
        ed->cfg.setFlag(cfg::CursorShapeControl, c.control);
        ed->cfg.setFlag(cfg::BlockCursor, c.block);
        ed->cfg.setFlag(cfg::InsertMode, c.insert);
        SetCursorShape(*ed, c.type);
        EXPECT_EQ(ed->video.cursor.shape, c.expected) << c.type << c.control << c.block << c.insert;
    }
}

}  // namespace
}  // namespace tovik::screen_test
