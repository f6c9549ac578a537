// The ASCII chart: a character chosen from the list of all 256 is typed at
// the cursor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "base/cp437.h"
#include "edit_fixture.h"

namespace tovik::test {
namespace {

std::string downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<Down>";
    return s;
}

class AsciiChartTest : public EditTest {
protected:
    // The chart has no key of its own: the command is bound for the test.
    void SetUp() override { t.bind("F11", cmd::AsciiChart); }
};

TEST_F(AsciiChartTest, TypesTheChosenCharacter) {
    struct Case {
        const char* what;
        bool insert;
        const char* before;  // keys in the chart, then Down so many times, then more keys
        int downs;
        const char* after;
        std::string line;
        std::int32_t endCol;
    } cases[] = {
        {"65 inserts A", true, "", 65, "<Enter>", "abAcd", 4},
        {"65 overwrites in overwrite mode", false, "", 65, "<Enter>", "abAd", 4},
        {"the chart opens on 0 every time", true, "", 0, "<Enter>", std::string("ab\0cd", 5), 4},
        {"a digit goes to the first entry it starts: 2 gives 200", true, "2", 0, "<Enter>", "ab\xC8" "cd", 4},
        {"the same digit again to the next: 101", true, "11", 0, "<Enter>", "ab\x65" "cd", 4},
        {"letters do nothing", true, "x", 66, "<Enter>", "abBcd", 4},
        {"End goes to the last", true, "<End>", 0, "<Enter>", "ab\xFF" "cd", 4},
        {"Esc types nothing", true, "", 3, "<Esc>", "abcd", 3},
        {"Left and Right are ignored in it", true, "<Right><Left>", 48, "<Enter>", "ab0cd", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg.setFlag(cfg::InsertMode, c.insert);
        setLines({"abcd"});
        at(1, 3);
        std::string keys = "<F11>";
        keys += c.before;
        keys += downs(c.downs);
        keys += c.after;
        run(keys);
        EXPECT_EQ(result(), 1);
        EXPECT_EQ(lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(column(), c.endCol);
        EXPECT_EQ(t.ed.video.popupCount, 0);
    }
}

TEST_F(AsciiChartTest, EntriesShowTheCodeInDecimalAndHex) {
    setLines({""});
    // The keys run out with the chart open on 65: the screen as presented then.
    run("<F11>" + downs(65));
    EXPECT_TRUE(t.display.contains("Dec Hex Chr"));
    EXPECT_TRUE(t.display.contains(" 65  41   A "));
    EXPECT_TRUE(t.display.contains(" 64  40   @ "));
}

// The glyph column shows each code's code page 437 glyph, the same whichever
// way the view reads the text. (The keys run out with the chart open: one
// chart a test.)
class AsciiChartGlyphs : public AsciiChartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AsciiChartGlyphs, AreTheSameInEitherView) {
    const auto [view, code] = GetParam();
    t.ed.cfg.setByte(cfg::Utf8View, static_cast<std::uint8_t>(view));
    setLines({""});
    run("<F11>" + downs(code));
    char label[16];
    std::snprintf(label, sizeof label, "%3d  %02X   ", code, code);  // the entry up to its glyph
    int row = 0;
    std::size_t at = std::string::npos;
    for (int r = 1; r <= t.display.rows && row == 0; ++r)
        if ((at = t.row(r).find(label)) != std::string::npos) row = r;
    ASSERT_NE(row, 0);
    const int glyphColumn = static_cast<int>(at + std::strlen(label)) + 1;
    EXPECT_EQ(t.display.codePoint(glyphColumn, row), cp437ToUnicode(static_cast<std::uint8_t>(code)));
}

INSTANTIATE_TEST_SUITE_P(Codes, AsciiChartGlyphs,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(1, 10, 27, 127, 130, 0xB3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) != 0 ? "Utf8View" : "Cp437View") + "Code" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(AsciiChartTest, AFullLineTakesNoCharacter) {
    setLines({std::string(1000, 'a')});
    at(1, 5);
    run("<F11><Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(lines(), std::vector<std::string>{std::string(1000, 'a')});
    EXPECT_EQ(t.display.bells, 1);
}

TEST_F(AsciiChartTest, ShortOfMemoryItFailsWithoutABox) {
    setLines({"abcd"});
    std::vector<HeapAddr> taken;
    while (t.ed.heap.largestFree() >= 3000) {
        const HeapAddr a = t.ed.heap.allocate(2000);
        ASSERT_NE(a, kNullAddr);
        taken.push_back(a);
    }
    const int boxes = t.ed.video.popupCount;
    run("<F11>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(t.ed.video.popupCount, boxes);
    EXPECT_EQ(lines(), std::vector<std::string>{"abcd"});
    for (HeapAddr a : taken) t.ed.heap.release(a, 2000);
}

}  // namespace
}  // namespace tovik::test
