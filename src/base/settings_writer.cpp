/*
 * Turns configuration values back into settings lines and merges them into a user's existing text.
 * SettingValueText is the base: SettingLine puts the field's name before its result, and both
 * SettingsTemplate and UpdatedSettingsText build their lines from that. UpdatedSettingsText
 * compares values by their written form, and reads an existing line through ReadSettings on a copy
 * of the block, so writer and reader must agree on every form. Nothing here changes the blocks
 * passed in; the results are new strings.
 */
#include "base/settings_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace tovik {

namespace {

// Indexed by a four-bit colour number. All sixteen can name a foreground, but colourText uses only
// the first eight for a background.
constexpr std::string_view kColourNames[16] = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};

// The extension tables: slots of 5 bytes, an extension and its NUL; entries of
// 10 bytes, the slot and then the physical and the cursor tab width.
constexpr std::size_t kExtensionSlots = 6;
constexpr std::size_t kExtensionSlotBytes = 5;
constexpr std::size_t kExtensionEntryBytes = 10;

// Stops at the NUL or after the slot's 5 bytes, so an extension that fills its slot without a NUL
// does not run into what follows.
std::string slotText(const ConfigBlock& config, std::size_t at) {
    std::string out;
    for (std::size_t i = 0; i < kExtensionSlotBytes && config.bytes()[at + i] != 0; ++i)
        out.push_back(static_cast<char>(config.bytes()[at + i]));
    return out;
}

void addWord(std::string& out, std::string_view word, std::string_view apart = " ") {
    if (!out.empty()) out += apart;
    out += word;
}

