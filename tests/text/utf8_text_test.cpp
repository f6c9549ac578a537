// The text layer in the UTF-8 view: a line is read in as characters (grapheme
// clusters, one or two columns each; a byte that is no part of UTF-8 a column
// of its own), edited a whole character at a time, and stored back as the
// very bytes it was made of.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/line_codec.h"
#include "text/text_buffer.h"
#include "text/unicode.h"
#include "grapheme_breaks.h"

namespace tovik {
namespace {

struct Owner final : TextOwner {
    void textChanged(const TextChange& c) override { changes.push_back(c); }
    TextSettings textSettings() const override { return settings; }
    void memoryRanOut() override {}

    TextSettings settings{true, 4, true, true};
    std::vector<TextChange> changes;
};

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

const std::string kE = "\xC3\xA9";              // é
const std::string kMark = "\xCC\x81";           // combining acute
const std::string kWide = "\xE6\x97\xA5";       // 日
const std::string kWide2 = "\xE6\x9C\xAC";      // 本
const std::string kSmile = "\xF0\x9F\x98\x80";  // 😀
const std::string kUe = "\xC3\xBC";             // ü

class Utf8TextTest : public ::testing::Test {
protected:
    Utf8TextTest() {
        heap.create(0, (1u << 20) / FarHeap::kUnit);
        text.setOwner(&owner);
        EXPECT_TRUE(text.create());
        text.setHistory(&history);
    }

    // The text holds `lines`; one that ends in "»" is a piece that goes on
    // in the next line. The cursor is on line 1.
    void fill(const std::vector<std::string>& lines) {
        text.clear();
        {
            TextBuffer::Inserter in(text);
            for (std::string l : lines) {
                std::uint16_t mark = 0;
                if (l.ends_with("»")) {
                    l.resize(l.size() - 2);
                    mark = kPartialLineMark;
                }
                in.add(bytes(l), static_cast<std::uint16_t>(l.size() | mark));
            }
        }
        text.rawGoto(1);
        text.loadLine();
        history.clear();
        owner.changes.clear();
    }
    std::vector<std::string> lines() {
        text.storeLine();
        std::vector<std::string> out;
        for (HeapAddr n = text.firstNode(); n != kNullAddr && n != text.head(); n = text.next(n)) {
            std::string s(reinterpret_cast<const char*>(text.textOf(n)), static_cast<std::size_t>(text.length(n)));
            if (text.lengthWord(n) & kPartialLineMark) s += "»";
            out.push_back(s);
        }
        return out;
    }
    // The columns of the buffer, one character after another, as "bytes|columns".
    std::string columns() const {
        std::string s;
        const LineBuffer& b = text.line();
        for (int i = 0; i < b.bufferLength;) {
            const BufferChar c = line_chars::at(b, i);
            s += std::string(reinterpret_cast<const char*>(c.bytes), static_cast<std::size_t>(c.size));
            s += std::to_string(c.columns);
            i += c.columns;
        }
        return s;
    }

