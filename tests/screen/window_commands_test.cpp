/*
 * Checks the window commands from two sides: the first group of tests calls them on the editor and
 * looks at its state, the second mostly feeds keys through the main loop and reads the simulated
 * display. Both compare the windows with a layout string, in which each window reads
 * top-bottom/status row, counted from the top of the editing area, and a star marks the current
 * one. The fixture is shared state within a test: a file is added and the first window opened
 * before any split, and every later step builds on the layout left by the one before. A split
 * leaves the lower window current.
 */
#include "editor_access.h"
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
    // The new window takes the next number and becomes current. It spans rows 14 to 25, which is
    // 12 rows, and its status line takes one of them, leaving 11 for text.
    EXPECT_EQ(ed->windows.cur().windowNumber, 2);
    EXPECT_EQ(ed->windows.cur().textRows, 11);
    // The odd row of a split goes to the upper part: 25 rows became 13 and 12. The next two splits
    // each halve the current lowest window, 12 into 6 and 6, then 6 into 3 and 3.
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-22/22 23-25/25*");
    // An outer height of 3 does not split; 6 splits into 3 and 3.
    EXPECT_EQ(SplitWindow(*ed), 0);
    // Two steps back from the fourth window reach the second, rows 14 to 19. Splitting there shows
    // that the new window is inserted right after its source and not at the end of the list.
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-16/16 17-19/19* 20-22/22 23-25/25");
    EXPECT_EQ(ed->windows.windowCount, 5);
}

TEST_F(Windows, TheFirstWindowFillsTheEditingArea) {
    struct Case {
        bool border, statusAtBottom;
        int areaLeft, areaTop, areaRight, areaBottom;
        const char* layout;
        int cursorRow;  // absolute, on the first text row
    } cases[] = {
        {false, true, 1, 1, 100, 30, "1-30/30*", 1},
        {false, false, 1, 1, 100, 30, "1-30/1*", 2},
        // The border's row on the status side belongs to the windows.
        {true, true, 2, 2, 99, 30, "1-29/29*", 2},
        {true, false, 2, 1, 99, 29, "1-29/1*", 2},
    };
    // Each case restarts the editor, since the border and the side of the status line shape the
    // area when it is laid out. The layout string is relative to that area while the cursor row is
    // absolute: in the third case areaTop is 2, so layout row 1 lies on screen row 2, where the
    // cursor is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.border << c.statusAtBottom);
        ConfigBlock config = screenConfig();
        config.setFlag(cfg::ScreenBorder, c.border);
        config.setFlag(cfg::StatusAtBottom, c.statusAtBottom);
        start(100, 30, config);
        FullScreenWindow(*ed);  // as the start notice leaves it
        addFile("/a", {"alpha"});
        ASSERT_EQ(OpenFirstWindow(*ed), 1);
        const Video& v = ed->video;
        EXPECT_EQ(v.areaLeft, c.areaLeft);
        EXPECT_EQ(v.areaTop, c.areaTop);
        EXPECT_EQ(v.areaRight, c.areaRight);
        EXPECT_EQ(v.areaBottom, c.areaBottom);
        EXPECT_EQ(layout(), c.layout);
        UpdateScreen(*ed);
        EXPECT_EQ(t->display.cursor.row, c.cursorRow);
        EXPECT_EQ(t->display.cursor.col, c.areaLeft);
        EXPECT_EQ(ed->video.cursor.shape, CursorShape::Block);
    }
}

TEST_F(Windows, AWindowOfFiveRowsDoesNotSplit) {
    addFile("/a", {"1"});
    // Five rows would have to split into 3 and 2, and a window needs at least 3. Six is therefore
    // the smallest height that splits. A refused split returns 0 and leaves the window count
    // alone.
    ASSERT_EQ(CreateWindow(*ed, 1, 1, 80, 5), 1);
    EXPECT_EQ(SplitWindow(*ed), 0);
    EXPECT_EQ(ed->windows.windowCount, 1);
}

