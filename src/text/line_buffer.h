// The working copy of the cursor line. Character edits work here; the buffer is
// stored back into its line node when the cursor leaves the line or a command
// needs the list to be current.
//
// The buffer holds one position per screen column. A position is a byte of
// its own (an ASCII character, a control, a byte that is no part of UTF-8, or
// any byte while text is read as code page 437), a blank of the run a tab
// character stands for, or a column of a character of several bytes (the
// UTF-8 view's grapheme clusters, one or two columns wide): its first column
// holds where its bytes are, each further column only says it belongs to the
// character on its left.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

// The columns a line (a piece of a longer one) may take.
inline constexpr int kMaxLineLength = 1000;
// The bytes a stored line may hold: a line needing more columns or more bytes
// goes on in a piece of its own.
inline constexpr int kMaxLineBytes = 4000;
// The most bytes a line buffer may stand for (its characters of several
// bytes take at most kMaxLineBytes, every other position one): a store cuts
// a buffer past kMaxLineBytes into pieces.
inline constexpr int kMaxBufferBytes = kMaxLineBytes + kMaxLineLength;

// What a position of the buffer holds besides its byte: a blank that a tab
// character of the stored line was expanded into (the last blank of each tab
// is marked apart, so that two tabs in a row stay two), an ordinary byte, or a
// column of a character of several bytes.
inline constexpr std::uint8_t kPlainByte = 0;
inline constexpr std::uint8_t kTabBlank = 1;
inline constexpr std::uint8_t kTabLast = 2;
inline constexpr std::uint8_t kCharHead = 3;  // the first column of a character of several bytes
inline constexpr std::uint8_t kCharTail = 4;  // a further column of the character to its left

// The byte kept at the columns of a character of several bytes: never ASCII,
// never a blank, so that a test of the byte alone takes it for neither.
inline constexpr std::uint8_t kCharByte = 0x80;

struct LineBuffer {
    std::array<std::uint8_t, kMaxLineLength + 1> text{};  // 1 spare byte for callers that NUL-end
    std::array<std::uint8_t, kMaxLineLength> kinds{};      // kPlainByte, kTabBlank, kTabLast, kCharHead, kCharTail
    // For a kCharHead column: where its bytes lie in `chars`, and how many.
    std::array<std::uint16_t, kMaxLineLength> charAt{};
    std::array<std::uint8_t, kMaxLineLength> charSize{};
    std::array<std::uint8_t, kMaxLineBytes> chars;  // only the parts the heads name are meaningful
    int charsUsed = 0;       // `chars` taken so far (what went with deleted characters included)
    int bufferLength = 0;    // 0..1000 columns
    bool lineDirty = false;  // the buffer may differ from the stored line
    bool hasTabs = false;    // some position may be a tab's blank (false: none is)
    bool hasChars = false;   // some position may belong to a character of several bytes
    bool continued = false;  // no line end follows the line: it is a piece of a longer one
    bool clipped = false;    // the stored line did not fit: the buffer shows its start only

    // `kinds` tells more than kPlainByte somewhere.
    bool hasKinds() const { return hasTabs || hasChars; }
    std::uint8_t kind(int pos) const { return hasKinds() ? kinds[static_cast<std::size_t>(pos)] : kPlainByte; }
};

// One character of a buffer: its bytes as stored (a tab run's blank is a
// blank here) and the columns it takes.
struct BufferChar {
    const std::uint8_t* bytes = nullptr;
    int size = 0;
    int first = 0;    // its first position (0-based)
    int columns = 0;  // 0 past the end of the line
};

namespace line_chars {

// The character at position `pos` (0-based); past the end, none (columns 0).
BufferChar at(const LineBuffer& b, int pos);
// Inside the text of a buffer with characters of several bytes.
int startOfChar(const LineBuffer& b, int pos);
int afterChar(const LineBuffer& b, int pos);
// The first position of the character that covers `pos` (`pos` itself past the end).
inline int startOf(const LineBuffer& b, int pos) {
    if (pos < 0) return 0;
    if (pos >= b.bufferLength || !b.hasChars) return pos;
    return startOfChar(b, pos);
}
// The position after the character at `pos` (pos + 1 past the end).
inline int after(const LineBuffer& b, int pos) {
    if (pos < 0) return 0;
    if (pos >= b.bufferLength || !b.hasChars) return pos + 1;
    return afterChar(b, pos);
}
// The first position of the character before `pos` (0 at the start).
int before(const LineBuffer& b, int pos);
// The first code point of the character at `pos`: a byte of its own gives
// itself (0..255), as does every byte when the buffer holds no characters
// of several bytes.
char32_t codePointAt(const LineBuffer& b, int pos);

}  // namespace line_chars

}  // namespace tovik
