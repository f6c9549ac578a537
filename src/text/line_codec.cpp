/*
 * Turns the stored bytes of a line into the positions of a line buffer, and measures how much of
 * an overlong line one piece can take. decodeLine copies or tab-expands text in which each byte is
 * a character of its own, and sends the rest through decodeChars, which fills the text, the kinds
 * and the character tables together. When expanded tabs would make the line too wide, it is read
 * again with each tab as a single position. pieceLength works against the same column limit but
 * writes nothing.
 */
#include "text/line_codec.h"

#include <algorithm>
#include <cstring>

#include "text/tab_runs.h"
#include "text/unicode.h"

namespace tovik {
namespace {

constexpr std::uint8_t kTab = 9;

void putByte(LineBuffer& out, int col, std::uint8_t c) {
    out.text[static_cast<std::size_t>(col)] = c;
    out.kinds[static_cast<std::size_t>(col)] = kPlainByte;
}

// Reads characters of several bytes (and, when `expandTabs`, tab runs):
// false when the expanded line would not fit (nothing useful written).
bool decodeChars(const std::uint8_t* src, int n, int tabWidth, bool expandTabs, LineBuffer& out) {
    int col = 0, used = 0;
    out.hasTabs = false;
    out.hasChars = false;
    out.clipped = false;
    for (int i = 0; i < n;) {
        const std::uint8_t c = src[i];
        if (c == kTab && expandTabs) {
            // The next multiple of tabWidth after `col`, so a tab takes at least one column: with
            // width 4, col 5 gives 8 and three blanks, col 8 gives 12 and four.
            const int stop = (col / tabWidth + 1) * tabWidth;
            if (stop > kMaxLineLength) return false;
            for (; col < stop; ++col) {
                out.text[static_cast<std::size_t>(col)] = ' ';
                out.kinds[static_cast<std::size_t>(col)] = col + 1 == stop ? kTabLast : kTabBlank;
            }
            out.hasTabs = true;
            ++i;
            continue;
        }
        // An ASCII byte followed by a non-ASCII one is examined too, since a combining mark may
        // join it. Otherwise `ch` keeps its defaults, which must mean one byte and one column.
        unicode::Char ch;
        if (c >= 0x80 || (i + 1 < n && src[i + 1] >= 0x80))
            ch = unicode::next(src + i, static_cast<std::size_t>(n - i));
        if (ch.bytes == 1) {
            if (col >= kMaxLineLength) {
                if (expandTabs) return false;
                out.clipped = true;
                break;
            }
            putByte(out, col++, c);
            ++i;
            continue;
        }
        // Checked before anything is written, so a character goes in whole or not at all: a
        // two-column one at col 999 would need 1001 columns.
        if (col + ch.columns > kMaxLineLength || used + ch.bytes > kMaxLineBytes) {
            if (expandTabs) return false;
            out.clipped = true;
            break;
        }
        const auto head = static_cast<std::size_t>(col);
        out.text[head] = kCharByte;
        out.kinds[head] = kCharHead;
        out.charAt[head] = static_cast<std::uint16_t>(used);
        out.charSize[head] = static_cast<std::uint8_t>(ch.bytes);
        std::memcpy(out.chars.data() + used, src + i, static_cast<std::size_t>(ch.bytes));
        for (int k = 1; k < ch.columns; ++k) {
            out.text[head + static_cast<std::size_t>(k)] = kCharByte;
            out.kinds[head + static_cast<std::size_t>(k)] = kCharTail;
        }
        col += ch.columns;
        used += ch.bytes;
        i += ch.bytes;
        out.hasChars = true;
    }
    out.bufferLength = col;
    out.charsUsed = used;
    return true;
}

}  // namespace

void decodeLine(const std::uint8_t* src, int n, const TextSettings& s, LineBuffer& out) {
    out.lineDirty = false;
    out.hasTabs = false;
    out.hasChars = false;
    out.clipped = false;
    out.charsUsed = 0;
    out.bufferLength = 0;
    if (n <= 0) return;
    // At least 1, because decodeChars divides by it.
    const int width = std::max(s.tabWidth, 1);
    const bool tabs = s.expandTabs && std::memchr(src, kTab, static_cast<std::size_t>(n)) != nullptr;
    if (!s.utf8 || !unicode::hasNonAscii(src, static_cast<std::size_t>(n))) {
        if (tabs) {
            const int expanded = tab_runs::expand(src, n, width, out.text.data(), out.kinds.data());
            if (expanded >= 0) {
                out.bufferLength = expanded;
                out.hasTabs = true;
                return;
            }
            // Expanded it would not fit in a line: it keeps its tab characters.
        }
        // `kinds` is not written on this path; with hasTabs and hasChars false, kind() answers
        // kPlainByte whatever is left there.
        const int m = std::min(n, kMaxLineLength);
        std::memcpy(out.text.data(), src, static_cast<std::size_t>(m));
        out.bufferLength = m;
        out.clipped = n > m;
        return;
    }
    // The second call always succeeds: without expandTabs, decodeChars clips the line where it
    // would otherwise return false.
    if (!(tabs && decodeChars(src, n, width, true, out))) decodeChars(src, n, width, false, out);
}

int pieceLength(const std::uint8_t* src, int n, bool utf8) {
    if (n <= kMaxLineLength) return n;
    if (!utf8) {
        // A UTF-8 sequence that the cut would fall into goes to the next piece.
        int m = kMaxLineLength;
        for (int k = 1; k <= 3 && unicode::isContinuationByte(src[m]); ++k) {
            char32_t cp;
            // A sequence starting k bytes before the cut and longer than k crosses it. For three
            // bytes at 999 to 1001, k = 1 finds length 3 and the piece ends at 999; if no start is
            // found, the cut stays at 1000.
            const int len = unicode::decode(src + m - k, static_cast<std::size_t>(n - (m - k)), cp);
            if (len > k) {
                m -= k;
                break;
            }
        }
        return m;
    }
    int col = 0;
    for (int i = 0; i < n;) {
        unicode::Char ch;
        if (src[i] >= 0x80 || (i + 1 < n && src[i + 1] >= 0x80))
            ch = unicode::next(src + i, static_cast<std::size_t>(n - i));
        if (col + ch.columns > kMaxLineLength || i + ch.bytes > kMaxLineBytes) return i;
        col += ch.columns;
        i += ch.bytes;
    }
    return n;
}

}  // namespace tovik
