// The block commands at column 1,000 and over lines longer than that, which
// the loader keeps as pieces that no line end follows: each command goes on
// in a piece or refuses with "Line would pass column 1000.", and a line's
// pieces are one line for blocks, find, replace and sort.
#include <functional>

#include "block_fixture.h"
#include "search_fixture.h"

namespace tovik::test {
namespace {

std::string chars(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
std::string repeated(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kWide = "\xE6\x97\xA5";  // 日, two columns
const char* const kPassing = "Line would pass column 1000.";

struct Rule {
    const char* what;
    std::string text;
    std::function<void(BlockSession&)> edit;
    bool refused;       // with a beep, nothing changed
    std::string saved;  // (when refused: the text)
    bool said = refused;  // the message stands at the end (a replace ends with its count)
};

TEST(LongLineBlocks, EachCommandGoesOnInAPieceOrRefusesAtColumn1000) {
    const std::string a1000 = chars(1000, 'a');
    const std::string a999 = chars(999, 'a');
    const Rule rules[] = {
        {"a pasted character block goes on in a piece", a1000 + "\nxyz\n",
         [](BlockSession& s) {
             s.mark(kCharBlock, 2, 1, 2, 4);
             s.press("<grey +>");
             s.cursorTo(1, 500);
             s.press("<grey *>");
         },
         false, chars(499, 'a') + "xyz" + chars(501, 'a') + "\nxyz\n"},
        {"a character block copied into a full line goes on in a piece", a1000 + "\nxyz\n",
         [](BlockSession& s) {
             s.mark(kCharBlock, 2, 1, 2, 4);
             s.cursorTo(1, 1000);
             s.press("<Alt-C>");
         },
         false, a999 + "xyz" + "a\nxyz\n"},
        {"the join after a cut goes on in a piece", chars(800, 'a') + "X\nY" + chars(900, 'b') + "\n",
         [](BlockSession& s) {
             s.mark(kCharBlock, 1, 801, 2, 2);  // X, the line end and Y
             s.press("<grey ->");
         },
         false, chars(800, 'a') + chars(900, 'b') + "\n"},
        {"the join after a cut goes on in a piece where the bytes would not fit",
         repeated(62, "e" + repeated(31, "\xCC\x81")) + "X\nY" + chars(500, 'b') + "\n",
         [](BlockSession& s) {
             s.mark(kCharBlock, 1, 63, 2, 2);  // 62 letters of 63 bytes each, then X, the line end and Y
             s.press("<grey ->");
         },
         false, repeated(62, "e" + repeated(31, "\xCC\x81")) + chars(500, 'b') + "\n"},
        {"a file read into a line goes on in a piece", chars(700, 'a') + "\n",
         [](BlockSession& s) {
             s.t.file("b.txt", chars(800, 'c') + "\n");
             s.cursorTo(1, 300);
             s.press("<Ctrl-K>rb.txt<Enter>");
         },
         false, chars(299, 'a') + chars(800, 'c') + "\n" + chars(401, 'a') + "\n"},
        {"CopyOverBlock past the last column is refused", "xy\n" + a999 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.cursorTo(2, 1000);
             s.press("<Alt-Z>");
         },
         true, ""},
        {"PasteOver past the last column is refused", "xy\n" + a999 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.press("<grey +>");
             s.cursorTo(2, 1000);
             s.press("<Ctrl-PrtSc>");
         },
         true, ""},
        {"a column Paste that would pass the last column is refused", "xy\nz\n" + a999 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 2, 3);
             s.press("<grey +>");
             s.cursorTo(2, 1);  // the second row goes into the line of 999
             s.press("<grey *>");
         },
         true, ""},
        {"a column pasted before wide characters is counted in columns: it fits",
         "xy\n" + repeated(499, kWide) + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.press("<grey +>");
             s.cursorTo(2, 1);
             s.press("<grey *>");
         },
         false, "xy\nxy" + repeated(499, kWide) + "\n"},
        {"a column pasted before wide characters is counted in columns: it would pass",
         "xyz\n" + repeated(499, kWide) + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 4);
             s.press("<grey +>");
             s.cursorTo(2, 1);
             s.press("<grey *>");
         },
         true, ""},
        {"a column copied (Alt-C) past the last column is refused", "xy\n" + a999 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.cursorTo(2, 1);
             s.press("<Alt-C>");
         },
         true, ""},
        {"a column moved (Alt-M) past the last column is refused, and stays", "xy\n" + a999 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.cursorTo(2, 1);
             s.press("<Alt-M>");
         },
         true, ""},
        {"a column moved along its own rows fits once it is cut", "xy" + chars(997, 'a') + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 3);
             s.cursorTo(1, 998);
             s.press("<Alt-M>");
         },
         false, chars(995, 'a') + "xy" + "aa\n"},
        {"a fill whose bytes the line could not hold is refused",
         chars(999, 'a') + "e" + repeated(20, "\xCC\x81") + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 1000);
             s.press("<Ctrl-K>l<Ctrl-Y>\xF0\x90\x80\x80<Enter>");  // four bytes, one column
         },
         true, ""},
        {"a fill of a character of many bytes over a long line is refused", a1000 + "\n",
         [](BlockSession& s) {
             s.mark(kColumnBlock, 1, 1, 1, 1001);
             s.press("<Ctrl-K>l<Ctrl-Y>e" + repeated(30, "\xCC\x81") + "<Enter>");  // 61 bytes, one column
         },
         true, ""},
        {"a replacement that would pass the last column is skipped", "b" + chars(998, 'a') + "\n",
         [](BlockSession& s) { s.press(replaceKeys("b", "bcd", "gn")); }, true, "", false},
        {"a replacement counts wide characters as two columns", "b" + repeated(499, kWide) + "\n",
         [](BlockSession& s) { s.press(replaceKeys("b", kWide + "x", "gn")); }, true, "", false},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.what);
        BlockSession s;
        s.utf8View();
        s.open(r.text);
        const int bells = s.t.display.bells;
        r.edit(s);
        EXPECT_EQ(s.t.display.contains(kPassing), r.said) << s.t.screen();
        if (r.refused) {
            EXPECT_EQ(s.t.display.bells, bells + 1);
            EXPECT_EQ(s.saved(), r.text);
        } else {
            EXPECT_EQ(s.saved(), r.saved);
        }
    }
}

