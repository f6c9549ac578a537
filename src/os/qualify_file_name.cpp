// Full names from typed ones.
#include "os/os_state.h"
#include "os/qualify_file_name.h"
#include "os/name_parts.h"
#include "os/system_services.h"
#include "os/wildcard.h"

namespace tovik {
namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// On failure both names stay empty, and `error` separates the causes: still kDosOk for a missing
// word or an overlong name, otherwise the code of the directory or attribute query.
bool QualifyFileName(OsState& ed, std::string& typed, std::string& qualified,
                     std::string& directory, DosResult& error) {
    error = kDosOk;
    directory.clear();
    qualified.clear();
    const std::string word = TakeFirstWord(typed);
    if (word.empty() || word.size() > kMaxPathLength) return false;

    std::string path;
    if (word == "~" || word.starts_with("~/")) {
        const std::string home = GetEnvironmentValue(ed, "HOME=");
        // Without a HOME value the word stays as typed and counts as relative: with /work current,
        // "~/a" becomes "/work/~/a".
        if (!home.empty()) {
            path = home;
            path += '/';
            path += word.substr(1);
        } else {
            path = word;
        }
    } else {
        path = word;
    }
    if (!path.starts_with("/")) {
        std::string cwd;
        const DosResult r = GetCurrentDir(ed, cwd);
        if (r != kDosOk) {
            error = r;
            return false;
        }
        if (!cwd.ends_with("/")) cwd += '/';
        path = cwd + path;
    }
    // A looser first bound, since normalising may shorten the path; the limit proper is applied to
    // the result.
    if (path.size() > 2 * kMaxPathLength) return false;
    std::string full = NormalizePath(path);
    if (full.size() > kMaxPathLength) return false;

    // A name ending in "." or ".." stands for a directory; a directory is listed.
    const auto listing = [&] {
        // The pattern adds three characters, so a directory that just fitted can now be too long.
        full += "*.*";
        if (full.size() > kMaxPathLength) return false;
        qualified = full;
        directory = DirectoryPart(full);
        return true;
    };
    // Judged by the typed word, because after normalising `full` may no longer show that dots were
    // typed.
    const bool dotEnd = word == "." || word == ".." || endsWith(word, "/.") || endsWith(word, "/..");
    if (dotEnd && !full.ends_with("/")) full += '/';
    if (full.ends_with("/")) return listing();
    // A pattern names no single file, so it skips the attribute query and leaves `error` at
    // kDosOk.
    if (HasWildcards(full)) {
        qualified = full;
        directory = DirectoryPart(full);
        return true;
    }
    std::uint16_t attributes = 0;
    error = FileGetAttributes(ed, full, attributes);
    if (error == kDosOk && (attributes & kAttrDirectory) != 0) {
        full += '/';
        return listing();
    }
    // Not-found codes pass, so a file yet to be created still gets its full name.
    if (error > kDosPathNotFound) return false;
    // A name not found whose last character is a dot stands for the name without it.
    if (error != kDosOk && full.ends_with(".") && full.size() > 1 && full[full.size() - 2] != '/')
        full.pop_back();
    qualified = full;
    directory = DirectoryPart(full);
    return true;
}

}  // namespace tovik
