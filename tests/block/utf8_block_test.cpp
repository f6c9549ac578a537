// The block commands in the UTF-8 view: a character (a grapheme cluster of
// one or two columns, a byte that is no UTF-8) is one unit for blocks,
// columns, find, replace, sort, MarkWord and FillBlock, and the bytes saved
// are whole characters only.
#include <functional>
#include <random>

#include "block/block_chars.h"
#include "block_fixture.h"
#include "search_fixture.h"

namespace tovik::test {
namespace {

const std::string kE = "\xC3\xA9";              // é
const std::string kEUp = "\xC3\x89";            // É
const std::string kMark = "\xCC\x81";           // a combining acute
const std::string kWide = "\xE6\x97\xA5";       // 日, two columns
const std::string kWide2 = "\xE6\x9C\xAC";      // 本, two columns
const std::string kSmile = "\xF0\x9F\x98\x80";  // four bytes, two columns
const std::string kEuro = "\xE2\x82\xAC";       // three bytes, one column
const std::string kBad = "\xFF";                // no UTF-8
const std::string kBox = "\xE2\x94\x80";        // a box-drawing line, three bytes

// Columns: a 1, 日 2-3, b 4, é 5, c 6.
const std::string kLine1 = "a" + kWide + "b" + kE + "c";
// A wide character of four bytes 1-2, x 3, € 4, y 5.
const std::string kLine2 = kSmile + "x" + kEuro + "y";
// An e with its mark 1, a byte of its own 2, z 3.
const std::string kLine3 = "e" + kMark + kBad + "z";
const std::string kText = kLine1 + "\n" + kLine2 + "\n" + kLine3 + "\n";

struct Edit {
    const char* what;
    std::string text;
    std::function<void(BlockSession&)> edit;
    std::string saved;
};

TEST(Utf8Blocks, EditsKeepCharactersWhole) {
    const Edit edits[] = {
        {"a column copy takes a wide character its right edge cuts", kText,
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 2, 3);  // columns 1-2
             s.press("<grey +>");
             s.cursorTo(3, 1);
             s.press("<grey *>");
         },
         kLine1 + "\n" + kLine2 + "\n" + "a" + kWide + kLine3 + "\n" + kSmile + "\n"},
        {"a column cut takes a wide character its left edge cuts", kText,
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 3, 1, 5);  // columns 3-4: the right half of 日, and b
             s.press("<grey ->");
             s.cursorTo(2, 4);
             s.press("<grey *>");
         },
         "a" + kE + "c\n" + kSmile + "x" + kWide + "b" + kEuro + "y\n" + kLine3 + "\n"},
        {"a column deleted over a wide character takes it whole", kText,
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 2, 2, 3);  // column 2: 日 on line 1, the smile on line 2
             s.press("<Alt-G>");
         },
         "ab" + kE + "c\n" + "x" + kEuro + "y\n" + kLine3 + "\n"},
        {"a column pasted inside a wide character: the row stays in its columns, the character whole after it",
         "abcd\na" + kWide + kWide2 + "\nXY\nZW\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 3, 1, 4, 2);  // X and Z
             s.press("<grey +>");
             s.cursorTo(1, 3);
             s.press("<grey *>");
         },
         "abXcd\na Z" + kWide + kWide2 + "\nXY\nZW\n"},
        {"a column pasted over part of a wide character replaces it, a blank where it went on",
         "abcd\na" + kWide + kWide2 + "\nXY\nZW\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 3, 1, 4, 2);
             s.press("<grey +>");
             s.cursorTo(1, 3);
             s.press("<Ctrl-PrtSc>");
         },
         "abXd\na Z" + kWide2 + "\nXY\nZW\n"},
        {"a byte that is no UTF-8 is a column of its own", kText,
         [](BlockSession& s) {
             s.mark(kColumnBlock, 3, 2, 3, 3);
             s.press("<grey +>");
             s.cursorTo(1, 1);
             s.press("<grey *>");
         },
         kBad + kLine1 + "\n" + kLine2 + "\n" + kLine3 + "\n"},
        {"a character block copied and pasted between characters of several bytes", kText,
         [](BlockSession& s) {
             s.mark(kCharBlock, 1, 2, 2, 3);  // 日 to the smile
             s.press("<grey +>");
             s.cursorTo(3, 2);
             s.press("<grey *>");
         },
         kLine1 + "\n" + kLine2 + "\n" + "e" + kMark + kWide + "b" + kE + "c\n" + kSmile + kBad + "z\n"},
        {"find ignores case by the simple mappings, and replaces", "Stra\xC3\x9F" "e " + kEUp + "T" + kEUp + " " +
                                                                      kE + "t" + kE + "\n",
         [](BlockSession& s) {
             s.press("<Ctrl-Q>f" + kE + "T" + kE + "<Enter><Ctrl-Y>i<Enter>");
             EXPECT_EQ(s.column(), 8);
             s.press(replaceKeys(kE + "t" + kE, "x", "gin"));
         },
         "Stra\xC3\x9F" "e x x\n"},
        {"whole words: letters of every script are word characters", "na" + kE + "ve na na\xC3\xB1 \xD0\xB4na\n",
         [](BlockSession& s) { s.press(replaceKeys("na", "X", "gwn")); },
         "na" + kE + "ve X na\xC3\xB1 \xD0\xB4na\n"},
        {"an occurrence never begins or ends inside a character", "e" + kMark + " e " + kWide + "\n",
         [](BlockSession& s) {
             s.press(replaceKeys("e", "x", "gn"));
             s.press(replaceKeys("\xE6\x97", "y", "gn"));
         },
         "e" + kMark + " x " + kWide + "\n"},
        {"a replacement of characters of several bytes", kText,
         [](BlockSession& s) { s.press(replaceKeys("b" + kE, kWide2 + kSmile, "gn")); },
         "a" + kWide + kWide2 + kSmile + "c\n" + kLine2 + "\n" + kLine3 + "\n"},
        {"sort ignoring case folds every letter to its capital", kE + "a\n" + kEUp + "b\nea\nEc\n",
         [](BlockSession& s) {
             s.t.ed.cfg.setByte(cfg::SortOptions, 1);
             s.mark(kColumnBlock, 1, 1, 4, 3);
             s.press("<Shift-F3>");
         },
         "ea\nEc\n" + kE + "a\n" + kEUp + "b\n"},
        {"sort keys are columns, a wide character an edge cuts in its key", "xxb\na" + kWide2 + "c\n" + kWide + "a\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 3, 3, 4);  // column 3: b, the right half of 本, a
             s.press("<Shift-F3>");
         },
         kWide + "a\nxxb\na" + kWide2 + "c\n"},
        {"MarkWord takes the letters of every script", "(na" + kE + "ve) x\n",
         [](BlockSession& s) {
             s.cursorTo(1, 3);
             s.press("<Ctrl-K>t");
             EXPECT_EQ(s.marks(), (Marks{kCharBlock, 1, 2, 1, 7}));
             s.press("<grey ->");
         },
         "() x\n"},
        {"fill with a character of several bytes, over a wide character an edge cuts", kLine1 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 3, 1, 5);  // columns 3-4: 日 and b
             s.press("<Ctrl-K>l<Ctrl-Y>" + kBox + "<Enter>");
         },
         "a" + kBox + kBox + kBox + kE + "c\n"},
        {"fill with a wide character: whole ones, a blank in what is left", kLine1 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 2, 1, 5);  // columns 2-4
             s.press("<Ctrl-K>l<Ctrl-Y>" + kWide2 + "<Enter>");
         },
         "a" + kWide2 + " " + kE + "c\n"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        BlockSession s;
        s.utf8View();
        s.open(e.text);
        e.edit(s);
        EXPECT_EQ(s.saved(), e.saved);
    }
}

