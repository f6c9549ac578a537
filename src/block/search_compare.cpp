/*
 * Prepares a search text for the finders that ignore case, so that they only compare bytes while
 * running over the lines. foldSearchText serves findFolded with pairs of ASCII letters;
 * caseFormsOf serves findForms with whole UTF-8 characters. longestMatch turns those forms into
 * the bound on how far a search reads into following pieces.
 */
#include "block/search_compare.h"

#include <algorithm>

#include "text/unicode.h"

namespace tovik {

namespace {

std::uint8_t lowerOf(std::uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + 32) : c; }
std::uint8_t upperOf(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

}  // namespace

// The pair for byte j stands at 2j and 2j + 1, so "a1" becomes "aA11"; bytes that are no letters
// are doubled too.
std::string foldSearchText(std::string_view text) {
    std::string folded;
    folded.reserve(text.size() * 2);
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        folded += static_cast<char>(lowerOf(c));
        folded += static_cast<char>(upperOf(c));
    }
    return folded;
}

std::vector<CaseForms> caseFormsOf(std::string_view text) {
    std::vector<CaseForms> forms;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        CaseForms f{};
        char32_t cp = 0;
        const int length = unicode::decode(p + i, n - i, cp);
        if (length == 0) {
            // A byte of its own is only itself.
            f.lower[0] = f.upper[0] = p[i];
            f.lowerLength = f.upperLength = 1;
            ++i;
        } else {
            f.lowerLength = static_cast<std::uint8_t>(unicode::encode(unicode::toLower(cp), f.lower));
            f.upperLength = static_cast<std::uint8_t>(unicode::encode(unicode::toUpper(cp), f.upper));
            // U+01C5 has U+01C6 below and U+01C4 above it, so it needs a third form; otherwise
            // itselfLength stays 0 and findForms skips it.
            if (unicode::toLower(cp) != cp && unicode::toUpper(cp) != cp)
                f.itselfLength = static_cast<std::uint8_t>(unicode::encode(cp, f.itself));
            i += static_cast<std::size_t>(length);
        }
        forms.push_back(f);
    }
    return forms;
}

int longestMatch(const std::vector<CaseForms>& forms) {
    int n = 0;
    for (const CaseForms& f : forms) n += std::max({f.lowerLength, f.upperLength, f.itselfLength});
    return n;
}

}  // namespace tovik
