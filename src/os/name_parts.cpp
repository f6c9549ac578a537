/*
 * Takes path strings apart and rebuilds them purely as text, so a symbolic link before ".." is not
 * followed.
 */
#include "os/name_parts.h"

#include <vector>

namespace tovik {

std::string DirectoryPart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(name.substr(0, slash + 1));
}

std::size_t ExtensionPosition(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    // Rejects a dot in a directory name ("/a.b/c": dot 2, start 5) and a leading one ("/.rc": both
    // 1).
    if (dot == std::string_view::npos || dot <= start) return 0;
    return dot + 1;
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
    const std::size_t pos = ExtensionPosition(name);
    // The position is 1-based, so pos - 1 cuts just before the dot: "a.txt" gives 2 and keeps "a".
    std::string out(pos == 0 ? name : name.substr(0, pos - 1));
    out += extension;
    return out;
}

std::string NormalizePath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        const std::string_view part = path.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    // "/a/.." leaves no components and becomes "/"; "/a/b/" gets its final slash back.
    if (out.empty() || (!path.empty() && path.back() == '/')) out += '/';
    return out;
}

}  // namespace tovik
