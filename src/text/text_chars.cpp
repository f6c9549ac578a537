// Character edits in the line buffer. They never touch the list. A tab that
// comes into the buffer while tabs are expanded becomes a run of blanks that
// is stored as the tab again; runs after an edit keep their stops. In the
// UTF-8 view a character of several bytes takes its columns whole, and the
// characters next to an edit are read again, so that what the edit brings
// together (a letter and a combining mark, two halves of a flag) becomes one
// character as it would when the line is read from the file.
#include <algorithm>
#include <cstring>

#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/text_buffer.h"
#include "text/unicode.h"

namespace tovik {

namespace {

// Edits the characters of the cursor line in buffer_, whose text has a parallel row of marks
// telling plain bytes, blanks of a tab run and the last blank of a run apart. willChange comes
// before the bytes change, so that the history still sees the old line; lineDirty then marks the
// line for storing. Inserting and deleting report the cells that came or went, and reflow then
// resizes the next tab run under a report of its own. The size of that correction is worked out
// before the bytes move.
constexpr std::uint8_t kTab = 9;

// Columns count from 1, positions from 0. Column 0 or less gives position 0, and a column too
// large gives the last cell, so the result can index the arrays.
int indexOf(std::int32_t column) { return std::clamp<std::int32_t>(column, 1, kMaxLineLength) - 1; }

bool isTabKind(std::uint8_t k) { return k == kTabBlank || k == kTabLast; }
bool isCharKind(std::uint8_t k) { return k == kCharHead || k == kCharTail; }

// Room for a text inserted at once with the characters on either side of it.
constexpr int kJoinRoom = kMaxLineBytes + 2 * unicode::kMaxCharBytes;

// The bytes of positions from..to (whole characters, no tab runs) as stored.
int bytesOf(const LineBuffer& b, int from, int to, std::uint8_t* out) {
    int n = 0;
    for (int i = from; i < to;) {
        const BufferChar c = line_chars::at(b, i);
        std::memcpy(out + n, c.bytes, static_cast<std::size_t>(c.size));
        n += c.size;
        i += c.columns;
    }
    return n;
}

}  // namespace

// Cells from pos up to the next stop, at least 1: with width 8, position 10 gives (1 + 1) * 8 - 10
// = 6, and position 8, itself a stop, gives a full 8.
int TextBuffer::tabRunLength(int pos) const {
    const int w = std::max(settings().tabWidth, 1);
    return (pos / w + 1) * w - pos;
}

void TextBuffer::moveChars(int from, int to, std::size_t count) {
    LineBuffer& b = buffer_;
    std::memmove(b.charAt.data() + to, b.charAt.data() + from, count * sizeof(std::uint16_t));
    std::memmove(b.charSize.data() + to, b.charSize.data() + from, count);
}

void TextBuffer::reflow(int pos, int delta) {
    if (delta == 0) return;
    const int start = tab_runs::nextRunStart(buffer_, pos);
    if (start < 0) return;
    int first = start, last = start;
    tab_runs::runAround(buffer_, start, first, last);
    if (delta > 0) {
        // The run grows: blanks before its last one.
        shiftRight(last, delta);
        std::fill(buffer_.text.begin() + last, buffer_.text.begin() + last + delta, std::uint8_t{' '});
        std::fill(buffer_.kinds.begin() + last, buffer_.kinds.begin() + last + delta, kTabBlank);
        report({TextChange::Kind::CharsInserted, lineNo_, last + 1, delta});
    } else {
        const int n = -delta;
        removeAt(last - n, n);
        report({TextChange::Kind::CharsDeleted, lineNo_, last - n + 1, n});
    }
}

void TextBuffer::fillPlain(int from, int to, std::uint8_t c) {
    LineBuffer& b = buffer_;
    std::fill(b.text.begin() + from, b.text.begin() + to, c);
    if (b.hasKinds()) std::fill(b.kinds.begin() + from, b.kinds.begin() + to, kPlainByte);
}

void TextBuffer::padTo(std::int32_t column) {
    LineBuffer& b = buffer_;
    const int want = indexOf(column);
    if (b.bufferLength < want) {
        willChange();
        fillPlain(b.bufferLength, want, ' ');
        b.bufferLength = want;
    }
    b.lineDirty = true;
}

bool TextBuffer::compactChars(int room) {
    LineBuffer& b = buffer_;
    if (b.charsUsed + room <= kMaxLineBytes) return true;
    std::array<std::uint8_t, kMaxLineBytes> packed;
    int used = 0;
    for (int i = 0; i < b.bufferLength; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (b.kinds[p] != kCharHead) continue;
        std::memcpy(packed.data() + used, b.chars.data() + b.charAt[p], b.charSize[p]);
        b.charAt[p] = static_cast<std::uint16_t>(used);
        used += b.charSize[p];
    }
    std::memcpy(b.chars.data(), packed.data(), static_cast<std::size_t>(used));
    b.charsUsed = used;
    return used + room <= kMaxLineBytes;
}

bool TextBuffer::asciiAround(int p) const {
    // An ASCII character joins no neighbour but a character of several bytes
    // (a prefix before it, a lone mark after it).
    const LineBuffer& b = buffer_;
    if (!b.hasChars) return true;
    return (p == 0 || p > b.bufferLength || !isCharKind(b.kinds[static_cast<std::size_t>(p - 1)])) &&
           (p >= b.bufferLength || !isCharKind(b.kinds[static_cast<std::size_t>(p)]));
}

int TextBuffer::tabStart(std::int32_t column) const {
    // Typing or overwriting at a blank of a tab that stays a tab goes before the tab.
    if (!buffer_.hasTabs) return column;
    const int p = indexOf(column);
    const int first = settings().keepTabs ? tab_runs::runStart(buffer_, p) : p;
    return first != p ? first + 1 : column;
}

int TextBuffer::insertChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    column = tabStart(column);
    const int p = indexOf(column);
    // The settings matter to a tab, a byte beyond ASCII, and what stands
    // next to tab runs and characters of several bytes.
    TextSettings s;
    if (c == kTab || c >= 0x80 || b.hasKinds()) {
        s = settings();
        if (s.utf8 && c != kTab && (c >= 0x80 || !asciiAround(std::min(p, b.bufferLength))))
            return insertChars(column, &c, 1);
    }
    const bool tabRun = c == kTab && s.expandTabs;
    const int k = tabRun ? tabRunLength(p) : 1;
    const bool inside = p < b.bufferLength;
    if (inside && b.kind(p) == kCharTail) return insertChars(column, &c, 1);
    // A run the cursor stands inside is touched: its blanks become ordinary.
    // (The run that moves is the first that starts after the cursor.)
    const bool withinRun = inside && b.hasTabs && p > 0 && b.kinds[static_cast<std::size_t>(p - 1)] == kTabBlank;
    const int delta = inside && b.hasTabs ? tab_runs::reflowDelta(b, p, k, s.tabWidth) : 0;
    if (std::max(b.bufferLength, p) + k + delta > kMaxLineLength) return 0;