    FarHeap heap;
    Owner owner;
    UndoClock clock;
    UndoHistory history{clock};
    TextBuffer text{heap};
};

TEST_F(Utf8TextTest, ALineIsReadAsCharactersAndStoredAsItsBytes) {
    struct Case {
        const char* name;
        std::string line;
        std::string columns;
        int length;
    } cases[] = {
        {"ascii", "ab", "a1b1", 2},
        {"two-byte letter", "caf" + kE, "c1a1f1" + kE + "1", 4},
        {"wide characters", kWide + kWide2, kWide + "2" + kWide2 + "2", 4},
        {"a letter and its mark", "e" + kMark + "x", "e" + kMark + "1x1", 2},
        {"four bytes, two columns", kSmile + ".", kSmile + "2.1", 3},
        {"bytes that are no UTF-8", "a\xFF\xC3" "b", "a1\xFF" "1\xC3" "1b1", 4},
        {"a tab between characters", kE + "\t" + kWide, kE + "1 1 1 1" + kWide + "2", 6},
        {"a lone mark at the start", kMark + "a", kMark + "1a1", 2},
    };
    for (const auto& c : cases) {
        fill({c.line});
        EXPECT_EQ(columns(), c.columns) << c.name;
        EXPECT_EQ(text.line().bufferLength, c.length) << c.name;
        EXPECT_EQ(text.storedText(), c.line) << c.name;
        text.padTo(text.line().bufferLength + 1);  // dirty, no change
        EXPECT_EQ(lines(), (std::vector<std::string>{c.line})) << c.name;
    }
}

// Each edit names the column it works at; "bs" deletes the character before it.
TEST_F(Utf8TextTest, EditsTakeWholeCharacters) {
    struct Case {
        const char* name;
        std::string line;
        const char* edit;
        int column;
        std::string arg;
        std::string after;
        int end;  // the column after an insertion, 0 when not checked
    } cases[] = {
        {"insert a letter before a wide character", kWide + kWide2, "insert", 3, kE, kWide + kE + kWide2, 4},
        {"insert inside a wide character goes before it", kWide + kWide2, "insert", 4, "x", kWide + "x" + kWide2, 4},
        {"a mark joins the letter before it", "ex", "insert", 2, kMark, "e" + kMark + "x", 2},
        {"a letter before a lone mark takes it", kMark + "x", "insert", 1, "e", "e" + kMark + "x", 2},
        {"two halves of a flag become one", "\xF0\x9F\x87\xA9", "insert", 2, "\xF0\x9F\x87\xAA",
         "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 3},
        {"a byte that is no UTF-8 stays one", "ab", "insert", 2, "\xFF", "a\xFF" "b", 3},
        {"delete a wide character", "a" + kWide + "b", "del", 2, "", "ab", 0},
        {"delete at its right half takes it whole", "a" + kWide + "b", "del", 3, "", "ab", 0},
        {"delete a letter with its mark", "e" + kMark + "x", "del", 1, "", "x", 0},
        {"backspace over a four-byte character", "a" + kSmile, "bs", 4, "", "a", 0},
        {"a deletion brings a letter and a mark together", "e\xFF" + kMark, "del", 2, "", "e" + kMark, 0},
        {"overwrite a wide character with a narrow one", kWide + "z", "over", 1, "y", "yz", 2},
        {"overwrite a narrow character with a wide one", "abc", "over", 2, kWide, "a" + kWide + "c", 4},
        {"replace a character by its capital", "caf" + kE, "replace", 4, "\xC3\x89", "caf\xC3\x89", 0},
        {"delete an invalid byte alone", "a\xC3\xC3" "b", "del", 2, "", "a\xC3" "b", 0},
    };
    for (const auto& c : cases) {
        fill({c.line});
        const std::string edit = c.edit;
        int end = 0;
        if (edit == "insert") {
            end = text.insertChars(c.column, bytes(c.arg), static_cast<int>(c.arg.size()));
        } else if (edit == "over") {
            end = text.overwriteChars(c.column, bytes(c.arg), static_cast<int>(c.arg.size()));
        } else if (edit == "del") {
            EXPECT_TRUE(text.deleteChars(c.column, 1)) << c.name;
        } else if (edit == "bs") {
            const int before = line_chars::before(text.line(), c.column - 1);
            EXPECT_TRUE(text.deleteChars(before + 1, 1)) << c.name;
        } else if (edit == "replace") {
            EXPECT_TRUE(text.replaceChar(c.column, bytes(c.arg), static_cast<int>(c.arg.size()))) << c.name;
        }
        EXPECT_EQ(text.storedText(), c.after) << c.name;
        if (c.end != 0) {
            EXPECT_EQ(end, c.end) << c.name;
        }
        // What the edit left is what reading the bytes again gives.
        const std::string cols = columns();
        EXPECT_EQ(lines(), (std::vector<std::string>{c.after})) << c.name;
        text.loadLine();
        EXPECT_EQ(columns(), cols) << c.name;
    }
}

TEST_F(Utf8TextTest, DeletedCharactersAreCollectedWhole) {
    fill({"a" + kWide + "\t" + kE + "z"});
    std::string collected;
    ASSERT_TRUE(text.deleteChars(2, 4, &collected));  // the wide character, the tab run and é
    EXPECT_EQ(collected, kWide + "\t" + kE);
    EXPECT_EQ(text.storedText(), "az");
}

TEST_F(Utf8TextTest, ALineFullOfColumnsTakesNoMore) {
    fill({std::string(998, 'a')});
    EXPECT_EQ(text.insertChars(999, bytes(kWide), 3), 1001);  // columns 999 and 1000
    EXPECT_EQ(text.insertChars(1, bytes(kE), 2), 0);
    EXPECT_EQ(text.insertChar(1, 'x'), 0);
    EXPECT_EQ(text.line().bufferLength, 1000);
}

// Typed before a tab into a line of 1000 columns, a character takes a blank
// of the tab's run: the line keeps its length and every character its bytes.
// The run gave its blank up only after the line had held one position more
// than its arrays have, and that position's character data overwrote the
// bytes of the line's first character of several (here the line is full
// from a join, which puts those bytes first).
TEST_F(Utf8TextTest, TypingIntoAFullLineBeforeATabKeepsEveryCharacter) {
    const std::string head = kWide + std::string(34, 'a');                       // 36 columns
    const std::string next = "\tx\ty\tz" + std::string(985, ' ') + ";";         // 997
    for (const std::string& typed : {std::string("B"), kE}) {
        SCOPED_TRACE(typed);
        fill({head, next});
        ASSERT_TRUE(text.joinNext(36, 1000 - 36, true));
        ASSERT_EQ(text.line().bufferLength, 1000);
        const int end = typed.size() == 1 ? text.insertChar(37, static_cast<std::uint8_t>(typed[0]))
                                          : text.insertChars(37, bytes(typed), static_cast<int>(typed.size()));
        EXPECT_EQ(end, 38);
        EXPECT_EQ(text.line().bufferLength, 1000);
        const std::vector<std::string> got = lines();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].substr(0, head.size() + typed.size() + 1), head + typed + "\t");
        EXPECT_TRUE(got[0].substr(0, got[0].size() - 2) + got[1] == head + typed + next);  // "»" marks the piece
    }
}

TEST_F(Utf8TextTest, SplitsAndJoinsKeepCharactersAndLineEnds) {
    fill({kWide + "ab" + kE, "next"});
    ASSERT_TRUE(text.splitLine(4));  // after the wide character and "a"
    EXPECT_EQ(lines(), (std::vector<std::string>{kWide + "a", "b" + kE, "next"}));
    ASSERT_TRUE(text.joinNext(text.line().bufferLength, kMaxLineLength));
    EXPECT_EQ(lines(), (std::vector<std::string>{kWide + "ab" + kE, "next"}));
    // Cut into pieces, the line has no line end between them.
    ASSERT_TRUE(text.splitLine(3, true));
    EXPECT_EQ(lines(), (std::vector<std::string>{kWide + "»", "ab" + kE, "next"}));
    // A piece keeps the blanks that end it: they are inside the line.
    fill({"ab  ", "cd"});
    ASSERT_TRUE(text.splitLine(5, true));
    text.padTo(5);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab  »", "", "cd"}));
    // Joined whole, a piece ends as the next one did; joined in part, it goes on.
    fill({"ab", "cd", "ef"});
    ASSERT_TRUE(text.splitLine(2, true));
    text.rawGoto(1);
    text.loadLine();
    ASSERT_TRUE(text.joinNext(1, kMaxLineLength));
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab", "cd", "ef"}));
    ASSERT_TRUE(text.joinNext(2, 1, true));
    EXPECT_EQ(lines(), (std::vector<std::string>{"abc»", "d", "ef"}));
}

TEST_F(Utf8TextTest, UndoGivesBackTheBytesOfEveryEdit) {
    const std::string line = "x" + kWide + "e" + kMark + "\t" + kSmile + "\xFF" "end";
    fill({line, "two"});
    UndoPosition where;
    for (int col : {1, 2, 3, 4, 5}) {
        clock.startStep({1, col});
        text.insertChars(col, bytes(kUe), 2);
        clock.startStep({1, col});
        text.deleteChars(col + 1, 1);
        clock.startStep({1, col});
        text.overwriteChars(col, bytes(kWide2), 3);
    }
    clock.startStep({1, 1});
    text.splitLine(6);
    const std::vector<std::string> edited = lines();
    while (text.undo(where)) {
    }
    EXPECT_EQ(lines(), (std::vector<std::string>{line, "two"}));
    while (text.redo(where)) {
    }
    EXPECT_EQ(lines(), edited);
}

// Text put into a full line is never cut off nor refused: the line goes on
// in a piece after it, and the cursor goes where the text ends.
TEST_F(Utf8TextTest, TextPutIntoAFullLineGoesOnInTheNextPiece) {
    const std::string a1000(1000, 'a');
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int column;
        std::string put;
        bool overwrite;
        std::vector<std::string> after;
        std::int32_t line, col;
    } cases[] = {
        {"the last column filled: the cursor goes on in a new piece", {std::string(999, 'A'), "z"}, 1000, "B", false,
         {std::string(999, 'A') + "B»", "", "z"}, 2, 1},
        {"typed in the middle: the last character goes on", {a1000}, 500, "X", false,
         {std::string(499, 'a') + "X" + std::string(500, 'a') + "»", "a"}, 1, 501},
        {"typed at the last column", {a1000}, 1000, "X", false, {std::string(999, 'a') + "X»", "a"}, 2, 1},
        {"the rest goes to the front of the next piece", {a1000 + "»", "bc"}, 1, "X", false,
         {std::string("X").append(999, 'a') + "»", "abc"}, 1, 2},
        {"a wide character over the last narrow one", {a1000}, 1000, kWide, true,
         {std::string(999, 'a') + "»", kWide}, 2, 3},
        {"a wide character into a line of them", {[] { std::string w; for (int i = 0; i < 500; ++i) w += kWide; return w; }()},
         3, kWide2, false,
         {[] { std::string w = kWide + kWide2; for (int i = 0; i < 498; ++i) w += kWide; return w + "»"; }(), kWide}, 1, 5},
    };
    for (const auto& c : cases) {
        fill(c.lines);
        const TextBuffer::Flow flow =
            text.insertFlowing(c.column, bytes(c.put), static_cast<int>(c.put.size()), c.overwrite);
        ASSERT_TRUE(flow.ok) << c.name;
        EXPECT_EQ(lines(), c.after) << c.name;
        EXPECT_EQ(flow.line, c.line) << c.name;
        EXPECT_EQ(flow.column, c.col) << c.name;
    }
}

