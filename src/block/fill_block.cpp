// FillBlock: every column of the block set to one character, asked for at a
// prompt that offers the character used last.
#include <string>

#include "block/block_commands.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "ui/current_line.h"
#include "ui/prompt.h"

namespace tovik {

std::uint16_t FillBlock(BlockState& ed) {
    if (!BlockInThisFile(ed)) return 0;
    std::string answer(1, static_cast<char>(ed.blocks.fillCharacter));
    if (Prompt(ed, "Fill block with:", answer, nullptr, 80, false) != 1) return 0;
    const std::uint8_t c = static_cast<std::uint8_t>(answer[0]);
    ed.blocks.fillCharacter = c;

    FileRecord& f = ed.ring.cur();
    const BlockMarks& b = ed.block;
    const std::int32_t line = f.lineNo();
    const SavedCursor at = saveCursor(ed);
    const std::int32_t last = std::min(b.blockEndLine, f.lineCount());
    bool stored = true;
    gotoLine(ed, b.blockBeginLine);
    for (std::int32_t l = b.blockBeginLine; stored && l <= last && f.lineNo() == l; ++l) {
        // The block's own columns: whole inner lines are filled to the last column.
        std::int32_t left = 0, right = -1;
        BlockColumns(ed, false, left, right);
        left = std::max<std::int32_t>(left, 1);
        right = std::min<std::int32_t>(right, kMaxLineLength);
        if (right >= left) {
            TextBuffer& t = f.text;
            if (t.line().bufferLength < right) {
                // The line is lengthened with blanks as far as the block goes.
                t.padTo(right);
                t.overwriteChar(right, ' ');
            }
            for (std::int32_t col = left; col <= right; ++col) t.setChar(col, c);
            stored = storeLine(ed);
        }
        if (l < last) nextLine(ed);
    }
    gotoLine(ed, line);
    restoreCursor(ed, at);
    ed.redraw.windowRedraw = true;
    return stored ? 1 : 0;
}

}  // namespace tovik
