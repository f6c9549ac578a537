#include <functional>
#include <string>
#include <vector>

#include "screen/video_ops.h"
#include "screen_fixture.h"

namespace tovik::screen_test {
namespace {

using Video = ScreenFixture;

TEST_F(Video, InitTakesTheTerminalSizeAndKeepsTheStartSize) {
    EXPECT_EQ(ed->video.screenCols, 80);
    EXPECT_EQ(ed->video.screenRows, 25);
    EXPECT_EQ(ed->video.cells.size(), 80u * 25u);
    display.cols = 100;
    display.rows = 40;
    ed->video.currentAttr = 0x1E;
    // A second call takes the new size and resets the attribute, but keeps the size found at the
    // first call as the start size.
    VideoInit(*ed);
    EXPECT_EQ(ed->video.cells.size(), 100u * 40u);
    EXPECT_EQ(ed->video.startCols, 80);
    EXPECT_EQ(ed->video.startRows, 25);
    EXPECT_EQ(ed->video.currentAttr, 0x07);
}

TEST_F(Video, WritesRunOnIntoTheNextRowAndAreCutAtTheGridsEdges) {
    start(20, 8);
    fillScreen('.', 0x07);
    ed->video.currentAttr = 0x1F;
    GotoXY(*ed, 18, 1);
    WriteStr(*ed, "abcdef");
    EXPECT_EQ(text(18, 1, 3), "abc");
    EXPECT_EQ(text(1, 2, 4), "def.");
    EXPECT_EQ(attr(1, 2), 0x1F);
    // The position counts on as 18 + 6 = 24 and does not wrap with the text.
    EXPECT_EQ(ed->video.outCol, 24);

    // Past the last cell nothing lands anywhere.
    GotoXY(*ed, 15, 8);
    WriteStr(*ed, "0123456789ABCDEF");
    // Columns 15 to 20 take six characters, and the other ten fall past the last cell.
    EXPECT_EQ(text(15, 8, 6), "012345");
    FillChar(*ed, 'x', 500);
    SetAttrRun(*ed, 0x70, 500);
    GotoXY(*ed, 20, 7);
    FillCharDown(*ed, '|', 10);
    EXPECT_EQ(ch(20, 7), '|');
    EXPECT_EQ(ch(20, 8), '|');
    // Positions before the first cell are cut too.
    GotoXY(*ed, -30, 1);
    // The string covers columns -30 to 1, so only its last character lands.
    WriteStr(*ed, std::string(32, '#'));
    EXPECT_EQ(text(1, 1, 3), "#..");
    EXPECT_EQ(ed->video.cells.size(), 160u);

    // A window hanging over the right edge wraps within the grid.
    SetOutputWindow(*ed, 15, 3, 30, 4);
    ClearWindow(*ed);
    EXPECT_EQ(text(15, 3, 6), "      ");
    // Columns 21 to 30 of row 3 are the cells of columns 1 to 10 in row 4, so this is the last
    // cell cleared for that row.
    EXPECT_EQ(ch(10, 4), ' ');
}

// Exactly width cells are written, with blanks after the text if it is shorter. A negative count
// or width acts as 0, and the position moves by the width, not by the length of the text.
TEST_F(Video, WriteFieldPadsAndTruncates) {
    struct Case {
        const char* text;
        int count, width;
        const char* shown;
    } cases[] = {
        {"abc", 3, 6, "abc   ."}, {"abcdef", 6, 3, "abc...."}, {"abc", 0, 4, "    ..."},
        {"abc", -2, 2, "  ....."}, {"abc", 3, 0, "......."}, {"abc", 2, 2, "ab....."},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x07);
        GotoXY(*ed, 1, 1);
        WriteField(*ed, reinterpret_cast<const std::uint8_t*>(c.text), c.count, c.width);
        EXPECT_EQ(text(1, 1, 7), c.shown) << c.text << " " << c.count << " " << c.width;
        EXPECT_EQ(ed->video.outCol, 1 + std::max(c.width, 0));
    }
}

TEST_F(Video, ClearToEolClearsWhatIsLeftOfTheWindowRow) {
    SetOutputWindow(*ed, 11, 3, 20, 6);
    fillScreen('.', 0x07);
    GotoXY(*ed, 10, 1);
    ClearToEol(*ed);
    // Window column 10 is screen column 20, the window's last, so one cell is cleared and its
    // neighbours stay.
    EXPECT_EQ(text(19, 3, 3), ". .");
    GotoXY(*ed, 1, 2);
    WriteStr(*ed, "0123456789");
    // After ten characters the position is already past the window's edge. Nothing is left to
    // clear, and column 21 must keep its dot.
    ClearToEol(*ed);
    EXPECT_EQ(text(11, 4, 11), "0123456789.");

    fillScreen('.', 0x07);
    GotoXY(*ed, 4, 4);
    // The whole window is cleared, not just the part after the position at 4, 4, and the position
    // returns to 1, 1.
    ClearWindow(*ed);
    EXPECT_EQ(text(10, 3, 12), ".          .");
    EXPECT_EQ(text(10, 6, 12), ".          .");
    EXPECT_EQ(ch(11, 2), '.');
    EXPECT_EQ(ch(11, 7), '.');
    EXPECT_EQ(ed->video.outCol, 1);
    EXPECT_EQ(ed->video.outRow, 1);
}

TEST_F(Video, SetAttrRunChangesOnlyAttributes) {
    GotoXY(*ed, 5, 2);
    WriteStr(*ed, "hello");
    GotoXY(*ed, 6, 2);
    SetAttrRun(*ed, 0x4E, 3);
    EXPECT_EQ(text(5, 2, 5), "hello");
    EXPECT_EQ(attr(5, 2), 0x07);
    EXPECT_EQ(attr(6, 2), 0x4E);
    EXPECT_EQ(attr(8, 2), 0x4E);
    EXPECT_EQ(attr(9, 2), 0x07);
    // The run covers columns 6 to 8 without moving the write position.
    EXPECT_EQ(ed->video.outCol, 6);
}

TEST_F(Video, GotoXYCursorPutsTheCursorInAbsoluteCoordinates) {
    SetOutputWindow(*ed, 11, 5, 40, 10);
    EXPECT_EQ(GotoXYCursor(*ed, 3, 2), 1);
    EXPECT_EQ(GetCursorCol(*ed), 13);
    EXPECT_EQ(GetCursorRow(*ed), 6);
    WriteChar(*ed, 'Q');
    EXPECT_EQ(ReadCellAtCursor(*ed), makeCell(U'Q', 0x07));
    PresentScreen(*ed);
    EXPECT_EQ(display.presents, 1);
    EXPECT_EQ(display.cursor.col, 13);
    EXPECT_EQ(display.ch(13, 6), 'Q');
}

// In editing mode either BlockCursor or insert mode gives a block. The plain underline type
// ignores both.
TEST_F(Video, CursorShapes) {
    struct Case {
        int type;
        bool control, block, insert;
        CursorShape expected;
    } cases[] = {
        {kCursorHidden, true, false, true, CursorShape::Hidden},
        {kCursorUnderline, true, true, true, CursorShape::Underline},
        {kCursorEditing, true, false, true, CursorShape::Block},
        {kCursorEditing, true, false, false, CursorShape::Underline},
        {kCursorEditing, true, true, false, CursorShape::Block},
        {kCursorHidden, false, false, true, CursorShape::Block},  // left alone
        {kCursorUnderline, false, false, true, CursorShape::Block},
    };
    for (const Case& c : cases) {
        // Starting from a block makes the last two cases show that the shape is not touched when
        // CursorShapeControl is off.
        ed->video.cursor.shape = CursorShape::Block;
        ed->cfg.setFlag(cfg::CursorShapeControl, c.control);
        ed->cfg.setFlag(cfg::BlockCursor, c.block);
        ed->cfg.setFlag(cfg::InsertMode, c.insert);
        SetCursorShape(*ed, c.type);
        EXPECT_EQ(ed->video.cursor.shape, c.expected) << c.type << c.control << c.block << c.insert;
    }
}

const std::uint8_t* bytes(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

// The bytes that draw the design's glyphs keep their code page 437 meaning in
// the UTF-8 view too: a byte is a glyph, never part of a character.
TEST_F(Video, ByteWritersDrawCodePage437GlyphsInEitherView) {
    for (bool utf8View : {false, true}) {
        SCOPED_TRACE(utf8View ? "UTF-8 view" : "code page 437 view");
        fillScreen('.', 0x07);
        ed->video.utf8Text = utf8View;
        GotoXY(*ed, 1, 1);
        WriteChar(*ed, 0xB3);
        FillChar(*ed, 0xC4, 2);
        WriteGlyphs(*ed, bytes("\x01\xC3\xA9\x00"), 4);
        FillCharDown(*ed, 0xBA, 2);
        EXPECT_EQ(utf8(1, 1, 9), "\u2502\u2500\u2500\u263A\u251C\u2310 \u2551.");
        EXPECT_EQ(utf8(8, 2, 1), "\u2551");
        EXPECT_EQ(ed->video.outCol, 8);
    }
}

// Text (prompts, messages, names) in each view: each byte a glyph, or UTF-8
// characters of one or two columns; a byte that is no UTF-8 stays a glyph, a
// character that does not fit whole is left out, and blanks fill the field.
TEST_F(Video, WriteFieldReadsTextAsTheViewSays) {
    struct Case {
        const char* what;
        bool utf8View;
        const char* text;
        int width;
        const char* shown;  // the field's cells and the one after it, as UTF-8
        int columns;        // what the text took
    } cases[] = {
        {"each byte a glyph", false, "caf\xC3\xA9", 6, "caf\u251C\u2310 .", 5},
        {"a two-byte letter", true, "caf\xC3\xA9", 6, "caf\u00E9  .", 4},
        {"wide characters", true, "\xE4\xB8\xAD\xE6\x97\xA5", 5, "\u4E2D\u65E5 .", 4},
        {"a wide character left out whole", true, "\xE4\xB8\xAD\xE6\x97\xA5", 3, "\u4E2D .", 2},
        {"a letter and a combining mark", true, "e\xCC\x81x", 3, "e\u0301x .", 2},
        {"a byte that is no UTF-8", true, "a\x80" "b", 3, "a\u00C7b.", 3},
        {"a sequence cut short", true, "ab\xE4\xB8", 4, "ab\u03A3\u2555.", 4},
        {"a control", true, "a\tb", 3, "a\uFFFDb.", 3},
        {"an empty field", true, "\xE4\xB8\xAD", 0, "....", 0},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x07);
        ed->video.utf8Text = c.utf8View;
        GotoXY(*ed, 1, 1);
        const int columns = WriteField(*ed, c.text, c.width);
        const std::string shown = utf8(1, 1, c.width + 1 + (c.width == 0 ? 3 : 0));
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(ed->video.outCol, 1 + c.width) << c.what;
        EXPECT_EQ(brokenWideCharacter(), "") << c.what;
    }
    // WriteStr writes the text's own columns, no more.
    ed->video.utf8Text = true;
    fillScreen('.', 0x07);
    GotoXY(*ed, 1, 1);
    EXPECT_EQ(WriteStr(*ed, "\xE4\xB8\xAD" "a"), 3);
    EXPECT_EQ(utf8(1, 1, 4), "\u4E2Da.");
    EXPECT_EQ(TextColumns(*ed, "\xE4\xB8\xAD" "a\x80"), 4);
    ed->video.utf8Text = false;
    EXPECT_EQ(TextColumns(*ed, "\xE4\xB8\xAD" "a\x80"), 5);
}

// One character: a cell for each code point with a width of its own (a wide
// one and its right half), the zero-width ones joined to the cell before.
TEST_F(Video, PutCharMakesACellOfEachCodePointWithAWidth) {
    struct Case {
        const char* what;
        const char* text;
        int columns;
        std::vector<std::u32string> cells;  // each cell's code points; empty: a right half
    } cases[] = {
        {"a letter", "A", 1, {U"A"}},
        {"a wide ideograph", "\xE4\xB8\xAD", 2, {U"\u4E2D", U""}},
        {"a letter and a combining mark", "e\xCC\x81", 1, {U"e\u0301"}},
        {"a combining mark alone, on a blank", "\xCC\x81", 1, {U" \u0301"}},
        {"an emoji and a skin tone, both wide", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4,
         {U"\U0001F44D", U"", U"\U0001F3FD", U""}},
        {"an emoji and variation selector 16", "\xF0\x9F\x98\x80\xEF\xB8\x8F", 2, {U"\U0001F600\uFE0F", U""}},
        {"a flag, two regional indicators", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 2, {U"\U0001F1EB", U"\U0001F1F7"}},
        {"a zero width space", "\xE2\x80\x8B", 1, {U"\uFFFD"}},
        {"a byte order mark", "\xEF\xBB\xBF", 1, {U"\uFFFD"}},
        {"a right-to-left override", "\xE2\x80\xAE", 1, {U"\uFFFD"}},
        {"an escape", "\x1B", 1, {U"\uFFFD"}},
        {"a C1 control", "\xC2\x9B", 1, {U"\uFFFD"}},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x1E);
        ed->video.currentAttr = 0x1F;
        GotoXY(*ed, 3, 2);
        PutChar(*ed, bytes(c.text), static_cast<int>(std::string(c.text).size()), c.columns);
        EXPECT_EQ(ed->video.outCol, 3 + c.columns) << c.what;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const int col = 3 + static_cast<int>(i);
            char32_t one;
            const std::u32string_view points = ed->video.clusters.codePoints(cell(col, 2), one);
            EXPECT_EQ(rightHalf(col, 2), c.cells[i].empty()) << c.what << ", cell " << i;
            EXPECT_EQ(std::u32string(points), c.cells[i]) << c.what << ", cell " << i;
            EXPECT_EQ(attr(col, 2), 0x1F) << c.what << ", cell " << i;
        }
        EXPECT_EQ(ch(3 + static_cast<int>(c.cells.size()), 2), '.') << c.what;
        EXPECT_EQ(brokenWideCharacter(), "") << c.what;
    }
}