    willChange();
    if (withinRun) tab_runs::dissolve(b, p, p);
    // A run that shrinks gives up its blanks first: a full line would not
    // have room for the new positions while it still held them.
    if (delta < 0) reflow(p, delta);
    if (inside) {
        shiftRight(p, k);
    } else {
        fillPlain(b.bufferLength, p, ' ');
        b.bufferLength = p + k;
    }
    if (tabRun) {
        if (!b.hasKinds()) b.kinds.fill(kPlainByte);
        b.hasTabs = true;
        std::fill(b.text.begin() + p, b.text.begin() + p + k, std::uint8_t{' '});
        std::fill(b.kinds.begin() + p, b.kinds.begin() + p + k, kTabBlank);
        b.kinds[static_cast<std::size_t>(p + k - 1)] = kTabLast;
    } else {
        b.text[static_cast<std::size_t>(p)] = c;
        if (b.hasKinds()) b.kinds[static_cast<std::size_t>(p)] = kPlainByte;
    }
    b.lineDirty = true;
    report({TextChange::Kind::CharsInserted, lineNo_, p + 1, k});
    if (delta > 0) reflow(p + k, delta);
    return p + k + 1;
}

int TextBuffer::insertChars(std::int32_t column, const std::uint8_t* text, int n) {
    LineBuffer& b = buffer_;
    const TextSettings s = settings();
    if (n <= 0 || n > kMaxLineBytes) return 0;
    if (n == 1 && (text[0] == kTab || !s.utf8)) return insertChar(column, text[0]);
    if (!s.utf8) {
        // Each byte is a character of its own.
        int at = column;
        LineBuffer saved = b;
        for (int i = 0; i < n; ++i) {
            at = insertChar(at, text[i]);
            if (at == 0) {
                b = saved;
                return 0;
            }
        }
        return at;
    }
    int p = indexOf(tabStart(column));
    if (p > b.bufferLength) {
        if (p + 1 > kMaxLineLength) return 0;
        willChange();
        fillPlain(b.bufferLength, p, ' ');
        b.bufferLength = p;
        b.lineDirty = true;
    }
    p = line_chars::startOf(b, p);
    if (p > 0 && p < b.bufferLength && b.hasTabs && b.kinds[static_cast<std::size_t>(p - 1)] == kTabBlank) {
        // Inside a tab run: the run is touched, its blanks become ordinary
        // (as insertChar makes them), unless the line has no room after all.
        LineBuffer saved = b;
        willChange();
        tab_runs::dissolve(b, p, p);
        const int end = insertChars(p + 1, text, n);
        if (end == 0) b = saved;
        return end;
    }
    // The characters on either side are read again with what comes between them.
    const int left = p > 0 && !isTabKind(b.kind(p - 1)) ? line_chars::before(b, p) : p;
    const int right = p < b.bufferLength && !isTabKind(b.kind(p)) ? line_chars::after(b, p) : p;
    std::array<std::uint8_t, kJoinRoom> joined;
    int m = bytesOf(b, left, p, joined.data());
    const int textStart = m;
    std::memcpy(joined.data() + m, text, static_cast<std::size_t>(n));
    m += n;
    m += bytesOf(b, p, right, joined.data() + m);
    LineBuffer& piece = scratch();
    TextSettings plain = s;
    plain.expandTabs = false;
    decodeLine(joined.data(), m, plain, piece);
    if (piece.clipped) return 0;
    // Where the inserted text ends: after the character that holds its last byte.
    int end = left, seen = 0;
    for (int i = 0; i < piece.bufferLength;) {
        const BufferChar c = line_chars::at(piece, i);
        seen += c.size;
        i += c.columns;
        if (seen >= textStart + n) {
            end = left + i;
            break;
        }
    }
    return splice(left, right, piece, end);
}

