// TabRight and TabLeft with the fixed, smart and variable tab types.
#include "tabs_fixture.h"

namespace tovik::test {
namespace {

class TabKeys : public TabsTest {
protected:
    void SetUp() override {
        ed.cfg.setByte(cfg::TabType, 0);
        ed.ring.cur().cursorTabWidth = 4;
    }
    // Replaces the whole set of stops. The columns are not checked, so they must lie within the
    // bits of VarTabStops.
    void setStops(std::initializer_list<int> columns) {
        std::uint8_t* bits = ed.cfg.at(cfg::VarTabStops);
        std::fill(bits, bits + cfg::VarTabStops.size, std::uint8_t{0});
        // Eight columns share a byte: column 8 is bit 0 of byte 1, and 24 is bit 0 of byte 3.
        for (int c : columns) bits[c / 8] = static_cast<std::uint8_t>(bits[c / 8] | 1u << (c % 8));
    }
};

TEST_F(TabKeys, OverwriteModeMovesToTheStops) {
    ed.cfg.setFlag(cfg::InsertMode, false);
    open({"some text on the line"});
    struct Case {
        int type;
        const char* key;
        int from, to;
    };
    // Fixed stops of width 4 are columns 1, 5, 9 and so on, and a key goes strictly past the
    // column it starts from. Beyond the last variable stop <Tab> falls back to the fixed ones, 24
    // to 25 and 30 to 33. <Shift-Tab> ends at column 1 if no stop lies to the left, and with the
    // smart type it uses the fixed stops.
    const Case cases[] = {
        {0, "<Tab>", 1, 5},        {0, "<Tab>", 6, 9},        {0, "<Tab>", 4, 5},
        {0, "<Shift-Tab>", 9, 5},  {0, "<Shift-Tab>", 7, 5},  {0, "<Shift-Tab>", 2, 1},
        {0, "<Shift-Tab>", 1, 1},  {1, "<Shift-Tab>", 9, 5},  {2, "<Tab>", 1, 8},
        {2, "<Tab>", 8, 16},       {2, "<Tab>", 24, 25},      {2, "<Tab>", 30, 33},
        {2, "<Shift-Tab>", 20, 16}, {2, "<Shift-Tab>", 16, 8}, {2, "<Shift-Tab>", 6, 1},
        {2, "<Shift-Tab>", 300, 24},
    };
    setStops({8, 16, 24});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from) + " type " + std::to_string(c.type));
        ed.cfg.setByte(cfg::TabType, static_cast<std::uint8_t>(c.type));
        place(1, c.from);
        EXPECT_EQ(run(c.key), 1);
        EXPECT_EQ(column(), c.to);
        EXPECT_EQ(cursorLine(), "some text on the line");
    }
}

TEST_F(TabKeys, TheCursorWidthSetsTheFixedStops) {
    ed.cfg.setFlag(cfg::InsertMode, false);
    open({""});
    ed.ring.cur().cursorTabWidth = 8;
    place(1, 3);
    run("<Tab><Tab>");
    // Width 8 puts the stops at 1, 9 and 17, so two tabs from column 3 go to 9 and then 17.
    EXPECT_EQ(column(), 17);
    run("<Shift-Tab>");
    EXPECT_EQ(column(), 9);
}

TEST_F(TabKeys, InsertModeInsertsSpacesOrOneTabCharacter) {
    open({"ab|cd"});
    place(1, 3);
    EXPECT_EQ(run("<Tab>"), 1);
    // Two spaces fill columns 3 and 4, which brings the cursor and the rest of the line to the
    // stop at 5.
    EXPECT_EQ(cursorLine(), "ab  |cd");
    EXPECT_EQ(column(), 5);

    ed.cfg.setFlag(cfg::TabsExpand, false);
    open({"ab|cd"});
    place(1, 3);
    run("<Tab>");
    EXPECT_EQ(cursorLine(), "ab\t|cd");
    EXPECT_EQ(column(), 4);  // one column further
}

