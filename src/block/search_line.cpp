/*
 * Converts between byte offsets in a stored line and 0-based buffer positions, in one of three
 * ways the constructor settles. A UTF-8 line with non-ASCII bytes is decoded once into two lookup
 * tables; a line with expanded tabs is walked from its start at each call; in other lines offset
 * and position are equal. Filled tables are themselves the sign that they apply. The text is not
 * copied, so it must stay in place while the object is used.
 */
#include "block/search_line.h"

#include <algorithm>
#include <cstring>

#include "text/line_buffer.h"
#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/unicode.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

}  // namespace

StoredLineColumns::StoredLineColumns(const std::uint8_t* text, int length, const TextSettings& settings)
    : text_(text), length_(std::clamp(length, 0, kMaxLineBytes)), width_(std::max(settings.tabWidth, 1)) {
    if (settings.utf8 && unicode::hasNonAscii(text_, static_cast<std::size_t>(length_))) {
        LineBuffer line;
        decodeLine(text_, length_, settings, line);
        expanded_ = line.hasTabs;
        const int n = line.bufferLength;
        // The extra last entry stands for the end of the line; filling with the end values also
        // covers entries the loop does not reach.
        positions_.assign(static_cast<std::size_t>(length_) + 1, static_cast<std::uint16_t>(n));
        offsets_.assign(static_cast<std::size_t>(n) + 1, static_cast<std::uint16_t>(length_));
        int offset = 0;
        for (int pos = 0; pos < n && offset < length_;) {
            int bytes = 1, next = pos + 1;
            const std::uint8_t kind = line.kind(pos);
            if (kind == kCharHead) {
                bytes = line.charSize[static_cast<std::size_t>(pos)];
                next = line_chars::after(line, pos);
            } else if (kind == kTabBlank || kind == kTabLast) {
                // A tab is one stored byte but a run of buffer positions, so bytes stays 1 while
                // next jumps past the run.
                int first = pos, last = pos;
                tab_runs::runAround(line, pos, first, last);
                next = last + 1;
            }
            for (int b = 0; b < bytes; ++b)
                positions_[static_cast<std::size_t>(offset + b)] = static_cast<std::uint16_t>(pos);
            // A three-byte character over positions 0 and 1 gives position 0 for bytes 0 to 2, and
            // offset 0 for both positions.
            for (int p = pos; p < next; ++p) offsets_[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(offset);
            offset += bytes;
            pos = next;
        }
        return;
    }
    length_ = std::min(length_, kMaxLineLength);
    expanded_ = settings.expandTabs && length_ > 0 &&
                std::memchr(text_, kTab, static_cast<std::size_t>(length_)) != nullptr &&
                tab_runs::expandedLength(text_, length_, width_) >= 0;
}

int StoredLineColumns::positionOf(int offset) const {
    if (!positions_.empty()) {
        if (offset <= length_) return positions_[static_cast<std::size_t>(std::max(offset, 0))];
        return positions_.back() + (offset - length_);
    }
    if (!expanded_) return offset;
    const int bytes = std::clamp(offset, 0, length_);
    int position = 0;
    // With width 8, a tab at position 3 leads to 8, and one at 8 leads to 16.
    for (int i = 0; i < bytes; ++i) position = text_[i] == kTab ? (position / width_ + 1) * width_ : position + 1;
    return position + (offset - bytes);
}

int StoredLineColumns::offsetAt(int position) const {
    if (!offsets_.empty()) {
        const int n = static_cast<int>(offsets_.size()) - 1;
        if (position <= n) return offsets_[static_cast<std::size_t>(std::max(position, 0))];
        return length_ + (position - n);
    }
    if (!expanded_) return position;
    int start = 0;
    for (int i = 0; i < length_; ++i) {
        // Each character covers start up to but not including end: in "ab", tab, "c" with width 8,
        // positions 2 to 7 give offset 2 and position 8 gives 3.
        const int end = text_[i] == kTab ? (start / width_ + 1) * width_ : start + 1;
        if (position < end) return i;
        start = end;
    }
    return length_ + std::max(position - start, 0);
}

int StoredLineColumns::offsetAfter(int position) const {
    const int offset = offsetAt(position);
    if (offset >= length_) return offset + 1;
    // The first byte whose character starts after the position.
    const int first = positionOf(offset);
    // Bytes of one character share a position, so the step goes on until it changes; a search
    // starting here never begins inside a character.
    int next = offset + 1;
    while (next < length_ && positionOf(next) == first) ++next;
    return next;
}

int StoredLineColumns::columns() const { return positionOf(length_); }

}  // namespace tovik
