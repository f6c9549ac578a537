/*
 * Converts between a line's stored bytes, where a tab is one character, and buffer columns, where
 * it is a run of blanks. Expansion can mark each column's kind beside the text, and storing reads
 * the marks to turn a whole run back into one tab. runAround finds a run's ends from the marks
 * alone; the queries, dissolving and reflow build on it. Expansion does not touch hasTabs, yet the
 * queries and dissolving do nothing while it is false, so whoever fills the kinds must set it.
 */
#include "text/tab_runs.h"

#include <algorithm>
#include <cstring>

namespace tovik::tab_runs {

namespace {

constexpr std::uint8_t kTab = 9;

// Strictly past `column`: with width 8, column 5 gives 8 and column 8 gives 16, so a tab takes at
// least one column. `width` must not be 0, hence the clamps in the callers.
int nextStop(int column, int width) { return (column / width + 1) * width; }

bool isTabKind(std::uint8_t k) { return k == kTabBlank || k == kTabLast; }

}  // namespace

int expandedLength(const std::uint8_t* text, int n, int width) {
    width = std::max(width, 1);
    int out = 0;
    for (int i = 0; i < n; ++i) {
        out = text[i] == kTab ? nextStop(out, width) : out + 1;
        if (out > kMaxLineLength) return -1;
    }
    return out;
}

int expand(const std::uint8_t* text, int n, int width, std::uint8_t* out, std::uint8_t* kinds) {
    width = std::max(width, 1);
    int at = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] != kTab) {
            if (at >= kMaxLineLength) return -1;
            out[at] = text[i];
            if (kinds) kinds[at] = kPlainByte;
            ++at;
            continue;
        }
        const int stop = nextStop(at, width);
        // Checked before the run is written, so no blank lands past the limit.
        if (stop > kMaxLineLength) return -1;
        for (; at < stop; ++at) {
            out[at] = ' ';
            if (kinds) kinds[at] = at + 1 == stop ? kTabLast : kTabBlank;
        }
    }
    return at;
}

int storedForm(const LineBuffer& b, std::uint8_t* out) { return storedRange(b, 0, b.bufferLength, out); }

int storedRange(const LineBuffer& b, int from, int to, std::uint8_t* out, bool runsAsBlanks) {
    from = std::max(from, 0);
    to = std::min(to, b.bufferLength);
    if (from >= to) return 0;
    if (!b.hasKinds()) {
        std::memcpy(out, b.text.data() + from, static_cast<std::size_t>(to - from));
        return to - from;
    }
    int n = 0;
    for (int i = from; i < to; ++i) {
        const std::uint8_t kind = b.kinds[static_cast<std::size_t>(i)];
        if (kind == kPlainByte) {
            out[n++] = b.text[static_cast<std::size_t>(i)];
        } else if (kind == kCharHead) {
            const auto k = static_cast<std::size_t>(b.charSize[static_cast<std::size_t>(i)]);
            std::memcpy(out + n, b.chars.data() + b.charAt[static_cast<std::size_t>(i)], k);
            n += static_cast<int>(k);
        } else if (kind != kCharTail) {
            // A character's bytes all went out at its head, so its tail positions add nothing.
            int first = i, last = i;
            runAround(b, i, first, last);
            if (runsAsBlanks || first < from || last >= to) {
                // A run the range cuts is its blanks.
                out[n++] = ' ';
                // Only this position's blank is written; the next position finds the same run
                // again. With a run at 4..7 and `from` 6, positions 6 and 7 give two blanks.
                continue;
            }
            out[n++] = kTab;
            i = last;
        }
    }
    return n;
}

// `pos` must lie in a run. A kTabLast to the left belongs to the run before, which keeps adjacent
// tabs apart: in blank, last, blank, last, position 2 gives 2..3.
void runAround(const LineBuffer& b, int pos, int& first, int& last) {
    first = pos;
    while (first > 0 && b.kinds[static_cast<std::size_t>(first - 1)] == kTabBlank) --first;
    last = pos;
    while (b.kinds[static_cast<std::size_t>(last)] == kTabBlank && last + 1 < b.bufferLength &&
           isTabKind(b.kinds[static_cast<std::size_t>(last + 1)]))
        ++last;
}

int runStart(const LineBuffer& b, int pos) {
    if (!b.hasTabs || pos < 0 || pos >= b.bufferLength || !isTabKind(b.kinds[static_cast<std::size_t>(pos)])) return pos;
    int first = pos, last = pos;
    runAround(b, pos, first, last);
    return first;
}

int runEnd(const LineBuffer& b, int pos) {
    if (!b.hasTabs || pos < 0 || pos >= b.bufferLength || !isTabKind(b.kinds[static_cast<std::size_t>(pos)])) return pos;
    int first = pos, last = pos;
    runAround(b, pos, first, last);
    return last;
}

int nextRunStart(const LineBuffer& b, int pos) {
    if (!b.hasTabs) return -1;
    for (int i = std::max(pos, 0); i < b.bufferLength; ++i) {
        if (!isTabKind(b.kinds[static_cast<std::size_t>(i)])) continue;
        if (i > pos || i == 0 || b.kinds[static_cast<std::size_t>(i - 1)] != kTabBlank) return i;
        // `pos` lies inside a run: the next one starts after it.
        int first = i, last = i;
        runAround(b, i, first, last);
        i = last;
    }
    return -1;
}

void dissolve(LineBuffer& b, int from, int to) {
    if (!b.hasTabs) return;
    from = std::max(from, 0);
    to = std::min(to, b.bufferLength - 1);
    for (int i = from; i <= to; ++i) {
        if (!isTabKind(b.kinds[static_cast<std::size_t>(i)])) continue;
        int first = i, last = i;
        runAround(b, i, first, last);
        // The whole run goes, even its part outside from..to; a remainder would be stored as a tab
        // of its own.
        std::fill(b.kinds.begin() + first, b.kinds.begin() + last + 1, kPlainByte);
        i = last;
    }
}

void dissolveAll(LineBuffer& b) {
    // With multi-byte characters the kinds also mark heads and tails, which must survive, so only
    // tab marks are cleared.
    if (b.hasTabs && b.hasChars) {
        for (int i = 0; i < b.bufferLength; ++i)
            if (isTabKind(b.kinds[static_cast<std::size_t>(i)])) b.kinds[static_cast<std::size_t>(i)] = kPlainByte;
    } else if (b.hasTabs) {
        b.kinds.fill(kPlainByte);
    }
    b.hasTabs = false;
}

int reflowDelta(const LineBuffer& b, int pos, int shift, int width) {
    const int start = nextRunStart(b, pos);
    if (start < 0) return 0;
    int first = start, last = start;
    runAround(b, start, first, last);
    const int length = last - first + 1;
    const int moved = first + shift;
    // With width 8, a run at 3..7 shifted by 1 starts at 4 and needs 4 blanks instead of 5: the
    // result is -1.
    const int wanted = nextStop(moved, std::max(width, 1)) - moved;
    return wanted - length;
}

}  // namespace tovik::tab_runs
