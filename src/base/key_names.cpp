/*
 * Translates written key names into PC key words, and key words into key indexes. A table built at
 * compile time holds one row per key with its plain, Shift, Ctrl and Alt words. keyWordByName
 * strips a modifier, replaces an alias by the table's own name, then searches the rows; keyIndexOf
 * works on the word alone, by a fixed order of tests. keyIndexByName chains the two and turns an
 * unknown name into an exception.
 */
#include "base/key_names.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tovik {
namespace {

// One physical key: the name it goes by (or the character it types), the
// character it types with Shift, and the PC key word of each of its forms.
// A word of 0 means the keyboard gives no word for that form.
struct KeyRow {
    std::string_view name;
    std::string_view shiftedName;
    std::uint16_t plain, shift, ctrl, alt;
};

constexpr std::uint16_t kNone = 0;

// The keys other than the letters, in the order of the PC keyboard.
constexpr KeyRow kKeyRows[] = {
    // main keyboard
    {"Esc", "", 0x011B, 0x011B, 0x011B, 0x0100},
    {"1", "!", 0x0231, 0x0221, kNone, 0x7800},
    {"2", "@", 0x0332, 0x0340, 0x0300, 0x7900},
    {"3", "#", 0x0433, 0x0423, kNone, 0x7A00},
    {"4", "$", 0x0534, 0x0524, kNone, 0x7B00},
    {"5", "%", 0x0635, 0x0625, kNone, 0x7C00},
    {"6", "^", 0x0736, 0x075E, 0x071E, 0x7D00},
    {"7", "&", 0x0837, 0x0826, kNone, 0x7E00},
    {"8", "*", 0x0938, 0x092A, kNone, 0x7F00},
    {"9", "(", 0x0A39, 0x0A28, kNone, 0x8000},
    {"0", ")", 0x0B30, 0x0B29, kNone, 0x8100},
    {"-", "_", 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {"=", "+", 0x0D3D, 0x0D2B, kNone, 0x8300},
    {"Backspace", "", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Tab", "", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"[", "{", 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {"]", "}", 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {"Enter", "", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {";", ":", 0x273B, 0x273A, kNone, 0x2700},
    {"'", "\"", 0x2827, 0x2822, kNone, 0x2800},
    {"`", "~", 0x2960, 0x297E, kNone, 0x2900},
    {"\\", "|", 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {",", "<", 0x332C, 0x333C, kNone, 0x3300},
    {".", ">", 0x342E, 0x343E, kNone, 0x3400},
    {"/", "?", 0x352F, 0x353F, kNone, 0x3500},
    {" ", "", 0x3920, 0x3920, 0x3920, 0x3920},
    // function keys
    {"F1", "", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", "", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", "", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", "", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", "", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", "", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", "", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", "", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", "", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", "", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", "", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", "", 0x8600, 0x8800, 0x8A00, 0x8C00},
    // cursor and editing keys (Shift gives the plain word)
    {"Home", "", 0x4700, 0x4700, 0x7700, 0x9700},
    {"Up", "", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"PgUp", "", 0x4900, 0x4900, 0x8400, 0x9900},
    {"Left", "", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Center", "", 0x4C00, 0x4C00, 0x8F00, kNone},
    {"Right", "", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"End", "", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"Down", "", 0x5000, 0x5000, 0x9100, 0xA000},
    {"PgDn", "", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", "", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", "", 0x5300, 0x5300, 0x9300, 0xA300},
    {"PrtSc", "", kNone, kNone, 0x7200, kNone},
    // grey keypad keys
    {"grey /", "", 0xE02F, kNone, 0x9500, 0xA400},
    {"grey *", "", 0x372A, kNone, 0x9600, 0x3700},
    {"grey -", "", 0x4A2D, kNone, 0x8E00, 0x4A00},
    {"grey +", "", 0x4E2B, kNone, 0x9000, 0x4E00},
    {"grey Enter", "", 0xE00D, kNone, 0xE00A, 0xA600},
    // keypad with Num Lock on
    {"keypad .", "", 0x532E, kNone, kNone, kNone},
    {"keypad 0", "", 0x5230, kNone, kNone, kNone},
    {"keypad 1", "", 0x4F31, kNone, kNone, kNone},
    {"keypad 2", "", 0x5032, kNone, kNone, kNone},
    {"keypad 3", "", 0x5133, kNone, kNone, kNone},
    {"keypad 4", "", 0x4B34, kNone, kNone, kNone},
    {"keypad 5", "", 0x4C35, kNone, 0x8F00, kNone},
    {"keypad 6", "", 0x4D36, kNone, kNone, kNone},
    {"keypad 7", "", 0x4737, kNone, kNone, kNone},
    {"keypad 8", "", 0x4838, kNone, kNone, kNone},
    {"keypad 9", "", 0x4939, kNone, kNone, kNone},
};

// The letters: their scan codes in alphabetical order.
constexpr char kLowerLetters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr char kUpperLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr std::size_t kRowCount = 26 + std::size(kKeyRows);

// The one key-name table: the letters, then every other key.
constexpr std::array<KeyRow, kRowCount> makeKeyTable() {
    std::array<KeyRow, kRowCount> t{};
    for (std::size_t i = 0; i < 26; ++i) {
        const auto scan = static_cast<std::uint16_t>(kLetterScanCodes[i] << 8);
        // The scan code fills the high byte and the form decides the low one. For c (i = 2, scan
        // code 2Eh) the words are 2E63h plain, 2E43h with Shift, 2E03h with Ctrl and 2E00h with
        // Alt. The one-character views point into the static letter arrays, so they stay valid as
        // long as the table.
        t[i] = KeyRow{std::string_view(kLowerLetters + i, 1), std::string_view(kUpperLetters + i, 1),
                      static_cast<std::uint16_t>(scan | ('a' + i)),
                      static_cast<std::uint16_t>(scan | ('A' + i)),
                      static_cast<std::uint16_t>(scan | (1 + i)), scan};
    }
    for (std::size_t i = 0; i < std::size(kKeyRows); ++i) t[26 + i] = kKeyRows[i];
    return t;
}

constexpr std::array<KeyRow, kRowCount> kKeyTable = makeKeyTable();

// Other names some keys go by.
struct KeyAlias {
    // The name must be spelled as in the key table, since the search goes on with it and aliases
    // are not applied twice.
    std::string_view alias, name;
};
constexpr KeyAlias kAliases[] = {
    {"Space", " "},     {"Escape", "Esc"}, {"PageUp", "PgUp"}, {"PageDown", "PgDn"},
    {"Insert", "Ins"},  {"Delete", "Del"}, {"PrintScreen", "PrtSc"},
    {"keypad centre", "Center"}, {"keypad center", "Center"},
};

// Changes ASCII letters only and uses no locale, so it also works in constant expressions.
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// A single character names exactly the character; longer names ignore case.
constexpr bool sameName(std::string_view written, std::string_view name) {
    // Most rows have an empty shiftedName. Without this test an empty written name would equal it,
    // and the search would return the word of the first such key, Esc.
    if (name.empty()) return false;
    // Case has to count here: "a" is 1E61h but "A" is 1E41h, both from the same row.
    if (written.size() == 1 || name.size() == 1) return written == name;
    return equalNoCase(written, name);
}

enum class Form { Plain, Shift, Ctrl, Alt };

struct Modifier {
    std::string_view prefix;
    Form form;
};
// At most one prefix is taken off a name, so a combination such as "Ctrl-Shift-a" leaves
// "Shift-a", which no row has.
constexpr Modifier kModifiers[] = {
    {"Shift-", Form::Shift}, {"Ctrl-", Form::Ctrl}, {"Alt-", Form::Alt}};

// shiftedName matters for the plain form only: "%" alone means the Shift word of the 5 key, 0625h,
// while with a modifier either name of the key gives the same word.
std::uint16_t wordOf(const KeyRow& row, Form form, bool shiftedName) {
    switch (form) {
        case Form::Plain: return shiftedName ? row.shift : row.plain;
        case Form::Shift: return row.shift;
        case Form::Ctrl: return row.ctrl;
        case Form::Alt: return row.alt;
    }
    return kNone;
}

}  // namespace

std::optional<std::uint16_t> keyWordByName(std::string_view name) {
    Form form = Form::Plain;
    for (const Modifier& m : kModifiers) {
        // The name must be longer than the prefix, so that something is left to look up. "Ctrl--"
        // therefore works: it leaves "-" and yields 0C1Fh.
        if (name.size() > m.prefix.size() && equalNoCase(name.substr(0, m.prefix.size()), m.prefix)) {
            form = m.form;
            name.remove_prefix(m.prefix.size());
            break;
        }
    }
    for (const KeyAlias& a : kAliases) {
        if (sameName(name, a.alias)) {
            name = a.name;
            break;
        }
    }
    for (const KeyRow& row : kKeyTable) {
        const bool isName = sameName(name, row.name);
        const bool isShifted = !isName && sameName(name, row.shiftedName);
        if (!isName && !isShifted) continue;
        const std::uint16_t word = wordOf(row, form, isShifted);
        // The first row that matches settles the answer. A key that exists but lacks the form
        // asked for, such as "Ctrl-1", is reported just like an unknown name.
        if (word == kNone) return std::nullopt;
        return word;
    }
    return std::nullopt;
}

// The order of the tests matters, as one word can satisfy several of them. The results fall into
// separate ranges: scan codes up to 255, control characters 256 to 286, special keys 288 to 303,
// and kCharacterKeyIndex for the rest.
std::uint16_t keyIndexOf(std::uint16_t keyWord, std::uint8_t literalScanCode) {
    const auto ch = static_cast<std::uint8_t>(keyWord & 0xFF);
    const auto scan = static_cast<std::uint8_t>(keyWord >> 8);
    // Keys without a character are told apart by scan code alone: F7 is 4100h and gets index 65.
    if (ch == 0) return scan;
    // Comes before the control character test, so with literal scan code 0 the word 0009h is an
    // ordinary character and not Ctrl-I.
    if (scan == literalScanCode) return kCharacterKeyIndex;
    // Must precede the control character test, because several of these keys share a character
    // with a Ctrl-letter. Backspace (0E08h) is at position 0 and gets 288, whereas Ctrl-H (2308h)
    // is not in the list and gets 263.
    const auto* it = std::find(kSpecialKeys.begin(), kSpecialKeys.end(), keyWord);
    if (it != kSpecialKeys.end())
        return static_cast<std::uint16_t>(kFirstSpecialKeyIndex + (it - kSpecialKeys.begin()));
    // Ctrl-K is 250Bh, so its index is 255 + 11 = 266.
    if (ch < 0x20) return static_cast<std::uint16_t>(255 + ch);
    return kCharacterKeyIndex;
}

std::uint16_t keyIndexByName(std::string_view name) {
    const std::optional<std::uint16_t> word = keyWordByName(name);
    if (!word) throw std::invalid_argument("unknown key name: " + std::string(name));
    // Every word in the key table has a nonzero scan code, so the literal character rule never
    // applies to a named key.
    return keyIndexOf(*word, 0);
}

}  // namespace tovik
