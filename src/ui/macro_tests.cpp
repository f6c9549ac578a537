// The tests of macros: 1 when the cursor, its line or its character is as
// asked, else 0 (a jump or quit that follows then decides).
#include "doc/block_marks.h"
#include "ui/macro_commands.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

bool isBlank(std::uint8_t c) { return c == ' ' || c == '\t'; }

std::uint16_t answer(bool yes) { return yes ? 1 : 0; }

// The cursor line's length; without its trailing blanks when those are not kept.
int lineLength(const UiState& ed) {
    const LineBuffer& line = curLine(ed);
    int n = line.bufferLength;
    if (ed.ring.cur().removesTrailingBlanks())
        while (n > 0 && isBlank(line.text[static_cast<std::size_t>(n - 1)])) --n;
    return n;
}

}  // namespace

std::uint16_t IsBegLine(UiState& ed) { return answer(ed.ring.cur().column == 1); }

std::uint16_t IsEndLine(UiState& ed) { return answer(ed.ring.cur().column > lineLength(ed)); }

std::uint16_t IsBlankLine(UiState& ed) {
    const LineBuffer& line = curLine(ed);
    for (int i = 0; i < line.bufferLength; ++i)
        if (!isBlank(line.text[static_cast<std::size_t>(i)])) return 0;
    return 1;
}

std::uint16_t IsLastLine(UiState& ed) {
    const FileRecord& f = ed.ring.cur();
    return answer(f.lineNo() >= f.lineCount());
}

std::uint16_t IsFirstLine(UiState& ed) { return answer(ed.ring.cur().lineNo() == 1); }

std::uint16_t IsCursorInBlock(UiState& ed) { return answer(cursorInBlock(ed)); }

// The character at the cursor (a blank beyond the line's end) against the one
// the command came with: in a macro, the byte stored after its code.
std::uint16_t IsCursorChar(UiState& ed, const KeyRecord& key) {
    const LineBuffer& line = curLine(ed);
    const std::int32_t column = ed.ring.cur().column;
    const std::uint8_t at = column >= 1 && column <= line.bufferLength ? line.text[static_cast<std::size_t>(column - 1)] : ' ';
    return answer(at == key.ch);
}

}  // namespace tovik
