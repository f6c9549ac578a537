// The configuration image as shipped, read back by raw offset.
#include <gtest/gtest.h>

#include <string_view>

#include "base/config_block.h"

namespace tovik {
namespace {

using namespace std::string_view_literals;

// The total follows from the last field: CModeExtensions starts at 0x1390 and is read below as 20
// bytes, and 0x1390 + 20 = 0x13A4 = 5028. A field added behind it changes this number.
static_assert(ConfigBlock::kSize == 5028);
// These checks run at compile time: a field that is inserted or widened shifts the offsets behind
// it, and the build stops.
static_assert(cfg::NoticeText.offset == 0x002A && cfg::BlockColor.offset == 0x0075);
static_assert(cfg::HelpColor.offset == 0x008D && cfg::ScreenRowsSetting.offset == 0x009B);
static_assert(cfg::BracketPairs.offset == 0x00CE && cfg::DefaultExtensions.offset == 0x00E4);
// 305 is 0x131, so the table ends at 0x0271, just where TwoKeyTable starts, with no gap or
// overlap.
static_assert(cfg::KeyTable.offset == 0x0140 && cfg::KeyTable.size == 305);
static_assert(cfg::TwoKeyTable.offset == 0x0271 && cfg::BuiltinMacros.offset == 0x0371);
static_assert(cfg::HelpText.offset == 0x0B71 && cfg::StatusFillChar.offset == 0x1279);
static_assert(cfg::ColorSetColors.offset == 0x128A && cfg::PrintDeviceName.offset == 0x12A6);
static_assert(cfg::VarTabStops.offset == 0x12EB && cfg::ColorSet.offset == 0x130C);
static_assert(cfg::BackupExtension.offset == 0x1349 && cfg::CModeExtensions.offset == 0x1390);
static_assert(cfg::Utf8View.offset == 0x130F && cfg::ShowStartHint.offset == 0x1310);

// A little-endian value of 1 or 2 bytes at a raw offset.
struct NumberAt {
    std::size_t offset;
    int size;
    unsigned value;
};

// Size 1 reads one byte; any other size reads two, low byte first, so n.offset + 1 must lie inside
// the block too. The row {0x009B, 2, 25} needs the bytes 0x19 and 0x00, and a stray high byte
// would fail it.
unsigned valueAt(const ConfigBlock& c, const NumberAt& n) {
    const auto& b = c.bytes();
    return n.size == 1 ? b[n.offset] : static_cast<unsigned>(b[n.offset] | (b[n.offset + 1] << 8));
}

TEST(ConfigDefaults, NumbersFlagsAndReservedBytes) {
    // Rows give raw offsets instead of field names, so both a changed default and a moved field
    // show up. Offsets left out, such as 0x0095, are not checked here.
    const NumberAt cases[] = {
        {0x0000, 2, 0xFFFF}, {0x0005, 2, 0x0012},
        // the active (monochrome) colours
        {0x0075, 2, 0x70}, {0x0077, 2, 0x70}, {0x0079, 2, 0x07}, {0x007B, 2, 0x70},
        {0x007D, 2, 0x0F}, {0x007F, 2, 0x0F}, {0x0081, 2, 0x0F}, {0x0083, 2, 0x0F},
        {0x0085, 2, 0x09}, {0x0087, 2, 0x0F}, {0x0089, 2, 0x70}, {0x008B, 2, 0x0F},
        {0x008D, 2, 0x70},
        {0x008F, 2, 4}, {0x0091, 2, 4}, {0x0093, 2, 0}, {0x0099, 2, 0},
        {0x009B, 2, 25}, {0x009D, 2, 72}, {0x009F, 2, 10}, {0x00A1, 2, 0},
        {0x00A3, 2, 10}, {0x00A5, 2, 55}, {0x00A7, 1, 10}, {0x00A8, 1, 0},
        {0x00A9, 1, 0}, {0x00AA, 1, 1}, {0x00AB, 1, 0}, {0x00AC, 1, 1}, {0x00AD, 1, 1},
        {0x00AE, 1, 0}, {0x00AF, 1, 1}, {0x00B0, 1, 1}, {0x00B1, 1, 1}, {0x00B2, 1, 0},
        {0x00B3, 1, 1}, {0x00B4, 1, 1}, {0x00B5, 1, 1}, {0x00B6, 1, 0}, {0x00B7, 1, 0},
        {0x00B8, 1, 1}, {0x00B9, 1, 0}, {0x00BA, 1, 0}, {0x00BB, 1, 1}, {0x00BC, 1, 1},
        {0x00BD, 1, 1}, {0x00BE, 1, 0}, {0x00BF, 1, 2}, {0x00C0, 1, 1}, {0x00C1, 1, 1},
        {0x00C2, 1, 1}, {0x00C3, 1, 1}, {0x00C4, 2, 0}, {0x00C6, 1, 1}, {0x00C7, 1, 1},
        {0x00C8, 1, 1}, {0x00C9, 1, 1}, {0x00CA, 1, 0}, {0x00CB, 1, 0}, {0x00CC, 2, 0},
        {0x1279, 1, ' '}, {0x127E, 1, 0}, {0x127F, 1, 0}, {0x1280, 1, 2}, {0x1281, 1, 'C'},
        {0x1282, 1, 1}, {0x1283, 2, 0}, {0x1285, 2, 0}, {0x1287, 1, 1}, {0x1288, 1, 1},
        {0x1289, 1, 1},
        // the colour-screen set
        {0x128A, 2, 0x3B}, {0x128C, 2, 0x47}, {0x128E, 2, 0x17}, {0x1290, 2, 0x3F},
        {0x1292, 2, 0x1F}, {0x1294, 2, 0x07}, {0x1296, 2, 0x4B}, {0x1298, 2, 0x3F},
        {0x129A, 2, 0x1E}, {0x129C, 2, 0x3F}, {0x129E, 2, 0x1F}, {0x12A0, 2, 0x07},
        {0x12A2, 2, 0x70},
        {0x12A4, 1, 1}, {0x12A5, 1, 1}, {0x12E2, 1, 0}, {0x12E3, 1, 1}, {0x12E4, 1, 2},
        {0x12E5, 1, '/'}, {0x12E6, 1, 1}, {0x12E7, 1, ':'}, {0x12E8, 1, 1},
        {0x12E9, 1, 0},  // StartupLines: the terminal's own size is kept
        {0x12EA, 1, 0}, {0x130B, 1, 0}, {0x130C, 1, 2}, {0x134E, 1, 1}, {0x134F, 1, 4},
    };
    const ConfigBlock c = ConfigBlock::defaults();
    for (const NumberAt& n : cases) {
        // Puts the offset on each failure, since the values alone would not tell which row is
        // wrong. EXPECT carries on, so one run lists every wrong row.
        SCOPED_TRACE(testing::Message() << "offset " << std::hex << n.offset);
        EXPECT_EQ(valueAt(c, n), n.value);
    }
}

// Raw bytes at an offset; the rest of the field up to `width` must be NUL.
struct BytesAt {
    std::size_t offset;
    std::size_t width;
    std::string_view bytes;
};

TEST(ConfigDefaults, TextsAndByteFields) {
    // A plain literal becomes a view that ends at its first NUL, so rows with NULs inside take the
    // sv suffix, which keeps the full length. "\x03" stands apart from "AST" because the A would
    // otherwise be read as one more hex digit of the escape.
    const BytesAt cases[] = {
        {0x0002, 3, "ZAR"},
        {0x00CE, 8, "([\"{)]\"}"},
        {0x00D6, 6, "I"},
        {0x00DC, 8, "I"},
        // ".c" carries a stray "c" behind its NUL; the last two bytes end the list
        {0x00E4, 32, ".prg\0.bat\0.txt\0.doc\0.ch\0\0.c\0c\0\0\0"sv},
        {0x0104, 10, ".prg\0\x04\0\x04\0\0"sv},
        {0x0104 + 4 * 10, 10, ".ch\0\0\x04\0\x04\0\0"sv},
        {0x0104 + 5 * 10, 10, ".c\0c\0\x04\0\x04\0\0"sv},
        {0x127A, 4, "\x03" "AST"},
        {0x12A6, 60, "PRN"},
        {0x130D, 2, "\x79\x5C"},
        {0x130F, 1, "\x02"},  // the UTF-8 view as the locale says
        {0x1310, 1, "\x01"},  // the first hint shown
        {0x1311, 56, ""},
        {0x1349, 5, ".bak"},
        {0x1390, 20, "c\0h\0cpp\0hpp\0cxx\0hxx\0"sv},
        {0x12EB, 32, "\x10"},  // a variable tab stop at column 4
    };
    const ConfigBlock c = ConfigBlock::defaults();
    for (const BytesAt& t : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << std::hex << t.offset);
        std::string expected(t.bytes);
        // Padding makes the check cover the whole field: "PRN" at width 60 also demands 57 NULs
        // behind it.
        expected.resize(t.width, '\0');
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.bytes().data() + t.offset), t.width),
                  expected);
    }
    EXPECT_EQ(c.text(cfg::Signature), "ZAR");
    EXPECT_TRUE(c.text(cfg::VersionText).starts_with("Tovik"));
    EXPECT_NE(c.text(cfg::NoticeText).find("Tovik"), std::string_view::npos);
    // Each extension setting holds the extension, then both tab widths.
    for (int i = 0; i < 6; ++i) {
        const std::size_t at = cfg::ExtensionSettings.offset + 10 * i;
        // Both views end at the first NUL, so only the names are compared; the stray byte behind
        // ".c" and the tab widths play no part.
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(c.bytes().data() + at)),
                  std::string_view(reinterpret_cast<const char*>(c.bytes().data() + cfg::DefaultExtensions.offset + 5 * i)));
    }
}

// One bit per character, lowest bit first: '_' is 95, so it is bit 7 of byte 11. ch must be
// 0..255, which spans 32 bytes.
bool inSet(const ConfigBlock& c, Field bits, int ch) { return (c.at(bits)[ch / 8] >> (ch % 8)) & 1; }

TEST(ConfigDefaults, WordSets) {
    const ConfigBlock c = ConfigBlock::defaults();
    auto alnum = [](int ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    auto within = [](int ch, int lo, int hi) { return ch >= lo && ch <= hi; };
    for (int ch = 0; ch < 256; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(inSet(c, cfg::IdentifierChars, ch), alnum(ch) || ch == '_');
        // Among the characters this leaves out are the blank, the double quote, *, +, the comma, |
        // and everything above 0x7E.
        const bool fileName = alnum(ch) || ch == 0x21 || within(ch, 0x23, 0x29) || within(ch, 0x2D, 0x2F) ||
                              ch == 0x3A || ch == 0x40 || ch == 0x5C || within(ch, 0x5E, 0x60) ||
                              ch == 0x7B || ch == 0x7D || ch == 0x7E;
        EXPECT_EQ(inSet(c, cfg::FileNameChars, ch), fileName);
    }
}

}  // namespace
}  // namespace tovik
