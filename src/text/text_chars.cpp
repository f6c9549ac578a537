// Character edits in the line buffer. They never touch the list. A tab that
// comes into the buffer while tabs are expanded becomes a run of blanks that
// is stored as the tab again; runs after an edit keep their stops.
#include <algorithm>
#include <cstring>

#include "text/tab_runs.h"
#include "text/text_buffer.h"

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

}  // namespace

// Cells from pos up to the next stop, at least 1: with width 8, position 10 gives (1 + 1) * 8 - 10
// = 6, and position 8, itself a stop, gives a full 8.
int TextBuffer::tabRunLength(int pos) const {
    const int w = std::max(settings().tabWidth, 1);
    return (pos / w + 1) * w - pos;
}

// The caller must have checked that n more cells fit and that pos is not past the end. The gap
// keeps its old bytes and marks until the caller fills it.
void TextBuffer::shiftRight(int pos, int n) {
    LineBuffer& b = buffer_;
    const auto tail = static_cast<std::size_t>(b.bufferLength - pos);
    std::memmove(b.text.data() + pos + n, b.text.data() + pos, tail);
    if (b.hasTabs) std::memmove(b.tabs.data() + pos + n, b.tabs.data() + pos, tail);
    b.bufferLength += n;
}

// pos + n must not exceed bufferLength, or the unsigned tail length wraps around.
void TextBuffer::removeAt(int pos, int n) {
    LineBuffer& b = buffer_;
    const auto tail = static_cast<std::size_t>(b.bufferLength - pos - n);
    std::memmove(b.text.data() + pos, b.text.data() + pos + n, tail);
    if (b.hasTabs) std::memmove(b.tabs.data() + pos, b.tabs.data() + pos + n, tail);
    b.bufferLength -= n;
}

// Runs after the edit, with a delta taken before it. Cells are added or removed just before the
// run's last one, so its closing mark survives. A run at positions 4 to 8 with delta -1 loses cell
// 7, ends at 7 and is reported as column 8, count 1.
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
        std::fill(buffer_.tabs.begin() + last, buffer_.tabs.begin() + last + delta, kTabBlank);
        report({TextChange::Kind::CharsInserted, lineNo_, last + 1, delta});
    } else {
        const int n = -delta;
        removeAt(last - n, n);
        report({TextChange::Kind::CharsDeleted, lineNo_, last - n + 1, n});
    }
}

// Blanks fill the line up to the cell before column: with length 2 and column 5, cells 2 and 3 are
// filled and the length becomes 4. A line already long enough keeps its text but is still marked
// dirty.
void TextBuffer::padTo(std::int32_t column) {
    LineBuffer& b = buffer_;
    const int want = indexOf(column);
    if (b.bufferLength < want) {
        willChange();
        std::fill(b.text.begin() + b.bufferLength, b.text.begin() + want, std::uint8_t{' '});
        std::fill(b.tabs.begin() + b.bufferLength, b.tabs.begin() + want, kPlainByte);
        b.bufferLength = want;
    }
    b.lineDirty = true;
}

// Returns the number of cells inserted, or 0 when the line would grow too long. With width 8, an
// expanded tab at column 4 fills positions 3 to 7 and returns 5.
int TextBuffer::insertChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    const int p = indexOf(column);
    const bool tabRun = c == kTab && settings().expandTabs;  // the owner is asked only for a tab
    const int k = tabRun ? tabRunLength(p) : 1;
    const bool inside = p < b.bufferLength;
    // A run the cursor stands inside is touched: its blanks become ordinary.
    // (The run that moves is the first that starts after the cursor.)
    const bool withinRun = inside && b.hasTabs && p > 0 && b.tabs[static_cast<std::size_t>(p - 1)] == kTabBlank;
    const int delta = inside && b.hasTabs ? tab_runs::reflowDelta(b, p, k, settings().tabWidth) : 0;
    // Padding up to the cursor and the growth of the following run count too. The test stands
    // before willChange, so a refused character leaves buffer and history as they were.
    if (std::max(b.bufferLength, p) + k + delta > kMaxLineLength) return 0;

    willChange();
    if (withinRun) tab_runs::dissolve(b, p, p);
    if (inside) {
        shiftRight(p, k);
    } else {
        std::fill(b.text.begin() + b.bufferLength, b.text.begin() + p, std::uint8_t{' '});
        std::fill(b.tabs.begin() + b.bufferLength, b.tabs.begin() + p, kPlainByte);
        b.bufferLength = p + k;
    }
    if (tabRun) {
        // While hasTabs is off, shiftRight and removeAt do not move the marks, so they may be out
        // of date and must all be reset before the first run is marked.
        if (!b.hasTabs) {
            b.tabs.fill(kPlainByte);
            b.hasTabs = true;
        }
        std::fill(b.text.begin() + p, b.text.begin() + p + k, std::uint8_t{' '});
        std::fill(b.tabs.begin() + p, b.tabs.begin() + p + k, kTabBlank);
        // The closing mark keeps two adjacent tabs apart as two runs.
        b.tabs[static_cast<std::size_t>(p + k - 1)] = kTabLast;
    } else {
        b.text[static_cast<std::size_t>(p)] = c;
        b.tabs[static_cast<std::size_t>(p)] = kPlainByte;
    }
    b.lineDirty = true;
    report({TextChange::Kind::CharsInserted, lineNo_, p + 1, k});
    // The search starts behind the new cells, so a tab just inserted is not taken for the run to
    // correct.
    reflow(p + k, delta);
    return k;
}