int TextBuffer::splice(int left, int right, const LineBuffer& piece, int end) {
    LineBuffer& b = buffer_;
    const TextSettings s = settings();
    const int delta = piece.bufferLength - (right - left);
    const int reflowBy = b.hasTabs ? tab_runs::reflowDelta(b, right, delta, s.tabWidth) : 0;
    if (b.bufferLength + delta + reflowBy > kMaxLineLength) return 0;
    if (piece.hasChars && !compactChars(piece.charsUsed)) return 0;

    willChange();
    if (!b.hasKinds()) b.kinds.fill(kPlainByte);
    if (reflowBy < 0) reflow(right, reflowBy);  // first, as in insertChar
    if (delta > 0) shiftRight(right, delta);
    if (delta < 0) removeAt(right + delta, -delta);
    for (int i = 0; i < piece.bufferLength; ++i) {
        const auto to = static_cast<std::size_t>(left + i), from = static_cast<std::size_t>(i);
        b.text[to] = piece.text[from];
        const std::uint8_t k = piece.kind(i);
        b.kinds[to] = k;
        if (k == kCharHead) {
            const int size = piece.charSize[from];
            std::memcpy(b.chars.data() + b.charsUsed, piece.chars.data() + piece.charAt[from],
                        static_cast<std::size_t>(size));
            b.charAt[to] = static_cast<std::uint16_t>(b.charsUsed);
            b.charSize[to] = static_cast<std::uint8_t>(size);
            b.charsUsed += size;
        }
    }
    b.hasChars = b.hasChars || piece.hasChars;
    b.lineDirty = true;
    if (delta > 0) report({TextChange::Kind::CharsInserted, lineNo_, right + 1, delta});
    if (delta < 0) report({TextChange::Kind::CharsDeleted, lineNo_, right + delta + 1, -delta});
    if (reflowBy > 0) reflow(right + delta, reflowBy);
    return end + 1;
}

