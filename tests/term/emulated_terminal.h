// A real terminal emulator (libvterm) for the terminal tests: bytes go in,
// and each cell's glyph and colours, the cursor and the modes can be read back
// in PC terms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>
#include <vterm.h>

#include "base/platform.h"
#include "term/output_encoder.h"

namespace tovik::test {

struct ShownCell {
    char32_t ch = 0;
    std::u32string chars;  // every code point of the cell: the character and the marks drawn with it
    int fg = -1, bg = -1;  // PC colour numbers 0..15, -1 when the terminal's default or unknown
    bool blink = false;
    bool indexed = false;  // false: the colour came as RGB
};

class EmulatedTerminal {
public:
    EmulatedTerminal(int cols, int rows) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        static const VTermScreenCallbacks callbacks = {
            nullptr, nullptr, nullptr, &EmulatedTerminal::onProp, &EmulatedTerminal::onBell, nullptr,
            &EmulatedTerminal::onPushLine, nullptr,
        };
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_output_set_callback(vt_, &EmulatedTerminal::onOutput, this);
        vterm_screen_reset(screen_, 1);
    }
    ~EmulatedTerminal() { vterm_free(vt_); }
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    // A resize may push lines into the scrollback by itself; only later scrolling counts.
    void resize(int cols, int rows) {
        vterm_set_size(vt_, rows, cols);
        pushed_ = 0;
    }

    ShownCell cell(int row, int col) const {  // 0-based
        VTermScreenCell c;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        ShownCell s;
        s.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
        char32_t chars[VTERM_MAX_CHARS_PER_CELL];
        std::size_t n = 0;
        while (n < VTERM_MAX_CHARS_PER_CELL && c.chars[n] != 0) chars[n] = static_cast<char32_t>(c.chars[n]), ++n;
        s.chars = n == 0 ? std::u32string(1, U' ') : std::u32string(chars, n);
        s.blink = c.attrs.blink != 0;
        s.fg = colour(c.fg, s.indexed);
        s.bg = colour(c.bg, s.indexed);
        return s;
    }
    int width(int row, int col) const {
        VTermScreenCell c;
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
        return c.width;
    }
    void cursor(int& row, int& col) const {
        VTermPos p;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        row = p.row;
        col = p.col;
    }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool altScreen() const { return altScreen_; }
    int scrolledLines() const { return pushed_; }
    int bells() const { return bells_; }
    // What the emulator answered (to queries), taken away.
    std::string takeAnswers() { return std::exchange(answers_, {}); }
    // A key pressed on the emulator's keyboard, a character typed, a paste:
    // the bytes it sends for them come out of takeAnswers.
    void pressKey(VTermKey key, VTermModifier mods) { vterm_keyboard_key(vt_, key, mods); }
    void typeChar(std::uint32_t c, VTermModifier mods) { vterm_keyboard_unichar(vt_, c, mods); }
    void paste(std::u32string_view text) {
        vterm_keyboard_start_paste(vt_);
        for (char32_t c : text) vterm_keyboard_unichar(vt_, c, VTERM_MOD_NONE);
        vterm_keyboard_end_paste(vt_);
    }

    // The RGB of a PC colour, as `colour` matches it back in truecolor mode.
    static int pcFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        static constexpr std::uint32_t vga[16] = {
            0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
        };
        std::uint32_t v = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        for (int i = 0; i < 16; ++i)
            if (vga[i] == v) return i;
        return -2;
    }

private:
    static int colour(const VTermColor& c, bool& indexed) {
        if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
        if (VTERM_COLOR_IS_INDEXED(&c)) {
            indexed = true;
            // ANSI order (black, red, green, yellow, blue, magenta, cyan, white) back to PC order.
            static constexpr int pcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
            int i = c.indexed.idx;
            if (i >= 16) return -2;
            return (i & 8) | pcOfAnsi[i & 7];
        }
        return pcFromRgb(c.rgb.red, c.rgb.green, c.rgb.blue);
    }
    static int onProp(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<EmulatedTerminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = val->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = val->number;
        if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = val->boolean;
        return 1;
    }
    static int onBell(void* user) {
        ++static_cast<EmulatedTerminal*>(user)->bells_;
        return 1;
    }
    static int onPushLine(int, const VTermScreenCell*, void* user) {
        ++static_cast<EmulatedTerminal*>(user)->pushed_;
        return 1;
    }
    static void onOutput(const char* s, std::size_t len, void* user) {
        static_cast<EmulatedTerminal*>(user)->answers_.append(s, len);
    }

    VTerm* vt_;
    VTermScreen* screen_;
    bool cursorVisible_ = true;
    int cursorShape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool altScreen_ = false;
    int pushed_ = 0;
    int bells_ = 0;
    std::string answers_;
};

