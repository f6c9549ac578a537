// Find and replace: what the searches remember from one use to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

// The longest search text and replacement a prompt takes.
inline constexpr int kMaxSearchText = 59;
// The longest options text.
inline constexpr int kMaxSearchOptions = 8;

// One character of a search text in the UTF-8 view (a code point, or a byte
// that is no part of UTF-8) as its forms by the simple case mappings: lower
// case, upper case, and itself where it is neither (a title-case digraph).
struct CaseForms {
    std::uint8_t lower[4];
    std::uint8_t upper[4];
    std::uint8_t itself[4];
    std::uint8_t lowerLength;
    std::uint8_t upperLength;
    std::uint8_t itselfLength;  // 0 when it is one of the other two
};

enum class SearchCommand : std::uint8_t { None, Find, Replace };

// The option letters, each set when its letter was typed among the options.
struct SearchOptions {
    bool back = false;        // b: towards the start of the file
    bool ignoreCase = false;  // i
    bool ignoreCaseToo = false;  // u: the same as i
    bool wholeWords = false;  // w
    bool noPrompting = false; // n
    bool global = false;      // g: the whole file (or the whole block) from its start
    bool local = false;       // l: only inside the marked block
    bool countGiven = false;  // a number was typed
    std::int64_t replaceLimit = 0;  // that number

    bool folded() const { return ignoreCase || ignoreCaseToo; }
};

struct SearchState {
    std::string searchText;   // empty: no search text
    // For each character of searchText, its lower-case form and then its
    // upper-case form (only A-Z and a-z differ).
    std::string foldedSearch;
    // The same for the UTF-8 view, when the text holds more than ASCII.
    std::vector<CaseForms> caseForms;
    std::string replaceText;  // may be empty: occurrences are deleted
    SearchCommand lastCommand = SearchCommand::None;
    SearchOptions options;
};

}  // namespace tovik
