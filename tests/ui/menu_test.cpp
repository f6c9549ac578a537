#include "ui/menus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/key_names.h"
#include "editor_access.h"
#include "harness.h"
#include "screen/video_ops.h"
#include "ui/macro_playback.h"
#include "ui/menu_commands.h"

namespace tovik::test {
namespace {

constexpr int kMenuOpen = -1;  // the keys ran out with the menu still open

// An editor with one file loaded, waiting in the text.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.file("a.txt", "one\ntwo\n");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        t.ed.cfg.setByte(cfg::MenuColor, 0x1F);
        t.ed.cfg.setByte(cfg::MenuSelectColor, 0x70);
    }

    // The menus with these keys: the command chosen (NoOp for none), or
    // kMenuOpen when the keys ran out first.
    int menu(std::string_view keys) {
        t.keys(keys);
        SetPendingCommand(t.ed, false);
        try {
            const CommandCode c = RunMainMenu(t.ed, cmd::MainMenu);
            EXPECT_EQ(t.keyboard.remaining(), 0u) << "keys left over";
            EXPECT_EQ(PendingCommand(t.ed), c != cmd::NoOp);
            if (c != cmd::NoOp) {
                EXPECT_EQ(LastKey(t.ed).command, c);
            }
            return c;
        } catch (const KeyScriptEnded&) {
            return kMenuOpen;
        }
    }

    // n characters of a grid row from a column.
    std::string text(int col, int row, int n) const { return test::GridText(t.ed, row, col, n); }
    std::uint8_t attrAt(int col, int row) const { return cellAttr(test::GridCell(t.ed, col, row)); }
    bool gridHolds(std::string_view s) const {
        const Video& v = t.ed.video;
        for (int r = 1; r <= v.screenRows; ++r)
            if (text(1, r, v.screenCols).find(s) != std::string::npos) return true;
        return false;
    }

    TestEditor t;
};

// Every item of every menu: its hotkey is a capital letter of its text, and
// typing the menu's letter and then that hotkey leaves the item's command
// pending for the key reader.
TEST_F(MenuTest, EveryItemLeavesItsCommandPending) {
    std::set<char> menuLetters;
    for (const Menu& m : MainMenus()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_TRUE(menuLetters.insert(m.name[0]).second) << "two menus start with the same letter";
        ASSERT_EQ(m.hotkeys.size(), m.items.size());
        std::set<char> hotkeys;
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            const MenuItem& item = m.items[i];
            const char key = m.hotkeys[i];
            SCOPED_TRACE(std::string(item.text));
            if (item.text.empty()) {
                EXPECT_EQ(key, ' ') << "a separator has no hotkey";
                continue;
            }
            EXPECT_NE(item.text.find(key), std::string_view::npos) << "hotkey " << key;
            EXPECT_TRUE(hotkeys.insert(key).second) << "hotkey " << key << " twice";
            EXPECT_EQ(menu(std::string(1, static_cast<char>(m.name[0] | 0x20)) + static_cast<char>(key | 0x20)),
                      item.command);
        }
    }
}

