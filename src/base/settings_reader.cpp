/*
 * Turns settings text into changes: values outside a section go straight into the ConfigBlock,
 * while sections, key bindings and messages collect in a SettingsResult. ReadSettings feeds one
 * Reader line by line, and the Reader strips comments, then treats the line as a section head, a
 * bind, an unbind or an assignment. Two name tables decide how a value is parsed and where it
 * goes. The section a head opens stays current until the next head or the end of the text. A line
 * that cannot be used changes no setting, and reading goes on. GlobMatches tests a name against a
 * section-style pattern.
 */
#include "base/settings_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "base/command_codes.h"
#include "base/key_names.h"

namespace tovik {

namespace {

using K = SettingKind;

// The kind picks the parser in setField and the wording in kindWants, so it has to fit the width
// and layout of its field. Lookups ignore case, and messages show the spelling given here.
constexpr SettingName kSettable[] = {
    {"BlockColor", cfg::BlockColor, K::Colour},
    {"ErrorBoxColor", cfg::ErrorBoxColor, K::Colour},
    {"TextColor", cfg::TextColor, K::Colour},
    {"StatusColor", cfg::StatusColor, K::Colour},
    {"CursorLineColor", cfg::CursorLineColor, K::Colour},
    {"BorderColor", cfg::BorderColor, K::Colour},
    {"MessageColor", cfg::MessageColor, K::Colour},
    {"BoxColor", cfg::BoxColor, K::Colour},
    {"FoundColor", cfg::FoundColor, K::Colour},
    {"MenuColor", cfg::MenuColor, K::Colour},
    {"MenuSelectColor", cfg::MenuSelectColor, K::Colour},
    {"EofColor", cfg::EofColor, K::Colour},
    {"HelpColor", cfg::HelpColor, K::Colour},
    {"PhysTabWidthDefault", cfg::PhysTabWidthDefault, K::Word},
    {"CursorTabWidthDefault", cfg::CursorTabWidthDefault, K::Word},
    {"ScreenRowsSetting", cfg::ScreenRowsSetting, K::Word},
    {"RightMargin", cfg::RightMargin, K::Word},
    {"UnKillDepth", cfg::UnKillDepth, K::Word},
    {"MemoryReserve", cfg::MemoryReserve, K::Word},
    {"PrintLeftMargin", cfg::PrintLeftMargin, K::Word},
    {"PrintPageLength", cfg::PrintPageLength, K::Word},
    {"ScreenShift", cfg::ScreenShift, K::Byte},
    {"LiteralScanCode", cfg::LiteralScanCode, K::Byte},
    {"StatusAtBottom", cfg::StatusAtBottom, K::Byte},
    {"SnowCheck", cfg::SnowCheck, K::Byte},
    {"RemoveTrailingBlanks", cfg::RemoveTrailingBlanks, K::Byte},
    {"WriteCtrlZ", cfg::WriteCtrlZ, K::Byte},
    {"ScreenBorder", cfg::ScreenBorder, K::Byte},
    {"RestoreDosScreen", cfg::RestoreDosScreen, K::Byte},
    {"MakeBackups", cfg::MakeBackups, K::Byte},
    {"WordWrap", cfg::WordWrap, K::Byte},
    {"InsertMode", cfg::InsertMode, K::Byte},
    {"AutoIndent", cfg::AutoIndent, K::Byte},
    {"CmdLineLoadsAllMatches", cfg::CmdLineLoadsAllMatches, K::Byte},
    {"PromptLoadsAllMatches", cfg::PromptLoadsAllMatches, K::Byte},
    {"EnterMatching", cfg::EnterMatching, K::Byte},
    {"CModeEnabled", cfg::CModeEnabled, K::Byte},
    {"TabType", cfg::TabType, K::Byte},
    {"SplitPromptsFile", cfg::SplitPromptsFile, K::Byte},
    {"CloseWindowsOnQuit", cfg::CloseWindowsOnQuit, K::Byte},
    {"ShowEofMarker", cfg::ShowEofMarker, K::Byte},
    {"PasteLinesAbove", cfg::PasteLinesAbove, K::Byte},
    {"ReturnNoSplit", cfg::ReturnNoSplit, K::Byte},
    {"PromptAfterLastQuit", cfg::PromptAfterLastQuit, K::Byte},
    {"JoinAtEnd", cfg::JoinAtEnd, K::Byte},
    {"PrintFormFeedAtEnd", cfg::PrintFormFeedAtEnd, K::Byte},
    {"EscOpensMenu", cfg::EscOpensMenu, K::Byte},
    {"TabsExpand", cfg::TabsExpand, K::Byte},
    {"CursorShapeControl", cfg::CursorShapeControl, K::Byte},
    {"EnhancedKeyboard", cfg::EnhancedKeyboard, K::Byte},
    {"UseLineIfNoBlock", cfg::UseLineIfNoBlock, K::Byte},
    {"TabsOut", cfg::TabsOut, K::Byte},
    {"BracketPairs", cfg::BracketPairs, K::Text},
    {"DefaultExtensions", cfg::DefaultExtensions, K::Extensions},
    {"ExtensionSettings", cfg::ExtensionSettings, K::ExtensionTabWidths},
    {"DefaultFindOptions", cfg::DefaultFindOptions, K::Text},
    {"DefaultReplaceOptions", cfg::DefaultReplaceOptions, K::Text},
    {"StatusFillChar", cfg::StatusFillChar, K::Char},
    {"IndentFromAbove", cfg::IndentFromAbove, K::Byte},
    {"BlockCursor", cfg::BlockCursor, K::Byte},
    {"SwapMode", cfg::SwapMode, K::Byte},
    {"SwapDrive", cfg::SwapDrive, K::Char},
    {"Sound", cfg::Sound, K::Byte},
    {"PrintTopMargin", cfg::PrintTopMargin, K::Word},
    {"PrintBottomMargin", cfg::PrintBottomMargin, K::Word},
    {"RestoreDirOnExit", cfg::RestoreDirOnExit, K::Byte},
    {"TagPromptEnabled", cfg::TagPromptEnabled, K::Byte},
    {"TabShiftsBlock", cfg::TabShiftsBlock, K::Byte},
    {"ShowCharValue", cfg::ShowCharValue, K::Byte},
    {"PrintDevice", cfg::PrintDevice, K::Byte},
    {"PrintDeviceName", cfg::PrintDeviceName, K::Text},
    {"PrintLineNumbers", cfg::PrintLineNumbers, K::Byte},
    {"PrintLineSpacing", cfg::PrintLineSpacing, K::Byte},
    {"DateFormat", cfg::DateFormat, K::Byte},
    {"DateSeparator", cfg::DateSeparator, K::Char},
    {"TimeFormat", cfg::TimeFormat, K::Byte},
    {"TimeSeparator", cfg::TimeSeparator, K::Char},
    {"CenterFinds", cfg::CenterFinds, K::Byte},
    {"StartupLines", cfg::StartupLines, K::Byte},
    {"PrintPause", cfg::PrintPause, K::Byte},
    {"VarTabStops", cfg::VarTabStops, K::Columns},
    {"SortOptions", cfg::SortOptions, K::Byte},
    {"ColorSet", cfg::ColorSet, K::Byte},
    {"Utf8View", cfg::Utf8View, K::Byte},
    {"ShowStartHint", cfg::ShowStartHint, K::Byte},
    {"BackupExtension", cfg::BackupExtension, K::Text},
    {"OverwriteCursorSize", cfg::OverwriteCursorSize, K::Byte},
    {"InsertCursorSize", cfg::InsertCursorSize, K::Byte},
    {"IdentifierChars", cfg::IdentifierChars, K::CharSet},
    {"FileNameChars", cfg::FileNameChars, K::CharSet},
    {"CModeExtensions", cfg::CModeExtensions, K::Names},
};

// sectionAssignment tells only Word from the rest: a row of another kind would be parsed as a byte
// or on/off value, whatever its kind says.
constexpr FileSettingName kSectionFields[] = {
    {"PhysTabWidth", FileSetting::PhysTabWidth, K::Word},
    {"CursorTabWidth", FileSetting::CursorTabWidth, K::Word},
    {"TabsExpand", FileSetting::TabsExpand, K::Byte},
    {"TabsOut", FileSetting::TabsOut, K::Byte},
    {"RealTabs", FileSetting::RealTabs, K::Byte},
    {"RemoveTrailingBlanks", FileSetting::RemoveTrailingBlanks, K::Byte},
    {"MakeBackups", FileSetting::MakeBackups, K::Byte},
    {"WordWrap", FileSetting::WordWrap, K::Byte},
    {"RightMargin", FileSetting::RightMargin, K::Word},
    {"AutoIndent", FileSetting::AutoIndent, K::Byte},
    {"CMode", FileSetting::CMode, K::Byte},
};

// The 16 PC colours; a background takes one of the first 8.
constexpr std::string_view kColourNames[16] = {
    "black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgray",
    "darkgray", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};

// Folds ASCII letters only and does not depend on the locale; other bytes come back as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The sizes are compared first, since std::equal reads as many characters from `b` as `a` has.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower(x) == lower(y);
           });
}

