// The settings of the configuration block as shipped. Every byte not named
// here is 0.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/config_block.h"
#include "base/config_defaults.h"

namespace tovik {
namespace {

using namespace std::string_view_literals;

// Goes through setWord, which writes two bytes whatever the field's size, so the list may hold
// two-byte fields only.
struct WordDefault {
    Field field;
    std::uint16_t value;
};

struct ByteDefault {
    Field field;
    std::uint8_t value;
};

// A text, NUL-padded to its field's width (it may hold NULs of its own).
struct TextDefault {
    Field field;
    std::string_view text;
};

constexpr WordDefault kWordDefaults[] = {
    {cfg::Marker, 0xFFFF},
    {cfg::FormatVersion, 0x0012},
    {cfg::PhysTabWidthDefault, 4},
    {cfg::CursorTabWidthDefault, 4},
    {cfg::ScreenRowsSetting, 25},
    {cfg::RightMargin, 72},
    {cfg::UnKillDepth, 10},
    {cfg::MemoryReserve, 0},
    {cfg::PrintLeftMargin, 10},
    {cfg::PrintPageLength, 55},
    {cfg::PrintTopMargin, 0},
    {cfg::PrintBottomMargin, 0},
};

// Each entry goes to its own byte, so their order is free as long as no field appears twice; of
// two entries the later would win.
constexpr ByteDefault kByteDefaults[] = {
    {cfg::ScreenShift, 10},
    {cfg::LiteralScanCode, 0},
    {cfg::StatusAtBottom, 1},
    {cfg::SnowCheck, 0},
    {cfg::RemoveTrailingBlanks, 1},
    {cfg::Reserved00AD, 1},
    {cfg::WriteCtrlZ, 0},
    {cfg::ScreenBorder, 1},
    {cfg::RestoreDosScreen, 1},
    {cfg::MakeBackups, 1},
    {cfg::WordWrap, 0},
    {cfg::InsertMode, 1},
    {cfg::AutoIndent, 1},
    {cfg::CmdLineLoadsAllMatches, 1},
    {cfg::PromptLoadsAllMatches, 0},
    {cfg::EnterMatching, 0},
    {cfg::CModeEnabled, 1},
    {cfg::TabType, 0},
    {cfg::SplitPromptsFile, 0},
    {cfg::CloseWindowsOnQuit, 1},
    {cfg::ShowEofMarker, 1},
    {cfg::PasteLinesAbove, 1},
    {cfg::ReturnNoSplit, 0},
    {cfg::PromptAfterLastQuit, 2},
    {cfg::JoinAtEnd, 1},
    {cfg::Reserved00C1, 1},
    {cfg::PrintFormFeedAtEnd, 1},
    {cfg::EscOpensMenu, 1},
    {cfg::TabsExpand, 1},
    {cfg::CursorShapeControl, 1},
    {cfg::EnhancedKeyboard, 1},
    {cfg::UseLineIfNoBlock, 1},
    {cfg::TabsOut, 0},
    {cfg::StatusFillChar, ' '},
    {cfg::IndentFromAbove, 0},
    {cfg::BlockCursor, 0},
    {cfg::SwapMode, 2},
    {cfg::SwapDrive, 'C'},
    {cfg::Sound, 1},
    {cfg::RestoreDirOnExit, 1},
    {cfg::TagPromptEnabled, 1},
    {cfg::TabShiftsBlock, 1},
    {cfg::ShowCharValue, 1},
    {cfg::PrintDevice, 1},
    {cfg::PrintLineNumbers, 0},
    {cfg::PrintLineSpacing, 1},
    {cfg::DateFormat, 2},
    {cfg::DateSeparator, '/'},
    {cfg::TimeFormat, 1},
    {cfg::TimeSeparator, ':'},
    {cfg::CenterFinds, 1},
    // A terminal is used at the size the user gave it: no line count is
    // forced on it at start (1, 2 or 3 still ask for 25, 28 or 50 lines).
    {cfg::StartupLines, 0},
    {cfg::PrintPause, 0},
    {cfg::SortOptions, 0},
    {cfg::ColorSet, 2},
    {cfg::OverwriteCursorSize, 1},
    {cfg::InsertCursorSize, 4},
    {cfg::Utf8View, 2},
    {cfg::ShowStartHint, 1},
};

// The sv suffix matters where a text holds NULs: a plain literal would be cut at its first one,
// leaving "c" of the last entry. "\x03" stands apart from "AST" because the A would otherwise be
// read as one more hex digit.
constexpr TextDefault kTextDefaults[] = {
    {cfg::Signature, "ZAR"},
    {cfg::VersionText, "Tovik 1.0"},
    {cfg::NoticeText, "Tovik, a text editor for Linux terminals"},
    {cfg::BracketPairs, "([\"{)]\"}"},
    {cfg::DefaultFindOptions, "I"},
    {cfg::DefaultReplaceOptions, "I"},
    {cfg::Reserved127A, "\x03" "AST"},
    {cfg::PrintDeviceName, "PRN"},
    {cfg::Reserved130D, "\x79\x5C"},
    {cfg::BackupExtension, ".bak"},
    {cfg::CModeExtensions, "c\0h\0cpp\0hpp\0cxx\0hxx\0"sv},
};

// writeText copies without looking at the width, so this check at compile time is what keeps a
// long text out of the next field. Equal width passes: BracketPairs uses 8 of its 8 bytes.
constexpr bool textsFit() {
    for (const TextDefault& t : kTextDefaults)
        if (t.text.size() > t.field.size) return false;
    return true;
}
static_assert(textsFit(), "a default text is wider than its field");

// The 13 colours in their stored order: BlockColor, ErrorBoxColor, TextColor,
// StatusColor, CursorLineColor, BorderColor, MessageColor, BoxColor,
// FoundColor, MenuColor, MenuSelectColor, EofColor, HelpColor.
constexpr std::uint8_t kMonochromeColors[13] = {
    0x70, 0x70, 0x07, 0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x09, 0x0F, 0x70, 0x0F, 0x70};
constexpr std::uint8_t kColorScreenColors[13] = {
    0x3B, 0x47, 0x17, 0x3F, 0x1F, 0x07, 0x4B, 0x3F, 0x1E, 0x3F, 0x1F, 0x07, 0x70};

// Extensions tried for a name that is not found, and the tab widths of files
// with those extensions; each entry is 5 bytes. The sixth carries a stray "c"
// behind its NUL, as it always has; only the text up to the NUL counts.
constexpr std::string_view kExtensions[] = {".prg", ".bat", ".txt", ".doc", ".ch", ".c\0c"sv};
// Four characters and a NUL; ".prg" uses all five bytes.
constexpr std::size_t kExtensionWidth = 5;
// 5 bytes for the extension, 2 for each tab width and a last one left 0: 5 + 2 + 2 + 1.
constexpr std::size_t kExtensionSettingWidth = 10;
constexpr std::uint16_t kExtensionPhysTabWidth = 4;
constexpr std::uint16_t kExtensionCursorTabWidth = 4;

// 6 * 5 + 2 = 32: the two bytes behind the last entry remain 0.
static_assert(std::size(kExtensions) * kExtensionWidth + 2 == cfg::DefaultExtensions.size);
static_assert(std::size(kExtensions) * kExtensionSettingWidth == cfg::ExtensionSettings.size);
static_assert(cfg::HelpColor.end() - cfg::BlockColor.offset == 2 * std::size(kMonochromeColors));
static_assert(cfg::ColorSetColors.size == 2 * std::size(kColorScreenColors));

constexpr int kVarTabStopColumns[] = {4};

// Word characters beyond the letters and digits.
constexpr std::string_view kIdentifierPunctuation = "_";
constexpr std::string_view kFileNamePunctuation = "!#$%&'()-./:@\\^_`{}~";

// No NUL is added: the terminator is the zero already in the block, and a text of full width has
// none. The start can be shifted within the field by `at`, and the caller sees to it that the text
// still fits.
void writeText(ConfigBlock& c, Field f, std::string_view text, std::size_t at = 0) {
    std::memcpy(c.at(f) + at, text.data(), text.size());
}

// Takes n from 0 to 255 for a 32-byte field. '_' is 95: byte 95 / 8 = 11, bit 95 % 8 = 7, so 0x80
// is added there and the other bits stay.
void setBit(ConfigBlock& c, Field bits, int n) {
    c.at(bits)[n / 8] = static_cast<std::uint8_t>(c.at(bits)[n / 8] | (1u << (n % 8)));
}

void writeWordSet(ConfigBlock& c, Field bits, std::string_view punctuation) {
    // An int, since an 8-bit counter would wrap from 255 to 0 and the loop would not end.
    for (int ch = 0; ch < 256; ++ch) {
        // Spelled out as ranges so that the locale has no say in the stored sets.
        const bool letterOrDigit =
            (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (letterOrDigit || punctuation.find(static_cast<char>(ch)) != std::string_view::npos)
            setBit(c, bits, ch);
    }
}

// Each colour is one byte stored as a word whose high byte is 0. The reference to an array of
// exactly 13 makes the compiler refuse any other length.
void writeColors(ConfigBlock& c, std::size_t offset, const std::uint8_t (&colors)[13]) {
    for (std::size_t i = 0; i < 13; ++i) c.setWordAt(offset + 2 * i, colors[i]);
}

}  // namespace

// Expects a zeroed block, since texts are not padded and setBit only adds bits: in a used block
// the tails of longer texts and earlier word characters would remain.
void writeDefaultSettings(ConfigBlock& c) {
    for (const WordDefault& d : kWordDefaults) c.setWord(d.field, d.value);
    for (const ByteDefault& d : kByteDefaults) c.setByte(d.field, d.value);
    for (const TextDefault& d : kTextDefaults) writeText(c, d.field, d.text);

    writeColors(c, cfg::BlockColor.offset, kMonochromeColors);
    writeColors(c, cfg::ColorSetColors.offset, kColorScreenColors);

    // For ".txt", i = 2: the name goes to 0xE4 + 10 = 0xEE and its record to 0x104 + 20 = 0x118,
    // with the tab widths at 0x11D and 0x11F.
    for (std::size_t i = 0; i < std::size(kExtensions); ++i) {
        writeText(c, cfg::DefaultExtensions, kExtensions[i], i * kExtensionWidth);
        const std::size_t setting = cfg::ExtensionSettings.offset + i * kExtensionSettingWidth;
        std::memcpy(c.bytes().data() + setting, kExtensions[i].data(), kExtensions[i].size());
        c.setWordAt(setting + kExtensionWidth, kExtensionPhysTabWidth);
        c.setWordAt(setting + kExtensionWidth + 2, kExtensionCursorTabWidth);
    }

    for (int column : kVarTabStopColumns) setBit(c, cfg::VarTabStops, column);
    writeWordSet(c, cfg::IdentifierChars, kIdentifierPunctuation);
    writeWordSet(c, cfg::FileNameChars, kFileNamePunctuation);
}

}  // namespace tovik
