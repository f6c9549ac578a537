#include "base/settings_writer.h"

#include <string_view>

namespace tovik {

namespace {

constexpr std::string_view kColourNames[16] = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};

// The extension tables: slots of 5 bytes, an extension and its NUL; entries of
// 10 bytes, the slot and then the physical and the cursor tab width.
constexpr std::size_t kExtensionSlots = 6;
constexpr std::size_t kExtensionSlotBytes = 5;
constexpr std::size_t kExtensionEntryBytes = 10;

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

std::string colourText(std::uint8_t attribute) {
    const int fg = attribute & 0x0F, bg = attribute >> 4;
    if (bg < 8) return std::string(kColourNames[fg]) + " on " + std::string(kColourNames[bg]);
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string{kHex[bg], kHex[fg], 'h'};
}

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
            for (unsigned c = 0x80; c < 0x100; ++c)
                if (bitSet(config, f, c)) out.push_back(static_cast<char>(c));
            return out;
        case SettingKind::Columns:
            for (unsigned n = 0; n < 256; ++n)
                if (bitSet(config, f, n)) addWord(out, std::to_string(n));
            return out;
        case SettingKind::Extensions:
            for (std::size_t i = 0; i < kExtensionSlots; ++i) {
                const std::string e = slotText(config, f.offset + i * kExtensionSlotBytes);
                if (!e.empty()) addWord(out, e);
            }
            return out;
        case SettingKind::ExtensionTabWidths:
            for (std::size_t i = 0; i < kExtensionSlots; ++i) {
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

std::string SettingsTemplate(const ConfigBlock& shipped) {
    std::string out(kBuiltinSettingsText);
    out += "\n# Every other setting, with its shipped value. Take away the \"#\" of a\n"
           "# line to set it; a line placed before the first [section] sets it for\n"
           "# every file.\n";
    for (const SettingName& s : SettableFields()) out += "# " + SettingLine(shipped, s) + "\n";
    return out;
}

}  // namespace tovik
