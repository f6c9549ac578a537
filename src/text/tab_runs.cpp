/*
 * Turns stored tab characters into blanks and back. Expansion records a kind for each buffer
 * position, and those kinds alone let the stored form put one tab back for each run. The functions
 * that find, dissolve or measure runs read the same kinds and rely on a run's last position being
 * marked apart from its other blanks.
 */
#include "text/tab_runs.h"

#include <algorithm>

namespace tovik::tab_runs {

namespace {

constexpr std::uint8_t kTab = 9;

// The stop lies strictly past the column, so a tab takes at least one: with width 8, column 3
// gives 8 and column 8 gives 16.
int nextStop(int column, int width) { return (column / width + 1) * width; }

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
        if (stop > kMaxLineLength) return -1;
        for (; at < stop; ++at) {
            out[at] = ' ';
            // With width 4, a tab after one character fills positions 1 to 3: two kTabBlank, then
            // kTabLast. A one-column tab is kTabLast alone.
            if (kinds) kinds[at] = at + 1 == stop ? kTabLast : kTabBlank;
        }
    }
    return at;
}

int storedForm(const LineBuffer& b, std::uint8_t* out) {
    int n = 0;
    for (int i = 0; i < b.bufferLength; ++i) {
        const std::uint8_t kind = b.hasTabs ? b.tabs[static_cast<std::size_t>(i)] : kPlainByte;
        if (kind == kPlainByte) {
            out[n++] = b.text[static_cast<std::size_t>(i)];
            continue;
        }
        int first = i, last = i;
        runAround(b, i, first, last);
        out[n++] = kTab;
        i = last;
    }
    return n;
}

// `pos` must belong to a run. The kTabLast of a preceding run stops the backward walk, which keeps
// adjacent tabs apart.
void runAround(const LineBuffer& b, int pos, int& first, int& last) {
    first = pos;
    while (first > 0 && b.tabs[static_cast<std::size_t>(first - 1)] == kTabBlank) --first;
    last = pos;
    while (b.tabs[static_cast<std::size_t>(last)] == kTabBlank && last + 1 < b.bufferLength &&
           b.tabs[static_cast<std::size_t>(last + 1)] != kPlainByte)
        ++last;
}

int nextRunStart(const LineBuffer& b, int pos) {
    if (!b.hasTabs) return -1;
    for (int i = std::max(pos, 0); i < b.bufferLength; ++i) {
        if (b.tabs[static_cast<std::size_t>(i)] == kPlainByte) continue;
        // Beyond `pos`, a position that is not plain must start a run, because the loop skips runs
        // whole.
        if (i > pos || i == 0 || b.tabs[static_cast<std::size_t>(i - 1)] != kTabBlank) return i;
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
        if (b.tabs[static_cast<std::size_t>(i)] == kPlainByte) continue;
        int first = i, last = i;
        runAround(b, i, first, last);
        // The whole run is cleared, even where it reaches outside from..to, so no partial run
        // remains.
        std::fill(b.tabs.begin() + first, b.tabs.begin() + last + 1, kPlainByte);
        i = last;
    }
}

void dissolveAll(LineBuffer& b) {
    b.tabs.fill(kPlainByte);
    b.hasTabs = false;
}

// Only measures; the buffer is unchanged. With width 4, a run at 1 to 3 shifted by 1 starts at 2
// and needs 2 blanks, giving -1; shifted by 3 it starts at 4 and needs 4, giving +1.
int reflowDelta(const LineBuffer& b, int pos, int shift, int width) {
    const int start = nextRunStart(b, pos);
    if (start < 0) return 0;
    int first = start, last = start;
    runAround(b, start, first, last);
    const int length = last - first + 1;
    const int moved = first + shift;
    const int wanted = nextStop(moved, std::max(width, 1)) - moved;
    return wanted - length;
}

}  // namespace tovik::tab_runs
