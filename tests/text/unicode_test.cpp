// The character rules of UTF-8 text: well-formed sequences, widths, grapheme
// clusters (against Unicode's own break test), case and letters.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/unicode.h"

namespace tovik {
namespace {

// Checks the unicode functions against tables of known answers and against Unicode's published
// break data. Text is held as std::string and passed on as a byte pointer with the length left, so
// bytes above 0x7F stay unsigned. The tests share no state. The last one depends on a data file
// installed on the system and is skipped without it.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

struct DecodeCase {
    const char* name;
    std::string text;
    // Zero means the sequence must be refused; cp is then not compared.
    int length;
    char32_t cp;
};

TEST(Unicode, DecodesOnlyWellFormedSequences) {
    // Both overlong rows spell 0x2F, which fits in one byte. The surrogate row would give 0xD800
    // and the row after it 0x110000, one past the last code point.
    const DecodeCase cases[] = {
        {"ascii", "A", 1, U'A'},
        {"two bytes", "\xC3\xA9", 2, 0xE9},
        {"three bytes", "\xE6\x97\xA5", 3, 0x65E5},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"stray continuation", "\xA9", 0, 0},
        {"overlong two", "\xC0\xAF", 0, 0},
        {"overlong three", "\xE0\x80\xAF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"past the last code point", "\xF4\x90\x80\x80", 0, 0},
        {"cut short", "\xE6\x97", 0, 0},
        {"lead then ascii", "\xC3" "A", 0, 0},
    };
    for (const auto& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(unicode::decode(bytes(c.text), c.text.size(), cp), c.length) << c.name;
        if (c.length > 0) {
            EXPECT_EQ(cp, c.cp) << c.name;
            std::uint8_t out[4];
            // Encoding the result must give the same bytes back. The buffer has no terminator, so
            // the returned length bounds the string.
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), unicode::encode(cp, out)), c.text) << c.name;
        }
    }
}

TEST(Unicode, WidthsAndCharacters) {
    struct Case {
        const char* name;
        std::string text;
        // These describe the first character alone; what follows it in the text shows where it
        // must stop. The family takes 4+3+4+3+4 = 18 bytes and 2+2+2 = 6 columns, as the joiners
        // add none.
        int bytes, columns;
        bool valid;
    } cases[] = {
        {"ascii", "ab", 1, 1, true},
        {"e acute", "\xC3\xA9x", 2, 1, true},
        {"e and a combining acute", "e\xCC\x81x", 3, 1, true},
        {"wide", "\xE6\x97\xA5\xE6\x9C\xAC", 3, 2, true},
        {"flag pair", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 8, 2, true},
        {"family: three wide code points joined", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 18, 6, true},
        {"hangul syllable", "\xEA\xB0\x80", 3, 2, true},
        {"invalid byte", "\xFF" "a", 1, 1, false},
        {"lone combining mark", "\xCC\x81", 2, 1, true},
        {"a mark after a control starts its own", "\t\xCC\x81", 1, 1, true},
    };
    for (const auto& c : cases) {
        const unicode::Char ch = unicode::next(bytes(c.text), c.text.size());
        EXPECT_EQ(ch.bytes, c.bytes) << c.name;
        EXPECT_EQ(ch.columns, c.columns) << c.name;
        EXPECT_EQ(ch.valid, c.valid) << c.name;
    }
}

TEST(Unicode, CaseAndLetters) {
    EXPECT_EQ(unicode::toUpper(0xE9), 0xC9u);
    EXPECT_EQ(unicode::toLower(0x0416), 0x0436u);  // Cyrillic Zhe
    EXPECT_TRUE(unicode::isLetterOrDigit(0x65E5));
    EXPECT_TRUE(unicode::isLetterOrDigit(0x0663));  // Arabic-Indic three
    EXPECT_FALSE(unicode::isLetterOrDigit(0x2014));
    EXPECT_TRUE(unicode::isInvisible(0x200B));
    EXPECT_TRUE(unicode::isInvisible(0x85));
    EXPECT_TRUE(unicode::isInvisible(0x200D));
    EXPECT_FALSE(unicode::isInvisible(U'a'));
}

TEST(Unicode, TheLocaleChoosesTheView) {
    struct Case {
        // The first of the three that is neither null nor empty decides: an empty all lets
        // "C.Utf-8" win over "POSIX", while "C" in all overrules a UTF-8 lang.
        const char *all, *ctype, *lang;
        bool want;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", true},
        {nullptr, nullptr, "de_DE.utf8", true},
        {"", "C.Utf-8", "POSIX", true},
        {"C", nullptr, "en_US.UTF-8", false},
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "en_US.ISO-8859-1", false},
        {nullptr, nullptr, "en_US.UTF-8@euro", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicode::localeWantsUtf8(c.all, c.ctype, c.lang), c.want)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
}

// Unicode's own grapheme break test: every line turned into text, and the
// characters found in it break exactly where the line's marks (÷) say.
TEST(Unicode, ClustersBreakWhereUnicodesOwnTestSays) {
    std::ifstream in("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
    if (!in) GTEST_SKIP() << "GraphemeBreakTest.txt (package unicode-data) is not installed";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line is kept. A line of comment alone ends
        // up with no text and is passed over below.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string text, word;
        std::vector<std::size_t> breaks;
        while (words >> word) {
            if (word == "÷") {
                // Breaks are byte offsets into the text built so far: "÷ 0020 × 0308 ÷" gives 0
                // and 3, from one byte and then two.
                breaks.push_back(text.size());
            } else if (word != "×") {
                std::uint8_t out[4];
                const int n = unicode::encode(static_cast<char32_t>(std::stoul(word, nullptr, 16)), out);
                text.append(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
            }
        }
        if (text.empty()) continue;
        // Starts with 0 to match the mark that opens a line; the end of the last character matches
        // the closing one.
        std::vector<std::size_t> found{0};
        for (std::size_t at = 0; at < text.size();) {
            // The loop ends only because next takes at least one byte each time.
            at += static_cast<std::size_t>(unicode::next(bytes(text) + at, text.size() - at).bytes);
            found.push_back(at);
        }
        EXPECT_EQ(found, breaks) << line;
        ++checked;
    }
    // Guards against a file that opens but yields few or no cases, which would otherwise pass
    // unnoticed.
    EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace tovik