// Text of many lines put in at a column: the line's rest follows the last
// line, long lines go on in pieces, tabs stay tabs where typing would keep
// them, and the cursor goes after the text.
TEST_F(Utf8TextTest, TextOfManyLinesGoesInAtTheColumn) {
    const std::string a990(990, 'a'), x20(20, 'x');
    struct Case {
        const char* name;
        bool keepTabs;
        std::vector<std::string> lines;
        int column;
        std::string put;
        std::vector<std::string> after;
        std::int32_t line, col;
    } cases[] = {
        {"into the middle of a line", false, {"abcdef", "z"}, 4, "1\n2\r\n3", {"abc1", "2", "3def", "z"}, 3, 2},
        {"a line made too long goes on in a piece", false, {"<" + a990 + ">"}, 2, x20,
         {"<" + x20 + std::string(979, 'a') + "»", std::string(11, 'a') + ">"}, 1, 22},
        {"into a tab's blanks: they become blanks", false, {"a\tb"}, 3, "X\nY", {"a X", "Y  b"}, 2, 2},
        {"into a tab's blanks where tabs stay: before the tab", true, {"a\tb"}, 3, "X\nY", {"aX", "Y\tb"}, 2, 2},
        {"a character that the text ends in joins the rest", false, {kMark + "x"}, 1, "1\ne",
         {"1", "e" + kMark + "x"}, 2, 2},
        {"wide characters up to the last column", false, {"z"}, 1, [] { std::string w; for (int i = 0; i < 500; ++i) w += kWide; return w; }(),
         {[] { std::string w; for (int i = 0; i < 500; ++i) w += kWide; return w + "»"; }(), "z"}, 2, 1},
    };
    for (const auto& c : cases) {
        owner.settings.keepTabs = c.keepTabs;
        fill(c.lines);
        const TextBuffer::Flow flow = text.insertText(c.column, bytes(c.put), c.put.size());
        ASSERT_TRUE(flow.ok) << c.name;
        EXPECT_EQ(flow.line, c.line) << c.name;
        EXPECT_EQ(flow.column, c.col) << c.name;
        EXPECT_EQ(text.lineNo(), c.line) << c.name;
        EXPECT_EQ(lines(), c.after) << c.name;
        UndoPosition where;
        EXPECT_TRUE(text.undo(where)) << c.name;
        EXPECT_EQ(lines(), c.lines) << c.name;
    }
}

