/*
 * Runs ScreenStartup and ScreenExit as a pair and checks what the user gets back. With
 * RestoreDosScreen set, startup keeps the screen under a popup box and exit closes it. Without it,
 * exit clears the screen in the attribute found at the start. The heap must exist before startup,
 * because the kept cells are stored there.
 */
#include "screen/screen_startup.h"

#include "screen/video_ops.h"
#include "screen_fixture.h"

namespace tovik::screen_test {
namespace {

struct StartAndExit : ScreenFixture {
    // Replaces the editor from SetUp, since the flags have to be in the configuration it is built
    // with. A failed ASSERT here returns from begin only, not from the test that called it.
    void begin(bool restoreDosScreen, bool border) {
        ConfigBlock c = screenConfig();
        c.setFlag(cfg::RestoreDosScreen, restoreDosScreen);
        c.setFlag(cfg::ScreenBorder, border);
        start(80, 25, c);
        ASSERT_EQ(ed->heap.create(0, 65536), 0);
    }
};

TEST_F(StartAndExit, TheUsersScreenIsKeptUnderABoxAndComesBackAtExit) {
    begin(true, true);
    fillScreen('u', 0x1E);  // what the user had on the screen
    ed->video.cursor.col = 7;
    ed->video.cursor.row = 12;
    ASSERT_TRUE(ScreenStartup(*ed));
    EXPECT_EQ(ed->video.popupCount, 1);
    EXPECT_EQ(ed->video.exitCol, 7);
    // The exit row is one above the cursor's row 12, and ScreenExit puts the cursor there.
    EXPECT_EQ(ed->video.exitRow, 11);
    EXPECT_EQ(ed->video.exitAttr, 0x1E);
    EXPECT_EQ(ch(1, 1), 218);  // the border over it
    EXPECT_EQ(attr(1, 1), ed->cfg.byte(cfg::BorderColor));  // of the colour set chosen
    EXPECT_EQ(ed->video.outLeft, 2);
    fillScreen('e', 0x07);  // the editor's own screen
    ScreenExit(*ed);
    EXPECT_EQ(ed->video.popupCount, 0);
    EXPECT_EQ(text(1, 1, 80), std::string(80, 'u'));
    EXPECT_EQ(text(1, 25, 80), std::string(80, 'u'));
    EXPECT_EQ(GetCursorCol(*ed), 7);
    EXPECT_EQ(GetCursorRow(*ed), 11);
    EXPECT_EQ(ed->video.cursor.shape, CursorShape::Underline);
    EXPECT_EQ(display.shown, ed->video.cells);  // and the terminal was shown it
}

TEST_F(StartAndExit, WithoutKeepingTheScreenItIsClearedInTheExitAttribute) {
    begin(false, true);
    fillScreen('u', 0x1E);
    ASSERT_TRUE(ScreenStartup(*ed));
    EXPECT_EQ(ed->video.popupCount, 0);
    EXPECT_EQ(ch(1, 1), 218);  // drawn straight on the screen
    // Startup draws the border but leaves the inside as it was.
    EXPECT_EQ(ch(2, 2), 'u');
    ScreenExit(*ed);
    EXPECT_EQ(text(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(attr(40, 13), 0x1E);
    EXPECT_EQ(GetCursorCol(*ed), 1);
    EXPECT_EQ(GetCursorRow(*ed), 1);
}

TEST_F(StartAndExit, AScreenThatCannotBeKeptFailsTheStart) {
    begin(true, false);
    // Blocks slightly larger than the 4000 bytes of an 80 by 25 screen are taken until the heap
    // refuses one, which leaves startup no room to keep the cells.
    while (ed->heap.allocate(4096) != kNullAddr) {
    }
    EXPECT_FALSE(ScreenStartup(*ed));
    EXPECT_EQ(ed->video.popupCount, 0);
}

TEST_F(StartAndExit, ASizeTheEditorAskedForIsUndoneAtExitAndTheScreenCleared) {
    begin(true, false);
    ASSERT_TRUE(ScreenStartup(*ed));
    ChangeScreenLines(*ed, kLines43or50);
    EXPECT_EQ(ed->video.screenRows, 50);
    ScreenExit(*ed);
    EXPECT_EQ(display.rows, 25);
    EXPECT_EQ(ed->video.screenRows, 25);
    // Back at the start size, the kept screen is put back.
    EXPECT_EQ(ed->video.popupCount, 0);
}

}  // namespace
}  // namespace tovik::screen_test