TEST_F(Video, AWideCharacterThatDoesNotFitBeforeTheWindowsEdgeIsABlank) {
    const char* wide = "\xE4\xB8\xAD";
    struct Case {
        const char* what;
        int left, right, col;  // the output window's columns, the write position in it
        const char* shown;     // the window's last two cells and the one after
    } cases[] = {
        {"at the window's last column", 1, 10, 10, ". ."},
        {"at the screen's last column", 71, 80, 10, ". "},
        {"two columns before the edge", 1, 10, 9, "\u4E2D."},
    };
    for (const Case& c : cases) {
        fillScreen('.', 0x07);
        SetOutputWindow(*ed, c.left, 3, c.right, 5);
        GotoXY(*ed, c.col, 1);
        PutChar(*ed, bytes(wide), 3, 2);
        EXPECT_EQ(utf8(c.right - 1, 3, c.right < 80 ? 3 : 2), c.shown) << c.what;
        EXPECT_EQ(ch(1, 4), '.') << c.what << ": nothing lands on the next row";
        EXPECT_EQ(ed->video.outCol, c.col + 2) << c.what;
        EXPECT_EQ(brokenWideCharacter(), "") << c.what;
    }
}

// Whatever writes over one half of a wide character leaves a blank in the
// other half, in the attribute that half had.
TEST_F(Video, WritingOverHalfAWideCharacterLeavesABlankInTheOther) {
    struct Writer {
        const char* what;
        std::function<void(Editor&)> write;
    };
    const Writer writers[] = {
        {"WriteChar", [](Editor& e) { WriteChar(e, 'x'); }},
        {"WriteGlyphs", [](Editor& e) { WriteGlyphs(e, bytes("x"), 1); }},
        {"FillChar", [](Editor& e) { FillChar(e, 'x', 1); }},
        {"FillCharDown", [](Editor& e) { FillCharDown(e, 'x', 1); }},
        {"WriteField", [](Editor& e) { WriteField(e, "x", 1); }},
        {"PutChar", [](Editor& e) { PutChar(e, bytes("x"), 1, 1); }},
    };
    for (const Writer& w : writers) {
        for (int half : {0, 1}) {  // over the left half, over the right one
            fillScreen('.', 0x07);
            ed->video.currentAttr = 0x1E;
            GotoXY(*ed, 5, 2);
            PutChar(*ed, bytes("\xE4\xB8\xAD"), 3, 2);
            GotoXY(*ed, 7, 2);
            PutChar(*ed, bytes("\xE6\x97\xA5"), 3, 2);
            ed->video.currentAttr = 0x70;
            GotoXY(*ed, 5 + half + 1, 2);  // the right half of the first, the left half of the second
            w.write(*ed);
            const std::string where = std::string(w.what) + (half == 0 ? " over a right half" : " over a left half");
            EXPECT_EQ(utf8(4, 2, 6), half == 0 ? ". x\u65E5." : ".\u4E2Dx .") << where;
            EXPECT_EQ(attr(half == 0 ? 5 : 8, 2), 0x1E) << where << ": the blank keeps the colour of its half";
            EXPECT_EQ(brokenWideCharacter(), "") << where;
        }
    }
    // A wide character over two others: both lose their outer halves.
    fillScreen('.', 0x07);
    GotoXY(*ed, 5, 2);
    PutChar(*ed, bytes("\xE4\xB8\xAD"), 3, 2);
    PutChar(*ed, bytes("\xE6\x97\xA5"), 3, 2);
    GotoXY(*ed, 6, 2);
    PutChar(*ed, bytes("\xF0\x9F\x98\x80"), 4, 2);
    EXPECT_EQ(utf8(4, 2, 6), ". \U0001F600 .");
    EXPECT_EQ(brokenWideCharacter(), "");
}

