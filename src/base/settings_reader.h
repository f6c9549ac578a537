// The settings text: "Name = value" lines over the configuration block,
// "[pattern]" sections of values per kind of file, "bind" and "unbind" lines
// and "#" comments. Reading is pure: text in, values and messages out; the
// start-up reads the files and hands each text to ReadSettings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/config_block.h"

namespace tovik {

// How a field's value is written.
enum class SettingKind : std::uint8_t {
    Byte,     // a number 0..255, or on/off (yes/no, true/false)
    Word,     // a number 0..65535
    Char,     // one character
    Colour,   // "FG on BG" or a hex attribute "17h"; also sets its ColorSetColors entry
    Text,     // the rest of the line, at most the field's width
    CharSet,  // the characters of a 256-bit set, written one after the other
    Columns,  // the columns of a 256-bit set, numbers apart by blanks
    Extensions,         // DefaultExtensions: ".c .txt", each in a slot of 5 bytes
    ExtensionTabWidths, // ExtensionSettings: ".c 4 4, .prg 3 3", an extension and its two tab widths
    Names,    // words apart by blanks, stored each followed by a NUL (CModeExtensions: "c h cpp")
};

// One settable field: the name written in the file, the field and its kind.
struct SettingName {
    std::string_view name;
    Field field;
    SettingKind kind;
};

// Every field a settings file may set, in the order of the configuration block.
std::span<const SettingName> SettableFields();

// The fields a "[pattern]" section may hold (a file record keeps each).
enum class FileSetting : std::uint8_t {
    PhysTabWidth, CursorTabWidth, TabsExpand, TabsOut, RealTabs, RemoveTrailingBlanks,
    MakeBackups, WordWrap, RightMargin, AutoIndent, CMode,
};
struct FileSettingName {
    std::string_view name;
    FileSetting setting;
    SettingKind kind;  // Byte or Word
};
std::span<const FileSettingName> SectionFields();

// The values of one section, in the order written.
struct SectionValue {
    FileSetting setting;
    std::uint16_t value;
};
struct SettingsSection {
    std::string pattern;  // a glob on the base name: * ? and [...], case-sensitive
    std::vector<SectionValue> values;
};

// "bind KEY COMMAND", "bind KEY1 KEY2 COMMAND" (secondKeyIndex 0 for one key;
// a letter after a prefix is its Ctrl- form, as the key reader reads it) or
// "unbind KEY" (command nothing).
struct SettingsBinding {
    std::uint16_t keyIndex = 0;
    std::uint16_t secondKeyIndex = 0;
    std::optional<std::uint8_t> command;
    int line = 0;
};

struct SettingsMessage {
    std::string source;  // "settings", or the file's path
    int line = 0;
    std::string text;
    std::string format() const;  // "settings:12: unknown setting ..."
};

// What the texts read so far gave, beyond the values written into the block.
struct SettingsResult {
    std::vector<SettingsSection> sections;
    std::vector<SettingsBinding> bindings;
    std::vector<SettingsMessage> messages;
};

// Reads one settings text into config (line by line; a bad line is skipped
// with a message and the rest still applies) and adds its sections, bindings
// and messages to result.
void ReadSettings(std::string_view text, std::string_view source, ConfigBlock& config, SettingsResult& result);

// The one passing message of bad settings at start: the first message, then
// how many more there are ("; 2 more: tovik --check-settings"). Empty when
// there is none.
std::string SettingsStartMessage(const std::vector<SettingsMessage>& messages);

// Whether a glob (* ? [...]) matches a whole name, case-sensitive.
bool GlobMatches(std::string_view pattern, std::string_view name);

// The sections of the built-in settings text.
std::vector<SettingsSection> BuiltinFileSettings();

// The settings text built into the editor, read before any file: the values
// shipped for kinds of file.
extern const std::string_view kBuiltinSettingsText;

}  // namespace tovik
