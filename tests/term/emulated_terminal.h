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
#include "term/cp437.h"
#include "term/output_encoder.h"

namespace tovik::test {

struct ShownCell {
    char32_t ch = 0;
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

// Checks that the emulator shows exactly the grid `cells` (`cols` x `rows`)
// as the encoder options say it is to be shown: each glyph one cell wide, its
// colours and blinking (of a blank only the background), the cursor's place, visibility and shape, and a
// screen that never scrolled.
inline void expectShows(const EmulatedTerminal& term, const Cell* cells, int cols, int rows,
                        const CursorState& cur, const EncoderOptions& opt, const std::string& where) {
    int bad = 0;
    for (int r = 0; r < rows && bad < 5; ++r) {
        for (int c = 0; c < cols && bad < 5; ++c) {
            Cell cell = cells[static_cast<std::size_t>(r) * cols + c];
            auto shown = term.cell(r, c);
            int attr = cell >> 8;
            int fg = attr & 0x0F;
            int bg = opt.blink ? (attr >> 4) & 7 : attr >> 4;
            bool blink = opt.blink && (attr & 0x80);
            // A blank shows no foreground and does not blink: those may be anything.
            const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(cell));
            const bool blank = glyph == U' ';
            if (shown.ch != glyph || (!blank && shown.fg != fg) || shown.bg != bg ||
                (!blank && shown.blink != blink) || shown.indexed == opt.truecolor || term.width(r, c) != 1) {
                ++bad;
                ADD_FAILURE() << where << ": cell " << r << "," << c << " byte " << (cell & 0xFF)
                              << " attr " << attr << " shows U+" << std::hex << unsigned(shown.ch)
                              << std::dec << " fg " << shown.fg << " bg " << shown.bg
                              << " blink " << shown.blink;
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
