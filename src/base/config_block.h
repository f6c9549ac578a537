// The configuration block: every setting of the editor in one 5,028-byte image
// whose layout is a file format (it opens with the same seven bytes as macro
// files). Fields are read and written in place by offset; 16-bit values are
// little-endian, flags are bytes with 0 off and 1 on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovik {

// One named field of the block: its offset and its width in bytes.
struct Field {
    std::size_t offset;
    std::size_t size;
    // First byte past the field, which is where the next one starts: Marker ends at 0 + 2 = 2, the
    // offset of Signature.
    constexpr std::size_t end() const { return offset + size; }
};

namespace cfg {
inline constexpr Field Marker{0x0000, 2};
inline constexpr Field Signature{0x0002, 3};
inline constexpr Field FormatVersion{0x0005, 2};
inline constexpr Field VersionText{0x0007, 35};
inline constexpr Field NoticeText{0x002A, 75};
// The 13 colours from here to HelpColor form one run of words. The defaults are written over it as
// an array of 13, so a colour moved or added here has to move in those tables too.
inline constexpr Field BlockColor{0x0075, 2};
inline constexpr Field ErrorBoxColor{0x0077, 2};
inline constexpr Field TextColor{0x0079, 2};
inline constexpr Field StatusColor{0x007B, 2};
inline constexpr Field CursorLineColor{0x007D, 2};
inline constexpr Field BorderColor{0x007F, 2};
inline constexpr Field MessageColor{0x0081, 2};
inline constexpr Field BoxColor{0x0083, 2};
inline constexpr Field FoundColor{0x0085, 2};
inline constexpr Field MenuColor{0x0087, 2};
inline constexpr Field MenuSelectColor{0x0089, 2};
inline constexpr Field EofColor{0x008B, 2};
inline constexpr Field HelpColor{0x008D, 2};
inline constexpr Field PhysTabWidthDefault{0x008F, 2};
inline constexpr Field CursorTabWidthDefault{0x0091, 2};
// Reserved ranges are fields as well, so that the layout check finds no gap; dropping one from
// kLayout stops the build.
inline constexpr Field Reserved0093{0x0093, 8};
inline constexpr Field ScreenRowsSetting{0x009B, 2};
inline constexpr Field RightMargin{0x009D, 2};
inline constexpr Field UnKillDepth{0x009F, 2};
inline constexpr Field MemoryReserve{0x00A1, 2};
inline constexpr Field PrintLeftMargin{0x00A3, 2};
inline constexpr Field PrintPageLength{0x00A5, 2};
inline constexpr Field ScreenShift{0x00A7, 1};
inline constexpr Field Reserved00A8{0x00A8, 1};
inline constexpr Field LiteralScanCode{0x00A9, 1};
inline constexpr Field StatusAtBottom{0x00AA, 1};
inline constexpr Field SnowCheck{0x00AB, 1};
inline constexpr Field RemoveTrailingBlanks{0x00AC, 1};
inline constexpr Field Reserved00AD{0x00AD, 1};
inline constexpr Field WriteCtrlZ{0x00AE, 1};
inline constexpr Field ScreenBorder{0x00AF, 1};
inline constexpr Field RestoreDosScreen{0x00B0, 1};
inline constexpr Field MakeBackups{0x00B1, 1};
inline constexpr Field WordWrap{0x00B2, 1};
inline constexpr Field InsertMode{0x00B3, 1};
inline constexpr Field AutoIndent{0x00B4, 1};
inline constexpr Field CmdLineLoadsAllMatches{0x00B5, 1};
inline constexpr Field PromptLoadsAllMatches{0x00B6, 1};
inline constexpr Field EnterMatching{0x00B7, 1};
inline constexpr Field CModeEnabled{0x00B8, 1};
inline constexpr Field TabType{0x00B9, 1};
inline constexpr Field SplitPromptsFile{0x00BA, 1};
inline constexpr Field CloseWindowsOnQuit{0x00BB, 1};
inline constexpr Field ShowEofMarker{0x00BC, 1};
inline constexpr Field PasteLinesAbove{0x00BD, 1};
inline constexpr Field ReturnNoSplit{0x00BE, 1};
// Ships as 2, so a reader that needs the exact setting takes the byte; flag() would fold 1 and 2
// into the same true.
inline constexpr Field PromptAfterLastQuit{0x00BF, 1};
inline constexpr Field JoinAtEnd{0x00C0, 1};
inline constexpr Field Reserved00C1{0x00C1, 1};
inline constexpr Field PrintFormFeedAtEnd{0x00C2, 1};
inline constexpr Field EscOpensMenu{0x00C3, 1};
inline constexpr Field Reserved00C4{0x00C4, 2};
inline constexpr Field TabsExpand{0x00C6, 1};
inline constexpr Field CursorShapeControl{0x00C7, 1};
inline constexpr Field EnhancedKeyboard{0x00C8, 1};
inline constexpr Field UseLineIfNoBlock{0x00C9, 1};
inline constexpr Field Reserved00CA{0x00CA, 1};
inline constexpr Field TabsOut{0x00CB, 1};
inline constexpr Field Reserved00CC{0x00CC, 2};
// The default fills all 8 bytes, four opening characters and then the four closing ones, so no NUL
// follows and the text ends at the field's width.
inline constexpr Field BracketPairs{0x00CE, 8};
inline constexpr Field DefaultFindOptions{0x00D6, 6};
inline constexpr Field DefaultReplaceOptions{0x00DC, 8};
inline constexpr Field DefaultExtensions{0x00E4, 32};
// Six records of 10 bytes, in the order of DefaultExtensions: the extension in 5 bytes, then two
// tab widths as words at 5 and 7. Byte 9 stays 0 in the defaults.
inline constexpr Field ExtensionSettings{0x0104, 60};
// The odd width puts TwoKeyTable at an odd offset (0x140 + 305 = 0x271), and words further on can
// be unaligned too.
inline constexpr Field KeyTable{0x0140, 305};
inline constexpr Field TwoKeyTable{0x0271, 256};
inline constexpr Field BuiltinMacros{0x0371, 2048};
inline constexpr Field HelpText{0x0B71, 1800};
inline constexpr Field StatusFillChar{0x1279, 1};
inline constexpr Field Reserved127A{0x127A, 4};
inline constexpr Field IndentFromAbove{0x127E, 1};
inline constexpr Field BlockCursor{0x127F, 1};
inline constexpr Field SwapMode{0x1280, 1};
inline constexpr Field SwapDrive{0x1281, 1};
inline constexpr Field Sound{0x1282, 1};
inline constexpr Field PrintTopMargin{0x1283, 2};
inline constexpr Field PrintBottomMargin{0x1285, 2};
inline constexpr Field RestoreDirOnExit{0x1287, 1};
inline constexpr Field TagPromptEnabled{0x1288, 1};
inline constexpr Field TabShiftsBlock{0x1289, 1};
// A second set of 13 colour words, 26 bytes, in the same order as BlockColor to HelpColor.
inline constexpr Field ColorSetColors{0x128A, 26};
inline constexpr Field ShowCharValue{0x12A4, 1};
inline constexpr Field PrintDevice{0x12A5, 1};
inline constexpr Field PrintDeviceName{0x12A6, 60};
inline constexpr Field PrintLineNumbers{0x12E2, 1};
inline constexpr Field PrintLineSpacing{0x12E3, 1};
inline constexpr Field DateFormat{0x12E4, 1};
inline constexpr Field DateSeparator{0x12E5, 1};
inline constexpr Field TimeFormat{0x12E6, 1};
inline constexpr Field TimeSeparator{0x12E7, 1};
inline constexpr Field CenterFinds{0x12E8, 1};
inline constexpr Field StartupLines{0x12E9, 1};
inline constexpr Field PrintPause{0x12EA, 1};
// One bit per column, 32 * 8 = 256 of them: column n is bit n % 8 of byte n / 8, so column 4 sets
// 0x10 in the first byte.
inline constexpr Field VarTabStops{0x12EB, 32};
inline constexpr Field SortOptions{0x130B, 1};
inline constexpr Field ColorSet{0x130C, 1};
inline constexpr Field Reserved130D{0x130D, 2};
// Settings beyond the original layout, carved from its reserved bytes.
inline constexpr Field Utf8View{0x130F, 1};  // 0 code page 437, 1 UTF-8, 2 as the locale says
inline constexpr Field ShowStartHint{0x1310, 1};  // the first screen says where help is
// A new setting can take its bytes from the front of this range if the offset rises and the size
// falls by the same amount, since BackupExtension has to stay at 0x1311 + 56 = 0x1349. The setting
// also needs its place in kLayout.
inline constexpr Field Reserved1311{0x1311, 56};
inline constexpr Field BackupExtension{0x1349, 5};
inline constexpr Field OverwriteCursorSize{0x134E, 1};
inline constexpr Field InsertCursorSize{0x134F, 1};
// One bit per character code, numbered as in VarTabStops: 'A' is 65, so it is bit 1 of byte 8.
// FileNameChars works the same way.
inline constexpr Field IdentifierChars{0x1350, 32};
inline constexpr Field FileNameChars{0x1370, 32};
// Several extensions, each ended by a NUL, so text() would give the first one alone; a reader has
// to go through all 20 bytes.
inline constexpr Field CModeExtensions{0x1390, 20};

// The last field ends here: 0x1390 + 20 = 0x13A4 = 5,028.
inline constexpr std::size_t kSize = 5028;

// Every field in the order of the image; together they cover it without a gap.
inline constexpr Field kLayout[] = {
    Marker, Signature, FormatVersion, VersionText, NoticeText,
    BlockColor, ErrorBoxColor, TextColor, StatusColor, CursorLineColor,
    BorderColor, MessageColor, BoxColor, FoundColor, MenuColor,
    MenuSelectColor, EofColor, HelpColor, PhysTabWidthDefault, CursorTabWidthDefault,
    Reserved0093, ScreenRowsSetting, RightMargin, UnKillDepth, MemoryReserve,
    PrintLeftMargin, PrintPageLength, ScreenShift, Reserved00A8, LiteralScanCode,
    StatusAtBottom, SnowCheck, RemoveTrailingBlanks, Reserved00AD, WriteCtrlZ,
    ScreenBorder, RestoreDosScreen, MakeBackups, WordWrap, InsertMode,
    AutoIndent, CmdLineLoadsAllMatches, PromptLoadsAllMatches, EnterMatching, CModeEnabled,
    TabType, SplitPromptsFile, CloseWindowsOnQuit, ShowEofMarker, PasteLinesAbove,
    ReturnNoSplit, PromptAfterLastQuit, JoinAtEnd, Reserved00C1, PrintFormFeedAtEnd,
    EscOpensMenu, Reserved00C4, TabsExpand, CursorShapeControl, EnhancedKeyboard,
    UseLineIfNoBlock, Reserved00CA, TabsOut, Reserved00CC, BracketPairs,
    DefaultFindOptions, DefaultReplaceOptions, DefaultExtensions, ExtensionSettings, KeyTable,
    TwoKeyTable, BuiltinMacros, HelpText, StatusFillChar, Reserved127A,
    IndentFromAbove, BlockCursor, SwapMode, SwapDrive, Sound,
    PrintTopMargin, PrintBottomMargin, RestoreDirOnExit, TagPromptEnabled, TabShiftsBlock,
    ColorSetColors, ShowCharValue, PrintDevice, PrintDeviceName, PrintLineNumbers,
    PrintLineSpacing, DateFormat, DateSeparator, TimeFormat, TimeSeparator,
    CenterFinds, StartupLines, PrintPause, VarTabStops, SortOptions,
    ColorSet, Reserved130D, Utf8View, ShowStartHint, Reserved1311, BackupExtension, OverwriteCursorSize, InsertCursorSize,
    IdentifierChars, FileNameChars, CModeExtensions,
};

// Compares each offset with the end of the field before it, so a gap, an overlap, an entry out of
// order or an empty field gives false at compile time.
constexpr bool layoutIsContiguous() {
    std::size_t at = 0;
    for (const Field& f : kLayout) {
        if (f.offset != at || f.size == 0) return false;
        at = f.end();
    }
    // Catches fields missing at the end, which the loop cannot see.
    return at == kSize;
}
static_assert(layoutIsContiguous(), "the configuration fields must follow each other up to byte 5,028");
}  // namespace cfg

