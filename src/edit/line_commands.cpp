// Making lines: AddLine, InsertLine, DupLine and SplitLine.
#include "core/editor.h"
#include "core/handlers.h"
#include "core/later_steps.h"
#include "edit/cursor_moves.h"
#include "text/line_list.h"

namespace tovik {

namespace {

bool charBlock(const BlockMarks& b) { return b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock; }

// The marks that lie at or after the split column c of the cursor line move
// with the text to the new line below.
void moveMarksToNextLine(Editor& ed, std::int32_t c) {
    BlockMarks& b = ed.block;
    const FileRecord& f = ed.ring.cur;
    if (b.blockFileId == 0 || b.blockFileId != f.fileId) return;
    const std::int32_t line = f.lineNo;
    if (b.blockBeginLine == line && c <= b.blockBeginCol) {
        if (charBlock(b)) {
            b.blockBeginLine = line + 1;
            b.blockBeginCol = b.blockBeginCol - c + 1;
        } else if (b.blockType == kColumnBlock) {
            b.blockBeginLine = line + 1;
        }
    }
    if (b.blockEndLine == line) {
        if (charBlock(b) && c < b.blockEndCol) {
            b.blockEndLine = line + 1;
            b.blockEndCol = b.blockEndCol - c + 1;
        } else if (b.blockType == kColumnBlock && c <= b.blockEndCol) {
            b.blockEndLine = line + 1;
        }
    }
}

}  // namespace

std::uint16_t AddLine(Editor& ed) {
    if (!insertLineAfter(ed, nullptr, 0)) return 0;
    const bool moved = cursorDown(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved ? 1 : 0;
}

std::uint16_t InsertLine(Editor& ed) {
    if (!insertLineBefore(ed, nullptr, 0)) return 0;
    const bool moved = prevLine(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved ? 1 : 0;
}

std::uint16_t DupLine(Editor& ed) {
    if (!insertLineAfter(ed, ed.line.text.data(), static_cast<std::uint16_t>(ed.line.bufferLength))) return 0;
    const bool moved = cursorDown(ed);
    if (moved) ed.redraw.windowRedraw = true;
    return moved ? 1 : 0;
}

std::uint16_t SplitLine(Editor& ed) {
    const std::int32_t c = ed.ring.cur.column;
    const int n = c <= ed.line.bufferLength ? ed.line.bufferLength - c + 1 : 0;
    const std::uint8_t* rest = n > 0 ? ed.line.text.data() + c - 1 : nullptr;
    if (!insertLineAfter(ed, rest, static_cast<std::uint16_t>(n))) return 0;
    moveMarksToNextLine(ed, c);
    deleteChars(ed, n);
    storeLine(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace tovik
