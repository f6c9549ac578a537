// Box drawing: ToggleBoxDraw, ToggleBoxType and the drawing step of the
// cursor keys. Each line-drawing character B3h..DAh is described by its
// connection byte: two bits for each direction it has a line in (down bits
// 0-1, left 2-3, up 4-5, right 6-7), 01 for a single line, 11 for a double.
// In the UTF-8 view the characters drawn are the Unicode ones of their glyphs
// (U+2500 and on); the lines around are read in either form.
#include "edit/box_draw.h"

#include <array>

#include "base/cp437.h"
#include "base/scope_exit.h"
#include "edit/cursor_edits.h"
#include "edit/cursor_moves.h"
#include "edit/edit_commands.h"
#include "edit/edit_ops.h"
#include "edit/edit_state.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "text/unicode.h"
#include "ui/current_line.h"
#include "ui/pick_list.h"

namespace tovik {
namespace {

constexpr std::uint8_t kFirstBoxChar = 0xB3;
constexpr std::array<std::uint8_t, 40> kBoxCharBits{
    0x11, 0x15, 0x1D, 0x37, 0x07, 0x0D, 0x3F, 0x33, 0x0F, 0x3C,  // B3h..BCh
    0x34, 0x1C, 0x05, 0x50, 0x54, 0x45, 0x51, 0x44, 0x55, 0xD1,  // BDh..C6h
    0x73, 0xF0, 0xC3, 0xFC, 0xCF, 0xF3, 0xCC, 0xFF, 0xDC, 0x74,  // C7h..D0h
    0xCD, 0x47, 0x70, 0xD0, 0xC1, 0x43, 0x77, 0xDD, 0x14, 0x41,  // D1h..DAh
};

// The connection byte of a full cross in each drawing style.
constexpr std::array<std::uint8_t, 4> kStyleBits{0x55, 0xDD, 0x77, 0xFF};

constexpr std::uint8_t kDownField = 0x03, kLeftField = 0x0C, kUpField = 0x30, kRightField = 0xC0;

struct Direction {
    std::uint8_t own;   // the cell's line that way
    std::uint8_t back;  // the neighbour's line that way pointing back at the cell
    std::uint8_t opposite;
    std::uint8_t axis;
};

constexpr Direction directionOf(CursorDirection d) {
    switch (d) {
    case CursorDirection::Left: return {kLeftField, kRightField, kRightField, kLeftField | kRightField};
    case CursorDirection::Up: return {kUpField, kDownField, kDownField, kUpField | kDownField};
    case CursorDirection::Down: return {kDownField, kUpField, kUpField, kUpField | kDownField};
    case CursorDirection::Right: break;
    }
    return {kRightField, kLeftField, kLeftField, kLeftField | kRightField};
}

// The connection byte of a character (its first code point `cp`; `single`:
// a byte of its own): a line-drawing byte of code page 437, or in the UTF-8
// view the Unicode character of its glyph. 0 for any other character.
std::uint8_t bitsOf(char32_t cp, bool single) {
    const int b = single ? static_cast<int>(cp) : unicodeToCp437(cp);
    return b >= kFirstBoxChar && b < kFirstBoxChar + static_cast<int>(kBoxCharBits.size())
               ? kBoxCharBits[static_cast<std::size_t>(b - kFirstBoxChar)]
               : 0;
}

// The connection byte of the character at position `pos` of a line (none beyond its end).
std::uint8_t bitsAt(const LineBuffer& line, int pos) {
    if (pos < 0 || pos >= line.bufferLength) return 0;
    const std::uint8_t k = line.kind(pos);
    return bitsOf(line_chars::codePointAt(line, pos), k != kCharHead && k != kCharTail);
}

// The character of a connection byte; 0 when there is none.
std::uint8_t charOf(std::uint8_t bits) {
    for (std::size_t i = 0; i < kBoxCharBits.size(); ++i)
        if (kBoxCharBits[i] == bits) return static_cast<std::uint8_t>(kFirstBoxChar + i);
    return 0;
}

// The connection byte of the character at the cursor's column of another line.
std::uint8_t bitsInLine(const EditState& ed, HeapAddr node) {
    const FileRecord& f = ed.ring.cur();
    LineBuffer line;
    f.text.peek(node, line);
    return bitsAt(line, f.column - 1);
}

// The connection byte of the character next to the cursor in a direction.
std::uint8_t neighbour(const EditState& ed, CursorDirection d) {
    const FileRecord& f = ed.ring.cur();
    const TextBuffer& text = f.text;
    switch (d) {
    case CursorDirection::Left: return bitsAt(curLine(ed), f.column - 2);
    case CursorDirection::Right: return bitsAt(curLine(ed), charAfter(ed, f.column) - 1);
    case CursorDirection::Up:
        if (f.lineNo() <= 1) return 0;
        return bitsInLine(ed, text.afterLast() ? text.lastNode() : text.prev(text.currentNode()));
    case CursorDirection::Down: break;
    }
    if (f.lineNo() >= f.lineCount()) return 0;
    return bitsInLine(ed, text.next(text.currentNode()));
}

// The lines of the neighbours that point at the cell, as the cell's own.
std::uint8_t connectionsAround(const EditState& ed) {
    std::uint8_t bits = 0;
    for (const CursorDirection d :
         {CursorDirection::Left, CursorDirection::Up, CursorDirection::Down, CursorDirection::Right})
        bits |= neighbour(ed, d) & directionOf(d).back;
    // A neighbour's line pointing back lies in the opposite field: the two halves swap.
    return static_cast<std::uint8_t>((bits << 4) | (bits >> 4));
}

// The character that joins the lines around the cell with a line drawn in
// direction d; where no character joins them all, the line drawn through the
// cell, then the line alone, then a cross.
std::uint8_t joiningChar(std::uint8_t around, CursorDirection d, std::uint8_t style) {
    const Direction dir = directionOf(d);
    const std::uint8_t bits = static_cast<std::uint8_t>((around & ~dir.own) | (style & dir.own));
    for (const std::uint8_t tried : {bits, static_cast<std::uint8_t>(bits | (style & dir.opposite)),
                                     static_cast<std::uint8_t>(style & dir.axis), style})
        if (const std::uint8_t c = charOf(tried); c != 0) return c;
    return ' ';
}

bool move(EditState& ed, CursorDirection d) {
    switch (d) {
    case CursorDirection::Left: return cursorLeft(ed);
    case CursorDirection::Up: return cursorUp(ed);
    case CursorDirection::Down: return cursorDown(ed) || addLine(ed);
    case CursorDirection::Right: break;
    }
    return cursorRight(ed);
}

}  // namespace

std::uint16_t BoxStep(EditState& ed, CursorDirection direction) {
    // Out of memory (said) the step fails: a repeat of it stops there.
    if (!storeLine(ed) || !ensureLine(ed)) return 0;
    {
        const ScopedSetting noWrap(ed.cfg, cfg::WordWrap, 0);
        const int style = ed.boxDraw.boxType;
        const std::uint8_t c = style >= kBoxSingle && style <= kBoxDouble
                                   ? joiningChar(connectionsAround(ed), direction,
                                                 kStyleBits[static_cast<std::size_t>(style - 1)])
                                   : ' ';
        const SavedCursor at = saveCursor(ed);
        if (c >= 0x80 && utf8View(ed)) {
            // The glyph's own character, as UTF-8.
            std::uint8_t bytes[4];
            overwriteChars(ed, bytes, unicode::encode(cp437ToUnicode(c), bytes));
        } else {
            overwriteChar(ed, c);
        }
        restoreCursor(ed, at);
        // The line is shown as drawn before the cursor leaves it.
        UpdateScreen(ed);
    }
    if ((direction == CursorDirection::Up || direction == CursorDirection::Down) && !storeLine(ed)) return 0;
    return move(ed, direction) ? 1 : 0;
}

std::uint16_t ToggleBoxDraw(EditState& ed) {
    ed.modes.boxDrawing = !ed.modes.boxDrawing;
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t ToggleBoxType(EditState& ed) {
    const std::vector<std::uint8_t> styles = PackItems({"Single", "double Top", "douBle side", "Double", "Eraser"});
    PickDescriptor list;
    list.title = "Box Style";
    list.left = 10;
    list.top = BoxRowNearCursor(ed, 5);
    list.itemWidth = 11;
    list.items = styles;
    list.count = 5;
    list.hotkeys = "STBDE";
    list.current = ed.boxDraw.styleListCurrent;
    list.wrap = true;
    const int chosen = PickList(ed, list);
    ed.boxDraw.styleListCurrent = list.current;
    if (chosen == 0) return 0;
    ed.boxDraw.boxType = static_cast<std::uint8_t>(chosen);
    return 1;
}

}  // namespace tovik