TEST_F(TabKeys, InsertModeTabLeftTakesAwayOnlySpaces) {
    struct Case {
        const char* line;
        int from;
        const char* after;
        int to;
    };
    // The cursor steps left towards the stop, deleting spaces, and ends on the first other
    // character it meets. In "ab      cd" from column 9 it deletes four spaces and reaches the
    // stop at 5; in "abcdef" from 5 it meets the d at once and stays there, on 4.
    const Case cases[] = {
        {"  word", 3, "word", 1},       // both spaces go, the cursor stays on the w
        {"a word", 3, "aword", 1},      // the space goes, the cursor stops on the a
        {"abcdef", 5, "abcdef", 4},     // no space: nothing is deleted
        {"ab      cd", 9, "ab  cd", 5},  // back to the stop at 5
        {"ab", 7, "ab", 5},             // beyond the text only the cursor moves
        {"x", 1, "x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        open({c.line});
        place(1, c.from);
        EXPECT_EQ(run("<Shift-Tab>"), 1);
        EXPECT_EQ(cursorLine(), c.after);
        EXPECT_EQ(column(), c.to);
    }
}

TEST_F(TabKeys, SmartStopsFollowTheWordsOfTheLineAbove) {
    ed.cfg.setByte(cfg::TabType, 1);
    ed.cfg.setFlag(cfg::InsertMode, false);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int line, from, to;
    };
    // The target is the start of the next word in the nearest line above that is not blank. In
    // "abc  def" that is column 6 from column 1; from 6 no word follows, so it is 9, just after
    // the f.
    const Case cases[] = {
        {"to the second word", {"abc  def", "x"}, 2, 1, 6},
        {"from inside a word", {"abc  def ghi", "x"}, 2, 7, 10},
        {"from a space", {"abc  def", "x"}, 2, 4, 6},
        {"past the last word: its end", {"abc  def", "x"}, 2, 6, 9},
        {"on the last character: one further", {"abc", "x"}, 2, 3, 4},
        {"blank lines above are passed", {"ab cd", "", "   ", "x"}, 4, 1, 4},
        {"the line above ends left of the cursor: fixed", {"ab", "x"}, 2, 6, 9},
        {"no line above: fixed", {"ab cd"}, 1, 1, 5},
        {"only blank lines above: fixed", {"", "x"}, 2, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.lines);
        place(c.line, c.from);
        EXPECT_EQ(run("<Tab>"), 1);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(column(), c.to);
    }
    // A file in C mode uses the fixed stops.
    open({"abc  def", "x"});
    ed.ring.cur().cMode = true;
    place(2, 1);
    run("<Tab>");
    // The smart stop would be 6, the start of def.
    EXPECT_EQ(column(), 5);
}

TEST_F(TabKeys, SmartTabInInsertModeKeepsTheLineAbove) {
    ed.cfg.setByte(cfg::TabType, 1);
    open({"if (x)   y = 1;", "z"});
    place(2, 1);
    run("<Tab>");
    // The next word above is "(x)" at column 4, so three spaces go in before the z. The line above
    // is only read and must come through unchanged.
    EXPECT_EQ(lines(), (std::vector<std::string>{"if (x)   y = 1;", "   z"}));
    EXPECT_EQ(column(), 4);
    // Looking at the line above must not leave the cursor on another screen row.
    EXPECT_EQ(ed.ring.cur().cursorRow, 2);
}

TEST_F(TabKeys, InsideTheBlockTheTabKeysShiftIt) {
    open({"one", "two", "three", "four"});
    markBlock(kLineBlock, 2, 1, 3, 1001);
    place(2, 2);
    EXPECT_EQ(run("<Tab>"), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "    two", "    three", "four"}));
    EXPECT_EQ(line(), 2);
    // The shift moves the text by 4 columns but leaves the cursor in its column.
    EXPECT_EQ(column(), 2);
    EXPECT_EQ(run("<Shift-Tab>"), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(run("<Shift-Tab>"), 1);  // whatever the characters are
    // Four characters go from each line of the block: "two" has only three and becomes empty,
    // "three" keeps its last e.
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "", "e", "four"}));

    // Not in overwrite mode, nor with the switch off: then the cursor moves.
    open({"one", "two", "three", "four"});
    ed.cfg.setFlag(cfg::InsertMode, false);
    place(2, 2);
    run("<Tab>");
    EXPECT_EQ(column(), 5);
    ed.cfg.setFlag(cfg::InsertMode, true);
    ed.cfg.setFlag(cfg::TabShiftsBlock, false);
    place(2, 1);
    run("<Tab>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "    two", "three", "four"}));
}

}  // namespace
}  // namespace tovik::test
