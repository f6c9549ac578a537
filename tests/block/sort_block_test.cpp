// Sort (Shift-F3) of a column block's lines by its columns, in exactly the
// order of a stable insertion sort of the lines; the two sort options.
#include <random>

#include "block_fixture.h"

namespace tovik::test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The order a line-by-line insertion sort gives: each line from the second
// to last up to the first moves down past every line whose key it exceeds
// (or, descending, falls short of). Equal keys never pass each other.
std::vector<std::string> insertionSorted(std::vector<std::string> lines, int firstCol, int lastCol, bool ignoreCase,
                                         bool descending) {
    auto key = [&](const std::string& l) {
        const auto from = static_cast<std::size_t>(firstCol - 1);
        std::string k = l.size() > from ? l.substr(from, static_cast<std::size_t>(lastCol - firstCol + 1)) : "";
        if (ignoreCase)
            for (char& c : k)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return k;
    };
    auto greater = [&](const std::string& a, const std::string& b) {
        const std::string x = key(a), y = key(b);
        const std::size_t n = std::min(x.size(), y.size());
        for (std::size_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return static_cast<unsigned char>(x[i]) > static_cast<unsigned char>(y[i]);
        return x.size() > y.size();
    };
    for (int i = static_cast<int>(lines.size()) - 2; i >= 0; --i) {
        for (auto j = static_cast<std::size_t>(i); j + 1 < lines.size(); ++j) {
            const bool swap = descending ? greater(lines[j + 1], lines[j]) : greater(lines[j], lines[j + 1]);
            if (!swap) break;
            std::swap(lines[j], lines[j + 1]);
        }
    }
    return lines;
}

class SortTest : public BlockTest {
protected:
    SortTest() {
        t.bind("F11", cmd::ToggleSortIgnoreCase);
        t.bind("F12", cmd::ToggleSortDescending);
    }
};

TEST_F(SortTest, EqualKeysKeepTheirOrder) {
    open("b first\na\nb second\n");
    press(columnBlock(1, 1, 3, 1) + "<Shift-F3>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(saved(), "a\nb first\nb second\n");
    EXPECT_EQ(marks(), (Marks{kColumnBlock, 1, 1, 3, 2}));
    // Descending: the b lines first, still in their order.
    press("<F12><Shift-F3>");
    EXPECT_EQ(saved(), "b first\nb second\na\n");
}

TEST_F(SortTest, TheOrderOfAnInsertionSort) {
    std::mt19937 rng(20240309);
    const std::string alphabet = "aAbBzZ  01~\x80\xff";
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) {
        std::string l;
        for (int n = static_cast<int>(rng() % 9); n > 0; --n) l += alphabet[rng() % alphabet.size()];
        lines.push_back(l);
    }
    open(joined(lines) + "after the block\n");
    const int n = static_cast<int>(lines.size());
    struct Case {
        int firstCol, lastCol;
        bool ignoreCase, descending;
    };
    const Case cases[] = {{1, 3, false, false}, {2, 2, true, false}, {3, 8, false, true}, {1, 9, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstCol << "-" << c.lastCol << " ignore case " << c.ignoreCase
                                        << " descending " << c.descending);
        t.ed.cfg.setByte(cfg::SortOptions, 0);
        press(std::string(c.ignoreCase ? "<F11>" : "") + (c.descending ? "<F12>" : ""));
        press("<Alt-U>" + columnBlock(1, c.firstCol, n, c.lastCol) + at(n, 2) + "<Shift-F3>");
        EXPECT_EQ(result(), 1);
        // The block's lines are stored anew first (their tabs as blanks), which
        // takes their trailing blanks away.
        for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
        lines = insertionSorted(lines, c.firstCol, c.lastCol, c.ignoreCase, c.descending);
        EXPECT_EQ(saved(), joined(lines) + "after the block\n");
        // The cursor keeps its line number and column.
        EXPECT_EQ(line(), n);
        EXPECT_EQ(column(), 2);
    }
}

TEST_F(SortTest, OnlyAColumnBlockInTheOnlyWindow) {
    open("b\na\n");
    press(lineBlock(1, 2) + "<Shift-F3>");
    EXPECT_EQ(result(), 0);
    press(columnBlock(1, 1, 2, 1) + "<Ctrl-O>h<Shift-F3>");
    EXPECT_EQ(result(), 0);
    press("<Ctrl-O>o<Alt-U><Shift-F3>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(saved(), "b\na\n");
}

TEST_F(SortTest, TabsBecomeBlanksSoThatColumnsAgree) {
    // With tab stops every 4 columns, "\tb" has its b in column 5.
    open("xxxxc\n\tb\nxxxxa\n");
    t.ed.ring.cur().tabWidth = 4;
    press(columnBlock(1, 5, 3, 5) + "<Shift-F3>");
    EXPECT_EQ(saved(), "xxxxa\n    b\nxxxxc\n");
}

TEST_F(SortTest, OneUndoGivesTheOrderBack) {
    const std::string text = "delta\nalpha\ncharlie\nbravo\n";
    open(text);
    press(columnBlock(1, 1, 4, 3) + "<Shift-F3>");
    EXPECT_EQ(saved(), "alpha\nbravo\ncharlie\ndelta\n");
    press("<Alt-Backspace>");
    EXPECT_EQ(saved(), text);
    press("<Alt-T>");
    EXPECT_EQ(saved(), "alpha\nbravo\ncharlie\ndelta\n");
}

}  // namespace
}  // namespace tovik::test
