#include <vector>

#include "editor_access.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "screen_fixture.h"

namespace tovik::screen_test {
namespace {

using Frames = ScreenFixture;
using Popups = ScreenFixture;

TEST_F(Frames, EachTypeDrawsItsCornersAndEdges) {
    // Opposite edges have their own fields because they can differ: half blocks use 220 along the
    // top but 223 along the bottom.
    struct Case {
        int type;
        std::uint8_t tl, top, bottom, tr, bl, br, left, right;
    } cases[] = {
        {kFrameSingle, 218, 196, 196, 191, 192, 217, 179, 179},
        {kFrameDouble, 201, 205, 205, 187, 200, 188, 186, 186},
        {kFrameDoubleHorizontal, 213, 205, 205, 184, 212, 190, 179, 179},
        {kFrameDoubleVertical, 214, 196, 196, 183, 211, 189, 186, 186},
        {kFrameHalfBlocks, 220, 220, 223, 220, 223, 223, 221, 222},
        {kFrameHanging, 194, 196, 196, 194, 192, 217, 179, 179},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x07);
        // The box is 10 cells wide and 5 high, which puts column 9 and row 5 on the edges, clear
        // of the corners. DrawFrame shrinks the output window, so it has to be set again for each
        // type.
        SetOutputWindow(*ed, 5, 3, 14, 7);
        EXPECT_EQ(DrawFrame(*ed, c.type, ""), 1);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ch(5, 3), c.tl);
        EXPECT_EQ(ch(9, 3), c.top);
        EXPECT_EQ(ch(14, 3), c.tr);
        EXPECT_EQ(ch(5, 7), c.bl);
        EXPECT_EQ(ch(9, 7), c.bottom);
        EXPECT_EQ(ch(14, 7), c.br);
        EXPECT_EQ(ch(5, 5), c.left);
        EXPECT_EQ(ch(14, 5), c.right);
        EXPECT_EQ(ch(6, 4), '.');
        EXPECT_EQ(ch(15, 3), '.');
        EXPECT_EQ(attr(5, 3), kBox);
        // The output window is now the inside.
        EXPECT_EQ(ed->video.outLeft, 6);
        EXPECT_EQ(ed->video.outTop, 4);
        EXPECT_EQ(ed->video.outRight, 13);
        EXPECT_EQ(ed->video.outBottom, 6);
    }
}

