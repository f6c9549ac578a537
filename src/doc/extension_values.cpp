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

// Files whose tools read tab characters as such (make's recipe lines, gofmt's
// indentation): by their whole name, or by their extension.
constexpr std::string_view kRealTabNames[] = {"Makefile", "makefile", "GNUmakefile"};
constexpr std::string_view kRealTabExtensions[] = {".mk", ".go"};

bool needsRealTabs(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    for (std::string_view n : kRealTabNames)
        if (base == n) return true;
    const std::size_t pos = ExtensionPosition(base);
    if (pos == 0) return false;
    for (std::string_view e : kRealTabExtensions)
        if (base.substr(pos - 1) == e) return true;
    return false;
}

constexpr std::uint16_t kRealTabWidth = 8;

}  // namespace

void ApplyExtensionValues(const DocState& ed, FileRecord& record) {
    const ConfigBlock& c = ed.cfg;
    record.tabWidth = c.word(cfg::PhysTabWidthDefault);
    record.cursorTabWidth = c.word(cfg::CursorTabWidthDefault);
    record.cMode = false;
    // A rule of its own: the table below has no room for names without an
    // extension. Such a file's tabs are 8 columns wide, as its tools read them.
    record.realTabs = needsRealTabs(record.name);
    if (record.realTabs) record.tabWidth = kRealTabWidth;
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
        if (!record.realTabs) record.tabWidth = c.wordAt(entry + kExtensionTextBytes);
        record.cursorTabWidth = c.wordAt(entry + kExtensionTextBytes + 2);
        break;
    }
}

}  // namespace tovik