TEST_F(Windows, WithTheStatusLineOnTopEveryWindowStartsWithIt) {
    // The flag has to be set before the first window is opened, because the rows are shared out
    // between text and status line at that point.
    ed->cfg.setFlag(cfg::StatusAtBottom, false);
    addFile("/a", {"1"});
    firstWindow();
    // The field top is the first text row, not the first row of the window: with the status line
    // on row 1 the text starts on 2, and after the split status row 14 puts it on 15.
    EXPECT_EQ(ed->windows.cur().top, 2);
    EXPECT_EQ(SplitWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/1 14-25/14*");
    EXPECT_EQ(ed->windows.cur().top, 15);
    EXPECT_EQ(ed->windows.cur().bottom, 25);
}

TEST_F(Windows, ClosingTheTopWindowGivesItsRowsDownOthersGiveThemUp) {
    addFile("/a", {"1"});
    firstWindow();
    SplitWindow(*ed);
    SplitWindow(*ed);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-25/25*");
    // The closed window, rows 20 to 25, has a neighbour above, which grows down from 19 to 25 and
    // becomes current.
    EXPECT_EQ(CloseWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    // The windows form a ring, so next from the last one arrives at the first. That one has no
    // neighbour above, so closing it moves the top of the lower window up from 14 to 1.
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13* 14-25/25");
    EXPECT_EQ(CloseWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-25/25*");
    // A single window is its own successor. With nothing to close into, switch to or cover, the
    // four commands that follow return 0.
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
    EXPECT_EQ(ed->windows.cur().top, 1);
    EXPECT_EQ(ed->windows.cur().statusRow, 25);
    EXPECT_EQ(ResizeWindow(*ed), 0);  // not while zoomed
    // A second zoom restores the three windows with their old borders, so zooming must not
    // overwrite the stored sizes of the others.
    EXPECT_EQ(ZoomWindow(*ed), 1);
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-25/25*");
    ZoomWindow(*ed);
    // Next counts from the window that was zoomed, the third, and so wraps to the first.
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
    EXPECT_EQ(ed->ring.cur().lineNo(), 1);
    moveTo(7, 7, 2);
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur().lineNo(), 30);
    EXPECT_EQ(ed->ring.cur().cursorRow, 5);
    EXPECT_EQ(ed->ring.cur().column, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(curLine(*ed).text.data()), 7), "line 30");
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur().lineNo(), 7);
    EXPECT_TRUE(ed->redraw.windowRedraw);
}

TEST_F(Windows, WindowsOnDifferentFilesSwitchTheCurrentFile) {
    addFile("/a", {"alpha"});
    firstWindow();
    SplitWindow(*ed);
    addFile("/b", {"beta", "two"});  // the lower window now shows /b
    gotoLine(*ed, 2);
    EXPECT_EQ(PrevWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur().name, "/a");
    EXPECT_EQ(NextWindow(*ed), 1);
    EXPECT_EQ(ed->ring.cur().name, "/b");
    EXPECT_EQ(ed->ring.cur().lineNo(), 2);
    EXPECT_EQ(ed->ring.currentRecord->name, "/b");
}

TEST_F(Windows, AWindowNeverShowsAHiddenBuffer) {
    // At start-up the first window is made while a system buffer is current.
    FileRecord& sys = addFile("++sys1++", {});
    // The record is turned into a buffer by hand, in the ring's current entry as well as in the
    // stored one, and the file count is lowered to match.
    sys.kind = ed->ring.cur().kind = RecordKind::Buffer;
    --ed->ring.fileCount;
    firstWindow();
    // StoreWindow ties the current file and view to the window. For a buffer it leaves the file
    // pointer null, and once a real file is current the same call fills it in.
    StoreWindow(*ed);
    EXPECT_EQ(ed->windows.currentWindow->file, nullptr);
    FileRecord& a = addFile("/a", {"alpha"});
    StoreWindow(*ed);
    EXPECT_EQ(ed->windows.currentWindow->file, &a);
    EXPECT_EQ(ed->windows.currentWindow->view.fileId, a.fileId);
}

