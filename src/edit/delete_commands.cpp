// Deleting characters, words, the rest of the line and whole lines: BackSpace,
// DelCh, DelLtWord, DelRtWord, DelToEol and DelLine. DelRtWord, DelToEol and
// DelLine keep what they delete in the deleted-text buffer. Between two
// pieces of a long line there is no line end to delete: Backspace and Del
// take the character on the other side.
#include <string>

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/kill_buffer.h"
#include "edit/cursor_edits.h"
#include "edit/line_pieces.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

std::uint8_t charAtCursor(const EditState& ed) { return charAtColumn(ed, ed.ring.cur().column); }
bool wordAtCursor(const EditState& ed) { return isWordCharAt(ed, ed.ring.cur().column); }

bool cursorBeyondText(const EditState& ed) { return ed.ring.cur().column > curLine(ed).bufferLength; }

// Deletes characters at the cursor while `keep` holds there, adding them to
// the collection.
template <typename Pred>
void deleteWhile(EditState& ed, std::string& collection, Pred keep) {
    while (!cursorBeyondText(ed) && keep()) deleteChars(ed, 1, &collection);
}

// The character before the cursor, at column 1 of a piece: the last of the
// piece above. The piece left, when it held nothing, goes.
std::uint16_t backOverPieceStart(EditState& ed) {
    cursorUp(ed);
    if (curLine(ed).bufferLength == 0) {
        foldEmptyPiece(ed);
        return 1;
    }
    gotoColumn(ed, curLine(ed).bufferLength);
    if (ed.cfg.flag(cfg::InsertMode)) {
        deleteChars(ed, 1);
    } else {
        overwriteChar(ed, ' ');
        cursorLeft(ed);
    }
    foldEmptyBelow(ed);
    return 1;
}

// Del after the text of a piece: the first character of the piece below
// goes (empty pieces on the way go first).
std::uint16_t deleteAcrossPieceEnd(EditState& ed) {
    foldEmptyBelow(ed);
    if (!goesOnBelow(ed)) return 1;
    nextLine(ed);
    ed.ring.cur().text.deleteChars(1, 1);
    prevLine(ed);
    foldEmptyBelow(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace

std::uint16_t backSpace(EditState& ed) {
    if (ed.ring.cur().column == 1 && goesOnFromAbove(ed)) return backOverPieceStart(ed);
    if (!cursorLeft(ed)) {
        if (!cursorUp(ed)) return 0;
        gotoLineEnd(ed);
        const bool full = curLine(ed).bufferLength >= kMaxLineLength;
        if (!joinLine(ed, false)) return 0;
        // After a full line what came up starts its next piece: the cursor goes there.
        if (full && cursorDown(ed)) gotoColumn(ed, 1);
        return 1;
    }
    if (ed.cfg.flag(cfg::InsertMode)) {
        deleteChars(ed, 1);
        foldEmptyPiece(ed);
    } else {
        overwriteChar(ed, ' ');
        cursorLeft(ed);
    }
    return 1;
}

std::uint16_t BackSpace(EditState& ed) { return backSpace(ed); }

std::uint16_t DelCh(EditState& ed) {
    if (!cursorBeyondText(ed)) {
        if (!deleteChars(ed, 1)) return 0;
        if (curLine(ed).bufferLength == 0) foldEmptyPiece(ed);
        return 1;
    }
    if (goesOnBelow(ed)) return deleteAcrossPieceEnd(ed);
    return ed.cfg.flag(cfg::JoinAtEnd) ? (joinLine(ed, false) ? 1 : 0) : 0;
}

std::uint16_t DelToEol(EditState& ed) {
    std::string collection;
    deleteChars(ed, curLine(ed).bufferLength - ed.ring.cur().column + 1, &collection);
    if (!collection.empty()) keepDeletedText(ed, collection, true);
    foldEmptyPiece(ed);
    return 1;
}

std::uint16_t DelRtWord(EditState& ed) {
    if (cursorBeyondText(ed)) return joinLine(ed, false) ? 1 : 0;
    std::string collection;
    const std::int32_t col = ed.ring.cur().column;
    const bool atWordStart = col == 1 || !isWordCharAt(ed, col - 1);
    const auto isWord = [&ed] { return wordAtCursor(ed); };
    const auto isSpace = [&ed] { return charAtCursor(ed) == ' '; };
    if (isWord()) {
        deleteWhile(ed, collection, isWord);
        if (atWordStart) deleteWhile(ed, collection, isSpace);
    } else if (isSpace()) {
        deleteWhile(ed, collection, isSpace);
    } else {
        deleteChars(ed, 1, &collection);
    }
    if (!collection.empty()) keepDeletedText(ed, collection, true);
    foldEmptyPiece(ed);
    return 1;
}

namespace {

// DelLtWord but for the folding of an emptied piece.
std::uint16_t deleteLeftWord(EditState& ed) {
    if (!cursorLeft(ed)) return backSpace(ed);
    if (cursorBeyondText(ed)) {
        gotoLineEnd(ed);
        return 1;
    }
    if (wordAtCursor(ed)) {
        // The word, right to left.
        do {
            deleteChars(ed, 1);
            if (!cursorLeft(ed)) return 1;
        } while (wordAtCursor(ed));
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

}  // namespace

std::uint16_t DelLtWord(EditState& ed) {
    const std::uint16_t result = deleteLeftWord(ed);
    foldEmptyPiece(ed);
    return result;
}

std::uint16_t DelLine(EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    // The line goes into the deleted-text buffer as it would be stored, and
    // as a piece of a longer line when no line end follows it.
    if (f.lineNo() <= f.lineCount() || curLine(ed).bufferLength > 0)
        keepDeletedText(ed, f.text.storedText(), false, curLine(ed).continued);
    const bool deleted = deleteLine(ed);
    loadLine(ed);
    if (!deleted) return 0;
    snapToCharacter(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace tovik
