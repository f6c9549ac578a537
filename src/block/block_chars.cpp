#include "block/block_chars.h"

#include <algorithm>
#include <cstring>

#include "edit/cursor_moves.h"
#include "edit/edit_state.h"
#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/unicode.h"

namespace tovik {

void wholeChars(const LineBuffer& line, std::int32_t& left, std::int32_t& right) {
    if (!line.hasChars) return;
    if (left >= 1 && left <= line.bufferLength) left = line_chars::startOf(line, static_cast<int>(left - 1)) + 1;
    if (right >= 1 && right <= line.bufferLength) right = line_chars::after(line, static_cast<int>(right - 1));
}

bool isWordCharIn(const EditState& ed, const std::uint8_t* p, std::size_t n, bool utf8) {
    if (p[0] < 0x80 || !utf8) return isWordChar(ed, p[0]);
    char32_t cp = 0;
    if (unicode::decode(p, n, cp) == 0) return false;
    return unicode::isLetterOrDigit(cp);
}

bool isWordCharAt(const EditState& ed, const LineBuffer& line, int pos) {
    const BufferChar c = line_chars::at(line, pos);
    if (c.columns == 0) return false;
    // A byte of its own is ASCII, or in the UTF-8 view a byte that is no UTF-8.
    const bool utf8 = ed.ring.cur().textSettings().utf8;
    if (c.size == 1) return c.bytes[0] < 0x80 || !utf8 ? isWordChar(ed, c.bytes[0]) : false;
    return isWordCharIn(ed, c.bytes, static_cast<std::size_t>(c.size), true);
}

void wholePiecedLines(const TextBuffer& text, std::int32_t& first, std::int32_t& last) {
    const std::int32_t count = text.lineCount();
    if (first >= 1 && first <= count) {
        HeapAddr node = text.nodeOfLine(first);
        while (first > 1 && goesOn(text, text.prev(node))) {
            node = text.prev(node);
            --first;
        }
    }
    if (last >= 1 && last <= count) {
        HeapAddr node = text.nodeOfLine(last);
        while (last < count && goesOn(text, node)) {
            node = text.next(node);
            ++last;
        }
    }
}

bool fitsInLine(const std::uint8_t* bytes, int n, const TextSettings& settings) {
    if (n > kMaxLineBytes) return false;
    const bool tabs = n > 0 && std::memchr(bytes, '\t', static_cast<std::size_t>(n)) != nullptr;
    if (!settings.utf8 || std::none_of(bytes, bytes + n, [](std::uint8_t c) { return c >= 0x80; })) {
        // A byte a column; tabs expanded must take their stops within the line.
        const int length = tabs && settings.expandTabs ? tab_runs::expandedLength(bytes, n, settings.tabWidth) : n;
        return length >= 0 && length <= kMaxLineLength;
    }
    LineBuffer line;
    decodeLine(bytes, n, settings, line);
    if (line.clipped) return false;
    // Tabs that would pass the last column stay single characters: the line
    // no longer shows its columns where they were.
    return !(settings.expandTabs && tabs && !line.hasTabs);
}

}  // namespace tovik
