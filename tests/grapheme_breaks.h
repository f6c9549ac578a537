// Unicode's own grapheme break test (GraphemeBreakTest.txt, from the package
// unicode-data): each of its lines that can stand inside a line of a file
// (those with a line end, CR or LF, are left out) as UTF-8 text with the
// byte offsets of its break marks.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/unicode.h"

namespace tovik::test {

struct GraphemeBreakCase {
    std::string row;   // the test's line, for messages
    std::string text;  // its characters as UTF-8
    std::vector<std::size_t> breaks;
};

// The cases; false when the file is not installed.
inline bool readGraphemeBreakCases(std::vector<GraphemeBreakCase>& cases) {
    std::ifstream in("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
    if (!in) return false;
    for (std::string row; std::getline(in, row);) {
        row = row.substr(0, row.find('#'));
        std::istringstream words(row);
        GraphemeBreakCase c{row, {}, {}};
        bool lineEnd = false;
        for (std::string word; words >> word;) {
            if (word == "÷") {
                c.breaks.push_back(c.text.size());
            } else if (word != "×") {
                const auto cp = static_cast<char32_t>(std::stoul(word, nullptr, 16));
                lineEnd = lineEnd || cp == 0x0A || cp == 0x0D;
                std::uint8_t out[4];
                c.text.append(reinterpret_cast<char*>(out), static_cast<std::size_t>(unicode::encode(cp, out)));
            }
        }
        if (!c.text.empty() && !lineEnd) cases.push_back(std::move(c));
    }
    return true;
}

}  // namespace tovik::test