TEST_F(MenuTest, BarAndDropDownKeys) {
    struct Case {
        const char* what;
        int lastMenu;  // the bar opens on it
        const char* keys;
        int result;
        int lastMenuAfter;
    } cases[] = {
        {"Esc leaves the bar without a choice", 3, "<Esc>", cmd::NoOp, 3},
        {"Right on Quit wraps to File", 10, "<Right><Esc>", cmd::NoOp, 1},
        {"Left on File wraps to Quit", 1, "<Left><Esc>", cmd::NoOp, 10},
        {"a blank moves on without opening", 1, " <Esc>", cmd::NoOp, 2},
        {"Home and End go to the first and last", 4, "<End><Home><Right><Esc>", cmd::NoOp, 2},
        {"PgDn and PgUp too", 4, "<PgDn><Esc>", cmd::NoOp, 10},
        {"a letter no menu starts is ignored", 1, "zfs", cmd::SaveFile, 1},
        {"o opens Other", 1, "oi", cmd::ToggleInsert, 9},
        {"v opens View, after Editing", 1, "v<Left>a", cmd::AddLine, 7},
        {"Enter opens the current menu", 7, "<Enter>a", cmd::AddLine, 7},
        {"Down opens it too, on its first item", 6, "<Down><Enter>", cmd::MacroRecord, 6},
        {"Up opens it too", 2, "<Up><Down><Enter>", cmd::SplitWindow, 2},
        {"separators are stepped over", 1, "<Enter><Up><Up><Enter>", cmd::GlobalFile, 1},
        {"Right in a drop-down opens the next one", 10, "q<Right>s", cmd::SaveFile, 1},
        {"Right from Editing opens View", 7, "e<Right>u", cmd::ToggleUtf8View, 8},
        {"Left in a drop-down opens the one before", 1, "f<Left>x", cmd::GlobalExit, 10},
        {"Esc in a drop-down goes back to the bar", 1, "f<Esc>wz", cmd::ZoomWindow, 2},
        {"Esc in a drop-down, Esc on the bar", 1, "f<Esc><Esc>", cmd::NoOp, 1},
        {"an unknown letter in a drop-down is ignored", 1, "f#s", cmd::SaveFile, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.menus = MenuState{};
        t.ed.menus.lastMenu = c.lastMenu;
        EXPECT_EQ(menu(c.keys), c.result);
        EXPECT_EQ(t.ed.menus.lastMenu, c.lastMenuAfter);
    }
}

TEST_F(MenuTest, ADropDownOpensOnTheItemChosenLast) {
    EXPECT_EQ(menu("fs"), cmd::SaveFile);
    EXPECT_EQ(menu("e<End><Enter>"), cmd::DelLtWord);
    EXPECT_EQ(menu("<Enter><Enter>"), cmd::DelLtWord);  // the bar opens on Editing
    EXPECT_EQ(menu("f<Enter>"), cmd::SaveFile);
    EXPECT_EQ(menu("f<Down><Esc><Esc>"), cmd::NoOp);  // leaving keeps the highlight too
    EXPECT_EQ(menu("f<Enter>"), cmd::Quit);
}

TEST_F(MenuTest, TheBarAndADropDownAsDrawn) {
    EXPECT_EQ(menu("e"), kMenuOpen);
    // The bar: a box over rows 2 to 4, its names from column 2 of its inside.
    EXPECT_EQ(text(2, 3, 72), " File  Window  Block  Search  Print  Macro  Editing  View  Other  Quit  ");
    EXPECT_EQ(text(1, 2, 1), "\xDA");
    EXPECT_EQ(text(80, 4, 1), "\xD9");
    for (int menu = 1; menu <= kMenuCount; ++menu) {
        const int col = 1 + MenuBarColumn(menu);
        const std::string_view name = MainMenus()[static_cast<std::size_t>(menu - 1)].name;
        EXPECT_EQ(text(col, 3, static_cast<int>(name.size())), name) << menu;
        EXPECT_EQ(attrAt(col, 3), menu == 7 ? 0x70 : 0x1F) << menu;
    }
    EXPECT_EQ(MenuBarColumn(1), 2);
    EXPECT_EQ(MenuBarColumn(8), 54);
    EXPECT_EQ(MenuBarColumn(kMenuCount), 67);
    // The Editing drop-down hangs from the bar at column 45; undO, Redo and
    // "delete word Left" follow Wrappara.
    EXPECT_EQ(text(45, 4, 1), "\xC2");
    EXPECT_EQ(text(46, 5, 10), " Addline  ");
    EXPECT_EQ(attrAt(47, 5), 0x70);
    EXPECT_EQ(text(46, 13, 10), " Wrappara ");
    EXPECT_EQ(text(46, 14, 6), " undO ");
    EXPECT_EQ(text(46, 15, 6), " Redo ");
    EXPECT_EQ(text(46, 16, 18), " delete word Left ");
    EXPECT_EQ(t.ed.video.cursor.shape, CursorShape::Hidden);
}

TEST_F(MenuTest, TheViewMenuHangsBelowItsName) {
    EXPECT_EQ(menu("v"), kMenuOpen);
    EXPECT_EQ(text(55, 3, 4), "View");
    EXPECT_EQ(text(54, 4, 1), "\xC2");
    EXPECT_EQ(text(55, 5, 18), " Utf-8 view [off] ");
}

// Each toggle item shows its setting; the settings come from the
// configuration block whoever changed them.
TEST_F(MenuTest, ToggleItemsShowTheirSetting) {
    struct Toggle {
        std::string_view itemStart;
        Field field;
        std::uint8_t on;
    } toggles[] = {
        {"Ignore case", cfg::SortOptions, 0x01},   {"desceNding", cfg::SortOptions, 0x02},
        {"Center finds", cfg::CenterFinds, 1},     {"print line Numbers", cfg::PrintLineNumbers, 1},
        {"print paUse", cfg::PrintPause, 1},       {"Autoindent", cfg::AutoIndent, 1},
        {"Insert", cfg::InsertMode, 1},            {"Wordwrap", cfg::WordWrap, 1},
        {"Backups", cfg::MakeBackups, 1},          {"Enter matching", cfg::EnterMatching, 1},
        {"sHow char value", cfg::ShowCharValue, 1}, {"Swap", cfg::SwapMode, 2},
        {"Utf-8 view", cfg::Utf8View, 1},
    };
    for (const Toggle& tg : toggles) {
        SCOPED_TRACE(std::string(tg.itemStart));
        const MenuItem* found = nullptr;
        for (const Menu& m : MainMenus())
            for (const MenuItem& item : m.items)
                if (item.text.starts_with(tg.itemStart)) found = &item;
        ASSERT_NE(found, nullptr);
        // The other sort option's bit is on: it does not count.
        t.ed.cfg.setByte(tg.field, tg.field.offset == cfg::SortOptions.offset ? 0x03 & ~tg.on : 0);
        EXPECT_TRUE(MenuItemText(t.ed, *found).ends_with("[off]"));
        t.ed.cfg.setByte(tg.field, tg.on);
        EXPECT_TRUE(MenuItemText(t.ed, *found).ends_with("[on ]"));
        EXPECT_EQ(MenuItemText(t.ed, *found).size(), found->text.size());
    }
}

// The view as shipped, "as the locale says", reads as off until start-up
// settles it, as the text reads it.
TEST_F(MenuTest, TheUtf8ViewAsTheLocaleSaysShowsOff) {
    t.ed.cfg.setByte(cfg::Utf8View, 2);
    const MenuItem& item = MainMenus()[7].items[0];
    EXPECT_EQ(MenuItemText(t.ed, item), "Utf-8 view [off]");
    EXPECT_FALSE(t.ed.ring.cur().textSettings().utf8);
}

// Through the main loop: Esc opens the menus, the item's command runs as if
// its key had been pressed, and the toggle shows its new state next time.
TEST_F(MenuTest, AChosenToggleRunsAndShowsItsNewState) {
    ASSERT_TRUE(t.ed.cfg.flag(cfg::InsertMode));
    t.keys("<Esc>oi<Esc>o");
    EXPECT_FALSE(t.runLoop());
    EXPECT_FALSE(t.ed.cfg.flag(cfg::InsertMode));
    EXPECT_TRUE(gridHolds(" Insert            [off] "));
}

TEST_F(MenuTest, TheChosenCommandRunsAndRepeats) {
    // Editing, Addline; RepeatCmd runs it twice more; File, Save.
    t.keys("<Esc>ea<Ctrl-Q>q<Ctrl-Y>2<Enter>X<Esc>fs");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("a.txt"), "one\n\n\nX\ntwo\n");
}

