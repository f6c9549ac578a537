// The editing commands in the UTF-8 view: a character (a grapheme cluster of
// one or two columns, or a byte that is no part of UTF-8) is one unit to the
// cursor and to every edit, and the file saved holds whole characters only.
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "edit_fixture.h"
#include "grapheme_breaks.h"
#include "text/unicode.h"

namespace tovik::test {
namespace {

const std::string kE = "\xC3\xA9";              // é: two bytes
const std::string kEUpper = "\xC3\x89";         // É
const std::string kO = "\xC3\xB6";              // ö
const std::string kOUpper = "\xC3\x96";         // Ö
const std::string kEuro = "\xE2\x82\xAC";       // €: three bytes
const std::string kWide = "\xE6\x97\xA5";       // 日: three bytes, two columns
const std::string kWide2 = "\xE6\x9C\xAC";      // 本
const std::string kSmile = "\xF0\x9F\x98\x80";  // 😀: four bytes, two columns
const std::string kMark = "\xCC\x81";           // a combining acute accent
const std::string kSigma = "\xCE\xA3";          // Σ
const std::string kKra = "\xC4\xB8";            // ĸ: no capital of its own
const std::string kHorizontal = "\xE2\x94\x80";  // ─
const std::string kVertical = "\xE2\x94\x82";    // │

// a é 日 😀 é(e + mark) FFh z: columns 1, 2, 3-4, 5-6, 7, 8, 9.
const std::string kMixed = "a" + kE + kWide + kSmile + "e" + kMark + "\xFF" "z";

std::string downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<Down>";
    return s;
}

std::string savedLines(std::initializer_list<std::string> texts) {
    std::string s;
    for (const std::string& t : texts) s += t + "\n";
    return s;
}

// One edit: the file and the cursor before, the keys (text in them is typed
// a byte a key, as a terminal delivers it), the file saved after and the
// cursor's column. A row may grow further checks (the screen's cells).
struct Utf8Edit {
    const char* what;
    std::vector<std::string> before;
    std::int32_t line, col;
    std::string keys;
    std::string saved;
    std::int32_t endCol;
};

void PrintTo(const Utf8Edit& e, std::ostream* os) { *os << e.what; }

// A line's bytes as the screen draws them: characters whole (a lone mark on
// a blank, an invisible one as U+FFFD), a byte that is no UTF-8 as its code
// page 437 glyph, tabs as blanks to their stops.
std::string drawn(const std::string& line, int tabWidth) {
    std::string out;
    int column = 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(line.data());
    for (std::size_t i = 0; i < line.size();) {
        const unicode::Char c = unicode::next(p + i, line.size() - i);
        std::uint8_t bytes[4];
        if (p[i] == '\t') {
            const int stop = (column / tabWidth + 1) * tabWidth;
            out.append(static_cast<std::size_t>(stop - column), ' ');
            column = stop;
        } else if (!c.valid || c.bytes == 1) {
            out.append(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(unicode::encode(cp437ToUnicode(p[i]), bytes)));
            ++column;
        } else {
            const char32_t first = unicode::firstCodePoint(p + i, static_cast<std::size_t>(c.bytes));
            if (unicode::isInvisible(first)) {
                out += "\xEF\xBF\xBD";
            } else {
                if (unicode::width(first) == 0) out += ' ';
                out.append(line, i, static_cast<std::size_t>(c.bytes));
            }
            column += c.columns;
        }
        i += static_cast<std::size_t>(c.bytes);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

class Utf8EditTest : public EditTest, public ::testing::WithParamInterface<Utf8Edit> {
protected:
    Utf8EditTest() {
        t.ed.cfg.setByte(cfg::Utf8View, 1);
        t.bind("F11", cmd::AsciiChart);  // these have no key of their own
        t.bind("F12", cmd::GotoColumn);
    }
};

TEST_P(Utf8EditTest, EditsWholeCharacters) {
    const Utf8Edit& e = GetParam();
    setLines(e.before);
    at(e.line, e.col);
    t.ed.redraw.windowRedraw = true;  // the window as it is before the keys
    run(e.keys);
    EXPECT_EQ(column(), e.endCol);
    EXPECT_EQ(saved(), e.saved);
    // The screen's cells: the cursor line drawn as it is stored, the cursor
    // on its column.
    const FileRecord& f = t.ed.ring.cur();
    const WindowRecord& w = t.ed.windows.cur();
    const Video& v = t.ed.video;
    if (f.leftOffset == 0) {
        // The window's row, from its first column (after the border's).
        std::string row = t.utf8Row(v.areaTop + w.top + f.cursorRow - 2);
        for (int i = 1; i < v.areaLeft + w.left - 1 && !row.empty(); ++i) {
            std::size_t n = 1;
            while (n < row.size() && unicode::isContinuationByte(static_cast<std::uint8_t>(row[n]))) ++n;
            row.erase(0, n);
        }
        const std::string border = "\xE2\x94\x82";  // │
        if (row.ends_with(border)) row.resize(row.size() - border.size());
        while (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(row, drawn(f.text.storedText(), f.tabWidth)) << e.what;
        EXPECT_EQ(t.display.cursor.col, v.areaLeft + w.left + f.column - 2) << e.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, Utf8EditTest,
    ::testing::Values(
        // Typing.
        Utf8Edit{"a letter between a two-byte and a wide character", {kMixed}, 1, 3, "x",
                 savedLines({"a" + kE + "x" + kWide + kSmile + "e" + kMark + "\xFF" "z"}), 4},
        Utf8Edit{"a three-byte character", {"ab"}, 1, 2, kEuro, savedLines({"a" + kEuro + "b"}), 3},
        Utf8Edit{"a four-byte wide character", {"ab"}, 1, 2, kSmile, savedLines({"a" + kSmile + "b"}), 4},
        Utf8Edit{"a typed mark joins the letter before it", {"ex"}, 1, 2, kMark, savedLines({"e" + kMark + "x"}), 2},
        Utf8Edit{"a mark typed in overwrite mode joins too, over nothing", {"ex"}, 1, 2, "<Ins>" + kMark,
                 savedLines({"e" + kMark + "x"}), 2},
        Utf8Edit{"overwriting a wide character with a narrow one", {kMixed}, 1, 3, "<Ins>y",
                 savedLines({"a" + kE + "y" + kSmile + "e" + kMark + "\xFF" "z"}), 4},
        Utf8Edit{"a lead byte and then no continuation: both bytes of their own", {"ab"}, 1, 2, "\xC3x",
                 savedLines({"a\xC3xb"}), 4},
        Utf8Edit{"a byte that cannot go on the sequence", {"ab"}, 1, 2, "\xE0\x80", savedLines({"a\xE0\x80" "b"}), 4},
        // Deleting.
        Utf8Edit{"Backspace over a wide character", {kMixed}, 1, 5, "<Backspace>",
                 savedLines({"a" + kE + kSmile + "e" + kMark + "\xFF" "z"}), 3},
        Utf8Edit{"Backspace over a letter and its mark", {kMixed}, 1, 8, "<Backspace>",
                 savedLines({"a" + kE + kWide + kSmile + "\xFF" "z"}), 7},
        Utf8Edit{"Del of a four-byte character", {kMixed}, 1, 5, "<Del>",
                 savedLines({"a" + kE + kWide + "e" + kMark + "\xFF" "z"}), 5},
        Utf8Edit{"Del of a byte that is no UTF-8", {kMixed}, 1, 8, "<Del>",
                 savedLines({"a" + kE + kWide + kSmile + "e" + kMark + "z"}), 8},
        Utf8Edit{"Del of a two-byte letter keeps the file UTF-8", {"caf" + kE + "!"}, 1, 4, "<Del>",
                 savedLines({"caf!"}), 4},
        Utf8Edit{"DelRtWord takes letters of any script", {"h" + kE + "llo w" + kO + "rld"}, 1, 1, "<Ctrl-T>",
                 savedLines({"w" + kO + "rld"}), 1},
        Utf8Edit{"DelRtWord takes a word of wide letters", {kWide + kWide2 + " x"}, 1, 1, "<Ctrl-T>",
                 savedLines({"x"}), 1},
        Utf8Edit{"DelRtWord stops at a byte that is no UTF-8", {"ab\xE9" "cd"}, 1, 1, "<Ctrl-T>",
                 savedLines({"\xE9" "cd"}), 1},
        Utf8Edit{"DelLtWord takes the wide word and the blank before it", {"x " + kWide + kWide2}, 1, 7,
                 "<Ctrl-Backspace>", savedLines({"x"}), 2},
        Utf8Edit{"DelToEol and UnKill give the characters back", {kMixed}, 1, 3, "<F6><Ctrl-U>",
                 savedLines({kMixed}), 3},
        Utf8Edit{"DelLine and UnKill give the line back", {kMixed, "next"}, 1, 1, "<Ctrl-Y><Ctrl-U>",
                 savedLines({kMixed, "next"}), 1},
        // Lines.
        Utf8Edit{"JoinLine after a wide character", {"a" + kWide, kE + kSmile}, 1, 1, "<Alt-J>",
                 savedLines({"a" + kWide + kE + kSmile}), 1},
        Utf8Edit{"Return before a wide character", {"a" + kWide + "b"}, 1, 2, "<Enter>", savedLines({"a", kWide + "b"}),
                 1},
        // Cursor moves: the cursor never stands inside a character.
        Utf8Edit{"Right steps over a wide character", {kMixed}, 1, 3, "<Right>x",
                 savedLines({"a" + kE + kWide + "x" + kSmile + "e" + kMark + "\xFF" "z"}), 6},
        Utf8Edit{"Left steps back over a wide character", {kMixed}, 1, 5, "<Left>x",
                 savedLines({"a" + kE + "x" + kWide + kSmile + "e" + kMark + "\xFF" "z"}), 4},
        Utf8Edit{"Up lands on the first column of the character above", {"ab" + kWide, "abcd"}, 2, 4, "<Up>",
                 savedLines({"ab" + kWide, "abcd"}), 3},
        Utf8Edit{"Down lands on the first column of the character below", {"abcd", kWide + kWide2}, 1, 4,
                 "<Down>", savedLines({"abcd", kWide + kWide2}), 3},
        Utf8Edit{"End goes after the last character", {kMixed}, 1, 1, "<End>", savedLines({kMixed}), 10},
        Utf8Edit{"GotoColumn inside a wide character lands on its first column", {"ab" + kWide}, 1, 1,
                 "<F12>4<Enter>", savedLines({"ab" + kWide}), 3},
        Utf8Edit{"PgDn lands on the first column of the character", {"abcd", kWide + kWide2}, 1, 4, "<PgDn>",
                 savedLines({"abcd", kWide + kWide2}), 3},
        Utf8Edit{"WordRight over letters of any script", {"h" + kE + "llo w" + kO + "rld"}, 1, 1, "<Ctrl-Right>x",
                 savedLines({"h" + kE + "llo xw" + kO + "rld"}), 8},
        Utf8Edit{"WordLeft to the start of a word of wide letters", {"x " + kWide + kWide2}, 1, 7, "<Ctrl-Left>y",
                 savedLines({"x y" + kWide + kWide2}), 4},
        Utf8Edit{"CopyCharAbove copies the whole character", {kMixed, "ab"}, 2, 3, "<Ctrl-_>",
                 savedLines({kMixed, "ab" + kWide}), 5},
        // Case.
        Utf8Edit{"Upper of a letter beyond ASCII", {kE + "x"}, 1, 1, "<Alt-1>", savedLines({kEUpper + "x"}), 1},
        Utf8Edit{"Lower of a Greek capital", {kSigma}, 1, 1, "<Alt-2>", savedLines({"\xCF\x83"}), 1},
        Utf8Edit{"Flip of a small letter", {kO}, 1, 1, "<Alt-3>", savedLines({kOUpper}), 1},
        Utf8Edit{"Upper keeps a letter with no capital of its own", {kKra}, 1, 1, "<Alt-1>", savedLines({kKra}), 1},
        Utf8Edit{"Upper of a letter and its mark", {"e" + kMark}, 1, 1, "<Alt-1>", savedLines({"E" + kMark}), 1},
        Utf8Edit{"Upper leaves a byte that is no UTF-8", {"\xE9"}, 1, 1, "<Alt-1>", savedLines({"\xE9"}), 1},
        Utf8Edit{"Upper of a marked line of mixed characters", {"h" + kE + "llo w" + kO + "rld " + kWide}, 1, 1,
                 "<Alt-L><Alt-L><Alt-1>", savedLines({"H" + kEUpper + "LLO W" + kOUpper + "RLD " + kWide}), 1},
        // Box drawing and the chart.
        Utf8Edit{"box drawing writes Unicode lines", {""}, 1, 1, "<Shift-F1><Right><Right>",
                 savedLines({kHorizontal + kHorizontal}), 3},
        Utf8Edit{"box drawing joins a line of code page 437 above", {"\xB3", "x"}, 2, 1, "<Shift-F1><Down>",
                 savedLines({"\xB3", kVertical, ""}), 1},
        Utf8Edit{"box drawing joins a Unicode line above", {kVertical, "x"}, 2, 1, "<Shift-F1><Down>",
                 savedLines({kVertical, kVertical, ""}), 1},
        Utf8Edit{"the chart types 82h as its glyph, U+00E9", {"ab"}, 1, 2, "<F11>" + downs(0x82) + "<Enter>",
                 savedLines({"a" + kE + "b"}), 3},
        Utf8Edit{"the chart types ASCII as its byte", {"ab"}, 1, 2, "<F11>" + downs(65) + "<Enter>",
                 savedLines({"aAb"}), 3}),
    NamedByWhat());

// Tab stops, the margin, word wrap, reflow, centring, JoinLine's padding and
// block shifts count the columns a character takes; a wide character is
// never cut in two.
TEST_F(EditTest, ColumnsAreTheColumnsCharactersTake) {
    t.ed.cfg.setByte(cfg::Utf8View, 1);
    t.bind("F11", cmd::CenterLine);  // no key as shipped
    const std::string w3 = kWide + kWide + kWide;
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::int32_t col;
        int margin;         // word wrap on at this margin; 0: off
        std::int32_t bc, ec;  // a column block over the lines, 0: none
        std::string keys;
        std::string saved;
    } cases[] = {
        {"Tab goes to the stop after a wide character", {kWide + "x"}, 3, 0, 0, 0, "<Tab>",
         savedLines({kWide + "  x"})},
        {"JoinLine pads up to the cursor by columns", {kWide, "x"}, 5, 0, 0, 0, "<Alt-J>", savedLines({kWide + "  x"})},
        {"a wide character crossing the margin wraps with its word", {"aaaa " + w3}, 12, 10, 0, 0, "x",
         savedLines({"aaaa", w3 + "x"})},
        {"reflow between the margins by columns", {w3 + w3 + " " + w3 + w3}, 1, 13, 0, 0, "<Alt-B>",
         savedLines({w3 + w3, w3 + w3})},
        {"centring by columns", {kWide + kWide}, 1, 10, 0, 0, "<F11>", savedLines({"   " + kWide + kWide})},
        {"a column block right over a wide character at its left edge", {"a" + kWide + "bc"}, 1, 0, 3, 5,
         "<Shift-F8>", savedLines({"a " + kWide + "c"})},
        {"a column block left over a wide character it starts with", {"ab" + kWide + "c"}, 1, 0, 3, 5,
         "<Shift-F7>", savedLines({"ab  c"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg.setFlag(cfg::WordWrap, c.margin != 0);
        t.ed.cfg.setWord(cfg::RightMargin, static_cast<std::uint16_t>(c.margin != 0 ? c.margin : 72));
        setLines(c.before);
        t.ed.block = BlockMarks{};
        if (c.bc != 0) markBlock(kColumnBlock, 1, c.bc, static_cast<std::int32_t>(c.before.size()), c.ec);
        at(1, c.col);
        run(c.keys);
        EXPECT_EQ(saved(), c.saved);
    }
}

// A line of 4,000 bytes (the most a line holds): ɐ, whose capital Ɐ takes a
// byte more, keeps its case; the line stays as it was.
TEST_F(EditTest, ACapitalThatDoesNotFitLeavesTheLetterAsItIs) {
    t.ed.cfg.setByte(cfg::Utf8View, 1);
    std::string line = "\xC9\x90";                                  // ɐ
    std::string marked = "e";  // a letter and 31 marks: 63 bytes, one column
    for (int k = 0; k < 31; ++k) marked += kMark;
    for (int i = 0; i < 40; ++i) line += marked;
    for (int i = 0; i < 492; ++i) line += kEuro;
    line += "ab";
    ASSERT_EQ(line.size(), 4000u);
    setLines({line});
    run("<Alt-1>");
    EXPECT_EQ(saved(), line + "\n");
    // With room the same letter takes its capital.
    setLines({"\xC9\x90"});
    run("<Alt-1>");
    EXPECT_EQ(saved(), "\xE2\xB1\xAF\n");
}

// The same keys with the view off: every byte is a character of its own.
TEST_F(EditTest, WithTheViewOffEveryByteIsACharacter) {
    setLines({"a" + kE + "b"});
    at(1, 2);
    run("<Del>");
    EXPECT_EQ(saved(), savedLines({"a\xA9" "b"}));
    setLines({"ab"});
    at(1, 2);
    run(kWide + "<Left><Backspace>");
    EXPECT_EQ(saved(), savedLines({"a\xE6\xA5" "b"}));
    EXPECT_EQ(column(), 3);
}

// Unicode's own grapheme break test, each of its lines (but those with a line
// end, which never stands inside a line) a line of a file: Right from the
// start and Left from the end stop at its break marks, and so do Del at the
// start and Backspace at the end, a character at a time.
class GraphemeBreaks : public EditTest {
protected:
    GraphemeBreaks() { t.ed.cfg.setByte(cfg::Utf8View, 1); }

    // The byte offset of the cursor in its line.
    std::size_t offset() {
        const LineBuffer& b = curLine(t.ed);
        std::size_t at = 0;
        for (int i = 0; i < column() - 1 && i < b.bufferLength;) {
            const BufferChar c = line_chars::at(b, i);
            at += static_cast<std::size_t>(c.size);
            i += c.columns;
        }
        return at;
    }
    std::size_t stored() { return t.ed.ring.cur().text.storedText().size(); }
};

TEST_F(GraphemeBreaks, CursorStepsAndDeletionsStopAtUnicodesBreaks) {
    std::vector<GraphemeBreakCase> cases;
    if (!readGraphemeBreakCases(cases)) GTEST_SKIP() << "GraphemeBreakTest.txt (package unicode-data) is not installed";
    t.ed.cfg.setFlag(cfg::TabsExpand, false);
    for (const GraphemeBreakCase& c : cases) {
        const std::string& line = c.text;
        const std::vector<std::size_t>& breaks = c.breaks;
        SCOPED_TRACE(c.row);
        setLines({line});
        std::vector<std::size_t> right{offset()};
        for (int guard = 0; guard <= static_cast<int>(line.size()) && offset() < line.size(); ++guard) {
            run("<Right>");
            right.push_back(offset());
        }
        EXPECT_EQ(right, breaks);
        at(1, curLine(t.ed).bufferLength + 1);
        std::vector<std::size_t> left{offset()};
        while (column() > 1) {
            run("<Left>");
            left.insert(left.begin(), offset());
        }
        EXPECT_EQ(left, breaks);
        std::vector<std::size_t> deleted{0};
        while (curLine(t.ed).bufferLength > 0) {
            const std::size_t before = stored();
            run("<Del>");
            deleted.push_back(deleted.back() + before - stored());
        }
        EXPECT_EQ(deleted, breaks);
        setLines({line});
        at(1, curLine(t.ed).bufferLength + 1);
        std::vector<std::size_t> backspaced{stored()};
        while (column() > 1) {
            run("<Backspace>");
            backspaced.insert(backspaced.begin(), stored());
        }
        EXPECT_EQ(backspaced, breaks);
    }
    EXPECT_GT(cases.size(), 400u);
}

}  // namespace
}  // namespace tovik::test
