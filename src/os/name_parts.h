// Small operations on file names: full names are absolute paths with "/"
// between their components, the directory form ends with "/".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovik {

// The longest full name the editor handles.
inline constexpr std::size_t kMaxPathLength = 4095;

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

}  // namespace tovik