// A "\r" is dropped at the back only, which lets files with CRLF line ends read like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The text before a "#" that starts a comment (at the line's start or after a blank).
std::string_view withoutComment(std::string_view line) {
    // A "#" right after another character belongs to the value: "StatusFillChar=#" sets that
    // character, while in "StatusFillChar = #" the blank before it makes it a comment and the
    // value is empty.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// The distance of two names by single edits, case ignored; `beyond` once it
// reaches that, as only near names matter.
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t beyond) {
    // Bounds the row kept on the stack; longer names count as too far apart and are not compared.
    constexpr std::size_t kCap = 64;
    if (a.size() > kCap || b.size() > kCap) return beyond;
    // One row of the usual edit table, reused: after round i, row[j] is the distance between the
    // first i characters of `a` and the first j of `b`. For "ab" against "b" the row goes from 0 1
    // to 1 1 to 2 1, so the distance is 1.
    std::array<std::size_t, kCap + 1> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the cell up and to the left, which the inner loop is about to overwrite; column 0
        // is then i, the cost of deleting i characters.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            // The cheapest of dropping a character of `a`, adding one of `b`, or changing one into
            // the other, which is free when they match.
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
        // The smallest cell of a row never gets smaller in later rows, so once it reaches `beyond`
        // the final distance must too.
        if (*std::min_element(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(b.size()) + 1) >= beyond)
            return beyond;
    }
    // This may still be `beyond` or more, as only the row's smallest cell was tested; the caller
    // has to compare it again.
    return row[b.size()];
}

