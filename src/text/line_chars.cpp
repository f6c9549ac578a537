// Finding the characters of a line buffer: where each begins and ends, its
// bytes and its columns.
#include "text/line_buffer.h"
#include "text/unicode.h"

namespace tovik::line_chars {

// Looks at `kinds` without asking hasChars, so the caller must have done so: decodeLine's plain
// copy leaves older values in `kinds`.
int startOfChar(const LineBuffer& b, int pos) {
    while (pos > 0 && b.kinds[static_cast<std::size_t>(pos)] == kCharTail) --pos;
    return pos;
}

int afterChar(const LineBuffer& b, int pos) {
    int q = startOfChar(b, pos) + 1;
    while (q < b.bufferLength && b.kinds[static_cast<std::size_t>(q)] == kCharTail) ++q;
    return q;
}

int before(const LineBuffer& b, int pos) {
    if (pos <= 0) return 0;
    // With a two-column character at 4 and 5, before(6) looks at 5 and answers 4. Past the end of
    // the line each column stands alone.
    const int q = pos - 1;
    return q < b.bufferLength ? startOf(b, q) : q;
}

BufferChar at(const LineBuffer& b, int pos) {
    BufferChar c;
    c.first = pos;
    if (pos < 0 || pos >= b.bufferLength) return c;
    const int p = startOf(b, pos);
    const auto i = static_cast<std::size_t>(p);
    c.first = p;
    // Asked through kind(), because `kinds` holds meaningful values only while hasTabs or hasChars
    // is set.
    if (b.kind(p) == kCharHead) {
        c.bytes = b.chars.data() + b.charAt[i];
        c.size = b.charSize[i];
        c.columns = after(b, p) - p;
    } else {
        c.bytes = b.text.data() + i;
        c.size = 1;
        c.columns = 1;
    }
    return c;
}

char32_t codePointAt(const LineBuffer& b, int pos) {
    const BufferChar c = at(b, pos);
    if (c.columns == 0) return 0;
    // A lone byte of 0x80 or more is returned as it is, not decoded.
    if (c.size == 1) return c.bytes[0];
    return unicode::firstCodePoint(c.bytes, static_cast<std::size_t>(c.size));
}

}  // namespace tovik::line_chars
