// FillBlock: every column of the block set to one character, asked for at a
// prompt that offers the character used last.
#include <algorithm>
#include <array>
#include <string>

#include "block/block_chars.h"
#include "block/block_commands.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/unicode.h"
#include "ui/current_line.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

// A line's bytes (up to kMaxLineBytes), blanks up to the block, and copies
// of the character taking at most kMaxLineBytes.
using Filled = std::array<std::uint8_t, 2 * kMaxLineBytes + kMaxLineLength>;

// The bytes of `line` with columns left..right (1-based, widened to whole
// characters) filled with the character `fill` (`columns` wide): as many
// whole copies as the columns take, a blank in a column too narrow for one.
// A line shorter than the block is lengthened with blanks first. -1 when
// the copies alone would pass the bytes a line may hold.
int filledLine(const LineBuffer& line, std::int32_t left, std::int32_t right, const std::string& fill, int columns,
               Filled& out) {
    wholeChars(line, left, right);
    const int from = static_cast<int>(left - 1), to = static_cast<int>(right);
    const int copies = (to - from) / columns;
    if (copies * static_cast<int>(fill.size()) > kMaxLineBytes) return -1;
    std::uint8_t* p = out.data();
    p += tab_runs::storedRange(line, 0, from, p);
    p = std::fill_n(p, std::max(from - line.bufferLength, 0), std::uint8_t{' '});
    for (int i = 0; i < copies; ++i) p = std::copy(fill.begin(), fill.end(), p);
    p = std::fill_n(p, to - from - copies * columns, std::uint8_t{' '});
    p += tab_runs::storedRange(line, to, line.bufferLength, p);
    return static_cast<int>(p - out.data());
}

}  // namespace

std::uint16_t FillBlock(BlockState& ed) {
    if (!BlockInThisFile(ed)) return 0;
    FileRecord& f = ed.ring.cur();
    const TextSettings settings = f.textSettings();
    std::string answer = ed.blocks.fillCharacter;
    const int n = Prompt(ed, {.text = "Fill block with:", .size = 80}, answer);
    // Exactly one character: in the UTF-8 view one of several bytes too.
    if (n < 1) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.data());
    const unicode::Char c = settings.utf8 ? unicode::next(bytes, answer.size()) : unicode::Char{};
    if (c.bytes != n) return 0;
    ed.blocks.fillCharacter = answer;
    // A byte of its own that is ASCII or read as code page 437 is set column
    // by column; any other character makes the lines anew.
    const bool oneByte = n == 1 && (bytes[0] < 0x80 || !settings.utf8);
    // A character that would join the next copy of itself (a lone mark) fills nothing.
    const std::string twice = answer + answer;
    TextSettings plain = settings;
    plain.expandTabs = false;
    LineBuffer fillChars;
    decodeLine(reinterpret_cast<const std::uint8_t*>(twice.data()), 2 * n, plain, fillChars);
    const int fillColumns = line_chars::after(fillChars, 0);
    if (fillChars.bufferLength != 2 * fillColumns) return 0;

    const BlockMarks& b = ed.block;
    const std::int32_t line = f.lineNo();
    const SavedCursor at = saveCursor(ed);
    const std::int32_t last = std::min(b.blockEndLine, f.lineCount());
    // The block's own columns on each line: whole inner lines are filled to the last column.
    auto columnsOf = [&](std::int32_t& left, std::int32_t& right) {
        BlockColumns(ed, false, left, right);
        left = std::max<std::int32_t>(left, 1);
        right = std::min<std::int32_t>(right, kMaxLineLength);
    };
    Filled filled;
    if (!oneByte) {
        // Every line must hold its new bytes before any changes.
        storeLineAndGoOn(ed);
        LineBuffer peeked;
        HeapAddr node = f.text.nodeOfLine(b.blockBeginLine);
        for (std::int32_t l = b.blockBeginLine; l <= last; ++l, node = f.text.next(node)) {
            f.text.setPosition(l, node);
            std::int32_t left = 0, right = -1;
            columnsOf(left, right);
            if (right < left) continue;
            f.text.peek(node, peeked);
            const int m = filledLine(peeked, left, right, answer, fillColumns, filled);
            if (m < 0 || !fitsInLine(filled.data(), m, settings)) {
                gotoLine(ed, line);
                restoreCursor(ed, at);
                SayLineWouldPass(ed);
                return 0;
            }
        }
    }
    bool stored = true;
    gotoLine(ed, b.blockBeginLine);
    for (std::int32_t l = b.blockBeginLine; stored && l <= last && f.lineNo() == l; ++l) {
        std::int32_t left = 0, right = -1;
        columnsOf(left, right);
        if (right >= left) {
            TextBuffer& t = f.text;
            if (!oneByte || t.line().hasChars) {
                const int m = filledLine(t.line(), left, right, answer, fillColumns, filled);
                if (m >= 0) t.setBuffer(filled.data(), m);
            } else {
                if (t.line().bufferLength < right) {
                    // The line is lengthened with blanks as far as the block goes.
                    t.padTo(right);
                    t.overwriteChar(right, ' ');
                }
                for (std::int32_t col = left; col <= right; ++col) t.setChar(col, bytes[0]);
            }
            stored = storeLine(ed).ok();
        }
        if (l < last) nextLine(ed);
    }
    gotoLine(ed, line);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return stored ? 1 : 0;
}

}  // namespace tovik
