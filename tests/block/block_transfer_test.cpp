// What the transfers keep of a block's shape: how it ended, its tabs and
// blanks, the cursor and the screen around a cut.
#include <algorithm>

#include "block_fixture.h"

namespace tovik::test {
namespace {

const char* const kText = "one two three\nfour five six\nseven eight\nnine\n";

class TransferTest : public BlockTest {};

TEST_F(TransferTest, HowTheBlockEndedComesBackWithIt) {
    struct Case {
        const char* what;
        std::string block;
        std::vector<std::string> scrap;
        std::string pasted;  // at line 3, column 3
        Marks block2;
    };
    const Case cases[] = {
        {"ending in column 1 takes the line end before it", charBlock(1, 5, 2, 1), {"two three"},
         "setwo three\nven eight\n", {kCharBlock, 3, 3, 3, 1001}},
        {"ending past the end of the text takes the line end", charBlock(1, 5, 2, 20),
         {"two three", "four five six"}, "setwo three\nfour five six\nven eight\n", {kCharBlock, 3, 3, 4, 15}},
        {"ending inside the line", charBlock(1, 5, 2, 5), {"two three", "four"}, "setwo three\nfourven eight\n",
         {kCharBlock, 3, 3, 4, 5}},
    };
    open(kText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.block + "<grey +>");
        EXPECT_EQ(scrap(), c.scrap);
        press(at(3, 3) + "<grey *>");
        EXPECT_EQ(marks(), c.block2);
        EXPECT_EQ(saved(), "one two three\nfour five six\n" + std::string(c.pasted) + "nine\n");
        press("<Alt-Backspace>");
        EXPECT_EQ(saved(), kText);
    }
}

TEST_F(TransferTest, CuttingTheLineEndJoinsWhatIsLeft) {
    open(kText);
    press(charBlock(1, 5, 2, 20) + "<grey ->");
    EXPECT_EQ(saved(), "one seven eight\nnine\n");
    press("<Alt-Backspace>" + charBlock(1, 1, 3, 1) + "<grey ->");
    EXPECT_EQ(saved(), "seven eight\nnine\n");
}

TEST_F(TransferTest, BlanksAndTabsAtTheEdges) {
    // A .txt file has tab stops every 4 columns: "\tx\ty" shows as "    x   y".
    open("ab cd  ef\n\tx\ty\n");
    // The blanks next to a cut stay, trailing ones included.
    press(charBlock(1, 4, 1, 6) + "<grey ->");
    EXPECT_EQ(saved(), "ab   ef\n\tx\ty\n");
    // A whole line keeps its tabs; a part that cuts a tab gets its blanks.
    press(lineBlock(2, 2) + "<grey +>");
    EXPECT_EQ(scrap(), std::vector<std::string>{"\tx\ty"});
    press(charBlock(2, 5, 2, 10) + "<grey +>");
    EXPECT_EQ(scrap(), std::vector<std::string>{"x\ty"});
    press(charBlock(2, 3, 2, 7) + "<grey +>");
    EXPECT_EQ(scrap(), std::vector<std::string>{"  x "});
    // A column block's rows are blanks where the text has tabs.
    press(columnBlock(2, 4, 2, 8) + "<grey +>");
    EXPECT_EQ(scrap(), std::vector<std::string>{" x   "});
}

TEST_F(TransferTest, TheTextBelowACutKeepsItsPlaceOnTheScreen) {
    auto lines = [](std::initializer_list<std::pair<int, int>> runs) {
        std::string text;
        for (auto [from, to] : runs)
            for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
        return text;
    };
    open(lines({{1, 40}}));
    press(lineBlock(5, 9) + at(20, 3));
    ASSERT_EQ(t.ed.ring.cur().cursorRow, 20);
    press("<grey ->");
    EXPECT_EQ(line(), 15);
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(t.ed.ring.cur().cursorRow, 15);
    EXPECT_EQ(t.row(16).substr(1, 7), "line 20");
    // Pasted back above the cursor line, the lines push it down again.
    press("<grey *>");
    EXPECT_EQ(line(), 15);
    press("<Ctrl-PgUp>");
    EXPECT_EQ(saved(), lines({{1, 4}, {10, 19}, {5, 9}, {20, 40}}));
}

TEST_F(TransferTest, ACopyChangesNothingInItsFile) {
    open(kText);
    press(at(4, 1) + "x" + charBlock(1, 3, 2, 4) + "<grey +>" + columnBlock(1, 2, 3, 4) + "<Alt-Z>");
    EXPECT_TRUE(t.ed.ring.cur().modified());
    // The copies made no undo step: one undo takes back the copy over, the
    // next the typing.
    press("<Alt-Backspace>");
    EXPECT_EQ(saved(), "one two three\nfour five six\nseven eight\nxnine\n");
    press("<Alt-Backspace>");
    EXPECT_EQ(saved(), kText);
    press(lineBlock(1, 2) + "<grey +>");
    EXPECT_FALSE(t.ed.ring.cur().modified());
}

TEST_F(TransferTest, AColumnBlockThatDoesNotFitIsNotCut) {
    const std::string longLine(990, 'x');
    open("abcdefghijklmnop\n" + longLine + "\n");
    press(columnBlock(1, 1, 1, 12) + at(2, 2) + "<Alt-M>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 1, 1, 13}));
    EXPECT_EQ(saved(), "abcdefghijklmnop\n" + longLine + "\n");
    // Written over the text it fits.
    press("<Alt-Z>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(saved(), "abcdefghijklmnop\nxabcdefghijkl" + longLine.substr(13) + "\n");
}

// The characters of some texts, in order: what a move may rearrange but not lose.
std::string charactersOf(const std::vector<std::vector<std::string>>& texts) {
    std::string all;
    for (const auto& lines : texts)
        for (const std::string& l : lines) all += l;
    std::sort(all.begin(), all.end());
    all.erase(std::remove(all.begin(), all.end(), ' '), all.end());
    return all;
}

TEST(TransferMemory, RunningOutOfMemoryLosesNoText) {
    const char* const text = "alpha beta gamma delta\nepsilon zeta eta theta\niota kappa lambda mu\nnu xi omicron pi\n";
    const std::string want = charactersOf({{"alpha beta gamma delta", "epsilon zeta eta theta", "iota kappa lambda mu",
                                            "nu xi omicron pi"}});
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"a character block moved", charBlock(1, 7, 3, 6) + at(4, 4) + "<Alt-M>"},
        {"a line block moved", lineBlock(1, 3) + at(4, 4) + "<Alt-M>"},
        {"a column block moved", columnBlock(1, 3, 4, 9) + at(2, 12) + "<Alt-M>"},
        {"a character block cut", charBlock(1, 7, 3, 6) + "<grey ->"},
        {"a column block cut", columnBlock(1, 3, 4, 9) + "<grey ->"},
    };
    for (const Case& c : cases) {
        for (std::uint32_t reserve = 0; reserve <= 3200; reserve += 16) {
            SCOPED_TRACE(testing::Message() << c.what << " with " << reserve << " bytes free");
            TestEditor t;
            t.ed.heap.create(0, (48u << 10) / FarHeap::kUnit);
            t.file("a.txt", text);
            ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
            // The block is marked first; then the memory is taken but for `reserve` bytes.
            const std::string marking = c.keys.substr(0, c.keys.rfind('<'));
            t.keys(marking);
            t.runLoop();
            while (t.ed.heap.largestFree() > reserve + 16)
                t.ed.heap.allocate(static_cast<std::uint16_t>(std::min<std::uint32_t>(t.ed.heap.largestFree() - reserve, 32768)));
            t.keys(c.keys.substr(c.keys.rfind('<')) + "<Esc><Esc>");
            t.runLoop();
            storeLineAndGoOn(t.ed);
            auto linesOf = [&t](const FileRecord& r) {
                std::vector<std::string> out;
                for (HeapAddr n = r.text.firstNode(); n != kNullAddr && n != r.headNode(); n = r.text.next(n))
                    out.emplace_back(reinterpret_cast<const char*>(r.text.textOf(n)),
                                     static_cast<std::size_t>(r.text.length(n)));
                return out;
            };
            const FileRecord& scrap = *t.ed.ring.sys1Buffer;
            const FileRecord& sys2 = *t.ed.ring.sys2Buffer;
            EXPECT_EQ(charactersOf({linesOf(t.ed.ring.cur()), linesOf(sys2), linesOf(scrap)}), want);
            // A move leaves nothing behind in the second system buffer.
            if (c.keys.ends_with("<Alt-M>")) {
                EXPECT_EQ(sys2.lineCount(), 0);
            }
        }
    }
}

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

// Where a cut (grey -) leaves the cursor: on the character it was on, or
// where the block began when the block took that character.
struct CursorAfterCut {
    const char* name;
    std::string block;  // the keys that mark it
    int line, column;   // the cursor before the cut
    int lineAfter, columnAfter;
};

class CursorAfterCutTest : public BlockTest, public ::testing::WithParamInterface<CursorAfterCut> {};

TEST_P(CursorAfterCutTest, StaysOnItsCharacter) {
    const CursorAfterCut& c = GetParam();
    open("one two three\nfour five six\nseven eight\nnine\n");
    press(c.block + at(c.line, c.column) + "<grey ->");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(line(), c.lineAfter);
    EXPECT_EQ(column(), c.columnAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CursorAfterCutTest,
    ::testing::Values(
        CursorAfterCut{"InsideACharacterBlock", charBlock(1, 5, 3, 7), 2, 3, 1, 5},
        CursorAfterCut{"RightOfTheBlockOnItsEndLine", charBlock(1, 5, 3, 7), 3, 9, 1, 7},
        CursorAfterCut{"OnALineBelowTheBlock", charBlock(1, 5, 3, 7), 4, 2, 2, 2},
        CursorAfterCut{"BeforeTheBlockOnItsFirstLine", charBlock(1, 5, 3, 7), 1, 2, 1, 2},
        CursorAfterCut{"InACharacterBlockThatTakesTheLastLine", charBlock(2, 3, 4, 8), 4, 3, 2, 3},
        CursorAfterCut{"InALineBlockThatTakesTheLastLines", lineBlock(3, 4), 4, 2, 3, 1},
        CursorAfterCut{"RightOfAColumnBlock", columnBlock(1, 2, 3, 4), 2, 7, 2, 4},
        CursorAfterCut{"InsideAColumnBlock", columnBlock(1, 2, 3, 4), 2, 3, 2, 2},
        CursorAfterCut{"RightOfAColumnBlockPastTheText", columnBlock(1, 3, 4, 6), 4, 9, 4, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// What a character block leaves of its first and last lines is too long for
// one line: the join leaves the rest as a piece after it, and the cursor
// stays on its own character, a line further down than a whole join puts it.
TEST_F(BlockTest, ACutWhoseEndsMakeALineTooLongLeavesTheCursorOnItsCharacter) {
    open(std::string(600, 'a') + "XYZ\nQQ" + std::string(600, 'b') + "\ncursor here\n");
    press(charBlock(1, 601, 2, 3) + at(3, 8) + "<grey ->");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{std::string(600, 'a') + std::string(400, 'b'), std::string(200, 'b'),
                                                  "cursor here"}));
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(column(), 8);
}

}  // namespace
}  // namespace tovik::test
