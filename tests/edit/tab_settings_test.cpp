// The tab widths, the tab type, the variable stops and the tab switches.
#include "tabs_fixture.h"

#include "edit/tab_stops.h"

namespace tovik::test {
namespace {

class TabSettings : public TabsTest {
protected:
    // Asks for each column in turn, so the result is ascending whatever order the stops were typed
    // in.
    std::vector<int> stops() const {
        std::vector<int> out;
        for (int c = 1; c <= kLastVarTabStop; ++c)
            if (varTabStopAt(ed, c)) out.push_back(c);
        return out;
    }
};

// One answer to a width prompt, shared by both width tests. A refused or cancelled answer gives
// result 0 and must leave the width at 4.
struct WidthCase {
    const char* keys;
    std::uint16_t result;
    int width;
};
// From a width of 4: the current width is offered, digits only, two at most.
const WidthCase kWidthCases[] = {
    {"8<Enter>", 1, 8},  {"12<Enter>", 1, 12},    {"<Enter>", 1, 4},     {"13<Enter>", 0, 4},
    {"0<Enter>", 0, 4},  {"<End>0<Enter>", 0, 4}, {"123<Enter>", 1, 12}, {"x<Enter>", 1, 4},
    {"9<Esc>", 0, 4},    {"<Ctrl-Y><Enter>", 0, 4},
};

// The first digit typed replaces the offered 4, so "8" gives 8, while End keeps the offer and "0"
// makes it 40, which is refused. A third digit is dropped, so "123" gives 12; "x" is ignored and
// Enter then accepts the offer. An emptied field is refused.
TEST_F(TabSettings, PhysicalTabWidth) {
    open({"\tx"});
    for (const WidthCase& c : kWidthCases) {
        SCOPED_TRACE(c.keys);
        // The prompt offers the current width, so each case has to start from 4 again.
        ed.ring.cur().tabWidth = 4;
        dotGrid();
        EXPECT_EQ(run(std::string(kSetPTabWidthKey) + c.keys), c.result);
        EXPECT_EQ(ed.ring.cur().tabWidth, c.width);
        // Accepting the offered 4 redraws too: the redraw follows the result, not a change of the
        // value.
        EXPECT_EQ(windowRedrawn(), c.result == 1);
    }
    // The cursor line is expanded again with the new width.
    ed.ring.cur().tabWidth = 4;
    // A tab in column 1 now fills six columns in the line buffer, while the stored line keeps its
    // tab character.
    run(std::string(kSetPTabWidthKey) + "6<Enter>");
    EXPECT_EQ(cursorLine(), "      x");
    EXPECT_EQ(lines(), (std::vector<std::string>{"\tx"}));
}

TEST_F(TabSettings, CursorTabWidth) {
    open({""});
    for (const WidthCase& c : kWidthCases) {
        SCOPED_TRACE(c.keys);
        ed.ring.cur().cursorTabWidth = 4;
        EXPECT_EQ(run(std::string(kSetCTabWidthKey) + c.keys), c.result);
        EXPECT_EQ(ed.ring.cur().cursorTabWidth, c.width);
    }
    // The two widths are separate settings: none of the answers above may reach the physical one.
    EXPECT_EQ(ed.ring.cur().tabWidth, 4);
}

// The types are 0 fixed, 1 smart and 2 variable, in the order of the list. An initial letter in
// either case picks its item without Enter; Down and Up move from the current type, so from 0 Down
// leads to 1.
TEST_F(TabSettings, TabTypeFromAList) {
    open({""});
    struct Case {
        int type;
        const char* keys;
        std::uint16_t result;
        int after;
    };
    const Case cases[] = {
        {0, "s", 1, 1},   {0, "V", 1, 2},          {2, "f", 1, 0},         {0, "<Down><Enter>", 1, 1},
        {2, "<Enter>", 1, 2},  // the current type is preselected
        {1, "<Up><Enter>", 1, 0}, {1, "<Esc>", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ed.cfg.setByte(cfg::TabType, static_cast<std::uint8_t>(c.type));
        EXPECT_EQ(run(std::string(kSetTabTypeKey) + c.keys), c.result);
        EXPECT_EQ(ed.cfg.byte(cfg::TabType), c.after);
    }
}

TEST_F(TabSettings, TheListShowsItsTitleAndItems) {
    open({""});
    t.keys(kSetTabTypeKey);
    t.runLoop();  // the keys run out with the list open
    for (const char* s : {"Tab Type", " Fixed", " Smart", " Variable"}) EXPECT_TRUE(test::GridShows(ed, s)) << s;
}

// An answer is taken whole or not at all: "8 x" leaves the old stop 4 and does not keep the 8.
// Columns run from 1 to 255, and an answer without a number is refused.
TEST_F(TabSettings, VariableStops) {
    open({""});
    EXPECT_EQ(stops(), (std::vector<int>{4}));  // as shipped
    struct Case {
        const char* keys;
        std::uint16_t result;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"8 16 24<Enter>", 1, {8, 16, 24}},
        {"<End> 30<Enter>", 1, {4, 30}},          // the stops are offered
        {"24   8  255 <Enter>", 1, {8, 24, 255}},  // any order, any number of blanks
        {"8 x<Enter>", 0, {4}},
        {"8 -16<Enter>", 0, {4}},
        {"+8<Enter>", 0, {4}},
        {"0 8<Enter>", 0, {4}},
        {"256<Enter>", 0, {4}},
        {"99999999999<Enter>", 0, {4}},
        {"<Ctrl-Y><Enter>", 0, {4}},
        {"   <Enter>", 0, {4}},
        {"8<Esc>", 0, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The stops are a bitmap with one bit per column; bit 4 of byte 0 is column 4. Every case
        // starts from that single stop, which the "<End> 30" case relies on to get 4 and 30.
        std::uint8_t* bits = ed.cfg.at(cfg::VarTabStops);
        std::fill(bits, bits + cfg::VarTabStops.size, std::uint8_t{0});
        bits[0] = 1 << 4;
        EXPECT_EQ(run(std::string(kSetVarTabStopsKey) + c.keys), c.result);
        EXPECT_EQ(stops(), c.after);
    }
}

TEST_F(TabSettings, TheOfferHoldsAtMost255Characters) {
    open({""});
    std::uint8_t* bits = ed.cfg.at(cfg::VarTabStops);
    // Sets the bit of column 0 as well. It must not be offered, since an answer with a 0 in it is
    // refused and the result would be 0.
    std::fill(bits, bits + cfg::VarTabStops.size, std::uint8_t{0xFF});
    // Accepting the offer as it stands keeps the columns that fitted.
    EXPECT_EQ(run(std::string(kSetVarTabStopsKey) + "<Enter>"), 1);
    const std::vector<int> kept = stops();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), 1);
    // Rebuilds the offer from the stops kept. Columns 1 to 9 with a blank between them take 17
    // characters and each two-digit column 3 more, so 1 to 88 take 17 + 79 * 3 = 254. The bounds
    // admit a last column of 87 (251 characters) or 88.
    std::string offer;
    for (int c : kept) offer += std::to_string(c) + ' ';
    offer.pop_back();
    EXPECT_LE(offer.size(), 254u);
    EXPECT_GT(offer.size(), 250u);
    // The columns kept are a run without gaps: the offer is cut at its end only.
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
}

// The two tab type keys are not plain on/off switches. Ctrl-Q t turns smart into fixed and
// anything else into smart; Ctrl-F6 turns variable into fixed and anything else into variable.
// Smart is therefore not restored by pressing Ctrl-F6 twice: 1 goes to 2, then to 0.
TEST_F(TabSettings, Switches) {
    open({"\tx"});
    struct Case {
        const char* keys;
        Field field;
        std::uint8_t before, after;
    };
    const Case cases[] = {
        {"<Alt-I>", cfg::TabsOut, 0, 1},        {"<Alt-I>", cfg::TabsOut, 1, 0},
        {"<Ctrl-Q>t", cfg::TabType, 0, 1},       {"<Ctrl-Q>t", cfg::TabType, 1, 0},
        {"<Ctrl-Q>t", cfg::TabType, 2, 1},       {"<Ctrl-F6>", cfg::TabType, 0, 2},
        {"<Ctrl-F6>", cfg::TabType, 2, 0},       {"<Ctrl-F6>", cfg::TabType, 1, 2},
        {"<Ctrl-Q>i", cfg::AutoIndent, 1, 0},    {"<Ctrl-Q>i", cfg::AutoIndent, 0, 1},
        {"<Ctrl-O>w", cfg::WordWrap, 0, 1},      {"<Ctrl-O>w", cfg::WordWrap, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ed.cfg.setByte(c.field, c.before);
        EXPECT_EQ(run(c.keys), 1);
        EXPECT_EQ(ed.cfg.byte(c.field), c.after);
        // The status line shows the new state at once.
        const std::uint8_t fill = ed.cfg.byte(cfg::StatusFillChar);
        // The field's offset tells which setting the case is about. A mode that is off shows the
        // fill character in place of its letter.
        if (c.field.offset == cfg::AutoIndent.offset) {
            EXPECT_EQ(modeLetters()[1], c.after ? 'A' : fill);
        }
        if (c.field.offset == cfg::WordWrap.offset) {
            EXPECT_EQ(modeLetters()[2], c.after ? 'W' : fill);
        }
    }
}

TEST_F(TabSettings, ToggleTabsExpandShowsTheLineAnew) {
    open({"\tx"});
    EXPECT_EQ(cursorLine(), "    x");
    // Without the dots, text left from the first drawing would pass for a redraw.
    dotGrid();
    EXPECT_EQ(run("<Alt-V>"), 1);
    EXPECT_FALSE(ed.cfg.flag(cfg::TabsExpand));
    EXPECT_EQ(cursorLine(), "\tx");
    EXPECT_TRUE(windowRedrawn());
    run("<Alt-V>");
    EXPECT_EQ(cursorLine(), "    x");
    EXPECT_EQ(lines(), (std::vector<std::string>{"\tx"}));  // the stored text is not touched
}

}  // namespace
}  // namespace tovik::test
