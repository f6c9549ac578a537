// Wild-card names: "*" stands for any run of characters, "?" for exactly one.
// Matching is case-sensitive and covers dot files. As in the PC tradition a
// pattern ending in ".*" also matches the names without any extension, so
// "*.*" matches every name and "notes.*" matches "notes" as well.
#pragma once

#include <string_view>

namespace tovik {

bool HasWildcards(std::string_view text);
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace tovik
