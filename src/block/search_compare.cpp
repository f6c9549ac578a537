#include "block/search_compare.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovik {

namespace {

std::uint8_t lowerOf(std::uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + 32) : c; }
std::uint8_t upperOf(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

// The first byte in [p, end) that is `a` or `b`, or null.
const std::uint8_t* findEither(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t a, std::uint8_t b) {
    if (a == b) return static_cast<const std::uint8_t*>(std::memchr(p, a, static_cast<std::size_t>(end - p)));
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    while (end - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)));
        if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b) return p;
    return nullptr;
}

}  // namespace

std::string foldSearchText(std::string_view text) {
    std::string folded;
    folded.reserve(text.size() * 2);
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        folded += static_cast<char>(lowerOf(c));
        folded += static_cast<char>(upperOf(c));
    }
    return folded;
}

int findExact(const std::uint8_t* text, int n, std::string_view pattern) {
    const int m = static_cast<int>(pattern.size());
    if (m == 0 || n < m) return -1;
    const auto* pat = reinterpret_cast<const std::uint8_t*>(pattern.data());
    const std::uint8_t* p = text;
    const std::uint8_t* last = text + (n - m);  // the last place an occurrence can begin
    while (p <= last) {
        p = static_cast<const std::uint8_t*>(std::memchr(p, pat[0], static_cast<std::size_t>(last - p + 1)));
        if (p == nullptr) return -1;
        if (m == 1 || (p[1] == pat[1] && std::memcmp(p + 2, pat + 2, static_cast<std::size_t>(m - 2)) == 0))
            return static_cast<int>(p - text);
        ++p;
    }
    return -1;
}

int findFolded(const std::uint8_t* text, int n, std::string_view folded) {
    const int m = static_cast<int>(folded.size() / 2);
    if (m == 0 || n < m) return -1;
    const auto* f = reinterpret_cast<const std::uint8_t*>(folded.data());
    const std::uint8_t* p = text;
    const std::uint8_t* end = text + (n - m) + 1;  // just past the last place an occurrence can begin
    while (p < end) {
        p = findEither(p, end, f[0], f[1]);
        if (p == nullptr) return -1;
        int j = 1;
        while (j < m && (p[j] == f[2 * j] || p[j] == f[2 * j + 1])) ++j;
        if (j == m) return static_cast<int>(p - text);
        ++p;
    }
    return -1;
}

}  // namespace tovik
