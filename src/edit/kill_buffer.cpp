// The deleted-text buffer and UnKill, which restores its newest entry.
#include "edit/kill_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/cursor_edits.h"
#include "screen/messages.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

FileRecord* killBufferOf(EditState& ed) {
    FileRecord* kb = ed.ring.cur().killBuffer;
    return kb != nullptr && kb->text.created() ? kb : nullptr;
}

}  // namespace

bool keepDeletedText(EditState& ed, const std::uint8_t* text, int n, bool piece) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr) return true;
    std::uint16_t lengthWord = static_cast<std::uint16_t>(n);
    if (piece) lengthWord |= kPartialLineMark;
    return appendLine(ed, *kb, text, lengthWord);
}

std::uint16_t UnKill(EditState& ed) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr || kb->lineCount() <= 0) return 0;
    // The entry is copied out first: restoring it allocates in the same heap.
    const TextBuffer& kill = kb->text;
    const HeapAddr newest = kill.lastNode();
    const std::uint16_t lengthWord = kill.lengthWord(newest);
    const int n = std::min<int>(lengthWord & kLengthBits, kMaxLineLength);
    std::array<std::uint8_t, kMaxLineLength> text;
    std::memcpy(text.data(), kill.textOf(newest), static_cast<std::size_t>(n));

    if (lengthWord & kPartialLineMark) {
        // A piece that no longer fits in the line stays in the buffer.
        const SavedCursor at = saveCursor(ed);
        const LineBuffer before = curLine(ed);
        const bool fits = insertString(ed, text.data(), n);
        restoreCursor(ed, at);
        if (!fits) {
            ed.ring.cur().text.restoreBuffer(before);
            Beep(ed);
            return 0;
        }
    } else {
        if (!insertLineBefore(ed, text.data(), static_cast<std::uint16_t>(n))) return 0;
        ed.redraw.windowRedraw = true;
        prevLine(ed);
    }
    kb->text.dropLastLine();
    return 1;
}

}  // namespace tovik
