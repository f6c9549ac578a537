/*
 * Checks the pick list by feeding it scripted keys and reading back its result, its descriptor and
 * the screen cells. A test fills a PickDescriptor, queues keys, then calls PickList, which returns
 * the chosen item's number counted from 1, or 0 when nothing was chosen. The descriptor goes in
 * and comes back: current holds the highlighted position and lastCommand the command that closed
 * the list, so a second call continues from the first. When the keys run out before the list
 * closes, KeyScriptEnded is thrown; the drawing tests use that to look at a list that is still
 * open.
 */
#include "ui/pick_list.h"

#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace tovik {
namespace {

using testing_dialogs::DialogTest;

class PickListTest : public DialogTest {
protected:
    // The three colours differ so that an attribute check can tell an ordinary row (0x1F), the
    // highlighted row (0x70) and the frame (0x0E) apart.
    void SetUp() override {
        DialogTest::SetUp();
        ed.cfg.setByte(cfg::MenuColor, 0x1F);
        ed.cfg.setByte(cfg::MenuSelectColor, 0x70);
        ed.cfg.setByte(cfg::BoxColor, 0x0E);
    }

    // A titled list of the given texts at column 10, row 3.
    PickDescriptor textList(const std::vector<std::uint8_t>& bytes, int count, bool wrap = false) {
        PickDescriptor d;
        d.title = "Choose";
        d.left = 10;
        d.top = 3;
        d.itemWidth = 12;
        d.items = bytes;
        d.count = count;
        d.wrap = wrap;
        return d;
    }
    // The keys must be queued before the call, because PickList reads them itself until one closes
    // the list. The descriptor is taken by reference, so its position carries over to the next
    // pick.
    int pick(PickDescriptor& d, std::initializer_list<std::string_view> names) {
        press(names);
        return PickList(ed, d);
    }
};

// Two of the texts start with t, which lets the letter search be tried with a repeated key.
const std::vector<std::uint8_t> kFive = PackItems({"one", "two", "three", "four", "five"});

TEST_F(PickListTest, MovesAndChoices) {
    struct Case {
        const char* what;
        bool wrap;
        int current;
        std::vector<std::string_view> keys;
        int result;
        int currentAfter;
    } cases[] = {
        {"Return takes the highlighted item", false, 2, {"Enter"}, 2, 2},
        {"Down moves one item", false, 1, {"Down", "Down", "Enter"}, 3, 3},
        {"Up at the top stays without wrap", false, 1, {"Up", "Enter"}, 1, 1},
        {"Up at the top goes to the last with wrap", true, 1, {"Up", "Enter"}, 5, 5},
        {"Down at the bottom stays without wrap", false, 5, {"Down", "Enter"}, 5, 5},
        {"Down at the bottom goes to the first with wrap", true, 5, {"Down", "Enter"}, 1, 1},
        {"PgDn past the bottom stops at the last, even with wrap", true, 3, {"PgDn", "Enter"}, 5, 5},
        {"PgUp past the top stops at the first, even with wrap", true, 3, {"PgUp", "Enter"}, 1, 1},
        {"PgDn at the bottom stays, even with wrap", true, 5, {"PgDn", "Enter"}, 5, 5},
        {"PgUp at the top stays, even with wrap", true, 1, {"PgUp", "Enter"}, 1, 1},
        {"End and Home", false, 3, {"End", "Enter"}, 5, 5},
        {"Home", false, 3, {"Home", "Enter"}, 1, 1},
        {"Ctrl-PgDn goes to the last", false, 1, {"Ctrl-PgDn", "Enter"}, 5, 5},
        {"Ctrl-End goes to the last", false, 2, {"Ctrl-End", "Enter"}, 5, 5},
        {"Ctrl-PgUp goes to the first", false, 4, {"Ctrl-PgUp", "Enter"}, 1, 1},
        {"Ctrl-Home goes to the first", false, 4, {"Ctrl-Home", "Enter"}, 1, 1},
        {"other commands are ignored", false, 2, {"F2", "Ctrl-Y", "Enter"}, 2, 2},
        {"a blank moves down", false, 1, {" ", " ", "Enter"}, 3, 3},
        {"Esc chooses nothing but keeps the position", false, 1, {"Down", "Esc"}, 0, 2},
        {"Left is ignored in a titled list", false, 1, {"Left", "Right", "Down", "Enter"}, 2, 2},
        {"a letter goes to the first item it starts", false, 1, {"t", "Enter"}, 2, 2},
        {"the same letter again to the next one", false, 1, {"t", "t", "Enter"}, 3, 3},
        {"a letter no item starts leaves the highlight", false, 2, {"x", "Enter"}, 2, 2},
        {"an out-of-range position is brought back", false, 9, {"Enter"}, 5, 5},
        {"a position below 1 is brought back", true, 0, {"Enter"}, 1, 1},
    };
    // The key list of each case ends in Enter or Esc, so the list closes with no key left over for
    // the next case. A fresh descriptor per case keeps positions from leaking as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickDescriptor d = textList(kFive, 5, c.wrap);
        d.current = c.current;
        for (std::string_view k : c.keys) press({k});
        EXPECT_EQ(PickList(ed, d), c.result);
        EXPECT_EQ(d.current, c.currentAfter);
    }
}

