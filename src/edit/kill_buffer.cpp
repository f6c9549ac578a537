// The deleted-text buffer and UnKill, which restores its newest entry.
#include "edit/kill_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/editor.h"
#include "core/handlers.h"
#include "core/later_steps.h"
#include "edit/cursor_moves.h"
#include "text/line_list.h"

namespace tovik {

namespace {

FileRecord* killBufferOf(Editor& ed) {
    FileRecord* kb = ed.ring.cur.killBuffer;
    return kb != nullptr && kb->headNode != kNullAddr ? kb : nullptr;
}

// Takes the newest entry out of the buffer: the entry before it becomes current.
void dropNewest(Editor& ed, FileRecord& kb) {
    const HeapAddr newest = nodePrev(ed, kb.headNode);
    const HeapAddr before = nodePrev(ed, newest);
    unlinkNode(ed, newest);
    --kb.lineCount;
    kb.currentNode = before;
    kb.lineNo = kb.lineCount;
}

}  // namespace

bool keepDeletedText(Editor& ed, const std::uint8_t* text, int n, bool piece) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr) return true;
    std::uint16_t lengthWord = static_cast<std::uint16_t>(n);
    if (piece) lengthWord |= kPartialLineMark;
    return appendLine(ed, *kb, text, lengthWord);
}

std::uint16_t UnKill(Editor& ed) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr || kb->lineCount <= 0) return 0;
    // The entry is copied out first: restoring it allocates in the same heap.
    const HeapAddr newest = nodePrev(ed, kb->headNode);
    const std::uint16_t lengthWord = nodeLengthWord(ed, newest);
    const int n = std::min<int>(lengthWord & kLengthBits, kMaxLineLength);
    std::array<std::uint8_t, kMaxLineLength> text;
    std::memcpy(text.data(), nodeText(ed, newest), static_cast<std::size_t>(n));

    if (lengthWord & kPartialLineMark) {
        const SavedCursor at = saveCursor(ed);
        insertString(ed, text.data(), n);
        restoreCursor(ed, at);
    } else {
        if (!insertLineBefore(ed, text.data(), static_cast<std::uint16_t>(n))) return 0;
        ed.redraw.windowRedraw = true;
        prevLine(ed);
    }
    dropNewest(ed, *kb);
    return 1;
}

}  // namespace tovik
