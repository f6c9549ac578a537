/*
 * Reads the count and the letters in two separate passes over the text, so they may come in any
 * order; other characters are ignored.
 */
#include <cctype>

#include "block/search_ops.h"

namespace tovik {

SearchOptions ParseSearchOptions(std::string_view text) {
    SearchOptions o;
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size()) {
        // Tells a typed 0 from no number; both leave the limit 0.
        o.countGiven = true;
        // Checked before each digit, the bound keeps the count to at most 999999999; further
        // digits are dropped.
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && o.replaceLimit < 100000000; ++i)
            o.replaceLimit = o.replaceLimit * 10 + (text[i] - '0');
    }
    for (char ch : text) {
        switch (std::tolower(static_cast<unsigned char>(ch))) {
            case 'b': o.back = true; break;
            case 'i': o.ignoreCase = true; break;
            case 'u': o.ignoreCaseToo = true; break;
            case 'w': o.wholeWords = true; break;
            case 'n': o.noPrompting = true; break;
            case 'g': o.global = true; break;
            case 'l': o.local = true; break;
            default: break;
        }
    }
    return o;
}

}  // namespace tovik
