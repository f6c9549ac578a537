// The two compare routines of find and replace: where a search text first
// occurs in a piece of a line, exactly or with the ASCII letters folded.
// Both look for the first character and compare the rest only where it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik {

// For each character of `text`, its lower-case form and then its upper-case
// form; only A-Z and a-z have two forms.
std::string foldSearchText(std::string_view text);

// The offset of the first occurrence of `pattern` that lies wholly inside
// text[0, n), or -1 (also for an empty pattern).
int findExact(const std::uint8_t* text, int n, std::string_view pattern);

// The same with each character of the text accepted when it equals either
// form of its pattern character; `folded` is foldSearchText's result.
int findFolded(const std::uint8_t* text, int n, std::string_view folded);

}  // namespace tovik
