/*
 * Converts between byte offsets and buffer positions by walking the line from its start, because a
 * tab's width depends on where it begins; without expansion both conversions return their
 * argument.
 */
#include "block/search_line.h"

#include <algorithm>
#include <cstring>

#include "text/line_buffer.h"
#include "text/tab_runs.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

}  // namespace

StoredLineColumns::StoredLineColumns(const std::uint8_t* text, int length, const TextSettings& settings)
    : text_(text), length_(std::clamp(length, 0, kMaxLineLength)), width_(std::max(settings.tabWidth, 1)) {
    // A negative expanded length leaves the tabs one column wide.
    expanded_ = settings.expandTabs && length_ > 0 &&
                std::memchr(text_, kTab, static_cast<std::size_t>(length_)) != nullptr &&
                tab_runs::expandedLength(text_, length_, width_) >= 0;
}

int StoredLineColumns::positionOf(int offset) const {
    if (!expanded_) return offset;
    const int bytes = std::clamp(offset, 0, length_);
    int position = 0;
    // With width 8, a tab at position 3 moves on to (3 / 8 + 1) * 8 = 8.
    for (int i = 0; i < bytes; ++i) position = text_[i] == kTab ? (position / width_ + 1) * width_ : position + 1;
    return position + (offset - bytes);
}

int StoredLineColumns::offsetAt(int position) const {
    if (!expanded_) return position;
    int start = 0;
    for (int i = 0; i < length_; ++i) {
        const int end = text_[i] == kTab ? (start / width_ + 1) * width_ : start + 1;
        // For "a", a tab and "b" with width 8, positions 1 to 7 all give offset 1, the tab.
        if (position < end) return i;
        start = end;
    }
    return length_ + std::max(position - start, 0);
}

}  // namespace tovik