TEST_F(Video, SetAttrRunKeepsCharactersClustersAndRightHalves) {
    GotoXY(*ed, 1, 1);
    ed->video.utf8Text = true;
    WriteStr(*ed, "a\xE4\xB8\xAD" "e\xCC\x81");
    const std::vector<Cell> before(ed->video.cells.begin(), ed->video.cells.begin() + 4);
    GotoXY(*ed, 1, 1);
    SetAttrRun(*ed, 0x4E, 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cell(c + 1, 1), cellWithAttr(before[static_cast<std::size_t>(c)], 0x4E)) << c;
    EXPECT_EQ(utf8(1, 1, 4), "a\u4E2De\u0301");
}

TEST(ClusterTable, InternsEachSequenceOnceAndIsBounded) {
    ClusterTable t;
    EXPECT_EQ(t.intern(U"x"), U'x') << "one code point needs no entry";
    const std::uint32_t mark = t.intern(U"e\u0301");
    EXPECT_TRUE(isClusterCell(mark));
    EXPECT_EQ(t.intern(U"e\u0301"), mark);
    EXPECT_NE(t.intern(U"e\u0300"), mark);
    EXPECT_EQ(t.codePoints(cellCode(mark)), U"e\u0301");
    EXPECT_EQ(t.codePoints(12345), U"") << "no such cluster";
    const std::u32string zalgo = U"a" + std::u32string(40, U'\u0301');
    EXPECT_EQ(t.codePoints(cellCode(t.intern(zalgo))).size(), ClusterTable::kMaxCodePoints);
    // Filled up: what is in still has its code, what comes new is its first code point alone.
    for (char32_t i = 0; t.size() < ClusterTable::kMaxEntries; ++i) t.intern(std::u32string{U'o', 0x300 + i % 0x70, 0x300 + i / 0x70});
    EXPECT_EQ(t.intern(U"\u4E2D\u0301"), U'\u4E2D');
    EXPECT_EQ(t.intern(U"e\u0301"), mark);
    EXPECT_EQ(t.size(), ClusterTable::kMaxEntries);
}