TEST_F(MenuTest, EscapeOpensTheMenusOnlyWhenSoSet) {
    t.ed.cfg.setFlag(cfg::EscOpensMenu, false);
    t.keys("x");
    EXPECT_EQ(Escape(t.ed, {.command = cmd::Escape}), 1);
    EXPECT_EQ(t.keyboard.remaining(), 1u) << "no key read";
    t.keyboard.clear();
    t.ed.cfg.setFlag(cfg::EscOpensMenu, true);
    t.keys("qx");
    EXPECT_EQ(Escape(t.ed, {.command = cmd::Escape}), cmd::GlobalExit);
    EXPECT_TRUE(PendingCommand(t.ed));
}

// A box that cannot be opened is said, and the menus never wait on it.
TEST_F(MenuTest, BoxesThatCannotOpen) {
    // Four boxes open (the saved user's screen among them): no room for the
    // bar. The error box shows on the message line and waits for its Esc.
    const int open = t.ed.video.popupCount;
    for (int i = open; i < kMaxPopups; ++i) ASSERT_EQ(OpenPopup(t.ed, 1, 10, 10, 12, kFrameSingle, ""), 1);
    EXPECT_EQ(menu("<Esc>"), cmd::NoOp);
    ClosePopup(t.ed);
    // Three boxes and the bar: no room for a drop-down. After its error box
    // the bar takes keys again.
    EXPECT_EQ(menu("f<Esc><Right><Esc>"), cmd::NoOp);
    EXPECT_EQ(t.ed.menus.lastMenu, 2);
    EXPECT_EQ(t.ed.video.popupCount, kMaxPopups - 1);
    while (t.ed.video.popupCount > open) ClosePopup(t.ed);
}

