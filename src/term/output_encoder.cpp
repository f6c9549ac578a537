#include "term/output_encoder.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <cstdio>
#include <cstring>

namespace tovik {
namespace {

// A short control sequence built on the stack, so that candidate cursor moves
// can be compared by length before one is sent.
struct Seq {
    char b[40];
    int n = 0;
    void put(char c) { b[n++] = c; }
    void put(const char* s) {
        while (*s) b[n++] = *s++;
    }
    void num(int v) {
        char t[12];
        int k = 0;
        do {
            t[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (k > 0) b[n++] = t[--k];
    }
    // CSI n <final>, with n left out when it is 1 (the default of these sequences).
    void csi(int v, char final) {
        put("\x1b[");
        if (v != 1) num(v);
        put(final);
    }
    void add(const Seq& o) {
        std::memcpy(b + n, o.b, static_cast<std::size_t>(o.n));
        n += o.n;
    }
};

// Absolute move (CUP), 0-based arguments.
Seq cup(int row, int col) {
    Seq s;
    s.put("\x1b[");
    if (row != 0 || col != 0) s.num(row + 1);
    if (col != 0) {
        s.put(';');
        s.num(col + 1);
    }
    s.put('H');
    return s;
}

// A move along the current row from column `from` to column `to` by sequences alone.
Seq horizontal(int from, int to) {
    Seq best;
    if (from == to) return best;
    if (to == 0) {
        best.put('\r');
        return best;
    }
    Seq cha;
    cha.csi(to + 1, 'G');
    best = cha;
    Seq rel;
    if (to > from) {
        rel.csi(to - from, 'C');
    } else if (from - to <= 3) {
        for (int i = 0; i < from - to; ++i) rel.put('\b');
    } else {
        rel.csi(from - to, 'D');
    }
    if (rel.n < best.n) best = rel;
    return best;
}

void appendColour(std::string& out, bool truecolor, bool background, int pc) {
    char t[24];
    int n;
    if (truecolor) {
        std::uint32_t rgb = kVgaPalette[pc];
        n = std::snprintf(t, sizeof t, "%d;2;%u;%u;%u", background ? 48 : 38, (rgb >> 16) & 0xFF,
                          (rgb >> 8) & 0xFF, rgb & 0xFF);
    } else {
        int base = pc < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
        n = std::snprintf(t, sizeof t, "%d", base + kPcToAnsi[pc & 7]);
    }
    out.append(t, static_cast<std::size_t>(n));
}

constexpr int kMaxMoves = 4;       // bands of rows moved in one update
constexpr int kMaxShift = 32;      // the most characters shifted in a row at once
constexpr int kMaxShiftTries = 8;  // candidate shifts looked at per row, each way

// What sending things takes, about, in bytes: the figures the choices between
// ways of updating (moving rows, shifting characters, drawing anew) weigh.
constexpr int kMoveBytes = 12;        // a band of rows moved: the cursor placed, IL or DL, the region reset
constexpr int kRegionBytes = 8;       // and a scroll region set for it
constexpr int kToRowBytes = 4;        // the cursor brought to a row's first difference
constexpr int kMostSkipBytes = 5;     // past matching cells: a cursor move at most, fewer cells written again
constexpr int kPenBytes = 3;          // an SGR's frame, CSI ... m
constexpr int kColourBytes = 3;       // a colour in it: ";34"
constexpr int kTrueColourBytes = 17;  // or ";38;2;170;170;170"

// What a cell shows but its colours: its code point or cluster and its flags.
constexpr Cell kCharBits = ~(Cell{0xFF} << kAttrShift);

constexpr bool isBlank(Cell c) { return (c & kCharBits) == U' '; }

// A code point that may go out as text: controls (C0, C1, DEL), surrogates
// and what lies past Unicode go out as U+FFFD.
constexpr bool sendable(std::uint32_t cp) {
    return cp >= 0x20 && (cp < 0x7F || cp >= 0xA0) && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
}

constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 length of what goes out for code point `cp`.
constexpr int sentBytes(std::uint32_t cp) {
    if (!sendable(cp)) return 3;
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// The same, quicker for what is most of a screen (ASCII).
inline int plainBytes(std::uint32_t cp) { return cp - 0x20u < 0x5Fu ? 1 : sentBytes(cp); }

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (!sendable(cp)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    char b[4];
    int n;
    if (cp < 0x800) {
        b[0] = static_cast<char>(0xC0 | (cp >> 6));
        b[1] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp < 0x10000) {
        b[0] = static_cast<char>(0xE0 | (cp >> 12));
        b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        b[2] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        b[0] = static_cast<char>(0xF0 | (cp >> 18));
        b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        b[3] = static_cast<char>(0x80 | (cp & 0x3F));
        n = 4;
    }
    out.append(b, static_cast<std::size_t>(n));
}

// True when no cell of the n holds a cluster or a right half.
bool plainCells(const Cell* p, int n) {
    Cell flags = 0;
    for (int i = 0; i < n; ++i) flags |= p[i];
    return (flags & kCellFlags) == 0;
}

// Rows with equal hashes are compared in full before one is taken for the
// other. A cluster cell counts with its code points.
std::uint64_t hashRow(const Cell* p, int n, const ClusterTable& clusters) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    std::uint64_t flags = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {  // four cells a step, the second two turned over the first
        std::uint64_t a, b;
        std::memcpy(&a, p + i, sizeof a);
        std::memcpy(&b, p + i + 2, sizeof b);
        flags |= a | b;
        h = (h ^ (a + ((b << 29) | (b >> 35)))) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i) {
        flags |= p[i];
        h = (h ^ p[i]) * 0xC4CEB9FE1A85EC53ull;
    }
    if (((flags | flags >> 32) & kClusterBit) != 0) {
        for (int c = 0; c < n; ++c) {
            if (!isClusterCell(p[c])) continue;
            for (char32_t cp : clusters.codePoints(cellCode(p[c]))) h = (h ^ cp) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
        }
    }
    return h;
}

// What ICH (`insert`) or DCH of n cells at column `at` (at + n < cols) does
// to a row of `cols` cells as the terminal keeps it, and which cells of it are
// then unknown: those that come in, and a wide character cut in half at the
// right edge, whose left half stays in the last column in a form of each
// terminal's own (libvterm draws it in one column, tmux keeps it two wide).
// False, changing nothing, where terminals differ in what the shift leaves:
// one that starts on the right half of a wide character, or a DCH that takes
// one half of a wide character and leaves the other. A right half of which
// the encoder knows nothing counts as one. What comes in is a blank of
// colours unknown.
bool shiftCells(Cell* cell, std::uint8_t* unknown, int cols, int at, int n, bool insert) {
    if (isRightHalf(cell[at])) return false;
    const int in = insert ? at : cols - n;
    if (insert) {
        const bool cut = isRightHalf(cell[cols - n]);
        std::copy_backward(cell + at, cell + cols - n, cell + cols);
        std::copy_backward(unknown + at, unknown + cols - n, unknown + cols);
        if (cut) unknown[cols - 1] = 1;
    } else {
        if (isRightHalf(cell[at + n])) return false;
        std::copy(cell + at + n, cell + cols, cell + at);
        std::copy(unknown + at + n, unknown + cols, unknown + at);
    }
    std::fill(cell + in, cell + in + n, kBlankCell);
    std::fill(unknown + in, unknown + in + n, std::uint8_t{1});
    return true;
}

bool sameCells(const Cell* a, const Cell* b, int n) {
    return std::memcmp(a, b, sizeof(Cell) * static_cast<std::size_t>(n)) == 0;
}

}  // namespace

OutputEncoder::OutputEncoder(EncoderOptions options) : options_(options) {}

void OutputEncoder::setOptions(const EncoderOptions& options) {
    if (options == options_) return;
    options_ = options;
    valid_ = false;
}

void OutputEncoder::setPen(std::uint8_t attr, std::string& out) {
    if (pen_ == attr) return;
    const bool blink = options_.blink;
    auto fg = [](int a) { return a & 0x0F; };
    auto bg = [blink](int a) { return blink ? (a >> 4) & 0x07 : (a >> 4) & 0x0F; };
    auto blinks = [blink](int a) { return blink && (a & 0x80) != 0; };
    out += "\x1b[";
    if (pen_ < 0) {
        out += "0;";
        appendColour(out, options_.truecolor, false, fg(attr));
        out += ';';
        appendColour(out, options_.truecolor, true, bg(attr));
        if (blinks(attr)) out += ";5";
    } else {
        bool first = true;
        auto sep = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (fg(attr) != fg(pen_)) {
            sep();
            appendColour(out, options_.truecolor, false, fg(attr));
        }
        if (bg(attr) != bg(pen_)) {
            sep();
            appendColour(out, options_.truecolor, true, bg(attr));
        }
        if (blinks(attr) != blinks(pen_)) {
            sep();
            out += blinks(attr) ? "5" : "25";
        }
        if (first) {  // the two attributes look the same here
            out.resize(out.size() - 2);
            pen_ = attr;
            return;
        }
    }
    out += 'm';
    pen_ = attr;
}

inline void OutputEncoder::putPlain(Cell cell, std::string& out) {
    if (cellAttr(cell) != pen_) setPen(cellAttr(cell), out);
    const std::uint32_t cp = cellCode(cell);
    if (cp >= 0x20 && cp < 0x7F)
        out += static_cast<char>(cp);
    else
        appendUtf8(out, cp);
    if (++pos_.col >= cols_) posKnown_ = false;  // the terminal now waits to wrap
}

int OutputEncoder::putUnit(const Cell* row, int c, std::string& out) {
    const Cell cell = row[c];
    setPen(cellAttr(cell), out);
    const bool wide = c + 1 < cols_ && isRightHalf(row[c + 1]) && !isRightHalf(cell);
    std::uint32_t first = U' ';  // a right half with nothing wide before it shows a blank
    if ((cell & kCellFlags) == 0) {
        first = cellCode(cell);
        appendUtf8(out, first);
    } else if (!isRightHalf(cell)) {
        const std::u32string_view points = clusters_->codePoints(cellCode(cell));
        first = points.empty() ? 0 : points[0];
        appendUtf8(out, first);
        for (std::size_t i = 1; i < points.size(); ++i)
            if (sendable(points[i])) appendUtf8(out, points[i]);
    } else {
        out += ' ';
    }
    // U+FFFD in place of a wide character is narrow: a blank covers the right half.
    if (wide && !sendable(first)) out += ' ';
    const int n = wide ? 2 : 1;
    pos_.col += n;
    if (pos_.col >= cols_) posKnown_ = false;  // the terminal now waits to wrap
    return n;
}

int OutputEncoder::cellBytes(Cell cell) const {
    if ((cell & kCellFlags) == 0) return plainBytes(cellCode(cell));
    if (isRightHalf(cell)) return 0;
    const std::u32string_view points = clusters_->codePoints(cellCode(cell));
    int bytes = points.empty() ? 3 : sentBytes(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        if (sendable(points[i])) bytes += sentBytes(points[i]);
    return bytes;
}

// Two blanks with the same background look the same whatever their
// foreground: a recoloured empty row needs no bytes.
bool OutputEncoder::looksSame(Cell want, Cell have) const {
    if ((want & kCharBits) != (have & kCharBits) || !isBlank(want)) return false;
    const unsigned background = options_.blink ? 0x70 : 0xF0;
    return ((cellAttr(want) ^ cellAttr(have)) & background) == 0;
}

int OutputEncoder::rowCost(const Cell* want, const Cell* have, const std::uint8_t* unknown, int from, int to,
                           int limit) const {
    const int colourBytes = options_.truecolor ? kTrueColourBytes : kColourBytes;
    int bytes = 0;
    int gap = -1;  // matching cells since the last difference, -1 before the first
    int pen = -1;  // the colours the last cell sent is drawn in; the first usually carry over from the row before
    for (int c = from; c < to && bytes < limit; ++c) {
        const Cell w = want[c], h = have[c];
        if (!unknown[c] && (h == w || (((h ^ w) & kCharBits) == 0 && looksSame(w, h)))) {
            if (gap >= 0) ++gap;
            continue;
        }
        if (gap < 0)
            bytes += kToRowBytes;
        else if (gap > 0)
            bytes += std::min(gap, kMostSkipBytes);
        gap = 0;
        const int attr = cellAttr(w);
        if (pen >= 0 && attr != pen) {
            bytes += kPenBytes;
            if (((attr ^ pen) & 0x0F) != 0) bytes += colourBytes;
            if (((attr ^ pen) & 0xF0) != 0) bytes += colourBytes;
        }
        pen = attr;
        bytes += (w & kCellFlags) == 0 ? plainBytes(cellCode(w)) : cellBytes(w);
    }
    return bytes;
}

// The hashes of the rows shown carry over from the update that sent them.
std::uint64_t OutputEncoder::shownRowHash(int r) {
    if (!hashKnown_[r]) {
        shownHash_[r] = hashRow(shownRow(r), cols_, *clusters_);
        hashKnown_[r] = 1;
    }
    return shownHash_[r];
}

int OutputEncoder::costNow(const Cell* cells, int r) {
    if (rowCost_[r] < 0)
        rowCost_[r] = !rowUnknown_[r] && sameCells(wantRow(cells, r), shownRow(r), cols_)
                          ? 0
                          : rowCost(wantRow(cells, r), shownRow(r), unknownRow(r), 0, cols_, INT_MAX);
    return rowCost_[r];
}

int OutputEncoder::fullCost(const Cell* cells, int r) {
    if (fullCost_[r] < 0) fullCost_[r] = rowCost(wantRow(cells, r), shownRow(r), allUnknown_.data(), 0, cols_, INT_MAX);
    return fullCost_[r];
}

// Rows with the same cells share a class: each shown row that is known gets
// one, and each new row the class of a shown row it equals (-1: none), so
// that comparing rows in the search for moves is comparing two numbers.
bool OutputEncoder::classifyRows(const Cell* cells) {
    const int rows = rows_, cols = cols_;
    wantHash_.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        wantHash_[r] = rowChanged_[r] ? hashRow(wantRow(cells, r), cols, *clusters_) : shownRowHash(r);
    wantHashed_ = true;
    rowCost_.assign(static_cast<std::size_t>(rows), -1);
    fullCost_.assign(static_cast<std::size_t>(rows), -1);
    allUnknown_.assign(static_cast<std::size_t>(cols), 1);

    shownClass_.assign(static_cast<std::size_t>(rows), -1);
    wantClass_.assign(static_cast<std::size_t>(rows), -1);
    byHash_.clear();
    for (int j = 0; j < rows; ++j)
        if (!rowUnknown_[j]) byHash_.push_back({shownRowHash(j), j});
    std::sort(byHash_.begin(), byHash_.end());
    int classes = 0;
    for (std::size_t g = 0; g < byHash_.size();) {
        std::size_t end = g;
        while (end < byHash_.size() && byHash_[end].first == byHash_[g].first) ++end;
        for (std::size_t a = g; a < end; ++a) {
            const int j = byHash_[a].second;
            for (std::size_t b = g; b < a && shownClass_[j] < 0; ++b) {
                const int k = byHash_[b].second;
                if (shownClass_[k] >= 0 && sameCells(shownRow(j), shownRow(k), cols)) shownClass_[j] = shownClass_[k];
            }
            if (shownClass_[j] < 0) shownClass_[j] = classes++;
        }
        g = end;
    }
    bool anyMoved = false;
    for (int i = 0; i < rows; ++i) {
        if (!rowChanged_[i] && !rowUnknown_[i]) {
            wantClass_[i] = shownClass_[i];
            continue;
        }
        auto at = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair<std::uint64_t, int>{wantHash_[i], 0});
        for (; at != byHash_.end() && at->first == wantHash_[i] && wantClass_[i] < 0; ++at)
            if (sameCells(wantRow(cells, i), shownRow(at->second), cols)) wantClass_[i] = shownClass_[at->second];
        anyMoved |= wantClass_[i] >= 0 && wantClass_[i] != shownClass_[i];
    }
    return anyMoved;
}

// Weighs a band whose rows gain `gain` bytes by the move: it becomes the best
// when it saves more than the best so far, after the move's own bytes and
// those of drawing anew the rows it brings in.
void OutputEncoder::considerBand(const Cell* cells, RowMove band, int gain, RowMove& best) {
    if (band.by > 0 && band.first == 0 && !options_.alternateScreen) {
        // Lines deleted at the top row could reach the scrollback: the band starts below it.
        gain -= costNow(cells, 0);
        band.first = 1;
        if (band.first > band.last) return;
    }
    const bool region = band.top() != 0 || band.bottom() != rows_ - 1;
    band.net = gain - kMoveBytes - (region ? kRegionBytes : 0);
    if (band.net <= best.net) return;
    // The rows brought in: below the band when it went up, above it when it went down.
    const int from = band.by > 0 ? band.last + 1 : band.top(), to = band.by > 0 ? band.bottom() : band.first - 1;
    for (int r = from; r <= to && band.net > best.net; ++r) band.net -= fullCost(cells, r) - costNow(cells, r);
    if (band.net > best.net) best = band;
}

// A band gains only by its rows that show something else now, so the
// distances worth trying are those from such a row to a shown row of its
// class; for each, the runs of rows that match at that distance are the bands.
OutputEncoder::RowMove OutputEncoder::bestMove(const Cell* cells) {
    const int rows = rows_;
    RowMove best;
    byHash_.clear();
    for (int j = 0; j < rows; ++j)
        if (shownClass_[j] >= 0) byHash_.push_back({static_cast<std::uint64_t>(shownClass_[j]), j});
    std::sort(byHash_.begin(), byHash_.end());
    distanceTried_.assign(static_cast<std::size_t>(2 * rows), 0);
    for (int m = 0; m < rows; ++m) {
        if (wantClass_[m] < 0 || wantClass_[m] == shownClass_[m]) continue;
        const std::uint64_t key = static_cast<std::uint64_t>(wantClass_[m]);
        auto at = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair<std::uint64_t, int>{key, 0});
        for (; at != byHash_.end() && at->first == key; ++at) {
            const int by = at->second - m;
            if (by == 0 || distanceTried_[static_cast<std::size_t>(by + rows)]) continue;
            distanceTried_[static_cast<std::size_t>(by + rows)] = 1;
            const int from = std::max(0, -by), to = std::min(rows, rows - by);
            for (int i = from; i < to;) {
                if (!showsShown(i, i + by)) {
                    ++i;
                    continue;
                }
                int last = i, gain = 0;
                for (; last < to && showsShown(last, last + by); ++last) gain += costNow(cells, last);
                considerBand(cells, {by, i, last - 1}, gain, best);
                i = last;
            }
        }
    }
    return best;
}

// The scroll region around the move (or the whole screen again), the cursor
// to its top, and the lines deleted (moved up) or inserted (moved down).
void OutputEncoder::sendMove(const RowMove& move, bool& regionSet, std::string& out) {
    const int top = move.top(), bottom = move.bottom();
    Seq s;
    if (top != 0 || bottom != rows_ - 1) {
        s.put("\x1b[");
        s.num(top + 1);
        s.put(';');
        s.num(bottom + 1);
        s.put('r');
        regionSet = true;
    } else if (regionSet) {
        s.put("\x1b[r");
        regionSet = false;
    }
    s.add(cup(top, 0));
    s.csi(move.by > 0 ? move.by : -move.by, move.by > 0 ? 'M' : 'L');
    out.append(s.b, static_cast<std::size_t>(s.n));
}

void OutputEncoder::copyShownRow(int from, int to) {
    const std::size_t width = static_cast<std::size_t>(cols_);
    std::copy_n(shownRow(from), width, shownRow(to));
    std::copy_n(unknownRow(from), width, unknownRow(to));
    rowUnknown_[to] = rowUnknown_[from];
    shownHash_[to] = shownHash_[from];
    hashKnown_[to] = hashKnown_[from];
    shownClass_[to] = shownClass_[from];
    rowCost_[to] = -1;
}

void OutputEncoder::forgetShownRow(int r) {
    std::fill_n(unknownRow(r), static_cast<std::size_t>(cols_), std::uint8_t{1});
    rowUnknown_[r] = 1;
    hashKnown_[r] = 0;
    shownClass_[r] = -1;
    rowCost_[r] = -1;
}

// What the terminal shows after the move: the rows of the region shifted,
// those brought in unknown.
void OutputEncoder::applyMove(const RowMove& move) {
    const int top = move.top(), bottom = move.bottom();
    const int k = move.by > 0 ? move.by : -move.by;
    std::fill(rowChanged_.begin() + top, rowChanged_.begin() + bottom + 1, std::uint8_t{1});
    if (move.by > 0) {
        for (int r = top; r <= bottom - k; ++r) copyShownRow(r + k, r);
        for (int r = bottom - k + 1; r <= bottom; ++r) forgetShownRow(r);
    } else {
        for (int r = bottom; r >= top + k; --r) copyShownRow(r - k, r);
        for (int r = top; r < top + k; ++r) forgetShownRow(r);
    }
}

// Finds the band of rows whose old contents now show higher or lower and
// saves the most bytes by being moved there (Return, deleted and inserted
// lines, scrolling), scrolls it with IL or DL in a scroll region around it,
// and repeats for other bands. The rows a move brings in are unknown, to be
// drawn in full.
void OutputEncoder::moveRows(const Cell* cells, int changed, std::string& out) {
    if (changed < 2) return;  // a single row gains nothing from moving
    // A band gains only by its rows that show something else now.
    if (!classifyRows(cells)) return;
    bool regionSet = false, moved = false;
    for (int round = 0; round < kMaxMoves; ++round) {
        const RowMove move = bestMove(cells);
        if (move.by == 0) break;
        sendMove(move, regionSet, out);
        applyMove(move);
        moved = true;
    }
    if (regionSet) out += "\x1b[r";  // which also homes the cursor
    if (moved) posKnown_ = false;
}

// A row whose old contents, shifted right (characters put in) or left (taken
// out) from its first difference, match much of its new contents: the
// terminal shifts them with ICH or DCH, and only the rest is sent. Both shift
// the whole rest of the row, to the terminal's last column, with the colours;
// what comes in at the shift (ICH) or at the row's end (DCH) is unknown and
// drawn after, and so is a border cell that moved away from the edge. Where
// the row ends alike before and after (its blanks and a border column), the
// shift can stop there instead: with DCH where that end begins and ICH at the
// change (or the other way round), the cells that come in at the row's end
// go out again, and the end stays where it is. Rows of wide characters and
// clusters shift too, but only where every terminal leaves the same (see
// shiftCells): never from inside a wide character, nor cutting one in a DCH.
void OutputEncoder::shiftCharacters(int r, const Cell* cells, std::string& out) {
    const int cols = cols_;
    const Cell* want = cells + static_cast<std::size_t>(r) * cols;
    Cell* have = shown_.data() + static_cast<std::size_t>(r) * cols;
    std::uint8_t* unknown = unknown_.data() + static_cast<std::size_t>(r) * cols;
    const auto matches = [&](int c) { return !unknown[c] && (have[c] == want[c] || looksSame(want[c], have[c])); };
    int p = 0;
    while (p < cols && matches(p)) ++p;
    // A wide character whose right half alone differs: the shift starts with it.
    if (p > 0 && p < cols && (isRightHalf(have[p]) || isRightHalf(want[p]))) --p;
    if (p >= cols - 1) return;
    int end = -1;  // [end, cols) is the same before and after; -1: not found yet
    const auto findEnd = [&] {
        if (end < 0)
            for (end = cols; end > p && matches(end - 1);) --end;
    };
    const auto seqBytes = [](int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; };

    // A shift of n characters at p, to the row's end or only up to `end`.
    struct Shift {
        int n = 0;
        bool insert = false, bounded = false;
    };
    // Leaves in scratch_ and scratchUnknown_ [p, cols) what the row shows
    // after the shift, as the terminal carries out its sequences one by one;
    // false when the terminal's result is not known.
    scratch_.resize(static_cast<std::size_t>(cols));
    scratchUnknown_.resize(static_cast<std::size_t>(cols));
    const auto shifted = [&](Shift sh) {
        Cell* cell = scratch_.data();
        std::uint8_t* unk = scratchUnknown_.data();
        std::copy(have + p, have + cols, cell + p);
        std::copy(unknown + p, unknown + cols, unk + p);
        if (!sh.bounded) return shiftCells(cell, unk, cols, p, sh.n, sh.insert);
        // Bounded: the second shift undoes the first beyond `end`.
        const int first = sh.insert ? end - sh.n : p, second = sh.insert ? p : end - sh.n;
        return shiftCells(cell, unk, cols, first, sh.n, false) && shiftCells(cell, unk, cols, second, sh.n, true);
    };
    int best = -1;  // the bytes of the best way so far; -1: not counted yet
    Shift chosen;
    const auto tryShift = [&](Shift sh, int extra) {
        if (best < 0) best = rowCost(want, have, unknown, p, cols, INT_MAX);  // without a shift
        if (!shifted(sh)) return;
        const int bytes = extra + rowCost(want, scratch_.data(), scratchUnknown_.data(), p, cols, best - extra);
        if (bytes < best) {
            best = bytes;
            chosen = sh;
        }
    };
    // Candidates: the first two cells that would move land on their places.
    const auto pairAt = [](const Cell* row, int c) {
        std::uint64_t v;
        std::memcpy(&v, row + c, sizeof v);
        return v;
    };
    const bool anyUnknown = rowUnknown_[r] != 0;
    const int most = std::min(kMaxShift, cols - 2 - p);
    const auto candidate = [&](int n, bool insert) {
        findEnd();
        tryShift({n, insert, false}, seqBytes(n));
        // Bounded: the second shift at `end - n`, and a move between the two places.
        if (end < cols && end - n > p) tryShift({n, insert, true}, 2 * seqBytes(n) + horizontal(p, end - n).n);
    };
    // Blanks that would move, or land where the change begins, make no shift worth
    // sending (and match any run of blanks).
    const auto blanks = [](std::uint64_t two) {
        Cell cell[2];
        std::memcpy(cell, &two, sizeof cell);
        return isBlank(cell[0]) && isBlank(cell[1]);
    };
    const std::uint64_t moving = pairAt(have, p), landing = pairAt(want, p);
    if ((!anyUnknown || (!unknown[p] && !unknown[p + 1])) && !blanks(moving)) {
        for (int n = 1, tries = 0; n <= most && tries < kMaxShiftTries; ++n) {
            if (pairAt(want, p + n) != moving) continue;
            ++tries;
            candidate(n, true);
        }
    }
    const int mostDeleted = blanks(landing) ? 0 : most;
    for (int n = 1, tries = 0; n <= mostDeleted && tries < kMaxShiftTries; ++n) {
        if (pairAt(have, p + n) != landing || (anyUnknown && (unknown[p + n] || unknown[p + n + 1]))) continue;
        ++tries;
        candidate(n, false);
    }
    if (chosen.n == 0) return;
    Seq ich, dch;
    ich.csi(chosen.n, '@');
    dch.csi(chosen.n, 'P');
    if (!chosen.bounded) {
        moveTo(r, p, cells, out);
        out.append(chosen.insert ? ich.b : dch.b, static_cast<std::size_t>(chosen.insert ? ich.n : dch.n));
    } else if (chosen.insert) {  // the end first closes up, then the change opens
        moveTo(r, end - chosen.n, cells, out);
        out.append(dch.b, static_cast<std::size_t>(dch.n));
        moveTo(r, p, cells, out);
        out.append(ich.b, static_cast<std::size_t>(ich.n));
    } else {  // the change closes up, then the end opens again
        moveTo(r, p, cells, out);
        out.append(dch.b, static_cast<std::size_t>(dch.n));
        moveTo(r, end - chosen.n, cells, out);
        out.append(ich.b, static_cast<std::size_t>(ich.n));
    }
    shifted(chosen);
    std::copy(scratch_.begin() + p, scratch_.end(), have + p);
    std::copy(scratchUnknown_.begin() + p, scratchUnknown_.end(), unknown + p);
    rowUnknown_[r] = 1;
}

void OutputEncoder::moveTo(int row, int col, const Cell* cells, std::string& out) {
    if (posKnown_ && pos_.row == row && pos_.col == col) return;
    Seq best = cup(row, col);
    if (posKnown_) {
        if (pos_.row == row) {
            Seq h = horizontal(pos_.col, col);
            if (h.n < best.n) best = h;
            // Writing the cells in between again costs their glyphs, and may be the cheapest way forward.
            // Only narrow characters of one code point, none of them the left half of a wide one.
            if (col > pos_.col && pen_ >= 0) {
                const Cell* line = cells + static_cast<std::size_t>(row) * cols_;
                int bytes = 0;
                bool same = col >= cols_ || !isRightHalf(line[col]);
                for (int c = pos_.col; same && c < col && bytes < best.n; ++c) {
                    const Cell cell = line[c];
                    same = cellAttr(cell) == pen_ && (cell & kCellFlags) == 0;
                    bytes += sentBytes(cellCode(cell));
                }
                if (same && bytes < best.n) {
                    for (int c = pos_.col; c < col; ++c) appendUtf8(out, cellCode(line[c]));
                    pos_.col = col;
                    return;
                }
            }
        } else {
            Seq v;
            int dr = row - pos_.row;
            if (dr > 0 && col == 0 && dr <= 3) {
                v.put('\r');
                for (int i = 0; i < dr; ++i) v.put('\n');
            } else {
                if (dr > 0)
                    v.csi(dr, 'B');
                else
                    v.csi(-dr, 'A');
                Seq vpa;
                vpa.csi(row + 1, 'd');
                if (vpa.n < v.n) v = vpa;
                v.add(horizontal(pos_.col, col));
            }
            if (v.n < best.n) best = v;
        }
    }
    out.append(best.b, static_cast<std::size_t>(best.n));
    pos_ = {row, col};
    posKnown_ = true;
}

void OutputEncoder::drawUnits(int r, const Cell* cells, bool all, std::string& out) {
    const int cols = cols_;
    const std::size_t at = static_cast<std::size_t>(r) * cols;
    const Cell* row = cells + at;
    Cell* shownRow = shown_.data() + at;
    std::uint8_t* unknown = unknown_.data() + at;
    need_.assign(static_cast<std::size_t>(cols), 0);
    needWork_.clear();
    const auto mark = [&](int c) {
        if (c < 0 || c >= cols || need_[c]) return;
        need_[c] = 1;
        needWork_.push_back(c);
    };
    for (int c = 0; c < cols; ++c)
        if (all || unknown[c] || (row[c] != shownRow[c] && !looksSame(row[c], shownRow[c]))) mark(c);
    // A wide character is drawn whole, and so is one of which the terminal
    // will lose a half when something is written over the other.
    while (!needWork_.empty()) {
        const int c = needWork_.back();
        needWork_.pop_back();
        if (isRightHalf(row[c]) || isRightHalf(shownRow[c])) mark(c - 1);
        if (c + 1 < cols && (isRightHalf(row[c + 1]) || isRightHalf(shownRow[c + 1]))) mark(c + 1);
    }
    for (int c = 0; c < cols;) {
        if (!need_[c]) {
            shownRow[c] = row[c];  // the same, or a blank that looks the same
            ++c;
            continue;
        }
        moveTo(r, c, cells, out);
        const int n = putUnit(row, c, out);
        for (int k = c; k < c + n; ++k) {
            shownRow[k] = row[k];
            unknown[k] = 0;
        }
        c += n;
    }
}

void OutputEncoder::encode(const Cell* cells, int cols, int rows, const CursorState& cursor,
                           const ClusterTable& clusters, std::string& out, const std::uint8_t* touched) {
    if (cols <= 0 || rows <= 0) return;
    const std::size_t start = out.size();
    if (options_.synchronizedOutput) out += "\x1b[?2026h";
    const std::size_t body = out.size();

    // Cluster cells mean what they meant only in the table they came from.
    if (&clusters != clusters_ || clusters.size() < clustersSeen_) valid_ = false;
    clusters_ = &clusters;
    clustersSeen_ = clusters.size();
    const bool full = !valid_ || cols != cols_ || rows != rows_;
    if (full) {
        cols_ = cols;
        rows_ = rows;
        shown_.assign(cells, cells + static_cast<std::size_t>(cols) * rows);
        unknown_.assign(shown_.size(), 0);
        rowUnknown_.assign(static_cast<std::size_t>(rows), 0);
        shownHash_.assign(static_cast<std::size_t>(rows), 0);
        hashKnown_.assign(static_cast<std::size_t>(rows), 0);
        posKnown_ = false;
        pen_ = -1;
        cursorVisible_ = -1;
        shape_ = -1;
        valid_ = true;
        out += "\x1b[0m\x1b[2J";
    } else {
        rowChanged_.resize(static_cast<std::size_t>(rows));
        int changed = 0;
        for (int r = 0; r < rows; ++r) {
            const std::size_t at = static_cast<std::size_t>(r) * cols;
            rowChanged_[r] =
                (touched == nullptr || touched[r] != 0) && !sameCells(cells + at, shown_.data() + at, cols);
            changed += rowChanged_[r];
        }
        wantHashed_ = false;
        if (options_.insertDelete) moveRows(cells, changed, out);
    }

    // The cursor's row goes last: what is written there (a typed character)
    // usually leaves the terminal's cursor where it is to stand.
    const int cursorRow = cursor.shape == CursorShape::Hidden ? -1 : std::clamp(cursor.row, 1, rows) - 1;
    for (int i = 0; i < rows; ++i) {
        const int r = cursorRow < 0 || i < cursorRow ? i : i + 1 < rows ? i + 1 : cursorRow;
        const std::size_t at = static_cast<std::size_t>(r) * cols;
        const Cell* row = cells + at;
        Cell* shownRow = shown_.data() + at;
        std::uint8_t* unknown = unknown_.data() + at;
        if (!full && (!rowChanged_[r] || (!rowUnknown_[r] && sameCells(row, shownRow, cols)))) continue;
        if (!full && options_.insertDelete) shiftCharacters(r, cells, out);
        if (!plainCells(row, cols) || (!full && !plainCells(shownRow, cols))) {
            drawUnits(r, cells, full, out);
        } else {
            for (int c = 0; c < cols; ++c) {
                if (!full && !unknown[c]) {
                    if (row[c] == shownRow[c]) continue;
                    if (looksSame(row[c], shownRow[c])) {
                        shownRow[c] = row[c];
                        continue;
                    }
                }
                if (!posKnown_ || pos_.row != r || pos_.col != c) moveTo(r, c, cells, out);
                putPlain(row[c], out);
                shownRow[c] = row[c];
                unknown[c] = 0;
            }
        }
        rowUnknown_[r] = 0;
        // The row now shows what was asked for, whose hash is known if it was taken.
        if (!full) {
            shownHash_[r] = wantHashed_ ? wantHash_[r] : 0;
            hashKnown_[r] = wantHashed_;
        }
    }

    if (cursor.shape == CursorShape::Hidden) {
        if (cursorVisible_ != 0) out += "\x1b[?25l";
        cursorVisible_ = 0;
    } else {
        moveTo(std::clamp(cursor.row, 1, rows) - 1, std::clamp(cursor.col, 1, cols) - 1, cells, out);
        if (options_.shapeControl && shape_ != static_cast<int>(cursor.shape)) {
            out += cursor.shape == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
            shape_ = static_cast<int>(cursor.shape);
        }
        if (cursorVisible_ != 1) out += "\x1b[?25h";
        cursorVisible_ = 1;
    }

    if (out.size() == body)
        out.resize(start);
    else if (options_.synchronizedOutput)
        out += "\x1b[?2026l";
}

}  // namespace tovik
