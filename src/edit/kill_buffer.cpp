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

bool keepDeletedText(EditState& ed, const std::uint8_t* text, int n, bool piece, bool goesOn) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr) return true;
    auto lengthWord = static_cast<std::uint16_t>(std::clamp(n, 0, kMaxLineBytes));
    if (piece) lengthWord |= kPartialLineMark;
    else if (goesOn) lengthWord |= kNoLineEndMark;
    return appendLine(ed, *kb, text, lengthWord).ok();
}

std::uint16_t UnKill(EditState& ed) {
    FileRecord* kb = killBufferOf(ed);
    if (kb == nullptr || kb->lineCount() <= 0) return 0;
    // The entry is copied out first: restoring it allocates in the same heap.
    const TextBuffer& kill = kb->text;
    const HeapAddr newest = kill.lastNode();
    const std::uint16_t lengthWord = kill.lengthWord(newest);
    const int n = std::min<int>(lengthWord & kDeletedLengthBits, kMaxLineBytes);
    std::array<std::uint8_t, kMaxLineBytes> text;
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
        // A piece of a longer line goes on in the line it comes back above.
        const auto word = static_cast<std::uint16_t>(n | (lengthWord & kNoLineEndMark ? kPartialLineMark : 0));
        if (!insertLineBefore(ed, text.data(), word)) return 0;
        ed.redraw.windowRedraw = true;
        prevLine(ed);
        snapToCharacter(ed);
    }
    kb->text.dropLastLine();
    return 1;
}

}  // namespace tovik
