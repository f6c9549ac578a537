// Moves within the cursor line: its start, its end and its first non-blank
// character, with the helpers that read the line buffer.
#include "core/editor.h"
#include "core/handlers.h"
#include "edit/cursor_moves.h"

namespace tovik {
namespace {

bool isBlankChar(std::uint8_t c) { return c == ' ' || c == '\t'; }

}  // namespace

int trimmedLength(const Editor& ed) {
    int n = ed.line.bufferLength;
    while (n > 0 && isBlankChar(ed.line.text[static_cast<std::size_t>(n - 1)])) --n;
    return n;
}

bool lineIsBlank(const Editor& ed) { return trimmedLength(ed) == 0; }

std::uint8_t charAtColumn(const Editor& ed, int column) {
    if (column < 1 || column > ed.line.bufferLength) return ' ';
    return ed.line.text[static_cast<std::size_t>(column - 1)];
}

int firstNonBlankColumn(const Editor& ed) {
    for (int i = 0; i < ed.line.bufferLength; ++i)
        if (!isBlankChar(ed.line.text[static_cast<std::size_t>(i)])) return i + 1;
    return 1;
}

std::uint16_t BegLine(Editor& ed) { return static_cast<std::uint16_t>(gotoColumn(ed, 1)); }

std::uint16_t EndLine(Editor& ed) {
    const int length =
        ed.cfg.flag(cfg::RemoveTrailingBlanks) ? trimmedLength(ed) : ed.line.bufferLength;
    return static_cast<std::uint16_t>(gotoColumn(ed, length + 1));
}

std::uint16_t GotoFirstNonBlank(Editor& ed) {
    return static_cast<std::uint16_t>(gotoColumn(ed, firstNonBlankColumn(ed)));
}

}  // namespace tovik
