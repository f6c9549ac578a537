// Small operations on file names: full names are absolute paths with "/"
// between their components, the directory form ends with "/".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovik {

// The longest full name the editor handles.
inline constexpr std::size_t kMaxPathLength = 4095;

// True when the name holds "*" or "?".
bool HasWildcards(std::string_view name);
// The name up to and including its last "/"; empty without one.
std::string DirectoryPart(std::string_view name);
// The 1-based position of the dot that begins the extension: the last dot of
// the last component, unless it is that component's first character (a dot
// file has no extension). 0 when there is none.
std::size_t ExtensionPosition(std::string_view name);
// The name with its extension (if any) replaced by `extension` (with its dot).
std::string ChangeExtension(std::string_view name, std::string_view extension);
// An absolute path with "." and ".." components removed and runs of "/"
// folded; ".." never climbs above "/". A final "/" is kept.
std::string NormalizePath(std::string_view path);
// The next word of `text` from `pos` (blanks and tabs separate words; a word
// may be written in double quotes, or with a backslash before each blank, to
// hold blanks). Gives false when only blanks are left; `pos` ends after the word.
bool TakeWord(std::string_view text, std::size_t& pos, std::string& word);

}  // namespace tovik