// What the emulator is to show for a cell of a grid: the code points (a
// control as U+FFFD; a right half nothing) and the cells it covers.
struct ExpectedCell {
    std::u32string chars;
    int width = 1;
};

inline ExpectedCell expectedCell(const Cell* row, int c, int cols, const ClusterTable* clusters) {
    ExpectedCell e;
    const auto show = [](char32_t cp) {
        return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? U'\uFFFD'
                                                                                                           : cp;
    };
    const Cell cell = row[c];
    if (isRightHalf(cell)) {
        e.width = c > 0 && !isRightHalf(row[c - 1]) ? 0 : 1;  // drawn with the wide character, or a blank
        if (e.width == 1) e.chars.assign(1, U' ');
        return e;
    }
    char32_t one;
    const ClusterTable none;
    const std::u32string_view points = (clusters != nullptr ? *clusters : none).codePoints(cell, one);
    e.chars += points.empty() ? U'\uFFFD' : show(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        if (show(points[i]) == points[i]) e.chars += points[i];
    if (c + 1 < cols && isRightHalf(row[c + 1])) e.width = 2;
    return e;
}

// Checks that the emulator shows exactly the grid `cells` (`cols` x `rows`)
// as the encoder options say it is to be shown: each character as wide as
// its right half says, its code points, its colours and blinking (of a blank
// only the background), the cursor's place, visibility and shape, and a
// screen that never scrolled.
inline void expectShows(const EmulatedTerminal& term, const Cell* cells, int cols, int rows,
                        const CursorState& cur, const EncoderOptions& opt, const std::string& where,
                        const ClusterTable* clusters = nullptr) {
    int bad = 0;
    for (int r = 0; r < rows && bad < 5; ++r) {
        const Cell* row = cells + static_cast<std::size_t>(r) * cols;
        for (int c = 0; c < cols && bad < 5; ++c) {
            const Cell cell = row[c];
            const ExpectedCell want = expectedCell(row, c, cols, clusters);
            if (want.width == 0) continue;  // the right half of the character before
            auto shown = term.cell(r, c);
            int attr = cellAttr(cell);
            int fg = attr & 0x0F;
            int bg = opt.blink ? (attr >> 4) & 7 : attr >> 4;
            bool blink = opt.blink && (attr & 0x80);
            // A blank shows no foreground and does not blink: those may be anything.
            const bool blank = want.chars == U" ";
            if (shown.chars != want.chars || (!blank && shown.fg != fg) || shown.bg != bg ||
                (!blank && shown.blink != blink) || shown.indexed == opt.truecolor || term.width(r, c) != want.width) {
                ++bad;
                ADD_FAILURE() << where << ": cell " << r << "," << c << " U+" << std::hex << unsigned(want.chars[0])
                              << " (" << want.chars.size() << " code points, width " << std::dec << want.width
                              << ") attr " << attr << " shows U+" << std::hex << unsigned(shown.ch) << std::dec
                              << " (" << shown.chars.size() << " code points, width " << term.width(r, c) << ") fg "
                              << shown.fg << " bg " << shown.bg << " blink " << shown.blink;
            }
        }
    }
    EXPECT_EQ(term.cursorVisible(), cur.shape != CursorShape::Hidden) << where;
    if (cur.shape != CursorShape::Hidden) {
        int row, col;
        term.cursor(row, col);
        EXPECT_EQ(row, std::clamp(cur.row, 1, rows) - 1) << where;
        EXPECT_EQ(col, std::clamp(cur.col, 1, cols) - 1) << where;
        if (opt.shapeControl) {
            EXPECT_EQ(term.cursorShape(), cur.shape == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                                          : VTERM_PROP_CURSORSHAPE_UNDERLINE)
                << where;
        }
    }
    EXPECT_EQ(term.scrolledLines(), 0) << where << ": the screen must never scroll";
}

}  // namespace tovik::test
