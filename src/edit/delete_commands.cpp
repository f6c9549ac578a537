// Deleting characters, words, the rest of the line and whole lines: BackSpace,
// DelCh, DelLtWord, DelRtWord, DelToEol and DelLine. DelRtWord, DelToEol and
// DelLine keep what they delete in the deleted-text buffer.
#include <string>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/kill_buffer.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

std::uint8_t charAtCursor(const EditState& ed) { return charAtColumn(ed, ed.ring.cur().column); }

bool cursorBeyondText(const EditState& ed) { return ed.ring.cur().column > curLine(ed).bufferLength; }

// Deletes characters at the cursor while `keep` holds for them, adding them to
// the collection.
template <typename Pred>
void deleteWhile(EditState& ed, std::string& collection, Pred keep) {
    while (!cursorBeyondText(ed) && keep(charAtCursor(ed))) deleteChars(ed, 1, &collection);
}

}  // namespace

std::uint16_t backSpace(EditState& ed) {
    if (!cursorLeft(ed)) {
        if (!cursorUp(ed)) return 0;
        gotoLineEnd(ed);
        return joinLine(ed, false) ? 1 : 0;
    }
    if (ed.cfg.flag(cfg::InsertMode)) {
        deleteChars(ed, 1);
    } else {
        overwriteChar(ed, ' ');
        cursorLeft(ed);
    }
    return 1;
}

std::uint16_t BackSpace(EditState& ed) { return backSpace(ed); }

std::uint16_t DelCh(EditState& ed) {
    if (!cursorBeyondText(ed)) return deleteChars(ed, 1) ? 1 : 0;
    return ed.cfg.flag(cfg::JoinAtEnd) ? (joinLine(ed, false) ? 1 : 0) : 0;
}

std::uint16_t DelToEol(EditState& ed) {
    std::string collection;
    deleteChars(ed, curLine(ed).bufferLength - ed.ring.cur().column + 1, &collection);
    if (!collection.empty()) keepDeletedText(ed, collection, true);
    return 1;
}

std::uint16_t DelRtWord(EditState& ed) {
    if (cursorBeyondText(ed)) return joinLine(ed, false) ? 1 : 0;
    std::string collection;
    const std::int32_t col = ed.ring.cur().column;
    const bool atWordStart = col == 1 || !isWordChar(ed, charAtColumn(ed, col - 1));
    const auto isWord = [&ed](std::uint8_t c) { return isWordChar(ed, c); };
    const auto isSpace = [](std::uint8_t c) { return c == ' '; };
    if (isWord(charAtCursor(ed))) {
        deleteWhile(ed, collection, isWord);
        if (atWordStart) deleteWhile(ed, collection, isSpace);
    } else if (isSpace(charAtCursor(ed))) {
        deleteWhile(ed, collection, isSpace);
    } else {
        deleteChars(ed, 1, &collection);
    }
    if (!collection.empty()) keepDeletedText(ed, collection, true);
    return 1;
}

std::uint16_t DelLtWord(EditState& ed) {
    if (!cursorLeft(ed)) return backSpace(ed);
    if (cursorBeyondText(ed)) {
        gotoLineEnd(ed);
        return 1;
    }
    if (isWordChar(ed, charAtCursor(ed))) {
        // The word, right to left.
        do {
            deleteChars(ed, 1);
            if (!cursorLeft(ed)) return 1;
        } while (isWordChar(ed, charAtCursor(ed)));
        if (charAtCursor(ed) != ' ') {
            cursorRight(ed);
            return 1;
        }
    } else if (charAtCursor(ed) != ' ') {
        deleteChars(ed, 1);
        return 1;
    }
    // The spaces before it (or the spaces at the cursor), right to left.
    for (;;) {
        deleteChars(ed, 1);
        if (!cursorLeft(ed)) return 1;
        if (charAtCursor(ed) != ' ') {
            cursorRight(ed);
            return 1;
        }
    }
}

std::uint16_t DelLine(EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    // The line goes into the deleted-text buffer as it would be stored.
    if (f.lineNo() <= f.lineCount() || curLine(ed).bufferLength > 0)
        keepDeletedText(ed, f.text.storedText(), false);
    const bool deleted = deleteLine(ed);
    loadLine(ed);
    if (!deleted) return 0;
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace tovik