// A near name is looked for in the first messages of a text only, and for
// words no longer than a name could be near: a file of bad lines costs no more
// than it is long.
constexpr std::size_t kSuggestedMessages = 20;
// Stays below the cap of editDistance, so a word that gets that far is never turned away there for
// its own length.
constexpr std::size_t kLongestSuggested = 40;
// A key name holds a few words at most.
constexpr std::size_t kLongestKeyName = 24;
// A pattern is matched against every name a file is opened or renamed to.
constexpr std::size_t kLongestPattern = 255;

// Gives the nearest name as a ready-made tail for a message, or an empty string when none is near
// enough. It works on any range whose elements have a `name`, which is why the settings tables and
// the command list can share it.
template <class Names>
std::string didYouMean(std::string_view word, const Names& names) {
    std::string_view best;
    if (word.size() > kLongestSuggested) return {};
    // One more than the edits allowed, as the tests below are strict: a word of 12 letters gives 3
    // + 1 = 4, so up to three edits pass, and a word shorter than 12 gets two.
    std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 4) + 1;
    for (const auto& n : names) {
        // Two names are at least as far apart as their lengths differ, so this cheap test spares
        // the edit table for most hopeless pairs.
        const std::size_t apart = word.size() > n.name.size() ? word.size() - n.name.size() : n.name.size() - word.size();
        if (apart >= bestDistance) continue;
        const std::size_t d = editDistance(word, n.name, bestDistance);
        // The limit shrinks with each better name, which makes later comparisons stop sooner; on a
        // tie the earlier name stays.
        if (d < bestDistance) bestDistance = d, best = n.name;
    }
    return best.empty() ? std::string{} : " (did you mean \"" + std::string(best) + "\"?)";
}

// Cuts the text at 60 bytes, so that a very long bad line does not make a very long message.
std::string quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s.substr(0, 60));
    q.push_back('"');
    return q;
}

// The whole text must be decimal digits: from_chars takes no leading blank or "+", and no "-" for
// an unsigned type. An empty text, a leftover such as the "x" in "8x", an overflow and a value
// above `max` all give nullopt.
std::optional<unsigned> number(std::string_view s, unsigned max) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v > max) return std::nullopt;
    return v;
}

// Nullopt means neither word was found, which byteOrFlag takes as a cue to try a number.
std::optional<bool> onOff(std::string_view s) {
    for (std::string_view on : {"on", "yes", "true"})
        if (sameName(s, on)) return true;
    for (std::string_view off : {"off", "no", "false"})
        if (sameName(s, off)) return false;
    return std::nullopt;
}

// The words are tried first and become 1 or 0, so "on" and "1" store the same byte; a setting with
// more than two states takes its number.
std::optional<unsigned> byteOrFlag(std::string_view s) {
    if (auto f = onOff(s)) return *f ? 1u : 0u;
    return number(s, 255);
}

// The place in kColourNames is the colour's number, so the order of that table is part of the
// stored format.
std::optional<int> colourIndex(std::string_view s) {
    for (int i = 0; i < 16; ++i)
        if (sameName(s, kColourNames[i])) return i;
    return std::nullopt;
}