TEST_F(Frames, TitlesAreCentredWhenTheyFitAndTheMarkerMeansTheBorderColour) {
    SetOutputWindow(*ed, 1, 1, 10, 3);
    DrawFrame(*ed, kFrameSingle, "12345678");  // two shorter than the box: covers the corners
    EXPECT_EQ(text(1, 1, 10), " 12345678 ");
    SetOutputWindow(*ed, 1, 5, 10, 7);
    // A title gets a blank on each side. Here that takes 4 of the 10 cells and leaves 3 on either
    // side, a corner and two edge cells.
    DrawFrame(*ed, kFrameSingle, "Hi");
    EXPECT_EQ(text(1, 5, 10), "\xDA\xC4\xC4 Hi \xC4\xC4\xBF");
    SetOutputWindow(*ed, 1, 9, 10, 11);
    DrawFrame(*ed, kFrameSingle, "123456789");  // too long: no title
    EXPECT_EQ(text(1, 9, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    SetOutputWindow(*ed, 1, 13, 10, 15);
    // A leading byte 1 selects the border colour for the frame, and the text after it is not
    // shown.
    DrawFrame(*ed, kFrameDouble, "\x01Title");
    EXPECT_EQ(text(1, 13, 10), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(attr(1, 13), kBorder);
    // On an odd width a title two shorter than the box starts at the box's edge,
    // never left of it.
    fillScreen('.', 0x07);
    // Columns 5 to 15 are 11 cells, which 9 characters and their two blanks fill exactly. The
    // check starts at column 4 to catch a write left of the box.
    SetOutputWindow(*ed, 5, 17, 15, 19);
    DrawFrame(*ed, kFrameSingle, "123456789");
    EXPECT_EQ(text(4, 17, 13), ". 123456789 .");
}

// In the UTF-8 view a title is centred by the columns it takes, not its bytes.
TEST_F(Frames, ATitleIsCentredByItsColumns) {
    ed->video.utf8Text = true;
    SetOutputWindow(*ed, 1, 1, 10, 3);
    DrawFrame(*ed, kFrameSingle, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(utf8(1, 1, 10), "\u250C\u2500 \u4E2D\u6587 \u2500\u2510");
}

TEST_F(Popups, NestToFourRefuseAFifthAndRestoreInOrder) {
    for (int i = 0; i < 80 * 25; ++i)
        ed->video.cells[static_cast<std::size_t>(i)] = makeCell(static_cast<char32_t>('a' + i % 26), 0x07);
    const std::vector<Cell> original = ed->video.cells;
    SetOutputWindow(*ed, 1, 1, 80, 24);
    GotoXY(*ed, 7, 9);
    std::vector<std::vector<Cell>> before;
    for (int i = 0; i < 4; ++i) {
        before.push_back(ed->video.cells);
        ASSERT_EQ(OpenPopup(*ed, 3 + 4 * i, 2 + i, 30 + 4 * i, 8 + i, i == 3 ? kFrameNone : i, "Box"), 1);
        GotoXY(*ed, 1, 1);
        WriteStr(*ed, "inside");
    }
    EXPECT_EQ(ed->video.outLeft, 15);  // the fourth box has no frame
    const std::vector<Cell> full = ed->video.cells;
    const Video saved = ed->video;
    EXPECT_EQ(OpenPopup(*ed, 1, 1, 10, 5, kFrameSingle, ""), 0);
    EXPECT_EQ(ed->video.cells, full);
    EXPECT_EQ(ed->video.outLeft, saved.outLeft);
    EXPECT_EQ(ed->video.outCol, saved.outCol);
    EXPECT_EQ(ed->video.popupCount, 4);

    for (int i = 3; i >= 0; --i) {
        ClosePopup(*ed);
        EXPECT_EQ(ed->video.cells, before[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(ed->video.cells, original);
    // The window and the write position from before the first box, with the
    // cursor put there.
    EXPECT_EQ(ed->video.outBottom, 24);
    EXPECT_EQ(ed->video.outCol, 7);
    EXPECT_EQ(ed->video.outRow, 9);
    EXPECT_EQ(GetCursorCol(*ed), 7);
    EXPECT_EQ(GetCursorRow(*ed), 9);
    ClosePopup(*ed);  // none open: nothing happens
    EXPECT_EQ(ed->video.cells, original);
}

TEST_F(Popups, ABoxOverTheScreenEdgeIsSafeAndComesBackWhole) {
    start(20, 8);
    fillScreen('.', 0x07);
    const std::vector<Cell> original = ed->video.cells;
    // On a 20 by 8 screen this box reaches 20 columns and 4 rows past the edge, so only part of it
    // has cells to save and restore.
    ASSERT_EQ(OpenPopup(*ed, 10, 5, 40, 12, kFrameDouble, "Long title here"), 1);
    ClearWindow(*ed);
    // ClosePopup must go by the area stored when the box was opened, not by the output window of
    // the moment.
    SetOutputWindow(*ed, 1, 1, 3, 3);  // the caller moves the window inside the box
    ClosePopup(*ed);
    EXPECT_EQ(ed->video.cells, original);
}

// A box whose edges cut wide characters in half blanks the halves outside
// it, so that the grid stays whole, and closed gives them back whole; where
// something was drawn over such a half meanwhile, the half inside comes back
// as a blank.
TEST_F(Popups, WideCharactersCutByTheBoxEdgesComeBackWhole) {
    const auto* wide = reinterpret_cast<const std::uint8_t*>("\xE4\xB8\xAD");
    fillScreen('.', 0x07);
    GotoXY(*ed, 1, 5);
    for (int i = 0; i < 10; ++i) PutChar(*ed, wide, 3, 2);  // columns 1-2, 3-4, ... 19-20
    const std::vector<Cell> before = ed->video.cells;
    for (bool drawnOver : {false, true}) {
        SCOPED_TRACE(drawnOver ? "drawn over meanwhile" : "left alone");
        ASSERT_EQ(OpenPopup(*ed, 4, 3, 11, 7, kFrameSingle, ""), 1);  // from the right half of 3-4 to the left of 11-12
        EXPECT_EQ(brokenWideCharacter(), "");
        EXPECT_EQ(utf8(1, 5, 14), "\u4E2D \u2502\u4E2D\u4E2D\u4E2D\u2502 \u4E2D");
        if (drawnOver) {
            FullScreenWindow(*ed);
            GotoXY(*ed, 3, 5);
            WriteChar(*ed, 'x');
            GotoXY(*ed, 12, 5);
            WriteChar(*ed, 'y');
        }
        ClosePopup(*ed);
        EXPECT_EQ(brokenWideCharacter(), "");
        if (drawnOver)
            EXPECT_EQ(utf8(1, 5, 14), "\u4E2Dx \u4E2D\u4E2D\u4E2D y\u4E2D");
        else
            EXPECT_EQ(ed->video.cells, before);
    }
}

// A box hanging over the screen's right edge wraps into the next rows; over
// wide characters it still leaves the grid whole, open and closed.
TEST_F(Popups, ABoxOverTheScreenEdgeLeavesWideCharactersWhole) {
    start(20, 8);
    const auto* wide = reinterpret_cast<const std::uint8_t*>("\xE4\xB8\xAD");
    for (int row = 1; row <= 8; ++row) {
        GotoXY(*ed, row % 2 + 1, row);  // every other row starts with a narrow blank
        for (int i = 0; i < 9; ++i) PutChar(*ed, wide, 3, 2);
    }
    ASSERT_EQ(OpenPopup(*ed, 14, 2, 30, 5, kFrameDouble, ""), 1);
    EXPECT_EQ(brokenWideCharacter(), "");
    ClosePopup(*ed);
    EXPECT_EQ(brokenWideCharacter(), "");
}

TEST_F(Popups, TheSavedCellsAreChargedToTheHeapAndABoxItCannotHoldIsRefused) {
    ASSERT_EQ(ed->heap.create(0, 64), 0);  // 1 KiB
    const std::uint32_t free = ed->heap.totalFree();
    ASSERT_EQ(OpenPopup(*ed, 1, 1, 10, 10, kFrameSingle, ""), 1);  // 200 bytes
    // The box covers 10 * 10 cells of 2 bytes. 200 bytes do not fill 13 granules of 16, so 208 are
    // charged.
    EXPECT_EQ(ed->heap.totalFree(), free - 208);  // whole granules
    const std::vector<Cell> inside = ed->video.cells;
    // The heap holds 1024 bytes in all, so the request fails. The refusal has to come before
    // anything is drawn, and the first box stays open with its inside as the output window.
    EXPECT_EQ(OpenPopup(*ed, 1, 1, 80, 25, kFrameSingle, ""), 0);  // 4000 bytes
    EXPECT_EQ(ed->video.cells, inside);
    EXPECT_EQ(ed->video.popupCount, 1);
    EXPECT_EQ(ed->video.outLeft, 2);
    ClosePopup(*ed);
    EXPECT_EQ(ed->heap.totalFree(), free);
}

using ScreenLines = ScreenFixture;

TEST_F(ScreenLines, SwitchesAskTheTerminalAndRefitOneWindow) {
    ASSERT_EQ(CreateWindow(*ed, 1, 1, 80, 12), 1);
    ASSERT_EQ(CreateWindow(*ed, 1, 13, 80, 25), 1);
    EXPECT_EQ(Set43or50Lines(*ed), 1);
    EXPECT_EQ(display.rows, 50);
    EXPECT_EQ(ed->video.screenRows, 50);
    EXPECT_EQ(ed->video.cells.size(), 80u * 50u);
    // Two windows become one, and the one that stays is the current window, number 2. It takes the
    // whole height, with row 50 for its status line.
    EXPECT_EQ(ed->windows.windowCount, 1);
    EXPECT_EQ(ed->windows.cur().top, 1);
    EXPECT_EQ(ed->windows.cur().bottom, 49);
    EXPECT_EQ(ed->windows.cur().statusRow, 50);
    EXPECT_EQ(ed->windows.cur().windowNumber, 2);

    EXPECT_EQ(Toggle43or50Lines(*ed), 1);
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(Toggle43or50Lines(*ed), 1);
    EXPECT_EQ(ed->video.screenRows, 50);
    EXPECT_EQ(ChangeScreenLines(*ed, kLines28), 1);
    EXPECT_EQ(ed->video.screenRows, 28);
    EXPECT_EQ(ed->windows.cur().statusRow, 28);

    RestoreStartLines(*ed);
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(display.rows, 25);
}

TEST_F(ScreenLines, ATerminalThatIgnoresTheRequestStaysAsItWas) {
    ASSERT_EQ(CreateWindow(*ed, 1, 1, 80, 12), 1);
    ASSERT_EQ(CreateWindow(*ed, 1, 13, 80, 25), 1);
    display.acceptResize = false;
    ed->video.currentAttr = 0x1E;
    EXPECT_EQ(Set43or50Lines(*ed), 1);
    EXPECT_EQ(display.requests, 1);
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(ed->windows.windowCount, 2);  // same size: the layout stays
    EXPECT_EQ(ed->video.currentAttr, 0x1E);
    RestoreStartLines(*ed);
    EXPECT_EQ(display.requests, 1);  // nothing to undo
}

TEST_F(ScreenLines, AResizeOfTheTerminalRefitsTheLayout) {
    ed->cfg.setFlag(cfg::ScreenBorder, true);
    PrepareEditingArea(*ed);
    ASSERT_EQ(CreateWindow(*ed, 1, 1, 78, 12), 1);
    ASSERT_EQ(CreateWindow(*ed, 1, 13, 78, 24), 1);
    EXPECT_FALSE(CheckScreenResize(*ed));
    display.resize(20, 8);
    EXPECT_TRUE(CheckScreenResize(*ed));
    EXPECT_EQ(ed->video.cells.size(), 160u);
    EXPECT_EQ(ed->windows.windowCount, 1);
    // Inside the border, with the bottom frame row given to the status line.
    const WindowRecord& w = ed->windows.cur();
    EXPECT_EQ(w.width, 18);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.statusRow, 7);
    EXPECT_EQ(ed->video.outLeft, 2);
    EXPECT_EQ(ed->video.outTop, 2);
    EXPECT_EQ(ed->video.outBottom, 8);
    EXPECT_EQ(ch(1, 1), 218);
    EXPECT_EQ(ch(20, 1), 191);
    EXPECT_EQ(attr(1, 1), kBorder);
    EXPECT_FALSE(CheckScreenResize(*ed));
}

}  // namespace
}  // namespace tovik::screen_test
