// The packed help lines of the shipped configuration and the run encoding.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/config_block.h"
#include "base/help_text.h"

namespace tovik {
namespace {

// Builds three 22-character boxes with margin and gaps: 1 + 3 * 22 + 2 * 6 = 79, the widest a line
// may be below.
std::string boxRow(char left, char right) {
    const std::string box = std::string(1, left) + std::string(20, '\xC4') + right;
    return " " + box + "      " + box + "      " + box;
}

TEST(DefaultHelp, UnpacksToTheTwentyFiveLines) {
    const ConfigBlock c = ConfigBlock::defaults();
    const std::vector<std::string> lines = unpackHelpText(c);
    // Stops here on a wrong count, as the indexing below would run past the end.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "<Esc> for Menus - Selected Tovik Commands By Function - Press Any Key to Return");
    EXPECT_EQ(lines[1], "               # = <Shift>     @ = <Alt>     ^ = <Ctrl>");
    EXPECT_EQ(lines[2], boxRow('\xDA', '\xBF'));
    EXPECT_EQ(lines[3], " \xB3  Cursor Movement   \xB3      \xB3      Toggles       \xB3      \xB3 Block/Scrap Buffer \xB3");
    EXPECT_EQ(lines[4], boxRow('\xC0', '\xD9'));
    EXPECT_EQ(lines[11], "  ScrollUp       ^W           ToggleWordwrap   ^OW        PasteOver      ^PrtSc");
    EXPECT_EQ(lines[13], boxRow('\xDA', '\xBF'));
    EXPECT_EQ(lines[14], " \xB3        File        \xB3      \xB3       Editing      \xB3      \xB3       Other        \xB3");
    EXPECT_EQ(lines[24], "  SaveFile       ^KS          UnKill           ^U         RepeatCmd      ^QQ");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
    // Unpacked, the lines would not fit the field: the runs make them fit.
    std::size_t raw = 0;
    // The extra 1 stands for the zero byte that ends each line in the packed form.
    for (const std::string& line : lines) raw += line.size() + 1;
    EXPECT_GT(raw, cfg::HelpText.size);
}

TEST(HelpText, RunEncodingRoundTrips) {
    const std::string longBlanks(200, ' ');
    const std::string ffs(5, '\xFF');
    // The cases straddle the run limits: two, three and four equal characters. 200 blanks do not
    // fit one count byte, whose high bit marks a non-blank run, and a 0xFF in the text must not be
    // taken for the run mark.
    const std::vector<std::string_view> lines = {
        "a  b", "x   y", "----", "---", longBlanks, ffs, "\xFF", "", "end"};
    const std::vector<std::uint8_t> packed = packHelpLines(lines);
    const std::vector<std::string> back = unpackHelpLines(packed.data(), packed.size());
    ASSERT_EQ(back.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(back[i], lines[i]) << i;

    // Blank runs take two bytes, other runs three; short runs stay literal.
    const std::vector<std::string_view> one = {"a   b----c--"};
    // The three blanks become 0xFF 3; the four dashes become 0xFF 0x84 '-', where 0x84 is 4 plus
    // the high bit; the last two dashes stay as they are. The final zeros end the line and the
    // text.
    const std::vector<std::uint8_t> expected = {'a', 0xFF, 3, 'b', 0xFF, 0x84, '-', 'c', '-', '-', 0, 0};
    EXPECT_EQ(packHelpLines(one), expected);
    // The explicit length keeps the NUL inside the view; packed, it would read as a line end.
    EXPECT_THROW(packHelpLines(std::vector<std::string_view>{std::string_view("a\0b", 3)}),
                 std::invalid_argument);
}

TEST(HelpText, UnpackStopsAtTheEndMarkAndTheFieldEnd) {
    // The second zero in a row ends the text, so 'c' is not read.
    const std::uint8_t twoLines[] = {'a', 0, 'b', 0, 0, 'c', 0, 0};
    EXPECT_EQ(unpackHelpLines(twoLines, sizeof twoLines), (std::vector<std::string>{"a", "b"}));
    const std::uint8_t empty[] = {0, 'x', 0};
    EXPECT_TRUE(unpackHelpLines(empty, sizeof empty).empty());
    // A text cut off inside a run or a line reads no further than its end.
    const std::uint8_t cut[] = {'a', 0xFF, 0x85};
    EXPECT_EQ(unpackHelpLines(cut, sizeof cut), (std::vector<std::string>{"a"}));
    const std::uint8_t unended[] = {'a', 'b'};
    EXPECT_EQ(unpackHelpLines(unended, sizeof unended), (std::vector<std::string>{"ab"}));
}

}  // namespace
}  // namespace tovik