// "FG on BG" or "17h".
std::optional<std::uint8_t> colour(std::string_view s) {
    // No colour name ends in "h", so a text that does can only be a hex attribute and never needs
    // the "FG on BG" reading. "17h" becomes 0x17, which is lightgray on blue.
    if (s.size() >= 2 && (s.back() == 'h' || s.back() == 'H')) {
        unsigned v = 0;
        const std::string_view digits = s.substr(0, s.size() - 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
        if (ec == std::errc{} && end == digits.data() + digits.size() && v <= 0xFF)
            return static_cast<std::uint8_t>(v);
        return std::nullopt;
    }
    const std::size_t on = s.find(" on ");
    if (on == std::string_view::npos) return std::nullopt;
    const auto fg = colourIndex(trim(s.substr(0, on)));
    const auto bg = colourIndex(trim(s.substr(on + 4)));
    // A background below 8 fits the three bits above the foreground and leaves the top bit clear;
    // the hex form is the way to set that bit.
    if (!fg || !bg || *bg >= 8) return std::nullopt;
    // The background goes in the high four bits: "yellow on blue" is 1 << 4 | 14, or 0x1E.
    return static_cast<std::uint8_t>(*bg << 4 | *fg);
}

// Completes the message "NAME wants ..., not ...", so each text has to read on from "wants" and
// agree with what setField accepts for that kind.
const char* kindWants(SettingKind kind) {
    switch (kind) {
        case K::Byte: return "a number 0..255 or on/off";
        case K::Word: return "a number 0..65535";
        case K::Char: return "one character";
        case K::Colour: return "a colour: FG on BG, or a hex attribute such as 17h";
        case K::Text: return "a shorter text";
        case K::CharSet: return "characters";
        case K::Columns: return "column numbers 0..255";
        case K::Extensions: return "at most 6 extensions of at most 4 characters";
        case K::ExtensionTabWidths: return "at most 6 entries \".ext PHYS CURSOR\" apart by commas";
        case K::Names: return "names apart by blanks, shorter together";
    }
    return "";
}

// The words of a value, apart by blanks.
std::vector<std::string_view> words(std::string_view s) {
    // The views point into the caller's text and are good only as long as it is. A blank or empty
    // value gives an empty list.
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        const std::size_t end = std::min(s.find_first_of(" \t"), s.size());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return out;
}

// The extension tables: up to 6 slots of 5 bytes (an extension and its NUL),
// and up to 6 entries of 10 bytes (the slot, then the physical and the cursor
// tab width).
constexpr std::size_t kExtensionSlots = 6;
constexpr std::size_t kExtensionSlotBytes = 5;
constexpr std::size_t kExtensionEntryBytes = 10;

// Everything is checked before the first write, so a refused value leaves the old table whole. An
// empty value is accepted and clears it.
bool setExtensions(ConfigBlock& config, Field f, std::string_view value) {
    const auto list = words(value);
    if (list.size() > kExtensionSlots) return false;
    // An extension of 5 characters would fill its slot and leave no room for the NUL.
    for (std::string_view e : list)
        if (e.size() >= kExtensionSlotBytes) return false;
    // Zeroing first gives each extension its closing NUL and empties the slots a shorter list no
    // longer uses.
    std::fill(config.at(f), config.at(f) + f.size, 0);
    for (std::size_t i = 0; i < list.size(); ++i)
        std::copy(list[i].begin(), list[i].end(), config.at(f) + i * kExtensionSlotBytes);
    return true;
}

// Parses all entries before touching the field, so one bad entry refuses the whole value. An empty
// value clears the table.
bool setExtensionTabWidths(ConfigBlock& config, Field f, std::string_view value) {
    std::vector<std::array<std::string_view, 3>> entries;
    while (!trim(value).empty()) {
        const std::size_t comma = std::min(value.find(','), value.size());
        const auto w = words(value.substr(0, comma));
        // Exactly three words are wanted, so an empty entry between two commas is refused; a comma
        // after the last entry is fine, because the loop ends when only blanks are left.
        if (w.size() != 3 || w[0].size() >= kExtensionSlotBytes || !number(w[1], 0xFFFF) || !number(w[2], 0xFFFF))
            return false;
        entries.push_back({w[0], w[1], w[2]});
        // The last entry has no comma after it, and the min keeps the step from running past the
        // end.
        value.remove_prefix(std::min(comma + 1, value.size()));
    }
    if (entries.size() > kExtensionSlots) return false;
    std::fill(config.at(f), config.at(f) + f.size, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // In an entry the extension takes bytes 0 to 4 and the two widths start at 5 and 7,
        // leaving the tenth byte 0. The second entry of ".c 8 4, .py 8 4" starts 10 bytes into the
        // field.
        const std::size_t at = f.offset + i * kExtensionEntryBytes;
        std::copy(entries[i][0].begin(), entries[i][0].end(), config.bytes().begin() + static_cast<std::ptrdiff_t>(at));
        // The first loop has already parsed these words with the same limit, so the optionals hold
        // a value here.
        config.setWordAt(at + kExtensionSlotBytes, static_cast<std::uint16_t>(*number(entries[i][1], 0xFFFF)));
        config.setWordAt(at + kExtensionSlotBytes + 2, static_cast<std::uint16_t>(*number(entries[i][2], 0xFFFF)));
    }
    return true;
}

// Writes a value into the block; false when it is not one of its kind.
bool setField(ConfigBlock& config, const SettingName& s, std::string_view value) {
    const Field f = s.field;
    switch (s.kind) {
        case K::Byte: {
            auto v = byteOrFlag(value);
            // Written only when the value parsed; a bad one leaves the byte as it was and the
            // caller reports it.
            if (v) config.setByte(f, static_cast<std::uint8_t>(*v));
            return v.has_value();
        }
        case K::Word: {
            auto v = number(value, 0xFFFF);
            if (v) config.setWord(f, static_cast<std::uint16_t>(*v));
            return v.has_value();
        }
        case K::Char:
            if (value.size() != 1) return false;
            config.setByte(f, static_cast<std::uint8_t>(value[0]));
            return true;
        case K::Colour: {
            auto v = colour(value);
            if (!v) return false;
            config.setWord(f, *v);
            // The colour is stored a second time, in ColorSetColors, at the same distance from its
            // start as the field has from BlockColor. A new setting of this kind must therefore
            // lie where that distance falls inside the copy.
            config.setWordAt(cfg::ColorSetColors.offset + (f.offset - cfg::BlockColor.offset), *v);
            return true;
        }
        case K::Text: {
            // A text shorter than its field ends in a NUL; one of its full width has none.
            if (value.size() > f.size) return false;
            // Cleared before the copy, or the tail of a longer old text would show after a shorter
            // new one.
            std::fill(config.at(f), config.at(f) + f.size, 0);
            std::copy(value.begin(), value.end(), config.at(f));
            return true;
        }
        case K::Extensions: return setExtensions(config, f, value);
        case K::ExtensionTabWidths: return setExtensionTabWidths(config, f, value);
        case K::Names: {
            // Each name and its NUL; the field ends at the first empty name.
            std::string stored;
            // Blanks, tabs and commas all part names, and runs of them count as one: "c h, cpp" is
            // stored as c, h and cpp with a NUL after each, 8 bytes in all.
            std::size_t at = 0;
            while (at < value.size()) {
                const std::size_t from = value.find_first_not_of(" \t,", at);
                if (from == std::string_view::npos) break;
                const std::size_t to = std::min(value.find_first_of(" \t,", from), value.size());
                stored.append(value.substr(from, to - from));
                stored.push_back('\0');
                at = to;
            }
            // Tested after packing, as the NULs count towards the width too.
            if (stored.size() > f.size) return false;
            std::fill(config.at(f), config.at(f) + f.size, 0);
            std::copy(stored.begin(), stored.end(), config.at(f));
            return true;
        }
        case K::CharSet:
        case K::Columns: {
            // Both kinds end as a set of 256 bits, one for each character or column, so order and
            // repeats in the value make no difference and a new value replaces the whole set.
            std::array<std::uint8_t, 32> bits{};
            // Number n is bit n % 8 of byte n / 8: column 9 sets bit 1 of byte 1, which adds 2 to
            // that byte.
            auto add = [&bits](unsigned n) { bits[n / 8] = static_cast<std::uint8_t>(bits[n / 8] | 1u << (n % 8)); };
            if (s.kind == K::CharSet) {
                for (char c : value) add(static_cast<unsigned char>(c));
            } else {
                while (!value.empty()) {
                    const std::size_t blank = std::min(value.find(' '), value.size());
                    auto n = number(value.substr(0, blank), 255);
                    // Leaves before the copy below, so one bad column keeps the old set.
                    if (!n) return false;
                    add(*n);
                    value = trim(value.substr(blank));
                }
            }
            std::copy(bits.begin(), bits.end(), config.at(f));
            return true;
        }
    }
    // Reached only by a kind the switch does not name; the caller then reports the value as
    // refused.
    return false;
}

// Returns a pointer into the table, or null when no name fits. The cast gives the null the same
// type as the other return, which the deduced return type needs.
template <class Names>
const auto* findName(const Names& names, std::string_view name) {
    for (const auto& n : names)
        if (sameName(n.name, name)) return &n;
    return static_cast<decltype(&names[0])>(nullptr);
}

// A match on "NoOp" is passed over in the loop, so that this name always gives cmd::NoOp and not
// the first code that happens to carry it.
std::optional<std::uint8_t> commandByName(std::string_view name) {
    for (int code = 0; code < kCommandCount; ++code)
        if (sameName(commandName(static_cast<CommandCode>(code)), name) && !sameName(name, "NoOp"))
            return static_cast<std::uint8_t>(code);
    if (sameName(name, "NoOp")) return cmd::NoOp;
    return std::nullopt;
}

// One text, line by line.
struct Reader {
    std::string_view source;
    ConfigBlock& config;
    SettingsResult& result;
    int lineNumber = 0;
    // Points into result.sections and would dangle once that grows, so sectionHead sets it again
    // right after adding a section. Null means assignments go to the config block.
    SettingsSection* section = nullptr;
    bool badSection = false;  // the lines under a section head that was refused are skipped

    // Stamps the message with the current line; it returns nothing, which lets callers write
    // "return say(...)" to report and leave in one step.
    void say(std::string text) { result.messages.push_back({std::string(source), lineNumber, std::move(text)}); }
    bool suggests() const { return result.messages.size() < kSuggestedMessages; }
    template <class Names>
    std::string near(std::string_view word, const Names& names) const {
        // Past the message limit the search is skipped, and the message goes out without a hint.
        return suggests() ? didYouMean(word, names) : std::string{};
    }

    // The order of the tests matters: bind and unbind come before the search for "=", because a
    // key name may hold that character.
    void line(std::string_view raw) {
        const std::string_view text = trim(withoutComment(raw));
        if (text.empty()) return;
        if (text.front() == '[') return sectionHead(text);
        if (startsWord(text, "bind")) return bind(trim(text.substr(4)));
        if (startsWord(text, "unbind")) return unbind(trim(text.substr(6)));
        // Only the first "=" parts name and value, so the value may hold more of them.
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) return say("not a setting: " + quoted(text) + " (Name = value)");
        assignment(trim(text.substr(0, eq)), trim(text.substr(eq + 1)));
    }

    // Wants a blank after the word, so a name that merely begins with "bind" is still read as a
    // setting.
    static bool startsWord(std::string_view text, std::string_view word) {
        return text.size() > word.size() && sameName(text.substr(0, word.size()), word) &&
               (text[word.size()] == ' ' || text[word.size()] == '\t');
    }

    void sectionHead(std::string_view text) {
        // Two characters can only be "[]", with no pattern between them.
        if (text.back() != ']' || text.size() < 3) {
            section = nullptr;
            badSection = true;
            return say("not a section: " + quoted(text) + " ([pattern])");
        }
        // Only the outer brackets come off: "[[ab]*]" gives the pattern "[ab]*".
        const std::string_view pattern = trim(text.substr(1, text.size() - 2));
        if (pattern.size() > kLongestPattern) {
            section = nullptr;
            badSection = true;
            return say("pattern longer than " + std::to_string(kLongestPattern) + " characters");
        }
        badSection = false;
        result.sections.push_back({std::string(pattern), {}});
        section = &result.sections.back();
    }

    void assignment(std::string_view name, std::string_view value) {
        // Tested before `section`, which is null after a refused head: otherwise the lines meant
        // for that section would change the settings for all files. They are skipped without a
        // message, as the head has had one.
        if (badSection) return;
        if (section) return sectionAssignment(name, value);
        const SettingName* s = findName(kSettable, name);
        if (!s) return say("unknown setting " + quoted(name) + near(name, kSettable));
        if (!setField(config, *s, value))
            say(std::string(s->name) + " wants " + kindWants(s->kind) + ", not " + quoted(value));
    }

    void sectionAssignment(std::string_view name, std::string_view value) {
        const FileSettingName* s = findName(kSectionFields, name);
        if (!s) return say(quoted(name) + " cannot be set for a kind of file" + near(name, kSectionFields));
        auto v = s->kind == K::Word ? number(value, 0xFFFF) : byteOrFlag(value);
        if (!v) return say(std::string(s->name) + " wants " + kindWants(s->kind) + ", not " + quoted(value));
        // Values are added in the order read and a repeated name is not merged, so both entries
        // reach whoever applies the section.
        section->values.push_back({s->setting, static_cast<std::uint16_t>(*v)});
    }

    // A key name from the front of words: the longest run of words that names a
    // key, as a name may hold a blank ("grey +").
    std::optional<std::uint16_t> takeKey(std::string_view& words) {
        // Takes the key off the front of `words` and leaves the rest trimmed; on failure `words`
        // stays as it was, so the caller can quote it. `words` must come in without leading
        // blanks, since positions in the trimmed name are used as positions in it.
        std::size_t end = words.size();
        if (end > kLongestKeyName) {
            // Looks one character past the limit, so that a name of exactly 24 characters with a
            // blank behind it still counts.
            const std::size_t blank = words.substr(0, kLongestKeyName + 1).find_last_of(" \t");
            if (blank == std::string_view::npos) return std::nullopt;
            end = blank;
        }
        while (true) {
            const std::string_view name = trim(words.substr(0, end));
            if (auto key = keyWordByName(name)) {
                words = trim(words.substr(end));
                return key;
            }
            const std::size_t blank = name.find_last_of(" \t");
            if (blank == std::string_view::npos) return std::nullopt;
            // Drops the last word and tries again: "Ctrl-K b" is tried whole, then as "Ctrl-K",
            // which leaves "b" for the caller.
            end = blank;
        }
    }

    // Turns a key into its place in the key table. A key beyond the table, or the one kept for
    // startup, is reported here, so callers only have to leave on nullopt.
    std::optional<std::uint16_t> bindableIndex(std::uint16_t keyWord, std::string_view what) {
        const std::uint16_t index = keyIndexOf(keyWord, 0);
        if (index >= cfg::KeyTable.size || index == kStartupKeyIndex) {
            say(quoted(what) + " has no key index and cannot be bound");
            return std::nullopt;
        }
        return index;
    }

    // Reads "KEY [KEY] COMMAND". The command is split off the end first, because a key name may
    // hold blanks and a command is always the last word.
    void bind(std::string_view words) {
        const std::string_view all = words;
        const std::size_t last = words.find_last_of(" \t");
        if (last == std::string_view::npos) return say("bind wants a key and a command: " + quoted(all));
        const std::string_view commandWord = words.substr(last + 1);
        std::string_view keys = trim(words.substr(0, last));
        const auto command = commandByName(commandWord);
        if (!command) return say("unknown command " + quoted(commandWord) + (suggests() ? didYouMeanCommand(commandWord) : ""));
        const auto first = takeKey(keys);
        if (!first) return say("unknown key " + quoted(keys));
        const auto index = bindableIndex(*first, all);
        if (!index) return;
        std::uint16_t second = 0;
        if (!keys.empty()) {
            // The key reader takes b, B and Ctrl-B alike as Ctrl-B after a prefix.
            const std::string_view name = keys;
            const bool letter = name.size() == 1 && lower(name[0]) >= 'a' && lower(name[0]) <= 'z';
            const auto key2 = letter ? keyWordByName("Ctrl-" + std::string(name)) : takeKey(keys);
            // takeKey empties `keys` when the second key was the last thing there, so anything
            // left is a third key and is refused. The letter case never consumes `keys` and is let
            // through.
            if (!key2 || (!letter && !keys.empty())) return say("unknown key " + quoted(keys));
            const auto index2 = bindableIndex(*key2, name);
            if (!index2) return;
            second = *index2;
        }
        // A second index of 0 stands for a binding of one key. The line number goes along with the
        // binding.
        result.bindings.push_back({*index, second, command, lineNumber});
    }

    void unbind(std::string_view words) {
        const auto key = takeKey(words);
        if (!key || !words.empty()) return say("unknown key " + quoted(words));
        // The empty command is what marks an unbinding; the entry joins the same list as the
        // bindings, so their order in the text is kept.
        if (auto index = bindableIndex(*key, words)) result.bindings.push_back({*index, 0, std::nullopt, lineNumber});
    }

    static std::string didYouMeanCommand(std::string_view word) {
        struct Named {
            std::string_view name;
        };
        // didYouMean wants elements with a `name`, so the command names are wrapped for it. The
        // list is built on each call, which happens only while hints are still given.
        std::vector<Named> names;
        for (int code = 0; code < kCommandCount; ++code) names.push_back({commandName(static_cast<CommandCode>(code))});
        return didYouMean(word, names);
    }
};

}  // namespace

