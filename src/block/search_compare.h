// The two compare routines of find and replace: where a search text first
// occurs in a piece of a line, exactly or with the ASCII letters folded.
// Both look for the first character and compare the rest only where it is.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "block/search_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovik {

// For each character of `text`, its lower-case form and then its upper-case
// form; only A-Z and a-z have two forms.
std::string foldSearchText(std::string_view text);

// The forms of each character of `text`, in order.
std::vector<CaseForms> caseFormsOf(std::string_view text);
// The most bytes a text matching `forms` can take.
int longestMatch(const std::vector<CaseForms>& forms);

// The compare routines run once for each line searched: they are defined
// here, to be inlined there.
namespace search_detail {

// The first byte in [p, end) that is `a` or `b`, or null.
inline const std::uint8_t* findEither(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t a, std::uint8_t b) {
    if (a == b) return static_cast<const std::uint8_t*>(std::memchr(p, a, static_cast<std::size_t>(end - p)));
#if defined(__SSE2__)
    if (end - p >= 16) {
        const __m128i va = _mm_set1_epi8(static_cast<char>(a));
        const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
        const auto hitsAt = [&](const std::uint8_t* q) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb))));
        };
        for (; end - p > 16; p += 16)
            if (const unsigned hits = hitsAt(p); hits != 0) return p + __builtin_ctz(hits);
        // The last 16 bytes, overlapping those already seen.
        const std::uint8_t* q = end - 16;
        const unsigned hits = hitsAt(q) & ~((1u << (p - q)) - 1u);
        return hits != 0 ? q + __builtin_ctz(hits) : nullptr;
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b) return p;
    return nullptr;
}

}  // namespace search_detail

// The offset of the first occurrence of `pattern` that lies wholly inside
// text[0, n), or -1 (also for an empty pattern).
inline int findExact(const std::uint8_t* text, int n, std::string_view pattern) {
    const int m = static_cast<int>(pattern.size());
    if (m == 0 || n < m) return -1;
    const auto* pat = reinterpret_cast<const std::uint8_t*>(pattern.data());
    const std::uint8_t* p = text;
    const std::uint8_t* last = text + (n - m);  // the last place an occurrence can begin
    while (p <= last) {
        // A first character right after a mismatch (a run of them) is seen without the call.
        if (*p != pat[0]) {
            p = static_cast<const std::uint8_t*>(std::memchr(p, pat[0], static_cast<std::size_t>(last - p + 1)));
            if (p == nullptr) return -1;
        }
        if (m == 1 || (p[1] == pat[1] && std::memcmp(p + 2, pat + 2, static_cast<std::size_t>(m - 2)) == 0))
            return static_cast<int>(p - text);
        ++p;
    }
    return -1;
}

// The same with each character of the text accepted when it equals either
// form of its pattern character; `folded` is foldSearchText's result.
inline int findFolded(const std::uint8_t* text, int n, std::string_view folded) {
    const int m = static_cast<int>(folded.size() / 2);
    if (m == 0 || n < m) return -1;
    const auto* f = reinterpret_cast<const std::uint8_t*>(folded.data());
    const std::uint8_t* p = text;
    const std::uint8_t* end = text + (n - m) + 1;  // just past the last place an occurrence can begin
    while (p < end) {
        if (*p != f[0] && *p != f[1]) {
            p = search_detail::findEither(p, end, f[0], f[1]);
            if (p == nullptr) return -1;
        }
        int j = 1;
        while (j < m && (p[j] == f[2 * j] || p[j] == f[2 * j + 1])) ++j;
        if (j == m) return static_cast<int>(p - text);
        ++p;
    }
    return -1;
}

// The offset of the first text wholly inside text[0, n) in which each
// character takes one of the forms of its character of `forms` (m of them),
// or -1; `length` gets its bytes.
inline int findForms(const std::uint8_t* text, int n, const CaseForms* forms, int m, int& length) {
    if (m == 0 || n <= 0) return -1;
    const std::uint8_t a = forms[0].lower[0], b = forms[0].upper[0];
    const std::uint8_t* end = text + n;
    for (const std::uint8_t* p = text; p < end; ++p) {
        if (*p != a && *p != b) {
            p = search_detail::findEither(p, end, a, b);
            if (p == nullptr) return -1;
        }
        const std::uint8_t* q = p;
        int j = 0;
        for (; j < m; ++j) {
            const CaseForms& f = forms[j];
            const auto room = static_cast<std::size_t>(end - q);
            if (f.lowerLength <= room && std::memcmp(q, f.lower, f.lowerLength) == 0) {
                q += f.lowerLength;
            } else if (f.upperLength <= room && std::memcmp(q, f.upper, f.upperLength) == 0) {
                q += f.upperLength;
            } else if (f.itselfLength != 0 && f.itselfLength <= room && std::memcmp(q, f.itself, f.itselfLength) == 0) {
                q += f.itselfLength;
            } else {
                break;
            }
        }
        if (j == m) {
            length = static_cast<int>(q - p);
            return static_cast<int>(p - text);
        }
    }
    return -1;
}

}  // namespace tovik
