#include "term/output_encoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "term/cp437.h"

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

}  // namespace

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

void OutputEncoder::putCell(Cell cell, std::string& out) {
    setPen(static_cast<std::uint8_t>(cell >> 8), out);
    out += cp437Utf8(static_cast<std::uint8_t>(cell & 0xFF));
    if (++pos_.col >= cols_) posKnown_ = false;  // the terminal now waits to wrap
}

// Two blanks with the same background look the same whatever their
// foreground: a recoloured empty row needs no bytes.
bool OutputEncoder::looksSame(Cell a, Cell b) const {
    const auto blank = [](Cell c) {
        const std::uint8_t ch = c & 0xFF;
        return ch == 0x00 || ch == 0x20 || ch == 0xFF;
    };
    if ((a & 0xFF) != (b & 0xFF) || !blank(a)) return false;
    const unsigned background = options_.blink ? 0x70 : 0xF0;
    return ((a >> 8) & background) == ((b >> 8) & background);
}

void OutputEncoder::moveTo(int row, int col, const Cell* cells, std::string& out) {
    if (posKnown_ && pos_.row == row && pos_.col == col) return;
    Seq best = cup(row, col);
    if (posKnown_) {
        if (pos_.row == row) {
            Seq h = horizontal(pos_.col, col);
            if (h.n < best.n) best = h;
            // Writing the cells in between again costs their glyphs, and may be the cheapest way forward.
            if (col > pos_.col && pen_ >= 0) {
                int bytes = 0;
                bool same = true;
                for (int c = pos_.col; c < col && bytes < best.n; ++c) {
                    Cell cell = cells[row * cols_ + c];
                    if ((cell >> 8) != pen_) {
                        same = false;
                        break;
                    }
                    bytes += static_cast<int>(cp437Utf8(static_cast<std::uint8_t>(cell & 0xFF)).size());
                }
                if (same && bytes < best.n) {
                    for (int c = pos_.col; c < col; ++c)
                        out += cp437Utf8(static_cast<std::uint8_t>(cells[row * cols_ + c] & 0xFF));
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

void OutputEncoder::encode(const Cell* cells, int cols, int rows, const CursorState& cursor,
                           std::string& out) {
    if (cols <= 0 || rows <= 0) return;
    const std::size_t start = out.size();
    if (options_.synchronizedOutput) out += "\x1b[?2026h";
    const std::size_t body = out.size();

    const bool full = !valid_ || cols != cols_ || rows != rows_;
    if (full) {
        cols_ = cols;
        rows_ = rows;
        shown_.assign(cells, cells + static_cast<std::size_t>(cols) * rows);
        posKnown_ = false;
        pen_ = -1;
        cursorVisible_ = -1;
        shape_ = -1;
        valid_ = true;
        out += "\x1b[0m\x1b[2J";
    }

    for (int r = 0; r < rows; ++r) {
        const Cell* row = cells + static_cast<std::size_t>(r) * cols;
        Cell* shownRow = shown_.data() + static_cast<std::size_t>(r) * cols;
        if (!full && std::memcmp(row, shownRow, sizeof(Cell) * cols) == 0) continue;
        for (int c = 0; c < cols; ++c) {
            if (!full && row[c] == shownRow[c]) continue;
            if (!full && looksSame(row[c], shownRow[c])) {
                shownRow[c] = row[c];
                continue;
            }
            moveTo(r, c, cells, out);
            putCell(row[c], out);
            shownRow[c] = row[c];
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
