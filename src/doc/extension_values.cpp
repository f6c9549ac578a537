// The tab widths and the C mode a file takes from its name's extension.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "doc/doc_state.h"
#include "doc/record_ops.h"
#include "os/name_parts.h"

namespace tovik {
namespace {

constexpr std::size_t kExtensionEntries = 6;
constexpr std::size_t kExtensionEntryBytes = 10;
constexpr std::size_t kExtensionTextBytes = 5;

// A NUL-padded text of at most `width` bytes.
std::string_view paddedText(const std::uint8_t* at, std::size_t width) {
    const char* s = reinterpret_cast<const char*>(at);
    return std::string_view(s, strnlen(s, width));
}

std::string_view baseName(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

void applySectionValue(FileRecord& record, const SectionValue& v) {
    switch (v.setting) {
        case FileSetting::PhysTabWidth: record.tabWidth = v.value; break;
        case FileSetting::CursorTabWidth: record.cursorTabWidth = v.value; break;
        case FileSetting::RealTabs: record.realTabs = v.value != 0; break;
        case FileSetting::CMode: record.cMode = v.value != 0; break;
        case FileSetting::MakeBackups: record.makeBackups = v.value != 0; break;
        case FileSetting::RemoveTrailingBlanks: record.removeTrailingBlanks = v.value != 0; break;
        // The rest are read from the configuration for every file as yet.
        default: break;
    }
}

// The tab widths and the C mode of the extension tables.
void applyExtensionTables(const ConfigBlock& c, FileRecord& record) {
    const std::size_t pos = ExtensionPosition(record.name);
    if (pos == 0 || pos == record.name.size()) return;
    const std::string_view withDot = std::string_view(record.name).substr(pos - 1);
    const std::string_view extension = withDot.substr(1);

    if (c.flag(cfg::CModeEnabled)) {
        // The extension and its terminating NUL anywhere in the list: a tail of
        // a listed extension counts too.
        const std::uint8_t* list = c.at(cfg::CModeExtensions);
        const std::uint8_t* listEnd = list + cfg::CModeExtensions.size;
        std::string needle(extension);
        needle += '\0';
        record.cMode = std::search(list, listEnd, needle.begin(), needle.end(),
                                   [](std::uint8_t a, char b) {
                                       return a == static_cast<std::uint8_t>(b);
                                   }) != listEnd;
    }

    for (std::size_t i = 0; i < kExtensionEntries; ++i) {
        const std::size_t entry = cfg::ExtensionSettings.offset + i * kExtensionEntryBytes;
        if (paddedText(c.bytes().data() + entry, kExtensionTextBytes) != withDot) continue;
        record.tabWidth = c.wordAt(entry + kExtensionTextBytes);
        record.cursorTabWidth = c.wordAt(entry + kExtensionTextBytes + 2);
        break;
    }
}

}  // namespace

void ApplyExtensionValues(const DocState& ed, FileRecord& record) {
    const ConfigBlock& c = ed.cfg;
    record.tabWidth = c.word(cfg::PhysTabWidthDefault);
    record.cursorTabWidth = c.word(cfg::CursorTabWidthDefault);
    record.cMode = false;
    record.realTabs = false;
    record.makeBackups = c.flag(cfg::MakeBackups);
    record.removeTrailingBlanks = true;  // the configuration's value is the switch over it
    applyExtensionTables(c, record);
    // Then the settings' sections on the base name (makefiles' real tabs among them).
    const std::string_view base = baseName(record.name);
    for (const SettingsSection& section : ed.fileSettings)
        if (GlobMatches(section.pattern, base))
            for (const SectionValue& v : section.values) applySectionValue(record, v);
}

}  // namespace tovik
