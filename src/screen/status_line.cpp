// The status line of the current window. It is rebuilt in full only when a
// flag, the changed marker or the free memory changed; otherwise only the line
// and column fields are patched in place.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "text/line_buffer.h"

namespace tovik {
namespace {

constexpr int kMinImage = 80;
constexpr std::size_t kNameRoom = 46;

// Where the fields stand on the line, counted from 0. Those from the column
// label on move right by the line number's digits past kLineDigits (shiftFor).
//   L 1234567 C 1234  IAWPB  612k    *name
constexpr int kLineLabel = 0;      // "L "
constexpr int kLineNumber = 2;     // kLineDigits places, before any shift
constexpr int kLineDigits = 7;
constexpr int kColumnLabel = 10;   // "C "
constexpr int kColumnNumber = 12;  // kColumnDigits places blanked
constexpr int kColumnDigits = 4;
constexpr int kColumnEnd = 17;     // the last place redrawn with the column number
constexpr int kInsertMark = 18;    // I
constexpr int kIndentMark = 19;    // A
constexpr int kWrapMark = 20;      // W
constexpr int kMacroMark = 21;     // P (paused) or R (recording)
constexpr int kBoxMark = 22;       // B
constexpr int kFreeMemory = 25;    // kilobytes free, then "k"
constexpr int kChangedMark = 33;   // *
constexpr int kFileName = 34;      // at most kNameRoom places

// The character code at the cursor: kCharValueWidth places from this column
// (from 1), whatever the shift; further left with a screen border.
constexpr int kCharValueColumn = 73;
constexpr int kCharValueColumnBordered = 71;
constexpr int kCharValueWidth = 8;

// Writes `n` in decimal at `pos` of the image; returns the digits written.
int putNumber(std::vector<std::uint8_t>& image, std::size_t pos, long long n) {
    char digits[24];
    auto res = std::to_chars(digits, digits + sizeof digits, n);
    const int len = static_cast<int>(res.ptr - digits);
    for (int i = 0; i < len && pos + i < image.size(); ++i)
        image[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(digits[i]);
    return len;
}

void putText(std::vector<std::uint8_t>& image, std::size_t pos, std::string_view s) {
    for (std::size_t i = 0; i < s.size() && pos + i < image.size(); ++i)
        image[pos + i] = static_cast<std::uint8_t>(s[i]);
}

void blank(std::vector<std::uint8_t>& image, std::size_t from, std::size_t to) {
    std::fill(image.begin() + static_cast<long>(from), image.begin() + static_cast<long>(to) + 1, ' ');
}

// " 41h,65  ": the code of the character at the cursor, or " <EOL>  ". In
// the UTF-8 view a character shows its (first) code point, " U+00E9 ", and
// a byte that is no part of UTF-8 its value as above.
std::array<std::uint8_t, kCharValueWidth> charValueField(const ScreenState& ed) {
    std::array<std::uint8_t, kCharValueWidth> out;
    out.fill(' ');
    const std::int32_t col = ed.ring.cur().column;
    const LineBuffer& line = curLine(ed);
    if (col < 1 || col > line.bufferLength) {
        constexpr std::string_view eol = " <EOL>  ";
        std::copy(eol.begin(), eol.end(), out.begin());
        return out;
    }
    constexpr char hex[] = "0123456789ABCDEF";
    const int pos = col - 1;
    const std::uint8_t kind = line.kind(pos);
    const std::uint8_t c = line.text[static_cast<std::size_t>(pos)];
    if (ed.ring.cur().textSettings().utf8 && (c < 0x80 || kind == kCharHead || kind == kCharTail)) {
        const char32_t cp = line_chars::codePointAt(line, pos);
        int digits = 4;
        while (digits < 6 && (cp >> (4 * digits)) != 0) ++digits;
        std::size_t i = digits == 6 ? 0 : 1;
        out[i++] = 'U';
        out[i++] = '+';
        for (int d = digits - 1; d >= 0; --d) out[i++] = static_cast<std::uint8_t>(hex[(cp >> (4 * d)) & 15]);
        return out;
    }
    std::size_t i = 1;
    if (c >= 16) out[i++] = static_cast<std::uint8_t>(hex[c >> 4]);
    out[i++] = static_cast<std::uint8_t>(hex[c & 15]);
    i = 3;
    out[i++] = 'h';
    out[i++] = ',';
    char digits[4];
    auto res = std::to_chars(digits, digits + sizeof digits, static_cast<int>(c));
    for (char* p = digits; p != res.ptr; ++p) out[i++] = static_cast<std::uint8_t>(*p);
    return out;
}

// The column (from 1) where the character code at the cursor is shown.
int charValueColumn(const ScreenState& ed) {
    return ed.cfg.flag(cfg::ScreenBorder) ? kCharValueColumnBordered : kCharValueColumn;
}

// The room for the file name: from position `from` up to the character code,
// when that is shown, or else to the window's edge, and at most kNameRoom. A
// longer name loses its start, so that the file's own name stays visible.
std::size_t nameRoom(const ScreenState& ed, int width, int from) {
    int end = width;  // the position (from 0) just after the name's room
    if (ed.cfg.flag(cfg::ShowCharValue) && charValueColumn(ed) <= width) end = charValueColumn(ed) - 1;
    return static_cast<std::size_t>(std::clamp(end - from, 0, static_cast<int>(kNameRoom)));
}

// kLineDigits digits of the line number fit before the column field; each
// further digit moves everything from the "C" on one place to the right.
int shiftFor(std::int32_t lineNo) {
    int digits = 1;
    for (std::int32_t n = lineNo; n >= 10; n /= 10) ++digits;
    return std::max(digits - kLineDigits, 0);
}

// Whether the file shows as changed: it is, or storing the cursor line now
// would change it (its trailing blanks taken off as the store takes them).
// Only the display asks this; the file is not marked modified before the
// store.
bool showsChanged(const FileRecord& f) {
    if (f.modified()) return true;
    const TextBuffer& text = f.text;
    const LineBuffer& b = text.line();
    if (!b.lineDirty || b.clipped || text.lineNo() < 1) return false;
    if (text.afterLast()) return true;  // it would become a line of its own
    std::string stored = text.storedText();
    if (!b.continued && f.textSettings().removeTrailingBlanks)
        while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\t')) stored.pop_back();
    if (stored.size() > static_cast<std::size_t>(kMaxLineBytes)) return true;  // it would go on in pieces
    const HeapAddr node = text.currentNode();
    const auto word = static_cast<std::uint16_t>(stored.size() | (b.continued ? kPartialLineMark : 0));
    return text.lengthWord(node) != word || std::memcmp(text.textOf(node), stored.data(), stored.size()) != 0;
}

}  // namespace

void StatusLine(ScreenState& ed) {
    RedrawFlags& rf = ed.redraw;
    if (rf.keepMessage) {
        rf.keepMessage = false;
        return;
    }
    if (rf.screenOff) return;
    StatusCache& sc = ed.windows.status;
    const WindowRecord& w = ed.windows.cur();
    const FileRecord& f = ed.ring.cur();

    const std::uint8_t marker = showsChanged(f) ? '*' : ' ';
    if (marker != sc.marker) rf.statusRedraw = true;
    const std::int64_t freeK = ed.heap.totalFree() / 1024;
    if (freeK != sc.freeK) rf.statusRedraw = true;
    const int shift = shiftFor(f.lineNo());
    if (shift != sc.shift) rf.statusRedraw = true;
    // A place from the column label on, shifted.
    const auto at = [shift](int place) { return place + shift; };

    const bool full = rf.statusRedraw;
    if (full) {
        sc.image.assign(static_cast<std::size_t>(std::max(w.width, kMinImage)),
                        ed.cfg.byte(cfg::StatusFillChar));
        sc.lineNo = -1;
        sc.column = -1;
    }
    int start = -1, end = -1;
    if (f.column != sc.column) {
        blank(sc.image, at(kColumnNumber), at(kColumnNumber + kColumnDigits - 1));
        putNumber(sc.image, at(kColumnNumber), f.column);
        sc.column = f.column;
        start = at(kColumnNumber);
        end = at(kColumnEnd);
    }
    if (f.lineNo() != sc.lineNo) {
        // The number's room grows with the shift, up to the column label.
        blank(sc.image, kLineNumber, at(kLineNumber + kLineDigits - 1));
        putNumber(sc.image, kLineNumber, f.lineNo());
        sc.lineNo = f.lineNo();
        start = kLineNumber;
        if (end < 0) end = at(kColumnLabel);
    }
    if (full) {
        rf.statusRedraw = false;
        std::vector<std::uint8_t>& im = sc.image;
        putText(im, kLineLabel, "L ");
        putText(im, at(kColumnLabel), "C ");
        const auto mark = [&im, &at](int place, std::uint8_t ch) { im[static_cast<std::size_t>(at(place))] = ch; };
        if (ed.cfg.flag(cfg::InsertMode)) mark(kInsertMark, 'I');
        if (ed.cfg.flag(cfg::AutoIndent)) mark(kIndentMark, 'A');
        if (ed.cfg.flag(cfg::WordWrap)) mark(kWrapMark, 'W');
        if (ed.modes.macroPaused)
            mark(kMacroMark, 'P');
        else if (ed.modes.macroRecording)
            mark(kMacroMark, 'R');
        if (ed.modes.boxDrawing) mark(kBoxMark, 'B');
        const int digits = putNumber(im, at(kFreeMemory), freeK);
        mark(kFreeMemory + digits, 'k');
        mark(kChangedMark, marker);
        std::string_view name = f.name;
        const std::size_t room = nameRoom(ed, w.width, at(kFileName));
        if (name.size() > room) name.remove_prefix(name.size() - room);
        putText(im, at(kFileName), name);
        sc.marker = marker;
        sc.freeK = freeK;
        sc.shift = shift;
        start = 0;
        end = w.width - 1;
    }
    end = std::min(end, w.width - 1);
    Video& v = ed.video;
    const ScopedValue statusAttr(v.currentAttr, ed.cfg.byte(cfg::StatusColor));
    if (start >= 0 && start <= end) {
        GotoXY(ed, w.left + start, w.statusRow);
        const int n = end - start + 1;
        WriteField(ed, sc.image.data() + start, n, n);
    }
    if (ed.cfg.flag(cfg::ShowCharValue)) {
        const int col = charValueColumn(ed);
        const int n = std::min(kCharValueWidth, w.width - col + 1);
        if (n > 0) {
            const auto field = charValueField(ed);
            GotoXY(ed, w.left + col - 1, w.statusRow);
            WriteField(ed, field.data(), n, n);
        }
    }
}

}  // namespace tovik