// The low four bits are the foreground, the high four the background: 1Eh gives "yellow on blue",
// while 9Fh has background 9 and is written "9Fh".
std::string colourText(std::uint8_t attribute) {
    const int fg = attribute & 0x0F, bg = attribute >> 4;
    if (bg < 8) return std::string(kColourNames[fg]) + " on " + std::string(kColourNames[bg]);
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string{kHex[bg], kHex[fg], 'h'};
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A carriage return is taken off the end only, so lines ending in CR LF still match.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Where a comment starts in a line (a "#" at its start or after a blank), or its length.
std::size_t commentStart(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

// The settable field a "Name = value" line sets, or nothing.
const SettingName* fieldOfLine(std::string_view line) {
    // The comment is cut off first, so a commented-out "# Name = 1" leaves an empty text with no
    // "=" and sets nothing.
    const std::string_view text = trimmed(line.substr(0, commentStart(line)));
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return nullptr;
    const std::string_view name = trimmed(text.substr(0, eq));
    for (const SettingName& s : SettableFields())
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

bool isSectionHead(std::string_view line) {
    const std::string_view text = trimmed(line.substr(0, commentStart(line)));
    return !text.empty() && text.front() == '[';
}

// Whether a line that sets field s, as written ("off" for 0, say), gives its current value.
bool givesCurrentValue(std::string_view line, const SettingName& s, const ConfigBlock& current) {
    // The line is read over a copy of current, so a rejected line would leave the value equal. The
    // check for messages is what keeps such a line from passing as up to date.
    ConfigBlock read = current;
    SettingsResult ignored;
    ReadSettings(line, "", read, ignored);
    return ignored.messages.empty() && SettingValueText(read, s) == SettingValueText(current, s);
}

// Bits count from the lowest of each byte: number 10 is bit 2 of byte 1.
bool bitSet(const ConfigBlock& config, Field f, unsigned n) { return (config.at(f)[n / 8] >> (n % 8) & 1) != 0; }

}  // namespace

std::string SettingValueText(const ConfigBlock& config, const SettingName& s) {
    const Field f = s.field;
    std::string out;
    switch (s.kind) {
        case SettingKind::Byte: return std::to_string(config.byte(f));
        case SettingKind::Word: return std::to_string(config.word(f));
        case SettingKind::Char: return std::string(1, static_cast<char>(config.byte(f)));
        case SettingKind::Colour: return colourText(static_cast<std::uint8_t>(config.word(f) & 0xFF));
        case SettingKind::Text: return std::string(config.text(f));
        case SettingKind::CharSet:
            // Blanks and control characters cannot stand in a line's value.
            for (unsigned c = 0x21; c < 0x7F; ++c)
                if (bitSet(config, f, c)) out.push_back(static_cast<char>(c));
            // Starts at 80h, so 7Fh, a control character, falls between the two loops.
            for (unsigned c = 0x80; c < 0x100; ++c)
                if (bitSet(config, f, c)) out.push_back(static_cast<char>(c));
            return out;
        case SettingKind::Columns:
            for (unsigned n = 0; n < 256; ++n)
                if (bitSet(config, f, n)) addWord(out, std::to_string(n));
            return out;
        case SettingKind::Names:
            // An empty name or the field's end stops the loop: "c", "h", "cpp" start at 0, 2 and
            // 4, and a NUL at 8 ends the list. strnlen keeps a last name without a NUL inside the
            // field.
            for (std::size_t i = 0; i < f.size && config.at(f)[i] != 0;) {
                const char* name = reinterpret_cast<const char*>(config.at(f) + i);
                const std::size_t n = strnlen(name, f.size - i);
                addWord(out, std::string(name, n));
                i += n + 1;
            }
            return out;
        case SettingKind::Extensions:
            for (std::size_t i = 0; i < kExtensionSlots; ++i) {
                const std::string e = slotText(config, f.offset + i * kExtensionSlotBytes);
                if (!e.empty()) addWord(out, e);
            }
            return out;
        case SettingKind::ExtensionTabWidths:
            for (std::size_t i = 0; i < kExtensionSlots; ++i) {
                // The two tab widths are words at bytes 5 and 7 of the entry, right after the
                // slot.
                const std::size_t at = f.offset + i * kExtensionEntryBytes;
                const std::string e = slotText(config, at);
                if (e.empty()) continue;
                addWord(out,
                        e + " " + std::to_string(config.wordAt(at + kExtensionSlotBytes)) + " " +
                            std::to_string(config.wordAt(at + kExtensionSlotBytes + 2)),
                        ", ");
            }
            return out;
    }
    return out;
}

std::string SettingLine(const ConfigBlock& config, const SettingName& s) {
    return std::string(s.name) + " = " + SettingValueText(config, s);
}

std::string UpdatedSettingsText(std::string_view existing, const ConfigBlock& current, const ConfigBlock& base) {
    // These views point into the caller's text, which must outlive the call.
    std::vector<std::string_view> lines;
    while (!existing.empty()) {
        // Without a newline, find gives npos and min turns it into the rest of the text. A last
        // line without a newline gets one in the output.
        const std::size_t end = std::min(existing.find('\n'), existing.size());
        lines.push_back(existing.substr(0, end));
        existing.remove_prefix(std::min(end + 1, existing.size()));
    }
    std::vector<const SettingName*> written;
    std::string out;
    bool inSection = false, addedPlaced = false;
    auto placeAdded = [&] {
        for (const SettingName& s : SettableFields()) {
            // Compares addresses, not names: this relies on SettableFields giving the same array
            // at each call.
            if (std::find(written.begin(), written.end(), &s) != written.end()) continue;
            if (SettingValueText(current, s) != SettingValueText(base, s)) out += SettingLine(current, s) + "\n";
        }
        addedPlaced = true;
    };
    // The fields set above the first section, written in place.
    for (std::string_view line : lines) {
        if (isSectionHead(line)) inSection = true;
        if (inSection) break;
        if (const SettingName* s = fieldOfLine(line)) written.push_back(s);
    }
    inSection = false;
    for (std::string_view line : lines) {
        // The added lines go out before the heading itself; after it they would belong to the
        // section.
        if (!inSection && isSectionHead(line)) {
            inSection = true;
            placeAdded();
        }
        const SettingName* s = inSection ? nullptr : fieldOfLine(line);
        // Where several lines set the same field, each one that differs is rewritten, so they all
        // end up giving the current value.
        if (s && !givesCurrentValue(line, *s, current)) {
            // With a current value of 4, "Name = 3 # wide" becomes "Name = 4 # wide".
            const std::string_view comment = line.substr(commentStart(line));
            out += SettingLine(current, *s);
            if (!comment.empty()) {
                out.push_back(' ');
                out.append(comment);
            }
            out += "\n";
            continue;
        }
        out += line;
        out += "\n";
    }
    // Reached with the additions still due only when the text has no section, an empty text
    // included.
    if (!addedPlaced) placeAdded();
    return out;
}

std::string SettingsTemplate(const ConfigBlock& shipped) {
    std::string out(kBuiltinSettingsText);
    out += "\n# Every other setting, with its shipped value. Take away the \"#\" of a\n"
           "# line to set it; a line placed before the first [section] sets it for\n"
           "# every file.\n";
    for (const SettingName& s : SettableFields()) out += "# " + SettingLine(shipped, s) + "\n";
    return out;
}

}  // namespace tovik