// The test display reads what it was shown as code page 437 bytes (what the
// tests of the byte view compare) and as UTF-8.
TEST_F(Video, TheDisplayReadsCellsBackAsGlyphBytesAndAsUtf8) {
    ed->video.utf8Text = true;
    GotoXY(*ed, 1, 1);
    WriteStr(*ed, "\xE2\x94\x82" "a\xE4\xB8\xAD" "e\xCC\x81" "\xD0\x96");
    PresentScreen(*ed);
    EXPECT_EQ(display.row(1), "\xB3" "a??" "?");
    EXPECT_EQ(display.utf8Row(1), "\u2502a\u4E2De\u0301\u0416");
    EXPECT_EQ(display.ch(1, 1), 0xB3);
    EXPECT_EQ(display.codePoint(3, 1), U'\u4E2D');
    EXPECT_EQ(display.codePoint(4, 1), 0u) << "a right half";
    EXPECT_EQ(display.codePoint(5, 1), U'e');
}

// Each writer marks as touched the rows it wrote and no others: the display
// compares only those rows, so a row left out would never reach the
// terminal, and a row marked needlessly costs a comparison of its cells.
TEST_F(Video, WritersMarkTheRowsTheyWrite) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> write;
        std::vector<int> rows;  // the rows marked, 1-based
        std::function<void(Editor&)> before = {};  // written and presented first
    };
    const Case cases[] = {
        {"a field on one row", [](Editor& e) { GotoXY(e, 3, 2); WriteField(e, "abc", 10); }, {2}},
        {"a string running on into the next row", [](Editor& e) { GotoXY(e, 18, 1); WriteStr(e, "abcdef"); }, {1, 2}},
        {"a string cut at the grid's last cell", [](Editor& e) { GotoXY(e, 15, 8); WriteStr(e, "0123456789"); }, {8}},
        {"a wide character",
         [](Editor& e) {
             GotoXY(e, 5, 3);
             PutChar(e, reinterpret_cast<const std::uint8_t*>("\xE4\xB8\xAD"), 3, 2);
         },
         {3}},
        {"a glyph over half of a wide character",
         [](Editor& e) {
             GotoXY(e, 19, 5);
             PutChar(e, reinterpret_cast<const std::uint8_t*>("\xE4\xB8\xAD"), 3, 2);
             GotoXY(e, 20, 5);
             WriteChar(e, 'x');
         },
         {5}},
        {"a fill over three rows", [](Editor& e) { GotoXY(e, 1, 4); FillChar(e, 'x', 45); }, {4, 5, 6}},
        {"a column filled down", [](Editor& e) { GotoXY(e, 2, 2); FillCharDown(e, '|', 3); }, {2, 3, 4}},
        {"the colours of a run", [](Editor& e) { GotoXY(e, 1, 7); SetAttrRun(e, 0x70, 5); }, {7}},
        {"a window cleared", [](Editor& e) { SetOutputWindow(e, 4, 3, 12, 5); ClearWindow(e); }, {3, 4, 5}},
        {"a box opened", [](Editor& e) { OpenPopup(e, 3, 2, 10, 4, kFrameSingle, "box"); }, {2, 3, 4}},
        {"a box closed", [](Editor& e) { ClosePopup(e); }, {2, 3, 4},
         [](Editor& e) { OpenPopup(e, 3, 2, 10, 4, kFrameSingle, "box"); }},
        {"a box closed over half of a wide character", [](Editor& e) { ClosePopup(e); }, {6},
         [](Editor& e) {
             GotoXY(e, 2, 6);
             PutChar(e, reinterpret_cast<const std::uint8_t*>("\xE4\xB8\xAD"), 3, 2);
             OpenPopup(e, 3, 6, 6, 6, kFrameNone, "");
         }},
        {"the screen laid out at another width",
         [this](Editor& e) {
             display.cols = 30;
             VideoInit(e);
         },
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        start(20, 8);
        if (c.before) c.before(*ed);
        PresentScreen(*ed);
        const int untold = display.untoldRows;
        c.write(*ed);
        std::vector<int> marked;
        for (int r = 0; r < ed->video.screenRows; ++r)
            if (ed->video.touchedRows[static_cast<std::size_t>(r)]) marked.push_back(r + 1);
        EXPECT_EQ(marked, c.rows) << c.what;
        PresentScreen(*ed);
        EXPECT_EQ(display.untoldRows, untold) << c.what << ": a row changed that was not marked";
        for (std::uint8_t t : ed->video.touchedRows) EXPECT_EQ(t, 0) << c.what << ": a present clears the marks";
    }
}

