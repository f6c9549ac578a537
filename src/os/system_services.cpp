/*
 * Passes the editor's file, directory, clock and environment requests on to the platform objects
 * held in OsState, and parses and quotes typed names. Results come back as DosResult codes, and
 * output arguments such as counts and attributes are filled through locals so that a failure
 * leaves the caller's values alone. A directory search keeps its last hit in ed.directorySearch:
 * FindFirst starts it, FindNext goes on, and FoundName and FoundAttributes read the hit until the
 * next successful step overwrites it.
 */
#include "os/system_services.h"

#include <cctype>

#include "os/os_state.h"

namespace tovik {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsEscapable(char c) { return IsBlank(c) || c == '"' || c == '\\'; }

FileSystem& Fs(OsState& ed) { return ed.platform.fs; }

}  // namespace

std::string TakeFirstWord(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::string word;
    if (i < text.size() && text[i] == '"') {
        // Backslashes are ordinary characters between the quotes. Without a closing quote the word
        // takes the rest of the text.
        const std::size_t close = text.find('"', i + 1);
        const std::size_t end = close == std::string::npos ? text.size() : close;
        word = text.substr(i + 1, end - i - 1);
        i = close == std::string::npos ? text.size() : close + 1;
    }
    // Also runs after a closing quote, so text touching it joins the word: "a b"c gives the name a
    // bc. A backslash before any other character, or at the very end, is kept as it is.
    while (i < text.size() && !IsBlank(text[i])) {
        if (text[i] == '\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) ++i;
        word += text[i++];
    }
    text.resize(i);
    return word;
}

// Must stay in step with TakeFirstWord. A double quote inside a name needs no protection by
// itself, since only one at the start opens a quoted word: a"b is returned unchanged.
std::string QuoteFileName(std::string_view name) {
    // A backslash matters only where it would escape what follows it (or the
    // blank after the word).
    bool plain = !name.starts_with('"');
    for (std::size_t i = 0; plain && i < name.size(); ++i) {
        plain = !IsBlank(name[i]) &&
                !(name[i] == '\\' && (i + 1 == name.size() || IsEscapable(name[i + 1])));
    }
    if (plain) return std::string(name);
    if (name.find('"') == std::string_view::npos) {
        std::string quoted(1, '"');
        quoted.append(name);
        quoted += '"';
        return quoted;
    }
    std::string escaped;
    for (char c : name) {
        if (IsEscapable(c)) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

DosResult FileOpen(OsState& ed, std::string& name, char mode, FileHandle& handle) {
    const std::string word = TakeFirstWord(name);
    if (word.empty()) return kDosFileNotFound;
    // The cast keeps a negative char out of tolower, which is undefined for such values.
    const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(mode)));
    return Fs(ed).open(word, m, handle);
}

DosResult FileRead(OsState& ed, FileHandle handle, void* buffer, std::uint32_t count,
                   std::uint32_t& done) {
    std::uint32_t n = 0;
    DosResult r = Fs(ed).read(handle, buffer, count, n);
    if (r == kDosOk) done = n;
    return r;
}

DosResult FileWrite(OsState& ed, FileHandle handle, const void* buffer, std::uint32_t count,
                    std::uint32_t& done) {
    std::uint32_t n = 0;
    DosResult r = Fs(ed).write(handle, buffer, count, n);
    if (r == kDosOk) done = n;
    return r;
}

DosResult FileClose(OsState& ed, FileHandle handle) { return Fs(ed).close(handle); }

DosResult FileDelete(OsState& ed, const std::string& name) { return Fs(ed).remove(name); }

DosResult FileRename(OsState& ed, const std::string& from, const std::string& to) {
    return Fs(ed).rename(from, to);
}

DosResult FileReplace(OsState& ed, const std::string& from, const std::string& to) {
    return Fs(ed).replace(from, to);
}

DosResult FileLinkOrCopy(OsState& ed, const std::string& existing, const std::string& newName,
                         bool& copied) {
    return Fs(ed).linkOrCopy(existing, newName, copied);
}

std::string FileErrorText(const OsState& ed) { return ed.platform.fs.lastErrorText(); }

DosResult FileGetAttributes(OsState& ed, const std::string& name, std::uint16_t& attributes) {
    std::uint16_t a = 0;
    DosResult r = Fs(ed).getAttributes(name, a);
    if (r == kDosOk) attributes = a;
    return r;
}

namespace {

// `entry` has to be a reference: callers fill it in the same argument list that passes it, and it
// is read here only after that call has finished.
bool Take(OsState& ed, DosResult r, const FoundEntry& entry) {
    if (r != kDosOk) return false;
    ed.directorySearch.foundName = entry.name;
    ed.directorySearch.foundAttributes = entry.attributes;
    return true;
}

}  // namespace

bool FindFirst(OsState& ed, const std::string& spec, std::uint16_t attributes) {
    // Stored before the search runs, so it holds the latest request even when nothing is found.
    ed.directorySearch.searchSpec = spec;
    FoundEntry entry;
    return Take(ed, Fs(ed).findFirst(spec, attributes, entry), entry);
}

bool FindNext(OsState& ed) {
    FoundEntry entry;
    return Take(ed, Fs(ed).findNext(entry), entry);
}

// Refers to the stored string itself; a caller that needs the name beyond the next search step
// must copy it.
const std::string& FoundName(const OsState& ed) { return ed.directorySearch.foundName; }

std::uint16_t FoundAttributes(const OsState& ed) { return ed.directorySearch.foundAttributes; }

DosResult GetCurrentDir(OsState& ed, std::string& dir) {
    std::string current;
    DosResult r = Fs(ed).getCurrentDir(current);
    if (r != kDosOk) return r;
    // "/usr" becomes "/usr/", while the root "/" stays as it is, so callers can append a name
    // directly.
    if (current.empty() || current.back() != '/') current += '/';
    dir = std::move(current);
    return kDosOk;
}

DosResult ChangeDir(OsState& ed, const std::string& path) {
    std::string request = path;
    if (request.size() > 1 && request.back() == '/') request.pop_back();
    return Fs(ed).changeDir(request);
}

DateTime GetDateTime(OsState& ed) { return ed.platform.clock.now(); }

// The "=" is optional here: "HOME=" and "HOME" ask for the same entry. A name with a further "="
// inside, or an empty one, gives "" without a query.
std::string GetEnvironmentValue(OsState& ed, std::string_view prefix) {
    std::string_view name = prefix;
    if (name.ends_with('=')) name.remove_suffix(1);
    if (name.empty() || name.find('=') != std::string_view::npos) return {};
    return Fs(ed).getEnv(std::string(name));
}

}  // namespace tovik
