#include "os/wildcard.h"

namespace tovik {

bool HasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

namespace {

// Linear-time glob matching: on a mismatch, go back to the last "*" and let it
// take one more character.
bool Glob(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.ends_with(".*")) {
        std::string_view stem = pattern.substr(0, pattern.size() - 2);
        // A dot at the start of a name (a dot file) begins no extension.
        return name.find('.', 1) == std::string_view::npos && Glob(stem, name);
    }
    return false;
}

}  // namespace tovik
