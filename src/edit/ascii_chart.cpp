// AsciiChart: all 256 character codes in a list, each with its decimal and
// hexadecimal value and its glyph; the one chosen is typed at the cursor,
// inserted or over the character there as the insert mode says.
#include <algorithm>
#include <span>

#include "base/cp437.h"
#include "base/scope_exit.h"
#include "edit/cursor_edits.h"
#include "edit/cursor_moves.h"
#include "edit/edit_commands.h"
#include "edit/edit_state.h"
#include "screen/messages.h"
#include "text/unicode.h"
#include "ui/current_line.h"
#include "ui/pick_list.h"

namespace tovik {
namespace {

constexpr int kCodes = 256;
constexpr int kEntryColumns = 11;  // "%3d  %02X   %c"
// The glyph takes up to three bytes as UTF-8; a shorter entry ends in NULs.
constexpr int kEntrySize = kEntryColumns + 2;
constexpr std::uint16_t kTableSize = kCodes * kEntrySize;
constexpr int kBoxBytesPerRow = 13 * 2;  // the cells the box saves on each screen row

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The entry of `code`. Its glyph is the byte itself, shown as its glyph; in
// the UTF-8 view, where the list's texts are read as UTF-8, the glyph's own
// character, so that the chart shows the same glyphs in either view.
void writeEntry(std::uint8_t* e, int code, bool utf8) {
    std::fill(e, e + kEntrySize, std::uint8_t{0});
    std::fill(e, e + kEntryColumns - 1, ' ');
    if (code >= 100) e[0] = static_cast<std::uint8_t>('0' + code / 100);
    if (code >= 10) e[1] = static_cast<std::uint8_t>('0' + code / 10 % 10);
    e[2] = static_cast<std::uint8_t>('0' + code % 10);
    e[5] = static_cast<std::uint8_t>(kHexDigits[code >> 4]);
    e[6] = static_cast<std::uint8_t>(kHexDigits[code & 0xF]);
    const auto b = static_cast<std::uint8_t>(code);
    if (utf8) {
        const std::string_view glyph = cp437Utf8(b);
        std::copy(glyph.begin(), glyph.end(), e + kEntryColumns - 1);
    } else {
        e[kEntryColumns - 1] = b;
    }
}

// In the UTF-8 view the chart's codes beyond ASCII type the characters their
// glyphs show (82h: é), as UTF-8 into `out` (4 bytes of room): its length.
// FFh shows a blank: it is the no-break space.
int glyphChar(std::uint8_t code, std::uint8_t* out) {
    if (code < 0x80) {
        out[0] = code;
        return 1;
    }
    return unicode::encode(code == 0xFF ? char32_t{0x00A0} : cp437ToUnicode(code), out);
}

}  // namespace

std::uint16_t AsciiChart(EditState& ed) {
    // The table and the box both come out of the text memory.
    const std::uint32_t boxBytes = (static_cast<std::uint32_t>(kBoxBytesPerRow * ed.video.screenRows) + 15) / 16 * 16;
    if (ed.heap.largestFree() < kTableSize + boxBytes) return 0;
    const HeapAddr table = ed.heap.allocate(kTableSize);
    if (table == kNullAddr) return 0;
    int chosen = 0;
    {
        const OnScopeEnd release([&ed, table] { ed.heap.release(table, kTableSize); });
        std::uint8_t* entries = ed.heap.at(table);
        for (int c = 0; c < kCodes; ++c) writeEntry(entries + c * kEntrySize, c, utf8View(ed));

        PickDescriptor chart;
        chart.title = "Dec Hex Chr";
        chart.left = 10;
        chart.top = 1;
        chart.itemWidth = kEntryColumns;
        chart.items = std::span<const std::uint8_t>(entries, kTableSize);
        chart.count = kCodes;
        chart.itemSize = kEntrySize;
        chart.current = 1;  // always on character 0
        chosen = PickList(ed, chart);
    }
    if (chosen == 0 || !ensureLine(ed)) return 1;
    std::uint8_t c[4] = {static_cast<std::uint8_t>(chosen - 1)};
    const int n = utf8View(ed) ? glyphChar(c[0], c) : 1;
    if (!(ed.cfg.flag(cfg::InsertMode) ? insertChars(ed, c, n) : overwriteChars(ed, c, n))) Beep(ed);
    return 1;
}

}  // namespace tovik
