#include "core/handlers.h"
#include "window_fixture.h"

namespace tovik::screen_test {
namespace {

using Windows = WindowFixture;

TEST_F(Windows, SplitHalvesTheCurrentWindowAndTheNewOneTakesTheLowerPart) {
    addFile("/a", {"1", "2", "3"});
    firstWindow();
    EXPECT_EQ(layout(), "1-25/25*");
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(ed->windows.current.windowNumber, 2);
    EXPECT_EQ(ed->windows.current.textRows, 11);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-22/22 23-25/25*");
    // An outer height of 3 does not split; 6 splits into 3 and 3.
    EXPECT_EQ(SplitWindow(*ed), 0);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-16/16 17-19/19* 20-22/22 23-25/25");
    EXPECT_EQ(ed->windows.windowCount, 5);
}

TEST_F(Windows, AWindowOfFiveRowsDoesNotSplit) {
    addFile("/a", {"1"});
    ASSERT_EQ(CreateWindow(*ed, 1, 1, 80, 5), 1);
    EXPECT_EQ(SplitWindow(*ed), 0);
    EXPECT_EQ(ed->windows.windowCount, 1);
}

TEST_F(Windows, WithTheStatusLineOnTopEveryWindowStartsWithIt) {
    ed->cfg.setFlag(cfg::StatusAtBottom, false);
    addFile("/a", {"1"});
    firstWindow();
    EXPECT_EQ(ed->windows.current.top, 2);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/1 14-25/14*");
    EXPECT_EQ(ed->windows.current.top, 15);
    EXPECT_EQ(ed->windows.current.bottom, 25);
}

TEST_F(Windows, ClosingTheTopWindowGivesItsRowsDownOthersGiveThemUp) {
    addFile("/a", {"1"});
    firstWindow();
    SplitWindow(*ed);
    SplitWindow(*ed);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-25/25*");
    EXPECT_EQ(CloseWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13* 14-25/25");
    EXPECT_EQ(CloseWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-25/25*");
    EXPECT_EQ(ed->windows.currentWindow->next, ed->windows.currentWindow);
    EXPECT_EQ(CloseWindow(*ed), 0);
    EXPECT_EQ(NextWindow(*ed), 0);
    EXPECT_EQ(PrevWindow(*ed), 0);
    EXPECT_EQ(ZoomWindow(*ed), 0);
}

TEST_F(Windows, ZoomFillsTheAreaAndAnySwitchEndsIt) {
    addFile("/a", {"1"});
    firstWindow();
    SplitWindow(*ed);
    SplitWindow(*ed);
    EXPECT_EQ(ZoomWindow(*ed), 1);
    EXPECT_TRUE(ed->windows.zoomed);
    EXPECT_EQ(ed->windows.current.top, 1);
    EXPECT_EQ(ed->windows.current.statusRow, 25);
    EXPECT_EQ(ResizeWindow(*ed), 0);  // not while zoomed
    EXPECT_EQ(ZoomWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-25/25*");
    ZoomWindow(*ed);
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_FALSE(ed->windows.zoomed);
    EXPECT_EQ(layout(), "1-13/13* 14-19/19 20-25/25");
    ZoomWindow(*ed);
    EXPECT_EQ(OneWindow(*ed), 1);
    EXPECT_FALSE(ed->windows.zoomed);
    EXPECT_EQ(layout(), "1-25/25*");
    EXPECT_EQ(ed->windows.windowCount, 1);
}

TEST_F(Windows, EachWindowKeepsItsOwnViewOfTheFile) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("line " + std::to_string(i));
    addFile("/a", lines);
    firstWindow();
    SplitWindow(*ed);  // NextFile has nothing else to show: the same file
    moveTo(30, 5, 3);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur.lineNo, 1);
    moveTo(7, 7, 2);
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur.lineNo, 30);
    EXPECT_EQ(ed->ring.cur.cursorRow, 5);
    EXPECT_EQ(ed->ring.cur.column, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ed->line.text.data()), 7), "line 30");
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur.lineNo, 7);
    EXPECT_TRUE(ed->redraw.windowRedraw);
}

TEST_F(Windows, WindowsOnDifferentFilesSwitchTheCurrentFile) {
    addFile("/a", {"alpha"});
    firstWindow();
    SplitWindow(*ed);
    addFile("/b", {"beta", "two"});  // the lower window now shows /b
    gotoLine(*ed, 2);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur.name, "/a");
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur.name, "/b");
    EXPECT_EQ(ed->ring.cur.lineNo, 2);
    EXPECT_EQ(ed->ring.currentRecord->name, "/b");
}

TEST_F(Windows, ShowCharValueToggles) {
    const bool before = ed->cfg.flag(cfg::ShowCharValue);
    EXPECT_EQ(ToggleShowCharValue(*ed), 1);
    EXPECT_NE(ed->cfg.flag(cfg::ShowCharValue), before);
    EXPECT_TRUE(ed->redraw.statusRedraw);
}

TEST_F(Windows, BoxRowNearCursorPrefersAboveThenBelowThenTheTop) {
    addFile("/a", std::vector<std::string>(30, "x"));
    firstWindow();
    struct Case {
        int row, height, expected;
    } cases[] = {{10, 2, 6}, {4, 2, 5}, {4, 3, 5}, {22, 3, 17}, {3, 21, 1}};
    for (const Case& c : cases) {
        moveTo(c.row, c.row);
        EXPECT_EQ(BoxRowNearCursor(*ed, c.height), c.expected) << c.row << " " << c.height;
    }
}

}  // namespace
}  // namespace tovik::screen_test