// What the text reports lets marks and other views follow: the line split at
// the column, the lines between, and the rest of the line moved on.
TEST_F(Utf8TextTest, TextOfManyLinesIsReportedAsASplit) {
    fill({"abcdef", "z"});
    ASSERT_TRUE(text.insertText(4, bytes("12\n3\n45"), 7).ok);
    std::vector<std::string> said;
    for (const TextChange& c : owner.changes)
        if (c.kind != TextChange::Kind::LineReplaced)
            said.push_back(std::to_string(static_cast<int>(c.kind)) + ":" + std::to_string(c.line) + "," +
                           std::to_string(c.column) + "," + std::to_string(c.count));
    using K = TextChange::Kind;
    const auto kind = [](K k) { return std::to_string(static_cast<int>(k)); };
    EXPECT_EQ(said, (std::vector<std::string>{kind(K::LineSplit) + ":1,4,0", kind(K::LinesInserted) + ":1,0,1",
                                              kind(K::CharsInserted) + ":3,1,2"}));
}

// When memory runs out part way, the text is as it was.
TEST_F(Utf8TextTest, TextOfManyLinesThatDoesNotFitChangesNothing) {
    fill({"abc", "z"});
    std::vector<HeapAddr> taken;
    for (HeapAddr a; (a = heap.allocate(16)) != kNullAddr;) taken.push_back(a);
    for (int i = 0; i < 3; ++i) heap.release(taken[static_cast<std::size_t>(i)], 16);  // room for a few short lines
    const std::string put = "1\n2\n3\n4\n5\n6\n7\n8";
    EXPECT_FALSE(text.insertText(2, bytes(put), put.size()).ok);
    EXPECT_EQ(lines(), (std::vector<std::string>{"abc", "z"}));
    EXPECT_EQ(text.lineNo(), 1);
}