TEST_F(PickListTest, RemembersThePositionAndTheClosingCommand) {
    PickDescriptor d = textList(kFive, 5);
    EXPECT_EQ(pick(d, {"Down", "Down", "Enter"}), 3);
    EXPECT_EQ(d.lastCommand, cmd::Return);
    EXPECT_EQ(pick(d, {"Down", "Enter"}), 4);  // opens where it was left
    EXPECT_EQ(pick(d, {"Esc"}), 0);
    EXPECT_EQ(d.lastCommand, cmd::Escape);
    EXPECT_EQ(d.current, 4);
}

TEST_F(PickListTest, AMenuIsLeftWithLeftOrRight) {
    PickDescriptor d = textList(kFive, 5);
    // Without a title the list acts as a menu: Left and Right close it with 0, and lastCommand
    // tells the caller which way to go on. In a titled list the same keys are ignored.
    d.title = {};
    EXPECT_EQ(pick(d, {"Down", "Right"}), 0);
    EXPECT_EQ(d.lastCommand, cmd::CursorRight);
    EXPECT_EQ(d.current, 2);
    EXPECT_EQ(pick(d, {"Left"}), 0);
    EXPECT_EQ(d.lastCommand, cmd::CursorLeft);
}

TEST_F(PickListTest, HotkeysChooseAtOnce) {
    const std::vector<std::uint8_t> items =
        PackItems({"Load", "New", "Print", "Rename", "Close", "Type", "", "File", "Save", "Quit",
                   "Write", "Go", "", "Other"});
    PickDescriptor d = textList(items, 14);
    // The place of a letter in this string is the number of its item: S is the ninth character, so
    // "s" chooses item 9 without Enter, in either case. The blanks at places 7 and 13 stand for
    // the two separators.
    d.hotkeys = "LNPRCT FSQWG O";
    EXPECT_EQ(pick(d, {"s"}), 9);
    EXPECT_EQ(d.current, 9);
    EXPECT_EQ(d.lastCommand, cmd::TypeChar);
    d.current = 1;
    EXPECT_EQ(pick(d, {" ", "Enter"}), 2);  // a blank moves, it is no hotkey
    EXPECT_EQ(pick(d, {"z", "Enter"}), 2);  // an unknown letter does nothing
    EXPECT_EQ(pick(d, {"O"}), 14);
}

TEST_F(PickListTest, HotkeysAreSearchedOnlyForTheItemsThereAre) {
    PickDescriptor d = textList(kFive, 2);
    d.hotkeys = "ABCDE";
    // C is the third hotkey but there are only two items, so "c" is passed over and "b" chooses
    // item 2.
    EXPECT_EQ(pick(d, {"c", "b"}), 2);
    // The explicit length keeps the C behind the NUL inside the view. With count raised to 5, the
    // NUL alone keeps "c" from choosing item 3.
    d.hotkeys = std::string_view("A\0C", 3);
    d.count = 5;
    EXPECT_EQ(pick(d, {"c", "Esc"}), 0);  // the search stops at the NUL
}