int TextBuffer::overwriteChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    if (const std::int32_t before = tabStart(column); before != column) return insertChar(before, c);
    const int p = indexOf(column);
    const TextSettings s = settings();
    if ((c == kTab && s.expandTabs) || (s.utf8 && (c >= 0x80 || !asciiAround(std::min(p, b.bufferLength)))) ||
        (p < b.bufferLength && (b.kind(p) == kCharHead || b.kind(p) == kCharTail)))
        return overwriteChars(column, &c, 1);
    willChange();
    if (p < b.bufferLength) tab_runs::dissolve(b, p, p);
    if (p > b.bufferLength) fillPlain(b.bufferLength, p, ' ');
    b.text[static_cast<std::size_t>(p)] = c;
    if (b.hasKinds()) b.kinds[static_cast<std::size_t>(p)] = kPlainByte;
    if (p >= b.bufferLength) b.bufferLength = p + 1;
    b.lineDirty = true;
    return p + 2;
}

int TextBuffer::overwriteChars(std::int32_t column, const std::uint8_t* text, int n) {
    LineBuffer& b = buffer_;
    if (const std::int32_t before = tabStart(column); before != column) return insertChars(before, text, n);
    const int p = line_chars::startOf(b, indexOf(column));
    if (p >= b.bufferLength) return insertChars(column, text, n);
    // The character at the column goes, and the text takes its place.
    LineBuffer saved = b;
    deleteChars(p + 1, 1);
    const int end = n == 1 ? insertChar(p + 1, text[0]) : insertChars(p + 1, text, n);
    if (end == 0) buffer_ = saved;
    return end;
}

bool TextBuffer::deleteChars(std::int32_t column, int n, std::string* collection) {
    LineBuffer& b = buffer_;
    if (column < 1 || column > b.bufferLength || n <= 0) return false;
    // Only whole characters go.
    int p = line_chars::startOf(b, static_cast<int>(column) - 1);
    int last = std::min(static_cast<int>(column) - 1 + n, b.bufferLength) - 1;
    const TextSettings s = b.hasKinds() ? settings() : TextSettings{};
    if (b.hasTabs && s.keepTabs) {
        // A tab that stays a tab goes whole.
        p = tab_runs::runStart(b, p);
        last = tab_runs::runEnd(b, last);
    }
    n = line_chars::after(b, last) - p;
    willChange();
    if (collection != nullptr) {
        // A whole tab run goes into the collection as its tab.
        for (int i = p; i < p + n; ++i) {
            const std::uint8_t kind = b.kind(i);
            if (isTabKind(kind)) {
                int first = i, end = i;
                tab_runs::runAround(b, i, first, end);
                if (first >= p && end < p + n) {
                    collection->push_back(static_cast<char>(kTab));
                    i = end;
                    continue;
                }
            }
            if (kind == kCharHead) {
                const BufferChar c = line_chars::at(b, i);
                collection->append(reinterpret_cast<const char*>(c.bytes), static_cast<std::size_t>(c.size));
                continue;
            }
            if (kind == kCharTail) continue;
            collection->push_back(static_cast<char>(b.text[static_cast<std::size_t>(i)]));
        }
    }
    // Runs cut by the deletion become ordinary blanks.
    tab_runs::dissolve(b, p, p);
    tab_runs::dissolve(b, p + n - 1, p + n - 1);
    const int delta = b.hasTabs ? tab_runs::reflowDelta(b, p + n, -n, s.tabWidth) : 0;
    removeAt(p, n);
    b.lineDirty = true;
    report({TextChange::Kind::CharsDeleted, lineNo_, p + 1, n});
    reflow(p, delta);
    // A byte beyond ASCII may join what the deletion brought next to it.
    if ((b.hasChars || (p < b.bufferLength && b.text[static_cast<std::size_t>(p)] >= 0x80)) && settings().utf8)
        rejoinAt(p);
    return true;
}