// Columns to spare but no bytes: a line of heavy characters that typing
// takes past the bytes a stored line may hold is stored as pieces.
TEST_F(Utf8TextTest, ALineThatPassesItsBytesIsStoredInPieces) {
    std::string heavy = "e";
    for (int i = 0; i < 31; ++i) heavy += kMark;
    std::string line;
    for (int i = 0; i < 62; ++i) line += heavy;  // 3,906 bytes in 62 columns
    fill({line, "next"});
    for (int i = 0; i < 200; ++i) ASSERT_NE(text.insertChar(text.line().bufferLength + 1, 'x'), 0);
    const std::vector<std::string> stored = lines();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_LE(stored[0].size(), static_cast<std::size_t>(kMaxLineBytes) + 2);  // and "»"
    EXPECT_EQ(stored[0].substr(stored[0].size() - 2), "»");
    EXPECT_EQ(stored[0].substr(0, stored[0].size() - 2) + stored[1], line + std::string(200, 'x'));
    EXPECT_EQ(stored[2], "next");
}

TEST(PieceLength, CutsBetweenCharactersWithinTheLimits) {
    const std::string ascii(1500, 'a');
    EXPECT_EQ(pieceLength(bytes(ascii), 1500, true), 1000);
    EXPECT_EQ(pieceLength(bytes(ascii), 800, true), 800);
    std::string wide;
    for (int i = 0; i < 600; ++i) wide += kWide;  // 1,800 bytes, 1,200 columns
    EXPECT_EQ(pieceLength(bytes(wide), static_cast<int>(wide.size()), true), 1500);  // 500 characters
    // Read as code page 437 the cut falls before a UTF-8 sequence, not inside one.
    const std::string mixed = std::string(999, 'a') + kWide + "b";
    EXPECT_EQ(pieceLength(bytes(mixed), static_cast<int>(mixed.size()), false), 999);
    EXPECT_EQ(pieceLength(bytes(mixed), static_cast<int>(mixed.size()), true), 999);
    // Bytes run out before columns do.
    std::string zalgo = "a";
    for (int i = 0; i < 3000; ++i) zalgo += kMark;
    const int cut = pieceLength(bytes(zalgo), static_cast<int>(zalgo.size()), true);
    EXPECT_LE(cut, kMaxLineBytes);
    EXPECT_GT(cut, 0);
    EXPECT_FALSE(unicode::isContinuationByte(static_cast<std::uint8_t>(zalgo[static_cast<std::size_t>(cut)])));
}