TEST_F(MenuTest, EveryDropDownFitsASmallScreen) {
    TestEditor small(20, 8);
    small.file("a.txt", "text\n");
    std::string keys = "<Esc>f";
    for (int i = 0; i < kMenuCount; ++i) keys += "<End><Right>";
    keys += "<Esc><Esc>";
    small.keys(keys);
    EXPECT_EQ(small.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(small.keyboard.remaining(), 0u);
    EXPECT_EQ(small.ed.video.popupCount, 1) << "the saved user's screen alone";
    EXPECT_EQ(small.ed.menus.lastMenu, 1);
}

// While a macro is recorded, the menu's own keys never go into it: the
// chosen command does, as if its key had been pressed.
// Items of the block, search, editing and macro menus run the real commands:
// the file on disk after each, from "one\ntwo\n" with the cursor at the top.
TEST(MenuItems, RunTheirCommands) {
    struct Case {
        const char* what;
        const char* keys;
        const char* saved;
    };
    const Case cases[] = {
        {"Block: mark Line twice, Delete", "<Esc>bl<Esc>bl<Esc>bd", "two\n"},
        {"Block: mark Line twice, Copy block at the line below", "<Esc>bl<Esc>bl<Down><Esc>bc", "one\none\ntwo\n"},
        {"Search: Find, then type there", "<Esc>sftwo<Enter><Enter>x", "one\nxtwo\n"},
        {"Search: Find from the top, then Again", "<Esc>sfo<Enter>g<Enter><Esc>saX", "one\ntwXo\n"},
        {"Editing: Deleteline twice, then undO, then Redo", "<Esc>ed<Esc>ed<Esc>eo<Esc>er", ""},
        {"Editing: Deleteline twice, then undO twice", "<Esc>ed<Esc>ed<Esc>eo<Esc>eo", "one\ntwo\n"},
        {"Editing: delete word Left", "<End><Esc>el", "\ntwo\n"},
        {"Macro: Execute scrap after a recording", "<Alt-0><Enter>z<Alt-0><Esc>me", "zzone\ntwo\n"},
        // Typed as two bytes of code page 437, then one character of UTF-8.
        {"View: Utf-8 view, then Backspace takes the whole character", "\xC3\xA9<Esc>vu<Backspace>", "one\ntwo\n"},
        {"View: Utf-8 view twice, then Backspace takes one byte", "\xC3\xA9<Esc>vu<Esc>vu<Backspace>",
         "\xC3one\ntwo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor t;
        t.file("a.txt", "one\ntwo\n");
        t.keys(std::string(c.keys) + "<Ctrl-K>s");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        EXPECT_EQ(t.fileText("a.txt"), c.saved) << t.screen();
    }
}

class MenuRecordingTest : public MenuTest {
protected:
    std::vector<std::uint8_t> recording() {
        const std::uint8_t* body = ScrapBody(t.ed);
        return {body, body + ScrapLength(t.ed)};
    }
    static std::vector<std::uint8_t> body(std::initializer_list<int> codes) {
        return std::vector<std::uint8_t>(codes.begin(), codes.end());
    }
};

TEST_F(MenuRecordingTest, TypedMenuKeysRecordOnlyTheChoice) {
    t.keys("<Alt-0><F10>x<Esc>ea<Esc><Right><Esc>y<Alt-0>");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(recording(), body({cmd::TypeChar, 'x', cmd::AddLine, cmd::TypeChar, 'y'}));
    // Played back, it does the same again.
    storeLineAndGoOn(t.ed);
    const std::int32_t lines = t.ed.ring.cur().lineCount();
    t.keys("<F10>");
    EXPECT_FALSE(t.runLoop());
    storeLineAndGoOn(t.ed);
    EXPECT_EQ(t.ed.ring.cur().lineCount(), lines + 1);
}

TEST_F(MenuRecordingTest, MacroRecordChosenFromTheMenuEndsTheRecording) {
    t.keys("<Alt-0><F10>x<Esc>mm");
    EXPECT_FALSE(t.runLoop());
    EXPECT_FALSE(t.ed.modes.macroRecording);
    EXPECT_EQ(recording(), body({cmd::TypeChar, 'x'}));
}

TEST_F(MenuRecordingTest, AMenuOpenedByAPlayedMacroRecordsOnlyTheChoice) {
    // Alt-F's body (MainMenu, f) goes into the recording; the menu's code and
    // what it took are replaced by the choice.
    t.keys("<Alt-0><F10><Alt-F>s<Alt-0>");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(recording(), body({cmd::SaveFile}));

    // A macro that goes on after its menu keeps the rest of its body.
    t.addMacro(t.keyIndex("F9"), 0, {cmd::MainMenu, cmd::TypeChar, 'e', cmd::TypeChar, 'a', cmd::BegLine}, true);
    t.bind("F9", cmd::MacroKey);
    t.keys("<Alt-0><F11><F9>z<Alt-0>");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(recording(), body({cmd::AddLine, cmd::BegLine, cmd::TypeChar, 'z'}));

    // Nothing chosen: nothing of the menu stays.
    t.addMacro(t.keyIndex("F12"), 0, {cmd::MainMenu, cmd::TypeChar, 'w'}, true);
    t.bind("F12", cmd::MacroKey);
    t.keys("<Alt-0><Shift-F12>q<F12><Esc><Esc>r<Alt-0>");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(recording(), body({cmd::TypeChar, 'q', cmd::TypeChar, 'r'}));
}

TEST_F(MenuTest, AltFOpensTheFileMenuAndSaveSaves) {
    t.keys("new <Alt-F>s<Alt-P><Esc><Esc><Alt-Q>");
    EXPECT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("a.txt"), "new one\ntwo\n");
    EXPECT_EQ(t.ed.menus.lastMenu, 5) << "Alt-P opened the Print menu";
    EXPECT_TRUE(gridHolds(" Quit all files "));
}

}  // namespace
}  // namespace tovik::test
