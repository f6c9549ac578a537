// Characters of UTF-8 text: decoding and encoding code points, their widths
// on a terminal, the grapheme clusters a user sees as one character, and the
// letter, digit and case properties the editing commands need. The Unicode
// data come from utf8proc.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovik::unicode {

// The most bytes one character (a grapheme cluster) is taken to have; a
// longer cluster is cut into characters of at most this size.
inline constexpr int kMaxCharBytes = 64;

inline constexpr char32_t kReplacement = 0xFFFD;

inline bool isContinuationByte(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Whether any of the n bytes at p is beyond ASCII: the test that lets plain
// text skip decoding altogether.
bool hasNonAscii(const std::uint8_t* p, std::size_t n);

// The code point that starts `p` (n bytes): its length, 1 to 4, or 0 when
// the bytes there are no well-formed UTF-8 (a stray or overlong sequence, a
// surrogate, past U+10FFFF, or cut off by the end).
int decode(const std::uint8_t* p, std::size_t n, char32_t& cp);

// The UTF-8 form of `cp` into `out` (4 bytes of room): its length. A
// surrogate or a value past U+10FFFF gives U+FFFD.
int encode(char32_t cp, std::uint8_t* out);

// The cells a terminal gives the code point: 2 for wide East Asian
// characters and emoji, 0 for combining marks and other zero-width ones, 1
// otherwise (controls count 0).
int width(char32_t cp);

// A control or format character that has no glyph of its own (C0 and C1
// controls, zero-width format characters, line and paragraph separators).
bool isInvisible(char32_t cp);

// One character of a text: a grapheme cluster of well-formed UTF-8, or a
// byte that is no part of one.
struct Char {
    int bytes = 1;     // its length in bytes
    int columns = 1;   // the cells it takes: the sum of its code points' widths, at least 1
    bool valid = true; // false: a byte that is not UTF-8
};

// The character that starts `p` (n > 0 bytes).
Char next(const std::uint8_t* p, std::size_t n);

// The first and the last code point of a character of well-formed UTF-8.
char32_t firstCodePoint(const std::uint8_t* p, std::size_t n);
char32_t lastCodePoint(const std::uint8_t* p, std::size_t n);

bool isLetterOrDigit(char32_t cp);
bool isLetter(char32_t cp);
bool isUpper(char32_t cp);
bool isLower(char32_t cp);
// Simple (one to one) case mappings.
char32_t toUpper(char32_t cp);
char32_t toLower(char32_t cp);

// Whether the UTF-8 view is wanted by the locale: the first non-empty of
// LC_ALL, LC_CTYPE and LANG ends in ".UTF-8" or ".utf8" (any case).
bool localeWantsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace tovik::unicode
