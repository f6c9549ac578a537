/*
 * Turns raw bytes into code points and grapheme clusters and answers questions about them, without
 * keeping state between calls. Plain ASCII is mostly settled by comparisons, and the rest goes to
 * the utf8proc tables. decode is the one place that judges whether bytes are well formed: next,
 * firstCodePoint and lastCodePoint build on it and read its 0 as failure. next adds up the result
 * of width over a cluster to get its columns.
 */
#include "text/unicode.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include <utf8proc.h>

namespace tovik::unicode {

int decode(const std::uint8_t* p, std::size_t n, char32_t& cp) {
    if (n == 0) return 0;
    const std::uint8_t b = p[0];
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    int len;
    char32_t min;
    // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF, so
    // neither range is a lead byte here.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (n < static_cast<std::size_t>(len)) return 0;
    for (int i = 1; i < len; ++i) {
        if (!isContinuationByte(p[i])) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // min catches overlong forms: E0 80 80 has the right shape but gives 0, below 0x800. On this
    // failure cp has already been written, so callers must go by the returned length.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

int encode(char32_t cp, std::uint8_t* out) {
    // The replacement is then encoded like any other value, giving the three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out[0] = static_cast<std::uint8_t>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | (cp >> 6));
        out[1] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<std::uint8_t>(0xE0 | (cp >> 12));
        out[1] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<std::uint8_t>(0xF0 | (cp >> 18));
    out[1] = static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    return 4;
}

int width(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
    if (cp < 0x7F) return 1;
    return utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
}

bool isInvisible(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return true;
    if (cp < 0x7F) return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
        case UTF8PROC_CATEGORY_CS:
            return true;
        case UTF8PROC_CATEGORY_CF:
            // A format character that takes a cell is not counted as invisible.
            return width(cp) == 0;
        default:
            return false;
    }
}

Char next(const std::uint8_t* p, std::size_t n) {
    Char c;
    // Plain ASCII followed by ASCII (or nothing) is one character: no ASCII
    // character joins the next but CR with LF.
    if (p[0] < 0x80 && (n == 1 || p[1] < 0x80)) {
        // CR LF is two bytes but keeps the default single column.
        if (p[0] == '\r' && n > 1 && p[1] == '\n') c.bytes = 2;
        return c;
    }
    // ASCII before a non-ASCII byte comes here too, since a combining mark may follow: e with
    // U+0301 is one character of 3 bytes and 1 column.
    char32_t cp = 0;
    int len = decode(p, n, cp);
    if (len == 0) {
        c.valid = false;
        return c;
    }
    int columns = width(cp);
    std::size_t at = static_cast<std::size_t>(len);
    // utf8proc carries what it has seen of the cluster in state, so it must start at 0 and be kept
    // from pair to pair.
    utf8proc_int32_t state = 0;
    char32_t before = cp;
    while (at < n) {
        char32_t after = 0;
        const int l = decode(p + at, n - at, after);
        // Bad bytes end the cluster without spoiling it; the next call starts on them and reports
        // them as invalid.
        if (l == 0) break;
        if (at + static_cast<std::size_t>(l) > static_cast<std::size_t>(kMaxCharBytes)) break;
        if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                             static_cast<utf8proc_int32_t>(after), &state))
            break;
        columns += width(after);
        at += static_cast<std::size_t>(l);
        before = after;
    }
    c.bytes = static_cast<int>(at);
    // A combining mark standing alone adds up to 0 but still gets a cell.
    c.columns = columns > 0 ? columns : 1;
    return c;
}

char32_t firstCodePoint(const std::uint8_t* p, std::size_t n) {
    char32_t cp = kReplacement;
    if (decode(p, n, cp) == 0) return kReplacement;
    return cp;
}

char32_t lastCodePoint(const std::uint8_t* p, std::size_t n) {
    std::size_t at = n;
    // Steps back over continuation bytes to the lead byte: for C3 A9 it passes A9 and stops at C3.
    // With n of 0, or nothing but continuation bytes, decode fails and the replacement is
    // returned.
    while (at > 0) {
        --at;
        if (!isContinuationByte(p[at])) break;
    }
    char32_t cp = kReplacement;
    if (decode(p + at, n - at, cp) == 0) return kReplacement;
    return cp;
}

namespace {

utf8proc_category_t category(char32_t cp) { return utf8proc_category(static_cast<utf8proc_int32_t>(cp)); }

}  // namespace

bool isLetter(char32_t cp) {
    if (cp < 0x80) return std::isalpha(static_cast<int>(cp)) != 0;
    const utf8proc_category_t c = category(cp);
    // Relies on utf8proc numbering its letter categories LU to LO in one unbroken run; the number
    // categories ND to NO below work the same way.
    return c >= UTF8PROC_CATEGORY_LU && c <= UTF8PROC_CATEGORY_LO;
}

bool isLetterOrDigit(char32_t cp) {
    if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) != 0;
    const utf8proc_category_t c = category(cp);
    return (c >= UTF8PROC_CATEGORY_LU && c <= UTF8PROC_CATEGORY_LO) ||
           (c >= UTF8PROC_CATEGORY_ND && c <= UTF8PROC_CATEGORY_NO);
}

bool isUpper(char32_t cp) { return utf8proc_isupper(static_cast<utf8proc_int32_t>(cp)) != 0; }
bool isLower(char32_t cp) { return utf8proc_islower(static_cast<utf8proc_int32_t>(cp)) != 0; }

char32_t toUpper(char32_t cp) { return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp))); }
char32_t toLower(char32_t cp) { return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp))); }

bool localeWantsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    const char* chosen = nullptr;
    // The first non-empty value decides even when it does not ask for UTF-8: "C" in lcAll gives
    // false whatever lang holds.
    for (const char* v : {lcAll, lcCtype, lang}) {
        if (v != nullptr && *v != '\0') {
            chosen = v;
            break;
        }
    }
    if (chosen == nullptr) return false;
    const std::size_t n = std::strlen(chosen);
    // Only the locale's text is lowered, so suffixes must be given in lower case. The length test
    // keeps n - m from wrapping below zero.
    auto endsIn = [&](const char* suffix) {
        const std::size_t m = std::strlen(suffix);
        if (n < m) return false;
        for (std::size_t i = 0; i < m; ++i)
            if (std::tolower(static_cast<unsigned char>(chosen[n - m + i])) != suffix[i]) return false;
        return true;
    };
    return endsIn(".utf-8") || endsIn(".utf8");
}

bool hasNonAscii(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Tests the top bit of eight bytes at once, which works in either byte order; memcpy
        // allows p to have any alignment. The loop below takes the last 0 to 7 bytes.
        if ((w & 0x8080808080808080ULL) != 0) return true;
    }
    for (; i < n; ++i)
        if (p[i] >= 0x80) return true;
    return false;
}

}  // namespace tovik::unicode
