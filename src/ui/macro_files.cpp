#include "ui/macro_files.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/key_record.h"
#include "os/system_services.h"
#include "os/qualify_file_name.h"
#include "ui/key_bindings.h"
#include "ui/macro_entry.h"
#include "ui/macro_playback.h"
#include "ui/message_boxes.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

constexpr std::string_view kCutShort = "Macro file cut short.";

std::span<const std::uint8_t> fileHeader(const UiState& ed) {
    return {ed.cfg.bytes().data() + cfg::Marker.offset, kMacroFileHeaderSize};
}

bool openForReading(UiState& ed, const std::string& name, FileHandle& handle) {
    std::string typed = QuoteFileName(name);
    std::string full, directory;
    DosResult error = kDosOk;
    if (!QualifyFileName(ed, typed, full, directory, error)) return false;
    std::string request = QuoteFileName(full);
    return FileOpen(ed, request, 'r', handle) == kDosOk;
}

// How far the entries of `n` bytes of table data go: up to a length of
// FFFFh or the end of the data (`whole`), or up to an entry that claims more
// bytes than there are (not `whole`).
struct EntriesEnd {
    int end;
    bool whole;
};

EntriesEnd walkEntries(const std::uint8_t* data, int n) {
    int pos = 0;
    while (pos < n) {
        if (pos + 1 == n) return {pos, data[pos] == 0xFF};  // one byte of filler, or a piece of a length
        const std::uint16_t length = macro_entry::get(data + pos, macro_entry::Length);
        if (length == kMacroTableEnd) return {pos, true};
        if (pos + static_cast<int>(macro_entry::Body) + length > n) return {pos, false};
        pos += static_cast<int>(macro_entry::Body) + length;
    }
    return {pos, true};
}

// What the first `n` bytes of a table hold for the scrap macro: an entry
// whose body came whole, nothing (no bytes, or an end mark), or an entry cut
// short. An entry too long for the scrap record counts as whole: it is kept
// there but never played.
enum class FirstEntry { Whole, None, CutShort };

FirstEntry firstEntry(const std::uint8_t* data, std::uint32_t n) {
    if (n == 0 || (n >= 2 && macro_entry::get(data, macro_entry::Length) == kMacroTableEnd)) return FirstEntry::None;
    if (n < macro_entry::Body) return FirstEntry::CutShort;
    const std::uint16_t length = macro_entry::get(data, macro_entry::Length);
    return length <= kScrapBodySize && macro_entry::Body + length > n ? FirstEntry::CutShort : FirstEntry::Whole;
}

// The binding an entry carries, when its key (and the first key of its
// sequence) are keys: false when a sequence finds no room in the two-key table.
bool bindEntry(UiState& ed, const std::uint8_t* entry) {
    const std::uint16_t length = macro_entry::get(entry, macro_entry::Length);
    const std::uint16_t key = macro_entry::get(entry, macro_entry::Key);
    const std::uint16_t prefix = macro_entry::get(entry, macro_entry::Prefix);
    const CommandCode command = length == 1 ? entry[macro_entry::Body] : CommandCode{cmd::MacroKey};
    if (key >= kKeyIndexCount) return true;
    if (prefix == 0) return BindKey(ed, key, 0, command);
    // A sequence is reached only through a key that begins sequences.
    if (prefix >= kKeyIndexCount || ed.cfg.at(cfg::KeyTable)[prefix] != cmd::TwoKeyPrefix) return true;
    return BindKey(ed, key, prefix, command);
}

}  // namespace

std::uint16_t CheckMacroHeader(UiState& ed, FileHandle handle) {
    std::array<std::uint8_t, kMacroFileHeaderSize> header{};
    std::uint32_t done = 0;
    if (FileRead(ed, handle, header.data(), kMacroFileHeaderSize, done) != kDosOk)
        return ErrorBox(ed, "Read error.");
    if (done == 0) return 0;
    const std::span<const std::uint8_t> wanted = fileHeader(ed);
    if (done < kMacroFileHeaderSize || !std::equal(header.begin(), header.end(), wanted.begin()))
        return ErrorBox(ed, "Bad macro or incorrect macro version.");
    return 1;
}

std::uint16_t ReadMacroFile(UiState& ed, const std::string& name) {
    ClearMacros(ed);
    FileHandle handle = 0;
    if (!openForReading(ed, name, handle)) return ErrorBox(ed, "Open error.");
    MacroState& m = ed.macros;
    std::uint32_t n = 0;
    bool read = CheckMacroHeader(ed, handle) != 0;
    if (read && FileRead(ed, handle, m.table.data(), kMacroTableSize, n) != kDosOk) {
        ErrorBox(ed, "Read error.");
        read = false;
    }
    FileClose(ed, handle);
    if (!read || n == 0) {
        ClearMacros(ed);
        return 0;
    }
    // At least two bytes of FFh must follow the last entry.
    if (kMacroTableSize - static_cast<int>(n) < 2) {
        ClearMacros(ed);
        return ErrorBox(ed, "Invalid macro filesize.");
    }
    // The table ends where its entries do: whatever follows an end mark, or
    // an entry cut short, is not kept.
    const EntriesEnd entries = walkEntries(m.table.data(), static_cast<int>(n));
    std::fill(m.table.begin() + entries.end, m.table.end(), 0xFF);
    m.macroFree = kMacroTableSize - entries.end;
    bool bound = true;
    for (int pos = 0; pos < entries.end;
         pos += static_cast<int>(macro_entry::Body) + macro_entry::get(m.table.data() + pos, macro_entry::Length))
        bound = bindEntry(ed, m.table.data() + pos) && bound;
    if (!entries.whole) ErrorBox(ed, kCutShort);
    if (!bound) ErrorBox(ed, "No room for another two-key sequence.");
    return 1;
}

void ReadStartupMacro(UiState& ed, const std::string& name) {
    FileHandle handle = 0;
    if (!openForReading(ed, name, handle)) return;
    if (CheckMacroHeader(ed, handle)) {
        std::array<std::uint8_t, kScrapRecordSize> record{};
        std::uint32_t n = 0;
        if (FileRead(ed, handle, record.data(), kScrapRecordSize, n) != kDosOk) {
            ErrorBox(ed, "Read error.");
        } else {
            switch (firstEntry(record.data(), n)) {
            case FirstEntry::Whole:
                std::copy_n(record.begin(), n, ed.macros.scrap.begin());
                ed.keyboard.scrapAtStart = true;
                break;
            case FirstEntry::CutShort: ErrorBox(ed, kCutShort); break;
            case FirstEntry::None: break;
            }
        }
    }
    FileClose(ed, handle);
}

MacroWriteResult WriteMacroFile(UiState& ed, const std::string& name) {
    // Through a temporary file of its own, so that the name holds the old
    // file or the new one whole; a symbolic link is written through.
    const std::span<const std::uint8_t> header = fileHeader(ed);
    std::string bytes(header.begin(), header.end());
    bytes.append(ed.macros.table.begin(), ed.macros.table.begin() + (kMacroTableSize - ed.macros.macroFree));
    bool created = false;
    if (ed.platform.fs.writeAtomically(name, bytes, created) == kDosOk) return MacroWriteResult::Written;
    ErrorBox(ed, created ? "Write error." : "Open error.");
    return created ? MacroWriteResult::NotWritten : MacroWriteResult::NotCreated;
}

}  // namespace tovik