// Owns the bytes and gives typed access to them by field. The accessors for bytes, flags and words
// look at the offset alone, not at the width, so the caller picks the one that matches: setWord on
// a one-byte field would overwrite its neighbour.
class ConfigBlock {
public:
    static constexpr std::size_t kSize = cfg::kSize;

    // The image as shipped, built from the default tables.
    static ConfigBlock defaults();

    std::uint8_t byte(Field f) const { return bytes_[f.offset]; }
    void setByte(Field f, std::uint8_t v) { bytes_[f.offset] = v; }
    // Any nonzero byte counts as on, while setFlag writes exactly 1.
    bool flag(Field f) const { return bytes_[f.offset] != 0; }
    void setFlag(Field f, bool on) { bytes_[f.offset] = on ? 1 : 0; }
    std::uint16_t word(Field f) const { return wordAt(f.offset); }
    void setWord(Field f, std::uint16_t v) { setWordAt(f.offset, v); }
    // Built from single bytes, so the result depends on neither the host's byte order nor
    // alignment: 12h 00h gives 0x0012. The byte at off + 1 must lie inside the image, so 5,026 is
    // the last valid offset.
    std::uint16_t wordAt(std::size_t off) const {
        return static_cast<std::uint16_t>(bytes_[off] | (bytes_[off + 1] << 8));
    }
    void setWordAt(std::size_t off, std::uint16_t v) {
        bytes_[off] = static_cast<std::uint8_t>(v & 0xFF);
        bytes_[off + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    // A text field up to its first NUL (or its full width).
    std::string_view text(Field f) const;
    // Points into the block itself, so it is good for as long as the block lives, and a write past
    // f.size lands in the next field.
    std::uint8_t* at(Field f) { return bytes_.data() + f.offset; }
    const std::uint8_t* at(Field f) const { return bytes_.data() + f.offset; }

    std::array<std::uint8_t, kSize>& bytes() { return bytes_; }
    const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }

private:
    // Zeroed on construction, which the default tables count on: they leave out the padding behind
    // texts and the bytes that stay 0.
    std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace tovik