TEST_F(PickListTest, SeparatorsAreSkipped) {
    // Empty texts are separators, yet they count in the numbering: here they are items 3 and 5, so
    // "three" is 4 and "four" is 6. From 2, Down goes to 4, then 6, and a third Down stays there
    // without wrap.
    const std::vector<std::uint8_t> items = PackItems({"one", "two", "", "three", "", "four"});
    struct Case {
        const char* what;
        bool wrap;
        int current;
        std::vector<std::string_view> keys;
        int result;
    } cases[] = {
        {"Down steps over a separator", false, 2, {"Down", "Enter"}, 4},
        {"Up steps over a separator", false, 4, {"Up", "Enter"}, 2},
        {"two in a row", false, 2, {"Down", "Down", "Down", "Enter"}, 6},
        {"wrap past the end", true, 6, {"Down", "Enter"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickDescriptor d = textList(items, 6, c.wrap);
        d.current = c.current;
        for (std::string_view k : c.keys) press({k});
        EXPECT_EQ(PickList(ed, d), c.result);
    }

    // A separator at an end with no item beyond it: the highlight stays put.
    const std::vector<std::uint8_t> trailing = PackItems({"one", "two", ""});
    PickDescriptor d = textList(trailing, 3);
    d.current = 2;
    EXPECT_EQ(pick(d, {"Down", "Enter"}), 2);
}

TEST_F(PickListTest, DrawsTheFrameItemsHighlightAndSeparators) {
    const std::vector<std::uint8_t> items = PackItems({"one", "", "three"});
    PickDescriptor d = textList(items, 3);
    d.current = 3;
    // No key closes the list, so the exception leaves the drawn box on the screen for the checks
    // below.
    EXPECT_THROW(PickList(ed, d), KeyScriptEnded);
    // Box: columns 10..26 (itemWidth 12 + 4), rows 3..7 (three items + 2).
    EXPECT_EQ(glyphAt(10, 3), 0xD5);  // double horizontal, single vertical
    EXPECT_EQ(glyphAt(26, 7), 0xBE);
    // The title is centred with its blanks: (17 - 8) / 2 = 4 columns right of the box's left edge
    // at 10.
    EXPECT_EQ(text(14, 3, 8), " Choose ");
    EXPECT_EQ(text(11, 4, 15), " one" + std::string(11, ' '));
    EXPECT_EQ(attrAt(11, 4), 0x1F);
    EXPECT_EQ(text(10, 5, 17), "\xC3" + std::string(15, '\xC4') + "\xB4");
    EXPECT_EQ(attrAt(10, 5), 0x0E);
    EXPECT_EQ(text(11, 6, 15), " three" + std::string(9, ' '));
    // The highlight spans the whole inside of the box, columns 11 to 25, not just the text.
    EXPECT_EQ(attrAt(11, 6), 0x70);
    EXPECT_EQ(attrAt(25, 6), 0x70);
    EXPECT_EQ(ed.video.cursor.row, 6);
    EXPECT_EQ(ed.video.cursor.shape, CursorShape::Hidden);

    // Moving recolours the rows.
    press({"Up"});
    // Up from item 3 skips the separator and lands on item 1, so the highlight goes from row 6 to
    // row 4.
    EXPECT_THROW(PickList(ed, d), KeyScriptEnded);
    EXPECT_EQ(attrAt(11, 6), 0x1F);
    EXPECT_EQ(attrAt(11, 4), 0x70);
}

TEST_F(PickListTest, TheBoxMovesLeftToStayOnTheScreen) {
    PickDescriptor d = textList(kFive, 5);
    d.left = 70;  // 70 + 12 + 4 = 86: six columns too far
    EXPECT_THROW(PickList(ed, d), KeyScriptEnded);
    // The left edge becomes 70 - 6 = 64, and the 17 columns then end exactly at column 80.
    EXPECT_EQ(glyphAt(64, 3), 0xD5);
    EXPECT_EQ(glyphAt(80, 3), 0xB8);
}

TEST_F(PickListTest, ALongListScrollsAndPagesByTheBoxHeight) {
    // 30 names from row 4: the box ends at the last screen row, 20 rows inside.
    std::vector<std::uint8_t> records;
    for (int i = 1; i <= 30; ++i) {
        std::string name = "file" + std::to_string(i);
        // Padding makes each record 12 bytes long, which has to agree with itemSize below.
        name.resize(12, '\0');
        records.insert(records.end(), name.begin(), name.end());
    }
    PickDescriptor d = textList(records, 30);
    d.itemSize = 12;
    d.top = 4;
    // A page is one less than the 20 visible rows: 1 + 19 = 20. A second PgDn would reach 39 and
    // stops at 30; PgUp from 30 gives 11.
    EXPECT_EQ(pick(d, {"PgDn", "Enter"}), 20);
    d.current = 1;
    EXPECT_EQ(pick(d, {"PgDn", "PgDn", "Enter"}), 30);
    d.current = 30;
    EXPECT_EQ(pick(d, {"PgUp", "Enter"}), 11);

    // Stepping past the bottom row scrolls the list by one.
    d.current = 20;
    // Rows 5 to 24 show items 1 to 20 at first; moving to 21 shifts them to items 2 to 21, with
    // the highlight still on the bottom row.
    press({"Down"});
    EXPECT_THROW(PickList(ed, d), KeyScriptEnded);
    EXPECT_EQ(text(11, 5, 7), " file2 ");
    EXPECT_EQ(text(11, 24, 8), " file21 ");
    EXPECT_EQ(attrAt(11, 24), 0x70);
}

TEST_F(PickListTest, FixedRecordsAreFoundByTheirFirstLetter) {
    std::vector<std::uint8_t> records;
    for (std::string name : {"main.c", "make.bat", "notes"}) {
        name.resize(9, '\0');
        records.insert(records.end(), name.begin(), name.end());
    }
    PickDescriptor d = textList(records, 3);
    d.itemSize = 9;
    d.current = 3;
    // The highlighted item does not start with m, so the search begins at the top and finds item
    // 1, above the highlight.
    EXPECT_EQ(pick(d, {"m", "Enter"}), 1);
    d.current = 3;
    EXPECT_EQ(pick(d, {"m", "M", "Enter"}), 2);
    d.current = 3;
    // The third m finds no match after item 2, and the highlight stays there instead of going
    // round to item 1.
    EXPECT_EQ(pick(d, {"m", "m", "m", "Enter"}), 2);
    EXPECT_EQ(pick(d, {"x", "Enter"}), 2);  // no item starts with x
    EXPECT_EQ(pick(d, {"N", "Enter"}), 3);
}

TEST_F(PickListTest, FixedRecordsShowTheirCharactersUpToANul) {
    // The explicit length 6 keeps the NUL and the "zz" behind it in the first record. The second
    // record fills its six bytes and has no NUL to end it.
    const std::string bytes = std::string("abc\0zz", 6) + "defghi";
    const std::vector<std::uint8_t> records(bytes.begin(), bytes.end());
    PickDescriptor d = textList(records, 2);
    d.itemSize = 6;
    EXPECT_THROW(PickList(ed, d), KeyScriptEnded);
    EXPECT_EQ(text(11, 4, 8), " abc    ");
    EXPECT_EQ(text(11, 5, 8), " defghi ");
}

TEST_F(PickListTest, ItemsBeyondTheGivenBytesAreNotShown) {
    // count claims five, the bytes hold two texts and a cut third one.
    std::vector<std::uint8_t> bytes = PackItems({"one", "two"});
    // A length of 9 with a single character after it: the text is incomplete, so End stops at item
    // 2.
    bytes.push_back(9);
    bytes.push_back('x');
    PickDescriptor d = textList(bytes, 5);
    EXPECT_EQ(pick(d, {"End", "Enter"}), 2);
}

TEST_F(PickListTest, ABoxThatCannotOpenReturnsNothing) {
    // Four open boxes are the most there can be, so the list's own box would be the fifth.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(OpenPopup(ed, 30, 10, 40, 12, kFrameSingle, ""), 1);
    PickDescriptor d = textList(kFive, 5);
    d.current = 2;
    // The out-of-memory report waits for Esc.
    EXPECT_EQ(pick(d, {"Esc", "Enter"}), 0);
    // The failed call leaves the position as the caller set it.
    EXPECT_EQ(d.current, 2);
}

TEST_F(PickListTest, TheScreenAndAttributeComeBackAfterwards) {
    const std::vector<Cell> before = ed.video.cells;
    // This attribute is none of the colours the fixture sets, so one left behind by the list would
    // show.
    ed.video.currentAttr = 0x42;
    PickDescriptor d = textList(kFive, 5);
    EXPECT_EQ(pick(d, {"Down", "Enter"}), 2);
    EXPECT_EQ(ed.video.cells, before);
    EXPECT_EQ(ed.video.currentAttr, 0x42);
}

}  // namespace
}  // namespace tovik
