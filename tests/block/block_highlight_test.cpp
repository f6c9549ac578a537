// The block on the screen: its columns in the block colour on each of its
// rows, in every window on its file, while it is marked, scrolled and edited.
#include "block_fixture.h"
#include "screen/screen_update.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

class HighlightTest : public BlockTest {
protected:
    // The colours of the first `n` columns of a text row of the window whose
    // text begins on screen row `top` (inside the frame): 'B' the block's, '.'
    // the text's, 'C' the cursor line's.
    std::string shade(int row, int n = 16, int top = 2) const {
        const std::uint8_t block = t.ed.cfg.byte(cfg::BlockColor), text = t.ed.cfg.byte(cfg::TextColor),
                           cursor = t.ed.cfg.byte(cfg::CursorLineColor);
        std::string s;
        for (int col = 2; col < 2 + n; ++col) {
            const std::uint8_t a = t.display.attr(col, top + row - 1);
            s += a == block ? 'B' : a == text ? '.' : a == cursor ? 'C' : '?';
        }
        return s;
    }
    std::vector<std::string> shades(int rows, int top = 2) const {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r) out.push_back(shade(r, 16, top));
        return out;
    }
};

TEST_F(HighlightTest, EachTypeOfBlock) {
    struct Case {
        const char* what;
        std::string block;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"characters", charBlock(1, 5, 3, 3),
         {"....BBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BB..............", "................"}},
        {"characters within a line", charBlock(2, 6, 2, 10),
         {"................", ".....BBBB.......", "................", "................"}},
        {"anchored characters", at(4, 2) + "<Alt-A>" + at(4, 3) + "<Alt-A>",
         {"................", "................", "................", ".BB............."}},
        {"lines", lineBlock(2, 3),
         {"................", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "................"}},
        {"columns", columnBlock(1, 3, 4, 6),
         {"..BBBB..........", "..BBBB..........", "..BBBB..........", "..BBBB.........."}},
    };
    open(kText);
    EXPECT_EQ(shade(1), "CCCCCCCCCCCCCCCC");  // no block: the cursor line's colour
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press("<Alt-U>" + c.block);
        EXPECT_EQ(shades(4), c.rows);
    }
    press("<Alt-U>");
    EXPECT_EQ(shade(4), "CCCCCCCCCCCCCCCC");
}

TEST_F(HighlightTest, TheBlockFollowsTheCursorWhileItIsMarked) {
    open(kText);
    press(at(2, 3) + "<Alt-K>");
    EXPECT_EQ(shades(3), (std::vector<std::string>{"................", "..B.............", "................"}));
    press("<Down><Right><Right>");
    EXPECT_EQ(shades(3), (std::vector<std::string>{"................", "..BBB...........", "..BBB..........."}));
    press("<Up><Up><Left><Left><Left><Left>");
    EXPECT_EQ(shades(3), (std::vector<std::string>{"BBB.............", "BBB.............", "................"}));
    // A line block shrinking back to the line it began on.
    press("<Alt-U>" + at(1, 1) + "<Alt-L><Down><Down>");
    EXPECT_EQ(shades(3), (std::vector<std::string>{"BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB"}));
    press("<Up><Up>");
    EXPECT_EQ(shades(3), (std::vector<std::string>{"BBBBBBBBBBBBBBBB", "................", "................"}));
}

TEST_F(HighlightTest, ScrolledSideways) {
    const std::string longLine(120, 'x');
    open(longLine + "\n" + longLine + "\n");
    press(columnBlock(1, 3, 2, 8));
    // The cursor far to the right: the view starts further on.
    press(at(1, 100));
    const std::int32_t offset = t.ed.ring.cur().leftOffset;
    ASSERT_GT(offset, 8);
    EXPECT_EQ(shade(1), "................");
    press(at(1, 1));
    ASSERT_EQ(t.ed.ring.cur().leftOffset, 0);
    EXPECT_EQ(shade(1), "..BBBBBB........");
    // A block further right than the view's start is shown where it is.
    press("<Alt-U>" + columnBlock(1, 90, 2, 95) + at(2, 110));
    const int from = 90 - t.ed.ring.cur().leftOffset;
    ASSERT_GE(from, 1);
    std::string want(16, '.');
    for (int c = from; c < from + 6 && c <= 16; ++c) want[static_cast<std::size_t>(c - 1)] = 'B';
    EXPECT_EQ(shade(2, 16), want) << "the block starts in window column " << from;
}

TEST_F(HighlightTest, EditsMoveTheBlockOnTheScreen) {
    open(kText);
    press(charBlock(2, 6, 2, 10) + at(2, 1) + "ab");
    EXPECT_EQ(shade(2), ".......BBBB.....");
    press("<Enter>");  // the block goes down with its text
    EXPECT_EQ(shades(3), (std::vector<std::string>{"................", "................", ".....BBBB......."}));
    press("<Up><Ctrl-Y>");  // the line above it goes
    EXPECT_EQ(shades(2), (std::vector<std::string>{"................", ".....BBBB......."}));
}

TEST_F(HighlightTest, EveryWindowOnTheFileShowsTheBlock) {
    open(kText);
    press("<Ctrl-O>h");
    ASSERT_EQ(t.ed.windows.windowCount, 2);
    const int lowerTop = t.ed.windows.cur().top + 1;  // the frame row of the area is not counted
    press(columnBlock(2, 2, 3, 4));
    // The window above shows the file as well: it gets the block when drawn.
    press("<Ctrl-O>n");
    const std::vector<std::string> rows{"................", ".BBB............", ".BBB............", "................"};
    EXPECT_EQ(shades(4), rows);
    EXPECT_EQ(shades(4, lowerTop), rows);
    // Marking in the other window redraws the one it leaves when it comes back to it.
    press("<Alt-U>" + lineBlock(4, 4) + "<Ctrl-O>n");
    EXPECT_EQ(shades(4, lowerTop), (std::vector<std::string>{"................", "................",
                                                              "................", "BBBBBBBBBBBBBBBB"}));
}

TEST_F(HighlightTest, DrawingEveryWindowLeavesABlockBeingMarked) {
    t.bind("F11", cmd::MarkCharacter);
    open({{"a.txt", kText}, {"b.txt", "other\n"}});
    press("<Ctrl-O>h<Ctrl-O>n");  // the lower window shows b.txt; back to a.txt
    ASSERT_EQ(t.ed.ring.cur().name, "/home/user/a.txt");
    // Not a block yet: its begin and end are the same place.
    press(at(2, 3) + "<F11>");
    RedrawAllWindows(t.ed);
    EXPECT_TRUE(t.ed.block.blockExtending);
    press("<Right><Right><F11>");
    EXPECT_EQ(marks(), (Marks{kCharBlock, 2, 3, 2, 5}));
}

}  // namespace
}  // namespace tovik::test
