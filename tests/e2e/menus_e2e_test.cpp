// The menus, the help screen, the ASCII chart and box drawing in the real
// binary as a user reaches them; each ends with the file on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

class Menus : public EditorTest {
protected:
    // Esc on its own (a key right after it would make it Alt with that key),
    // then the bar.
    void openBar() {
        keys({"Escape"});
        ASSERT_TRUE(screenShows(" File  Window  Block  Search  Print  Macro  Editing  View  Other  Quit"));
    }
    void leave() {
        keys({"M-x"});
        if (session.waitFor("Save changes?", 500ms)) keys({"y"});
        ASSERT_TRUE(endedWith(0));
    }
};

TEST_F(Menus, EscOpensTheBarAndAToggleShowsItsNewState) {
    dir.file("a.txt", "first line\n");
    openFiles({"a.txt"});
    ASSERT_TRUE(statusShows(" IA "));  // insert and auto-indent on
    openBar();
    type("o");
    ASSERT_TRUE(screenShows(" Insert            [on ] "));
    type("i");
    ASSERT_TRUE(statusShows("  A "));  // insert now off
    openBar();
    type("o");
    ASSERT_TRUE(screenShows(" Insert            [off] "));
    keys({"Escape"});
    ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("[off]") == std::string::npos; }));
    keys({"Escape"});  // the bar closes
    ASSERT_TRUE(session.waitUntil([&] { return session.capture().find(" Window ") == std::string::npos; }));
    type("X");  // overwrites
    ASSERT_TRUE(screenShows("Xirst line"));
    leave();
    EXPECT_EQ(dir.read("a.txt"), "Xirst line\n");
}

// Under a UTF-8 locale the editor starts in the UTF-8 view: the status line
// shows the code point at the cursor. The View menu switches to code page
// 437, where the same character is its first byte, and the file stays as it was.
TEST_F(Menus, AUtf8LocaleStartsTheUtf8ViewAndTheViewMenuSwitchesIt) {
    dir.file("a.txt", "\xC3\xA9t\xC3\xA9\n");
    locale = "C.UTF-8";
    openFiles({"a.txt"});
    ASSERT_TRUE(statusShows(" U+00E9 "));
    openBar();
    type("v");
    ASSERT_TRUE(screenShows(" Utf-8 view [on ] "));
    type("u");
    ASSERT_TRUE(statusShows(" C3h,195"));
    keys({"End"});
    ASSERT_TRUE(statusShows("C 6 "));  // after five bytes, five columns
    openBar();
    type("v");
    ASSERT_TRUE(screenShows(" Utf-8 view [off] "));
    type("u");
    ASSERT_TRUE(statusShows("C 4 "));  // the same place: after three characters
    leave();
    EXPECT_EQ(dir.read("a.txt"), "\xC3\xA9t\xC3\xA9\n");
}

TEST_F(Menus, AltFOpensTheFileMenuAndItsSaveSaves) {
    dir.file("a.txt", "first line\n");
    openFiles({"a.txt"});
    type("new ");
    ASSERT_TRUE(screenShows("new first line"));
    keys({"M-f"});
    ASSERT_TRUE(screenShows(" Changename... "));
    type("s");
    ASSERT_TRUE(fileHolds("a.txt", "new first line\n"));
    ASSERT_TRUE(showsFile("a.txt", false));
    leave();
}

TEST_F(Menus, HelpShowsUntilAnyKey) {
    dir.file("a.txt", "first line\n");
    openFiles({"a.txt"});
    keys({"F1"});
    ASSERT_TRUE(screenShows("Selected Tovik Commands By Function"));
    ASSERT_TRUE(screenShows("GotoBlockBeg   ^QB"));
    type("q");  // taken by the help screen, not typed
    ASSERT_TRUE(screenShows("first line"));
    ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("GotoBlockBeg") == std::string::npos; }));
    type("z");
    ASSERT_TRUE(screenShows("zfirst line"));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("a.txt", "zfirst line\n"));
    leave();
}

TEST_F(Menus, TheAsciiChartInsertsACharacter) {
    dir.file("a.txt", "first line\n");
    openFiles({"a.txt"});
    openBar();
    type("o");
    ASSERT_TRUE(screenShows(" ascii charT  \u25ba"));
    type("t");
    ASSERT_TRUE(screenShows("Dec Hex Chr"));
    type("2");  // to 200
    ASSERT_TRUE(screenShows("200  C8   \u255a"));
    keys({"Enter"});
    ASSERT_TRUE(screenShows("\u255afirst line"));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("a.txt", "\xC8" "first line\n"));
    leave();
}

TEST_F(Menus, ABoxDrawnWithTheCursorKeys) {
    startEditor("box.txt");
    ASSERT_TRUE(statusShows("Editing new file"));
    keys({"S-F1"});
    ASSERT_TRUE(statusShows(" B "));
    keys({"Right", "Right", "Right", "Down", "Down", "Left", "Left", "Left", "Up", "Up", "Right"});
    ASSERT_TRUE(windowStartsWith({"\u250c\u2500\u2500\u2510", "\u2502  \u2502", "\u2514\u2500\u2500\u2518"}));
    // Off again, the keys only move: to a new line below, where the double
    // style draws on.
    keys({"S-F1"});
    ASSERT_TRUE(session.waitUntil([&] { return statusLine().find(" B ") == std::string::npos; }));
    keys({"Down", "Down", "End", "Enter", "S-F1", "M-F1"});
    ASSERT_TRUE(screenShows("Box Style"));
    type("d");
    keys({"Right", "Right", "Down"});
    ASSERT_TRUE(windowStartsWith({"\u250c\u2500\u2500\u2510", "\u2502  \u2502", "\u2514\u2500\u2500\u2518",
                                  "\u2550\u2550\u2557"}));
    keys({"C-k", "s"});
    ASSERT_TRUE(fileHolds("box.txt", "\xDA\xC4\xC4\xBF\n\xB3  \xB3\n\xC0\xC4\xC4\xD9\n\xCD\xCD\xBB\n\n"));
    leave();
}

// A right margin set and saved from the View menu is the margin of the
// next start: the settings file is the user's own, under XDG_CONFIG_HOME.
TEST_F(Menus, SaveSettingsKeepsTheRightMarginForTheNextStart) {
    dir.file("a.txt", "first line\n");
    const std::string config = "XDG_CONFIG_HOME=" + dir.pathOf("cfg");
    startEditor("a.txt", config);
    ASSERT_TRUE(showsFile("a.txt", false));
    keys({"C-o", "r"});
    ASSERT_TRUE(screenShows("Right margin [1..1000]:"));
    ASSERT_TRUE(screenShows("72")) << session.capture();
    keys({"BSpace", "BSpace"});
    type("60");
    keys({"Enter"});
    openBar();
    type("v");
    ASSERT_TRUE(screenShows(" save settinGs "));
    type("g");
    ASSERT_TRUE(statusShows("Settings saved in " + dir.pathOf("cfg/tovik/settings")));
    // Setting the margin turned word wrap on as well.
    EXPECT_EQ(dir.read("cfg/tovik/settings"), "RightMargin = 60\nWordWrap = 1\n");
    EXPECT_EQ(dir.mode("cfg/tovik"), 0700);
    leave();

    startEditor("a.txt", config);
    ASSERT_TRUE(showsFile("a.txt", false));
    keys({"C-o", "r"});
    ASSERT_TRUE(screenShows("Right margin [1..1000]:"));
    ASSERT_TRUE(screenShows("60")) << session.capture();
    keys({"Escape"});
    leave();
}

}  // namespace
}  // namespace tovik::e2e
