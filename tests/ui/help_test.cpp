// The help screen and the user's own screen: both take the whole screen until
// any key, and the editor's screen comes back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/help_text.h"
#include "editor_access.h"
#include "harness.h"
#include "ui/menu_commands.h"

namespace tovik::test {
namespace {

class FullScreenViews : public ::testing::Test {
protected:
    // An editor of the given size holding one file, waiting in the text.
    // The first hint is off: the screen before is to be the editor's own.
    void start(int cols, int rows, ConfigBlock config = ConfigBlock::defaults()) {
        config.setFlag(cfg::ShowStartHint, false);
        t = std::make_unique<TestEditor>(config, cols, rows);
        t->file("a.txt", "first line\n");
        ASSERT_EQ(t->run({"a.txt"}), kScriptEnded);
    }
    // The grid row as presented, every cell.
    std::string shownRow(int r) const {
        std::string s;
        for (int c = 1; c <= t->display.shownCols; ++c) s += static_cast<char>(t->display.ch(c, r));
        return s;
    }

    std::unique_ptr<TestEditor> t;
};

TEST_F(FullScreenViews, HelpFillsItsRowsAndLeavesTheRestAlone) {
    const std::vector<std::string> help = unpackHelpText(ConfigBlock::defaults());
    ASSERT_EQ(help.size(), 25u);
    struct Case {
        int cols, rows;
        // The smaller of the 25 help lines and the screen's rows: 25 on an 80x50 screen, but 10 on
        // a 40x10 one.
        int helpRows;
    } cases[] = {{80, 50, 25}, {80, 25, 25}, {100, 25, 25}, {40, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        start(c.cols, c.rows);
        std::vector<std::string> before;
        // Taken before the help opens, to compare the rows it must not touch.
        for (int r = 1; r <= c.rows; ++r) before.push_back(shownRow(r));
        // The keys run out while the help waits: the screen is as presented then.
        EXPECT_FALSE(t->runCommand(cmd::Help));
        for (int r = 1; r <= c.helpRows; ++r) {
            // The resize works both ways: at 40 columns it cuts a longer line, at 100 it pads a
            // shorter one with blanks.
            std::string expect = help[static_cast<std::size_t>(r - 1)];
            expect.resize(static_cast<std::size_t>(c.cols), ' ');
            EXPECT_EQ(shownRow(r), expect) << "row " << r;
            // The last column shows that the help colour reaches the edge, past the end of the
            // text.
            EXPECT_EQ(t->display.attr(c.cols, r), t->ed.cfg.byte(cfg::HelpColor));
        }
        // This has rows to check just in the 80x50 case, where it covers rows 26 to 50.
        for (int r = c.helpRows + 1; r <= c.rows; ++r)
            EXPECT_EQ(shownRow(r), before[static_cast<std::size_t>(r - 1)]) << "row " << r;
        EXPECT_EQ(t->display.cursor.shape, CursorShape::Hidden);
    }
}

TEST_F(FullScreenViews, AnyKeyLeavesTheHelpAndTheEditorComesBack) {
    for (std::string_view key : {"<Esc>", "<Ctrl-K>", "q", "<F1>", "<Enter>"}) {
        SCOPED_TRACE(std::string(key));
        start(80, 25);
        t->keys(std::string("<F1>") + std::string(key) + "b");
        EXPECT_FALSE(t->runLoop());
        EXPECT_EQ(LastCommand(t->ed), cmd::TypeChar) << "the key after it is the next command";
        EXPECT_TRUE(t->display.contains("bfirst line"));
        EXPECT_FALSE(t->display.contains("Press Any Key to Return"));
        EXPECT_EQ(t->ed.video.popupCount, 1) << "the saved user's screen alone";
    }
}

// PgDn shows the second page (what came beyond the first set of commands),
// PgUp the first again, and any other key leaves from either (PgDn on
// the second page too, PgUp on the first); a page
// shorter than the one before it clears the rest of that one's rows.
TEST_F(FullScreenViews, PgDnShowsTheSecondPageAndPgUpTheFirst) {
    const std::vector<std::string> help = unpackHelpText(ConfigBlock::defaults());
    start(80, 25);
    t->keys("<PgDn>");
    EXPECT_FALSE(t->runCommand(cmd::Help));
    EXPECT_NE(t->display.row(1).find("Added Commands"), std::string::npos) << t->screen();
    for (std::string_view item : {"Undo           @Backspace", "Redo           @T", "undO, Redo", "Esc V U",
                                  "save settinGs  Esc V G", "Bracketed paste"})
        EXPECT_TRUE(t->display.contains(item)) << item << "\n" << t->screen();
    EXPECT_EQ(t->display.row(25), "") << "page one's last row is cleared";

    for (std::string_view last : {"<PgUp><Esc>", "<PgUp><PgUp>", "<PgUp><PgDn><Esc>", "<PgDn>", "q"}) {
        SCOPED_TRACE(std::string(last));
        start(80, 25);
        t->keys(std::string("<F1><PgDn>") + std::string(last) + "b");
        EXPECT_FALSE(t->runLoop());
        EXPECT_EQ(LastCommand(t->ed), cmd::TypeChar) << "the key after the help is the next command";
        EXPECT_TRUE(t->display.contains("bfirst line"));
    }
    // Back on page one, it is as shipped, every row.
    start(80, 25);
    t->keys("<PgDn><PgUp>");
    EXPECT_FALSE(t->runCommand(cmd::Help));
    for (int r = 1; r <= 25; ++r) {
        std::string expect = help[static_cast<std::size_t>(r - 1)];
        expect.resize(80, ' ');
        EXPECT_EQ(shownRow(r), expect) << "row " << r;
    }
}

TEST_F(FullScreenViews, HelpOfAShorterText) {
    ConfigBlock config = ConfigBlock::defaults();
    const std::string_view lines[] = {"one", "two"};
    const std::vector<std::uint8_t> packed = packHelpLines(lines);
    // The shorter text is copied over the start of the shipped one and the rest of the field is
    // not cleared, so the unchanged third row shows that the help stops after its own two lines.
    std::copy(packed.begin(), packed.end(), config.at(cfg::HelpText));
    start(80, 25, config);
    const std::string third = shownRow(3);
    EXPECT_FALSE(t->runCommand(cmd::Help));
    EXPECT_EQ(t->display.row(1), "one");
    EXPECT_EQ(t->display.row(2), "two");
    EXPECT_EQ(shownRow(3), third);
}

TEST_F(FullScreenViews, TheEntryScreenIsShownUntilAKey) {
    start(80, 25);
    t->keys("<Alt-F10><Ctrl-Q>b");
    EXPECT_FALSE(t->runLoop());
    EXPECT_EQ(LastCommand(t->ed), cmd::TypeChar) << "the key is taken, even a prefix";
    EXPECT_FALSE(t->display.showingUserScreen);
    EXPECT_EQ(t->display.userScreenShows, 1);
    EXPECT_TRUE(t->display.contains("bfirst line")) << "the editor's screen is presented again";

    // Nothing to show: no user's screen kept, or a screen of another size.
    ConfigBlock config = ConfigBlock::defaults();
    config.setFlag(cfg::RestoreDosScreen, false);
    start(80, 25, config);
    EXPECT_TRUE(t->runCommand(cmd::ShowEntryScreen));
    EXPECT_EQ(CommandResult(t->ed), 0);
    start(80, 25);
    EXPECT_TRUE(t->runCommand(cmd::Set43or50Lines));
    ASSERT_EQ(t->ed.video.screenRows, 50);
    EXPECT_TRUE(t->runCommand(cmd::ShowEntryScreen));
    EXPECT_EQ(CommandResult(t->ed), 0);
    EXPECT_EQ(t->display.userScreenShows, 0);
}

}  // namespace
}  // namespace tovik::test