TEST_F(Windows, ShowCharValueToggles) {
    // The old value is read first, so the test holds whichever way the flag is set by default.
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

namespace tovik::screen_test {
namespace {

// The window commands from their keys, through the main loop, as the terminal
// is shown them.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

struct WindowKeys : WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        // Forty lines are more than the 24 text rows of a full window, so the tests can tell a
        // scrolled view from one at the top.
        addFile("/a", numbered(40, "a"));
        firstWindow();
    }
    std::string shown(int row) const { return t->row(row); }
    // Large blocks use up most of the heap quickly, then small ones fill the gaps that are left.
    // The blocks are not given back, so a later request of 16 bytes or more finds no room.
    void exhaustHeap() {
        while (ed->heap.allocate(4096) != kNullAddr) {
        }
        while (ed->heap.allocate(16) != kNullAddr) {
        }
    }
};

TEST_F(WindowKeys, SplitShowsTwoWindowsWithTheirStatusLines) {
    keys("<Ctrl-O>h");
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(shown(1), "a1");
    EXPECT_EQ(shown(12), "a12");
    EXPECT_EQ(shown(13).substr(0, 4), "L 1 ");
    EXPECT_EQ(shown(14), "a1");
    EXPECT_EQ(shown(24), "a11");
    EXPECT_EQ(shown(25).substr(0, 4), "L 1 ");
    EXPECT_EQ(t->display.cursor.row, 14);
    keys("<Ctrl-O>p");
    EXPECT_EQ(t->display.cursor.row, 1);
    keys("<Ctrl-O>n");
    EXPECT_EQ(t->display.cursor.row, 14);
}

TEST_F(WindowKeys, CursorKeysMoveTheCursorLineColourAndTheLineField) {
    keys("<Down><Down>");
    EXPECT_EQ(colours(1, 1, 80), std::string(80, 't'));
    EXPECT_EQ(colours(1, 2, 80), std::string(80, 't'));
    EXPECT_EQ(colours(1, 3, 80), std::string(80, 'c'));
    EXPECT_EQ(shown(25).substr(0, 4), "L 3 ");
    EXPECT_EQ(t->display.cursor.row, 3);
    // The new lower window starts on the same view (row 3, line 3); the keys
    // work on its own rows.
    keys("<Ctrl-O>h<Down>");
    // The lower window starts at screen row 14, so its row 3 is screen row 16, and Down moves the
    // cursor line to 17.
    EXPECT_EQ(colours(1, 3, 80), std::string(80, 'c'));  // the upper window keeps its cursor line
    EXPECT_EQ(colours(1, 16, 80), std::string(80, 't'));
    EXPECT_EQ(colours(1, 17, 80), std::string(80, 'c'));
    EXPECT_EQ(shown(25).substr(0, 4), "L 4 ");
    EXPECT_EQ(t->display.cursor.row, 17);
}

TEST_F(WindowKeys, ZoomCoversTheOthersAndUnzoomBringsThemBack) {
    keys("<Ctrl-O>h");
    moveTo(20, 3);
    keys("<Ctrl-O>z");
    EXPECT_EQ(shown(1), "a18");
    EXPECT_EQ(shown(13), "a30");
    EXPECT_EQ(shown(25).substr(0, 5), "L 20 ");
    keys("<Ctrl-O>z");
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(shown(1), "a1");
    EXPECT_EQ(shown(13).substr(0, 4), "L 1 ");
    EXPECT_EQ(shown(14), "a18");
    // A split while zoomed first makes one window of the zoomed one.
    keys("<Ctrl-O>h<Ctrl-O>z<Ctrl-O>h");
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(ed->windows.windowCount, 2);
}

TEST_F(WindowKeys, CloseAndOneWindowGiveTheRowsBack) {
    keys("<Ctrl-O>h<Ctrl-O>h");
    EXPECT_EQ(layout(), "1-13/13 14-19/19 20-25/25*");
    keys("<Ctrl-O>c");
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
    EXPECT_EQ(shown(19), "a6");  // the window above now reaches down to row 25
    EXPECT_EQ(shown(25).substr(0, 4), "L 1 ");
    keys("<Ctrl-O>h<Ctrl-O>o");
    EXPECT_EQ(layout(), "1-25/25*");
    EXPECT_EQ(shown(13), "a13");
    EXPECT_EQ(shown(24), "a24");
    // Windows that are closed leave the storage as well, not just the ring.
    EXPECT_EQ(ed->windows.storage.size(), 1u);
}

TEST_F(WindowKeys, ResizeMovesTheBorderAndShowsItsMessage) {
    // A script that runs out inside the resize leaves its message on the screen.
    keys("<Ctrl-O>h<Ctrl-O>g<Up><Up>");
    EXPECT_EQ(shown(25), " Press \x18\x19 to expand window up/down, <Esc> to quit.");
    EXPECT_EQ(layout(), "1-11/11 12-25/25*");
    EXPECT_EQ(shown(11).substr(0, 4), "L 1 ");
    EXPECT_EQ(shown(12), "a1");
}

TEST_F(WindowKeys, ResizeIgnoresOtherCommandsAndEndsWithEnterOrEsc) {
    // Two steps up and one down put the border on row 12. The x does not end the resize, which
    // goes on until Enter.
    keys("<Ctrl-O>h<Ctrl-O>g<Up><Up><Down>x<Enter>");
    EXPECT_EQ(layout(), "1-12/12 13-25/25*");
    EXPECT_EQ(shown(25).substr(0, 4), "L 1 ");
    EXPECT_EQ(CommandResult(*ed), 1);
    EXPECT_EQ(ed->ring.cur().lineCount(), 40);  // the x was not typed
}

TEST_F(WindowKeys, ResizeKeepsThreeRowsAndFailsAlone) {
    // The command is found and run, hence true, but with a single window there is no border to
    // move and its result is 0.
    EXPECT_TRUE(t->runCommand(cmd::ResizeWindow));
    EXPECT_EQ(CommandResult(*ed), 0);
    // Nine steps take the border from 13 to 22, where the lower window is down to three rows. The
    // remaining three steps change nothing.
    keys("<Ctrl-O>h<Ctrl-O>s" + repeat("<Down>", 12) + "<Esc>");
    EXPECT_EQ(layout(), "1-22/22 23-25/25*");
    keys("<Ctrl-O>g<Up><Up><Esc>");
    EXPECT_EQ(layout(), "1-20/20 21-25/25*");
    // The top window stops at three rows in the same way, after 17 of the 20 steps.
    keys("<Ctrl-O>p<Ctrl-O>g" + repeat("<Up>", 20) + "<Esc>");
    EXPECT_EQ(layout(), "1-3/3* 4-25/25");
    // Not while zoomed.
    keys("<Ctrl-O>z<Ctrl-O>g");
    EXPECT_EQ(CommandResult(*ed), 0);
}

TEST_F(WindowKeys, ResizeOfAMiddleWindowMovesTheBorderOnItsStatusSide) {
    struct Case {
        bool statusAtBottom;
        const char* keys;
        const char* before;
        const char* after;
    } cases[] = {
        // The lower border moves down: the middle window grows, the one below shrinks.
        {true, "<Ctrl-O>g<Down><Esc>", "1-13/13 14-19/19* 20-25/25", "1-13/13 14-20/20* 21-25/25"},
        // The upper border moves up: the middle window grows, the one above shrinks.
        {false, "<Ctrl-O>g<Up><Esc>", "1-13/1 14-19/14* 20-25/20", "1-12/1 13-19/13* 20-25/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusAtBottom);
        ConfigBlock config = screenConfig();
        config.setFlag(cfg::StatusAtBottom, c.statusAtBottom);
        // The restart replaces the editor made in SetUp, so the file and the first window have to
        // be set up again for each case.
        start(80, 25, config);
        addFile("/a", numbered(40, "a"));
        firstWindow();
        keys("<Ctrl-O>h<Ctrl-O>h<Ctrl-O>p");
        EXPECT_EQ(layout(), c.before);
        keys(c.keys);
        EXPECT_EQ(layout(), c.after);
    }
}

TEST_F(WindowKeys, ScreenLineCountsRefitTheWindows) {
    // The key switches between 25 and 50 rows. A change of the row count leaves one window over
    // the whole area, so the split is gone after it.
    keys("<Ctrl-O>h<Ctrl-F1>");
    EXPECT_EQ(ed->video.screenRows, 50);
    EXPECT_EQ(layout(), "1-50/50*");
    EXPECT_EQ(shown(40), "a40");
    EXPECT_EQ(shown(41), "<*** End of File ***>");
    EXPECT_EQ(shown(50).substr(0, 4), "L 1 ");
    keys("<Ctrl-F1>");
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(layout(), "1-25/25*");
    EXPECT_EQ(shown(25).substr(0, 4), "L 1 ");
    EXPECT_TRUE(t->runCommand(cmd::Set43or50Lines));
    EXPECT_EQ(ed->video.screenRows, 50);
    EXPECT_TRUE(t->runCommand(cmd::Set25Lines));
    EXPECT_EQ(ed->video.screenRows, 25);
    // A terminal that keeps its size keeps the windows too.
    keys("<Ctrl-O>h");
    t->display.acceptResize = false;
    keys("<Ctrl-F1>");
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(layout(), "1-13/13 14-25/25*");
}

TEST_F(WindowKeys, ATerminalResizeLaysTheScreenOutAgain) {
    keys("<Ctrl-O>h");
    t->display.resize(100, 30);
    keys("<Ctrl-O>z");  // the pass that sees the resize refits before reading the key
    EXPECT_EQ(ed->video.screenCols, 100);
    EXPECT_EQ(layout(), "1-30/30*");
    EXPECT_EQ(ed->windows.cur().width, 100);
    EXPECT_EQ(CommandResult(*ed), 0);  // one window: nothing to zoom
    EXPECT_EQ(shown(29), "a29");
    EXPECT_EQ(shown(30).substr(0, 4), "L 1 ");
    // The cursor far right stays inside a narrower window.
    moveTo(5, 5, 90);
    t->display.resize(60, 30);
    keys("<Ctrl-O>z");
    EXPECT_EQ(ed->ring.cur().column, 90);
    EXPECT_EQ(ed->ring.cur().screenCol, 60);
    // Column 90 in a window 60 wide needs 90 - 60 = 30 columns scrolled off to the left, which
    // puts the cursor on the last screen column.
    EXPECT_EQ(ed->ring.cur().leftOffset, 30);
    EXPECT_EQ(t->display.cursor.col, 60);
    t->display.resize(20, 8);
    // The resize is handled before the key here too: the screen first becomes one window of 8
    // rows, which then splits into 4 and 4.
    keys("<Ctrl-O>h");
    EXPECT_EQ(layout(), "1-4/4 5-8/8*");
    EXPECT_EQ(shown(8).substr(0, 14), "L 5       C 90");
    EXPECT_EQ(t->display.cursor.col, 20);
}

TEST_F(WindowKeys, ASplitWithoutMemoryForTheWindowSaysSo) {
    exhaustHeap();
    // The message waits for Esc on the status line (no room for a box
    // either), the window's own: it has its rows back.
    keys("<Ctrl-O>h");
    EXPECT_EQ(shown(25), "Out of memory - Press <Esc>");
}

TEST_F(WindowKeys, ASplitWithoutMemoryForTheWindowKeepsTheOldOne) {
    exhaustHeap();
    keys("<Ctrl-O>h<Esc>");
    EXPECT_EQ(CommandResult(*ed), 0);  // failed: a repeat of it stops
    EXPECT_EQ(layout(), "1-25/25*");
    // Row 13 would have been the upper window's status line. Text there shows that the failed
    // split handed the lower rows back.
    EXPECT_EQ(shown(13), "a13");
    EXPECT_EQ(shown(25).substr(0, 4), "L 1 ");
}

}  // namespace
}  // namespace tovik::screen_test