// The spans cover static tables and stay good for the whole run.
std::span<const SettingName> SettableFields() { return kSettable; }
std::span<const FileSettingName> SectionFields() { return kSectionFields; }

std::string SettingsMessage::format() const { return source + ":" + std::to_string(line) + ": " + text; }

// Accepted settings are written as each line is read, so a later line wins over an earlier one and
// a bad line does not undo those before it. `result` is only added to, never cleared.
void ReadSettings(std::string_view text, std::string_view source, ConfigBlock& config, SettingsResult& result) {
    Reader r{source, config, result};
    // Sections of an earlier text end with it.
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        // Raised before the line is read, so the first line is 1; blank and comment lines count
        // too.
        ++r.lineNumber;
        r.line(text.substr(0, end));
        // Steps over the newline as well; a last line without one is read like the others and ends
        // the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// Fits all messages on one line: the first in full and a count of the rest, so three messages end
// in "; 2 more: ..." and none give an empty string.
std::string SettingsStartMessage(const std::vector<SettingsMessage>& messages) {
    if (messages.empty()) return {};
    std::string text = messages.front().format();
    if (messages.size() > 1) text += "; " + std::to_string(messages.size() - 1) + " more: tovik --check-settings";
    return text;
}

// Case counts, and the whole name must fit. "*" and "?" treat "/" like any other character.
bool GlobMatches(std::string_view pattern, std::string_view name) {
    // Iterative matching with one backtrack point for the last "*": linear
    // enough for any pattern a file holds, and never recursive.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    // Reads the class that starts at `at` and moves `at` past its "]". Without a closing bracket
    // it returns nullopt and leaves `at` alone, which differs from false, a proper class that `c`
    // is not in.
    auto classMatches = [&](std::size_t& at, char c) {
        std::size_t i = at + 1;
        const bool negate = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
        if (negate) ++i;
        bool found = false;
        const std::size_t start = i;
        // A "]" right after the opening, or after the "!" or "^", is a member and not the end:
        // "[]a]" fits "]" or "a".
        for (; i < pattern.size() && (pattern[i] != ']' || i == start); ++i) {
            // A "-" makes a range only with a character on both sides; in "[a-]" it stands for
            // itself.
            if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
                if (c >= pattern[i] && c <= pattern[i + 2]) found = true;
                i += 2;
            } else if (pattern[i] == c) {
                found = true;
            }
        }
        if (i >= pattern.size()) return std::optional<bool>{};  // no closing "]": a plain "["
        at = i + 1;
        return std::optional<bool>{found != negate};
    };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes nothing; its place and the place in the name are kept for
            // widening it later.
            starP = p++;
            starN = n;
            continue;
        }
        if (p < pattern.size()) {
            if (pattern[p] == '?') {
                ++p, ++n;
                continue;
            }
            if (pattern[p] == '[') {
                // Works on a copy, so `p` still points at the "[" when the class does not fit or
                // has no end.
                std::size_t at = p;
                if (auto m = classMatches(at, name[n])) {
                    if (*m) {
                        p = at, ++n;
                        continue;
                    }
                } else if (name[n] == '[') {
                    ++p, ++n;
                    continue;
                }
            } else if (pattern[p] == name[n]) {
                ++p, ++n;
                continue;
            }
        }
        // Nothing fitted and there is no star to widen, so no other way of matching is left.
        if (starP == std::string_view::npos) return false;
        p = starP + 1;
        // Lets the last star take one more character and tries the rest again. "*.md" against
        // "a.md" fails at first on "." against "a", then the star takes the "a" and the rest fits.
        // Earlier stars need no second try, since a later one can take up whatever they would.
        n = ++starN;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so the match holds only if nothing but stars was left of the
    // pattern.
    return p == pattern.size();
}

