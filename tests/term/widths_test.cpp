// The widths the screen gives characters (unicode::width, summed over a
// character's code points) against what the terminals the editor is tried on
// make of them: libvterm and tmux must put the cursor as many columns on.
//
// Left out, because the three do not agree on them:
//   U+1F6D5 (hindu temple) and U+1F972 (smiling face with tear): libvterm
//     0.1.4 gives 1 column, utf8proc and tmux 3.3a give 2;
//   conjoining Hangul jamo (U+1112 U+1161 U+11AB): utf8proc gives the vowel
//     and the final consonant a column each (4), libvterm and tmux 2;
//   an emoji ZWJ sequence (man, woman, girl): tmux 3.3a draws it as one
//     character of 2 columns, utf8proc and libvterm as three of 2 each (6).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/tmux_session.h"
#include "text/unicode.h"

#ifdef TOVIK_HAVE_VTERM
#include "term/emulated_terminal.h"
#endif

namespace tovik {
namespace {

struct WidthCase {
    const char* what;
    const char* text;  // UTF-8
};

constexpr WidthCase kAgreeing[] = {
    {"Latin e with acute, one code point", "\xC3\xA9"},
    {"Latin e and a combining acute", "e\xCC\x81"},
    {"Latin a with two combining marks", "a\xCC\x88\xCC\x84"},
    {"Greek alpha and omega with tonos", "\xCE\xB1\xCF\x8E"},
    {"Cyrillic zhe", "\xD0\x96"},
    {"Cyrillic i and a combining breve", "\xD0\xB8\xCC\x86"},
    {"CJK ideographs", "\xE4\xB8\xAD\xE6\x97\xA5"},
    {"CJK ideograph beyond the BMP", "\xF0\xA0\x80\x80"},
    {"CJK ideograph and a combining acute", "\xE4\xB8\xAD\xCC\x81"},
    {"fullwidth Latin F", "\xEF\xBC\xA6"},
    {"ideographic space", "\xE3\x80\x80"},
    {"katakana, full and half width", "\xE3\x82\xA2\xEF\xBD\xB1"},
    {"Hangul syllable", "\xED\x95\x9C"},
    {"emoji grinning face", "\xF0\x9F\x98\x80"},
    {"emoji grinning face and variation selector 16", "\xF0\x9F\x98\x80\xEF\xB8\x8F"},
    {"emoji rocket", "\xF0\x9F\x9A\x80"},
    {"emoji thumbs up and a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
    {"heart and variation selector 16", "\xE2\x9D\xA4\xEF\xB8\x8F"},
    {"watch and hot beverage, wide by default", "\xE2\x8C\x9A\xE2\x98\x95"},
    {"flag of France, two regional indicators", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},
    {"Thai consonant and vowel mark", "\xE0\xB8\x81\xE0\xB8\xB1"},
    {"Hebrew alef and qamats", "\xD7\x90\xD6\xB8"},
    {"Devanagari conjunct ksha", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"},
    {"box drawing and a block", "\xE2\x94\x80\xE2\x96\x88"},
    {"soft hyphen", "\xC2\xAD"},
    {"lone combining acute", "\xCC\x81"},
    {"zero width space", "\xE2\x80\x8B"},
    {"zero width joiner", "\xE2\x80\x8D"},
    {"word joiner", "\xE2\x81\xA0"},
    {"byte order mark", "\xEF\xBB\xBF"},
};

int unicodeWidth(std::string_view text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        const int len = unicode::decode(p + at, text.size() - at, cp);
        if (len == 0) return -1;
        columns += unicode::width(cp);
        at += static_cast<std::size_t>(len);
    }
    return columns;
}

#ifdef TOVIK_HAVE_VTERM

TEST(CharacterWidths, AsLibvtermDrawsThem) {
    for (const WidthCase& c : kAgreeing) {
        test::EmulatedTerminal term(40, 2);
        term.feed(std::string("A") + c.text);  // a base for the marks that stand alone
        int row = 0, col = 0;
        term.cursor(row, col);
        EXPECT_EQ(unicodeWidth(c.text), col - 1) << c.what;
    }
}

#endif  // TOVIK_HAVE_VTERM

TEST(CharacterWidths, AsTmuxDrawsThem) {
    if (!e2e::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    // Each character on a row of its own after a base, and a bar at a fixed
    // column: the blanks between them are what the character did not take.
    constexpr int kBar = 20;
    std::string shown;
    int row = 1;
    for (const WidthCase& c : kAgreeing) {
        shown += "\x1b[" + std::to_string(row) + ";1HA" + c.text;
        shown += "\x1b[" + std::to_string(row++) + ";" + std::to_string(kBar) + "H|";
    }
    shown += "\x1b[" + std::to_string(row) + ";1Hend of the widths";
    e2e::TmuxSession tmux(60, row + 2);
    ASSERT_TRUE(tmux.start("printf '%s' " + e2e::shellQuote(shown) + "; sleep 30"));
    ASSERT_TRUE(tmux.waitFor("end of the widths")) << tmux.capture();
    const std::string screen = tmux.capture();
    std::size_t from = 0;
    for (const WidthCase& c : kAgreeing) {
        const std::size_t end = screen.find('\n', from);
        ASSERT_NE(end, std::string::npos) << screen;
        const std::string line = screen.substr(from, end - from);
        from = end + 1;
        const std::size_t bar = line.rfind('|');
        ASSERT_NE(bar, std::string::npos) << c.what << ": " << line;
        std::size_t blanks = 0;
        while (blanks < bar && line[bar - 1 - blanks] == ' ') ++blanks;
        EXPECT_EQ(unicodeWidth(c.text), kBar - 2 - static_cast<int>(blanks)) << c.what << ": " << line;
    }
}

}  // namespace
}  // namespace tovik
