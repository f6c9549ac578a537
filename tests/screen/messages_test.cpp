/*
 * Checks messages, beeps and error boxes by the screen cells, colours and bell counts they leave
 * behind. The fixture fills the screen with dots, so a cell that was drawn on stands out from one
 * left alone. ErrorBox waits for a key that closes it; the tests never supply one, so the key
 * script runs out, KeyScriptEnded is thrown and the screen can be examined.
 */
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "screen_fixture.h"

namespace tovik::screen_test {
namespace {

struct Messages : ScreenFixture {
    // Windows are created top then bottom, which makes the lower one current, with its status line
    // on row 25. The dots go on last, over what the windows drew.
    void SetUp() override {
        ScreenFixture::SetUp();
        PrepareEditingArea(*ed);
        ASSERT_EQ(CreateWindow(*ed, 1, 1, 80, 12), 1);
        ASSERT_EQ(CreateWindow(*ed, 1, 13, 80, 25), 1);
        fillScreen('.', 0x07);
    }
};

TEST_F(Messages, APassingMessageCoversTheCurrentStatusLine) {
    ed->video.currentAttr = 0x1E;
    ShowMessage(*ed, "Saving...");
    EXPECT_EQ(text(1, 25, 11), "Saving...  ");
    EXPECT_EQ(ch(80, 25), ' ');
    EXPECT_EQ(attr(1, 25), kMessage);
    EXPECT_EQ(ch(1, 12), '.');
    EXPECT_TRUE(ed->redraw.statusRedraw);
    EXPECT_EQ(ed->video.currentAttr, 0x1E);

    // Suspended screen updating: nothing drawn, the status line still rebuilt later.
    fillScreen('.', 0x07);
    // The first message left this flag set; cleared here, it can only be true again through the
    // hidden one.
    ed->redraw.statusRedraw = false;
    ed->redraw.screenOff = true;
    ShowMessage(*ed, "Hidden");
    EXPECT_EQ(ch(1, 25), '.');
    EXPECT_TRUE(ed->redraw.statusRedraw);
}

TEST_F(Messages, InsideABoxTheMessageStillGoesToTheStatusLine) {
    ASSERT_EQ(OpenPopup(*ed, 20, 5, 40, 9, kFrameSingle, ""), 1);
    GotoXY(*ed, 2, 2);
    ShowMessage(*ed, "Note");
    EXPECT_EQ(text(1, 25, 5), "Note ");
    // The box's own output window and cursor are in force again; its inside starts at 21, one
    // column in from the frame at 20.
    EXPECT_EQ(ed->video.outLeft, 21);
    EXPECT_EQ(ed->video.outCol, 2);
    EXPECT_EQ(ed->video.outRow, 2);
}

TEST_F(Messages, BeepFollowsTheSoundSetting) {
    Beep(*ed);
    EXPECT_EQ(display.bells, 1);
    ed->cfg.setFlag(cfg::Sound, false);
    Beep(*ed);
    EXPECT_EQ(display.bells, 1);
}

TEST_F(Messages, JoinTextsJoinsInOrder) {
    EXPECT_EQ(JoinTexts({"Quitting ", "/tmp/a.txt", ""}), "Quitting /tmp/a.txt");
    EXPECT_EQ(JoinTexts({}), "");
}

// A message and the system's reason read as two sentences, never run together.
TEST_F(Messages, AReasonFollowsItsMessageAsASentenceOfItsOwn) {
    EXPECT_EQ(WithReason("Cannot erase or rename original file", "File exists"),
              "Cannot erase or rename original file. File exists");
    EXPECT_EQ(WithReason("Write error.", "File too large"), "Write error. File too large");
    EXPECT_EQ(WithReason("Open error.", ""), "Open error.");
}

TEST_F(Messages, AnErrorBoxSitsTopLeftAndHoldsWhileOtherKeysArrive) {
    for (std::uint16_t w : {0x1E61, 0x3B00, 0x1C0D}) keys.word(w);  // a, F1, Enter
    EXPECT_THROW(ErrorBox(*ed, "12345678901234567890"), KeyScriptEnded);
    // 20 characters + " - Press <Esc>": a box 37 wide, 3 high.
    EXPECT_EQ(ch(1, 1), 201);
    EXPECT_EQ(ch(37, 1), 187);
    EXPECT_EQ(ch(38, 1), '.');
    EXPECT_EQ(ch(37, 3), 188);
    EXPECT_EQ(text(2, 2, 36), "12345678901234567890 - Press <Esc> \xBA");
    EXPECT_EQ(attr(2, 2), kErrorBox);
    EXPECT_EQ(GetCursorCol(*ed), 36);
    EXPECT_EQ(GetCursorRow(*ed), 2);
    EXPECT_EQ(display.bells, 1);
    EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(Messages, WithFourBoxesOpenTheErrorGoesToTheStatusLine) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(OpenPopup(*ed, 5 + i, 2 + i, 30 + i, 8 + i, kFrameSingle, ""), 1);
    ed->cfg.setFlag(cfg::Sound, false);
    EXPECT_THROW(ErrorBox(*ed, "Disk full."), KeyScriptEnded);
    EXPECT_EQ(text(1, 25, 26), "Disk full. - Press <Esc>  ");
    EXPECT_EQ(ch(80, 25), ' ');
    EXPECT_EQ(display.bells, 0);
    EXPECT_EQ(ed->video.outLeft, 9);  // the innermost box's window is back
}

TEST_F(Messages, AnErrorBoxOnANarrowScreenStaysOnTheScreen) {
    start(20, 8);
    PrepareEditingArea(*ed);
    EXPECT_THROW(ErrorBox(*ed, "Out of memory"), KeyScriptEnded);
    EXPECT_EQ(ch(20, 1), 187);
    // 27 characters do not fit the 18 columns inside the frame: 17 are shown and the last column
    // stays blank.
    EXPECT_EQ(text(2, 2, 18), "Out of memory - P ");
    EXPECT_EQ(ch(1, 4), ' ');
}

}  // namespace
}  // namespace tovik::screen_test