int TextBuffer::overwriteChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    const int p = indexOf(column);
    if (c == kTab && settings().expandTabs) {
        // A tab overwrites one character and takes the columns up to its stop.
        if (p < b.bufferLength) {
            LineBuffer saved = b;
            deleteChars(column, 1);
            const int k = insertChar(column, c);
            if (k == 0) buffer_ = saved;
            return k;
        }
        return insertChar(column, c);
    }
    willChange();
    // Writing into a run ends its life as a tab; its other cells stay as ordinary blanks.
    if (p < b.bufferLength) tab_runs::dissolve(b, p, p);
    if (p > b.bufferLength) {
        std::fill(b.text.begin() + b.bufferLength, b.text.begin() + p, std::uint8_t{' '});
        std::fill(b.tabs.begin() + b.bufferLength, b.tabs.begin() + p, kPlainByte);
    }
    b.text[static_cast<std::size_t>(p)] = c;
    b.tabs[static_cast<std::size_t>(p)] = kPlainByte;
    if (p >= b.bufferLength) b.bufferLength = p + 1;
    b.lineDirty = true;
    return 1;
}

// Fails without a change when column is outside the line or n is not positive. A count past the
// end is cut: column 5, n 10 in a line of 7 deletes 3.
bool TextBuffer::deleteChars(std::int32_t column, int n, std::string* collection) {
    LineBuffer& b = buffer_;
    if (column < 1 || column > b.bufferLength || n <= 0) return false;
    const int p = static_cast<int>(column) - 1;
    n = std::min(n, b.bufferLength - p);
    willChange();
    if (collection != nullptr) {
        // A whole tab run goes into the collection as its tab.
        for (int i = p; i < p + n; ++i) {
            const std::uint8_t kind = b.hasTabs ? b.tabs[static_cast<std::size_t>(i)] : kPlainByte;
            if (kind != kPlainByte) {
                int first = i, last = i;
                tab_runs::runAround(b, i, first, last);
                // A run only partly deleted is collected blank by blank: for a run at 3 to 7 and a
                // deletion from 5, cells 5, 6 and 7 give three blanks.
                if (first >= p && last < p + n) {
                    collection->push_back(static_cast<char>(kTab));
                    i = last;
                    continue;
                }
            }
            collection->push_back(static_cast<char>(b.text[static_cast<std::size_t>(i)]));
        }
    }
    // Runs cut by the deletion become ordinary blanks.
    tab_runs::dissolve(b, p, p);
    tab_runs::dissolve(b, p + n - 1, p + n - 1);
    // Measured in the old positions, where the first kept cell is p + n; after removeAt that cell
    // is at p, where reflow looks.
    const int delta = b.hasTabs ? tab_runs::reflowDelta(b, p + n, -n, settings().tabWidth) : 0;
    removeAt(p, n);
    b.lineDirty = true;
    report({TextChange::Kind::CharsDeleted, lineNo_, column, n});
    reflow(p, delta);
    return true;
}

// Does nothing past the end or when the character is already there, so writing a blank onto a
// blank of a tab run leaves the run whole.
void TextBuffer::setChar(std::int32_t column, std::uint8_t c) {
    LineBuffer& b = buffer_;
    const int p = indexOf(column);
    if (p >= b.bufferLength || b.text[static_cast<std::size_t>(p)] == c) return;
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

// The text may overlap the buffer itself, hence memmove. The marks still describe the former text,
// so they are dissolved after the copy.
void TextBuffer::setBuffer(const std::uint8_t* text, int n) {
    willChange();
    n = std::clamp(n, 0, kMaxLineLength);
    if (n > 0) std::memmove(buffer_.text.data(), text, static_cast<std::size_t>(n));
    buffer_.bufferLength = n;
    tab_runs::dissolveAll(buffer_);
    buffer_.lineDirty = true;
}

}  // namespace tovik