// Cutting a block and pasting it back where it was gives the bytes back,
// whatever characters its edges meet and however long its lines (pieces).
TEST(Utf8Blocks, ACutPastedBackGivesTheBytesBack) {
    // A letter with its mark is one unit here: a cut beside a lone mark would
    // let the mark join the character before it, which no paste can undo.
    const std::string units[] = {"a", "b", " ", kE, kWide, kSmile, "e" + kMark, kBad, kEuro, "x"};
    std::mt19937 rng(20270103);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int l = below(5) + 1; l > 0; --l) {
            for (int n = below(5) == 0 ? 900 : below(12); n > 0; --n) text += units[below(std::size(units))];
            text += "q\n";
        }
        text += "end\n";
        const bool utf8 = below(4) != 0;
        const bool lines = below(2) == 0;
        BlockSession s;
        if (utf8) s.utf8View();
        s.open(text);
        const TextBuffer& t = s.t.ed.ring.cur().text;
        const std::int32_t count = t.lineCount();
        std::int32_t bl = below(count - 1) + 1, el = std::min(count - 1, bl + below(3));
        // The block's edges on the first column of characters.
        auto onChar = [&](std::int32_t l, int col) {
            LineBuffer b;
            t.peek(t.nodeOfLine(l), b);
            return col - 1 < b.bufferLength ? line_chars::startOf(b, col - 1) + 1 : b.bufferLength + 1;
        };
        const std::int32_t bc = onChar(bl, below(40) + 1), ec = onChar(el, below(40) + 1);
        if (!lines && bl == el && ec <= bc) continue;
        SCOPED_TRACE(testing::Message() << "round " << round << (utf8 ? " UTF-8" : "") << (lines ? " lines " : " ")
                                        << bl << ":" << bc << " - " << el << ":" << ec);
        if (lines) {
            s.mark(kLineBlock, bl, 1, el, kMaxLineLength + 1);
            wholePiecedLines(t, bl, el);
        } else {
            s.mark(kCharBlock, bl, bc, el, ec);
        }
        s.press("<grey ->");
        s.cursorTo(bl, lines ? 1 : bc);
        s.press("<grey *>");
        EXPECT_EQ(s.saved(), text);
    }
}

}  // namespace
}  // namespace tovik::test