// Lines of more than 1,000 columns come in as pieces.
void openPieced(BlockSession& s, const std::string& text) {
    s.open(text);
    ASSERT_GT(s.t.ed.ring.cur().lineCount(), static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n')));
}

class PiecedLineTest : public BlockTest {
protected:
    void openPieced(const std::string& text) { tovik::test::openPieced(*this, text); }
};

TEST_F(PiecedLineTest, AnOccurrenceAcrossTwoPiecesIsFoundAndReplaced) {
    // The pieces: 999 a and X, then Y and b.
    openPieced("top\n" + chars(999, 'a') + "XYb\nXY\n");
    press("<Ctrl-Q>fXY<Enter><Ctrl-Y><Enter>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 1000);
    // Going back from the line after finds it too, and from inside the
    // second piece when the occurrence ends before the cursor.
    for (const auto& [l, col] : {std::pair{4, 1}, std::pair{3, 2}}) {
        cursorTo(l, col);
        press("<Ctrl-Q>fXY<Enter><Ctrl-Y>b<Enter>");
        EXPECT_EQ(line(), 2);
        EXPECT_EQ(column(), 1000);
    }
    cursorTo(3, 1);
    press("<Ctrl-Q>fXY<Enter><Ctrl-Y>b<Enter>");
    EXPECT_EQ(result(), 0);
    // Replaced longer, the line's pieces are cut anew; shorter, it fits in fewer.
    press(replaceKeys("XY", "12345", "gn"));
    EXPECT_EQ(saved(), "top\n" + chars(999, 'a') + "12345b\n12345\n");
    const HeapAddr head = t.ed.ring.cur().headNode();
    for (HeapAddr n = nodeNext(t.ed, head); n != head; n = nodeNext(t.ed, n))
        EXPECT_LE(nodeLength(t.ed, n), kMaxLineLength);
    press(replaceKeys("a12345", "", "gn"));
    EXPECT_EQ(saved(), "top\n" + chars(998, 'a') + "b\n12345\n");
    // Each replace is one undo step.
    press(kUndo);
    press(kUndo);
    EXPECT_EQ(saved(), "top\n" + chars(999, 'a') + "XYb\nXY\n");
    // A search never spans a real line end.
    press("<Ctrl-PgUp>" + std::string("<Ctrl-Q>fb1<Enter><Ctrl-Y>g<Enter>"));
    EXPECT_EQ(result(), 0);
}

TEST_F(PiecedLineTest, WholeWordsSeeThePieceBeside) {
    // "word" ends the first piece; the next piece goes on with a letter.
    openPieced(chars(996, ' ') + "wordy word\n");
    press(replaceKeys("word", "X", "gwn"));
    EXPECT_EQ(saved(), chars(996, ' ') + "wordy X\n");
}

TEST_F(PiecedLineTest, ALineBlockTakesEveryPieceOfItsLine) {
    const std::string longLine = chars(1200, 'a') + chars(300, 'b');
    const std::string text = "first\n" + longLine + "\nlast\n";
    struct Case {
        const char* what;
        std::function<void(BlockSession&)> edit;
        std::string saved;
    };
    const Case cases[] = {
        {"copied (Alt-C) from its second piece, above the last line",
         [](BlockSession& p) {
             p.mark(kLineBlock, 3, 1, 3, kMaxLineLength + 1);
             p.cursorTo(4, 1);
             p.press("<Alt-C>");
         },
         "first\n" + longLine + "\n" + longLine + "\nlast\n"},
        {"moved (Alt-M) from its first piece to the end",
         [](BlockSession& p) {
             p.t.ed.cfg.setFlag(cfg::PasteLinesAbove, false);
             p.mark(kLineBlock, 2, 1, 2, kMaxLineLength + 1);
             p.cursorTo(4, 1);
             p.press("<Alt-M>");
         },
         "first\nlast\n" + longLine + "\n"},
        {"cut and pasted inside another pieced line: after all its pieces",
         [](BlockSession& p) {
             p.t.ed.cfg.setFlag(cfg::PasteLinesAbove, false);
             p.mark(kLineBlock, 1, 1, 1, kMaxLineLength + 1);
             p.press("<grey ->");
             p.cursorTo(1, 5);  // the long line's first piece
             p.press("<grey *>");
         },
         longLine + "\nfirst\nlast\n"},
        {"deleted (Alt-G) and given back by UnKill: one line again",
         [](BlockSession& p) {
             p.mark(kLineBlock, 2, 1, 3, kMaxLineLength + 1);
             p.press("<Alt-G>");
             p.cursorTo(2, 1);  // "last": the lines come back above it
             p.press("<Ctrl-U><Ctrl-U>");
         },
         text},
        {"the cursor line, with no block, pasted above another line's first piece",
         [](BlockSession& p) {
             p.cursorTo(4, 1);
             p.press("<grey +>");
             p.cursorTo(3, 1);  // the long line's second piece
             p.press("<grey *>");
         },
         "first\nlast\n" + longLine + "\nlast\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockSession p;
        tovik::test::openPieced(p, text);
        c.edit(p);
        EXPECT_EQ(p.saved(), c.saved);
    }
}

TEST_F(PiecedLineTest, SortMovesALineWithAllItsPieces) {
    const std::string z = "zz" + chars(1200, 'z');
    const std::string x = "xx" + chars(1100, 'x');
    openPieced(z + "\nyy\n" + x + "\n");
    // The block begins in the second piece of the first line.
    mark(kColumnBlock, 2, 1, 4, 3);
    press("<Shift-F3>");
    EXPECT_EQ(result(), 1);
    EXPECT_EQ(saved(), x + "\nyy\n" + z + "\n");
    press("<Alt-Backspace>");
    EXPECT_EQ(saved(), z + "\nyy\n" + x + "\n");
}

TEST_F(PiecedLineTest, WriteBlockWritesWholeLinesAndEndsTheLastPiece) {
    const std::string longLine = chars(1500, 'a') + "end";
    openPieced("first\n" + longLine + "\nlast\n");
    // A line block from the second piece: the whole line.
    mark(kLineBlock, 3, 1, 3, kMaxLineLength + 1);
    press("<Ctrl-K>wout.txt<Enter>");
    EXPECT_EQ(t.fileText("out.txt"), longLine + "\n");
    // A character block that ends inside the second piece: a line end after it.
    mark(kCharBlock, 2, 999, 3, 4);
    press("<Ctrl-K>wpart.txt<Enter>");
    EXPECT_EQ(t.fileText("part.txt"), "aa" + chars(3, 'a') + "\n");
    // The copy keeps the same shape in the scrap: one line of its two pieces.
    press("<grey +>");
    ASSERT_EQ(scrap().size(), 2u);
    EXPECT_NE(nodeLengthWord(t.ed, nodeNext(t.ed, t.ed.ring.sys1Buffer->headNode())) & kPartialLineMark, 0);
    EXPECT_EQ(nodeLengthWord(t.ed, nodePrev(t.ed, t.ed.ring.sys1Buffer->headNode())) & kPartialLineMark, 0);
}

TEST_F(PiecedLineTest, ACharacterBlockToTheEndOfAPieceTakesNoLineEnd) {
    const std::string text = "top\n" + chars(1000, 'a') + chars(200, 'b') + "\nend\n";
    // Ending at column 1 of the next piece, and past the end of the piece's text.
    for (const std::int32_t endLine : {3, 2}) {
        SCOPED_TRACE(endLine);
        BlockSession s;
        tovik::test::openPieced(s, text);
        s.mark(kCharBlock, 2, 991, endLine, endLine == 3 ? 1 : 1005);
        s.press("<grey ->");
        EXPECT_EQ(s.saved(), "top\n" + chars(990, 'a') + chars(200, 'b') + "\nend\n");
        s.cursorTo(2, 991);
        s.press("<grey *>");
        EXPECT_EQ(s.saved(), text);
    }
}

TEST_F(PiecedLineTest, APastedLineOf1500CharactersLosesNothing) {
    const std::string longLine = chars(700, 'a') + chars(800, 'b');
    openPieced(longLine + "\nxy\n");
    // The whole line as characters, without its line end, into the middle of another.
    mark(kCharBlock, 1, 1, 2, 501);
    press("<grey +>");
    cursorTo(3, 2);
    press("<grey *>");
    EXPECT_EQ(saved(), longLine + "\nx" + longLine + "y\n");
    // And as a line.
    mark(kLineBlock, 1, 1, 1, kMaxLineLength + 1);
    press("<grey +>");
    cursorTo(3, 1);
    press("<grey *>");
    EXPECT_EQ(saved(), longLine + "\n" + longLine + "\nx" + longLine + "y\n");
}

}  // namespace
}  // namespace tovik::test