// Runs the built-in text through the ordinary reader and keeps the sections alone. Values outside
// a section would land in the scratch block and be lost, and so would any message about a mistake
// in the text.
std::vector<SettingsSection> BuiltinFileSettings() {
    ConfigBlock scratch;
    SettingsResult result;
    ReadSettings(kBuiltinSettingsText, "built-in settings", scratch, result);
    return std::move(result.sections);
}

// Follows the same grammar as a user's file. GlobMatches tells upper from lower case, which is why
// names that differ only in case have sections of their own.
const std::string_view kBuiltinSettingsText =
    "# The settings built into Tovik, read before /etc/tovik/settings and the\n"
    "# user's ~/.config/tovik/settings.\n"
    "\n"
    "# make and Go need real tab characters.\n"
    "[Makefile]\n"
    "RealTabs = on\n"
    "PhysTabWidth = 8\n"
    "[makefile]\n"
    "RealTabs = on\n"
    "PhysTabWidth = 8\n"
    "[GNUmakefile]\n"
    "RealTabs = on\n"
    "PhysTabWidth = 8\n"
    "[*.mk]\n"
    "RealTabs = on\n"
    "PhysTabWidth = 8\n"
    "[*.go]\n"
    "RealTabs = on\n"
    "PhysTabWidth = 8\n"
    "\n"
    "# In Markdown two trailing blanks end a line.\n"
    "[*.md]\n"
    "RemoveTrailingBlanks = off\n"
    "[*.markdown]\n"
    "RemoveTrailingBlanks = off\n"
    "\n"
    "# Messages git hands to its editor need no backup.\n"
    "[COMMIT_EDITMSG]\n"
    "MakeBackups = off\n"
    "[MERGE_MSG]\n"
    "MakeBackups = off\n"
    "[TAG_EDITMSG]\n"
    "MakeBackups = off\n"
    "[git-rebase-todo]\n"
    "MakeBackups = off\n";

}  // namespace tovik