// A whole editing session in the UTF-8 view, over text with wide characters
// and clusters: typing, deleting, lines, scrolling, windows, a prompt, the
// menus, the help screen and a marked block. Between any two presents, no
// row changed that the screen did not mark.
TEST(TouchedRows, EveryRowThatChangesBetweenPresentsIsMarked) {
    ConfigBlock config = screenConfig();
    config.setByte(cfg::Utf8View, 1);
    test::TestEditor t(config);
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + " \xE4\xB8\xAD\xE6\x97\xA5 e\xCC\x81 \xF0\x9F\x98\x80 words\n";
    t.file("a.txt", text);
    t.keys("x\xE4\xB8\xAD<Enter><Down><Del><Del><Backspace><Ctrl-Y><PgDn><Down><Down><PgUp>"
           "<Ctrl-O>h<Down>y<Ctrl-O>n<Ctrl-Q>fmissing<Esc><Alt-L><Down><Down><Alt-L><Alt-U>"
           "<Esc><Right><Down><Esc><Esc><F1>q<End>z<Home>");
    EXPECT_EQ(t.run({"a.txt"}), test::kScriptEnded);
    EXPECT_GT(t.display.presents, 20);
    EXPECT_EQ(t.display.untoldRows, 0);
}

}  // namespace
}  // namespace tovik::screen_test