// Unicode's own grapheme break test, line by line as a line of a file: the
// cursor's steps right and left, Del from the start and Backspace from the end
// stop exactly at its break marks.
TEST_F(Utf8TextTest, StepsAndDeletionsStopAtUnicodesBreaks) {
    std::vector<test::GraphemeBreakCase> cases;
    if (!test::readGraphemeBreakCases(cases))
        GTEST_SKIP() << "GraphemeBreakTest.txt (package unicode-data) is not installed";
    owner.settings.expandTabs = false;
    for (const test::GraphemeBreakCase& c : cases) {
        const std::string& line = c.text;
        const std::vector<std::size_t>& breaks = c.breaks;
        const std::string& row = c.row;
        fill({line});
        const LineBuffer& b = text.line();
        // The byte offset at which each position's character starts.
        auto offsetOf = [&](int pos) {
            std::size_t at = 0;
            for (int i = 0; i < pos;) {
                const BufferChar c = line_chars::at(b, i);
                at += static_cast<std::size_t>(c.size);
                i += c.columns;
            }
            return at;
        };
        std::vector<std::size_t> right{0};
        for (int pos = 0; pos < b.bufferLength;) {
            pos = line_chars::after(b, pos);
            right.push_back(offsetOf(pos));
        }
        EXPECT_EQ(right, breaks) << row;
        std::vector<std::size_t> left{offsetOf(b.bufferLength)};
        for (int pos = b.bufferLength; pos > 0;) {
            pos = line_chars::before(b, pos);
            left.insert(left.begin(), offsetOf(pos));
        }
        EXPECT_EQ(left, breaks) << row;
        // Del at the start: each time one character's bytes go.
        std::vector<std::size_t> deleted{0};
        while (text.line().bufferLength > 0) {
            const std::size_t before = text.storedText().size();
            text.deleteChars(1, 1);
            deleted.push_back(deleted.back() + before - text.storedText().size());
        }
        EXPECT_EQ(deleted, breaks) << row;
        fill({line});
        std::vector<std::size_t> backspaced{line.size()};
        while (text.line().bufferLength > 0) {
            const int pos = line_chars::before(text.line(), text.line().bufferLength);
            text.deleteChars(pos + 1, 1);
            backspaced.insert(backspaced.begin(), text.storedText().size());
        }
        EXPECT_EQ(backspaced, breaks) << row;
    }
    EXPECT_GT(cases.size(), 400u);  // the lines without a line end (most of them)
}

}  // namespace
}  // namespace tovik
