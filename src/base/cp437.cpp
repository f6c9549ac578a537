/*
 * Converts between code page 437 bytes and Unicode with two tables that are built at compile time
 * from one glyph list. The way out is a plain index into ready UTF-8 forms. The way back is a
 * binary search in a list sorted by code point, after a shortcut for printable ASCII.
 */
#include "base/cp437.h"

#include <algorithm>
#include <array>

namespace tovik {
namespace {

struct Utf8Glyph {
    char bytes[4];
    std::uint8_t length;
};

// Handles code points up to U+FFFF, which need three bytes at most: U+2502 becomes E2 94 82.
constexpr Utf8Glyph encode(char32_t c) {
    Utf8Glyph g{};
    if (c < 0x80) {
        g.bytes[0] = static_cast<char>(c);
        g.length = 1;
    } else if (c < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        g.length = 2;
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        g.length = 3;
    }
    return g;
}

constexpr std::array<Utf8Glyph, 256> makeUtf8() {
    std::array<Utf8Glyph, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = encode(kCp437Glyphs[i]);
    return t;
}

constexpr std::array<Utf8Glyph, 256> kUtf8 = makeUtf8();

static_assert(kCp437Glyphs[0xB3] == U'│' && kCp437Glyphs[0xDB] == U'█' && kCp437Glyphs[0x01] == U'☺');
static_assert(kCp437Glyphs[0x7F] == U'⌂' && kCp437Glyphs[0x00] == U' ' && kCp437Glyphs[0xFF] == U' ');

// The bytes by their glyphs, for the way back; of the three blanks, 0x20.
struct Reverse {
    char32_t glyph;
    std::uint8_t byte;
};

// Bytes 0 and 255 are left out because they show the same blank as 0x20, which gives 254 entries
// and one answer for U+0020.
constexpr std::array<Reverse, 254> makeReverse() {
    std::array<Reverse, 254> t{};
    std::size_t n = 0;
    for (int b = 1; b < 255; ++b) t[n++] = {kCp437Glyphs[b], static_cast<std::uint8_t>(b)};
    for (std::size_t i = 1; i < t.size(); ++i)  // insertion sort: constexpr, and run once
        for (std::size_t j = i; j > 0 && t[j - 1].glyph > t[j].glyph; --j) {
            const Reverse r = t[j];
            t[j] = t[j - 1];
            t[j - 1] = r;
        }
    return t;
}

constexpr std::array<Reverse, 254> kReverse = makeReverse();

}  // namespace

std::string_view cp437Utf8(std::uint8_t b) {
    const Utf8Glyph& g = kUtf8[b];
    return {g.bytes, g.length};
}

int unicodeToCp437(char32_t cp) {
    // 0x7F is left to the table, because that byte shows a glyph of its own.
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
    const auto at = std::lower_bound(kReverse.begin(), kReverse.end(), cp,
                                     [](const Reverse& r, char32_t c) { return r.glyph < c; });
    return at != kReverse.end() && at->glyph == cp ? at->byte : -1;
}

}  // namespace tovik