void TextBuffer::rejoinAt(int p) {
    // What the deletion brought together is read again as it would be read
    // from the file (a letter and the mark after the deleted character).
    LineBuffer& b = buffer_;
    if (p <= 0 || p >= b.bufferLength || isTabKind(b.kind(p - 1)) || isTabKind(b.kind(p))) return;
    if (b.text[static_cast<std::size_t>(p)] < 0x80 && b.kind(p) == kPlainByte) return;
    const int left = line_chars::before(b, p);
    const int right = line_chars::after(b, p);
    std::array<std::uint8_t, 2 * unicode::kMaxCharBytes> joined;
    const int m = bytesOf(b, left, right, joined.data());
    LineBuffer& piece = scratch();
    TextSettings plain = settings();
    plain.expandTabs = false;
    decodeLine(joined.data(), m, plain, piece);
    // Nothing joined: the first character is the one on the left alone.
    if (piece.clipped || line_chars::at(piece, 0).size == line_chars::at(b, left).size) return;
    splice(left, right, piece, left);
}

bool TextBuffer::replaceChar(std::int32_t column, const std::uint8_t* text, int n) {
    LineBuffer& b = buffer_;
    const int p = line_chars::startOf(b, indexOf(column));
    if (p >= b.bufferLength || n <= 0) return false;
    const BufferChar c = line_chars::at(b, p);
    if (c.size == n && std::memcmp(c.bytes, text, static_cast<std::size_t>(n)) == 0) return true;
    if (n == 1 && c.size == 1 && text[0] < 0x80) {
        setChar(p + 1, text[0]);
        return true;
    }
    LineBuffer& piece = scratch();
    TextSettings plain = settings();
    plain.expandTabs = false;
    decodeLine(text, n, plain, piece);
    if (piece.clipped) return false;
    return splice(p, p + c.columns, piece, p + piece.bufferLength) != 0;
}

void TextBuffer::setChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    const int p = indexOf(column);
    if (p >= b.bufferLength || b.text[static_cast<std::size_t>(p)] == c || b.kind(p) == kCharHead ||
        b.kind(p) == kCharTail)
        return;
    willChange();
    tab_runs::dissolve(b, p, p);
    b.text[static_cast<std::size_t>(p)] = c;
    b.lineDirty = true;
}

void TextBuffer::untabBuffer() {
    if (buffer_.hasTabs) willChange();
    tab_runs::dissolveAll(buffer_);
    buffer_.lineDirty = true;
}

void TextBuffer::setBuffer(const std::uint8_t* text, int n) {
    willChange();
    const bool continued = buffer_.continued;
    n = std::clamp(n, 0, kMaxLineBytes);
    // `text` may lie in the buffer itself.
    std::array<std::uint8_t, kMaxLineBytes> copy;
    if (n > 0) std::memcpy(copy.data(), text, static_cast<std::size_t>(n));
    // Read as the line would be read from the file: tabs as their runs.
    decodeLine(copy.data(), n, settings(), buffer_);
    buffer_.clipped = false;
    buffer_.continued = continued;
    buffer_.lineDirty = true;
}

}  // namespace tovik
