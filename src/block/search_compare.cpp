/*
 * Pairs the two case forms of each byte, so that a case-blind search need not fold the line it
 * reads.
 */
#include "block/search_compare.h"

namespace tovik {

namespace {

std::uint8_t lowerOf(std::uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + 32) : c; }
std::uint8_t upperOf(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

}  // namespace

std::string foldSearchText(std::string_view text) {
    std::string folded;
    folded.reserve(text.size() * 2);
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        // "a1" becomes "aA11": byte i fills places 2i and 2i + 1.
        folded += static_cast<char>(lowerOf(c));
        folded += static_cast<char>(upperOf(c));
    }
    return folded;
}

}  // namespace tovik
