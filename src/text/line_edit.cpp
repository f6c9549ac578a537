// Character edits in the line buffer. They never touch the list: the buffer is
// stored when the cursor leaves the line.
#include <algorithm>
#include <cstring>

#include "block/block_validity.h"
#include "core/editor.h"
#include "text/line_list.h"

namespace tovik {

namespace {

// The cursor one column right, scrolling the view when it would leave the window.
void cursorOneRight(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    // At column 1000 the cursor stays put, so further typing keeps replacing the byte in the last
    // column.
    if (f.column >= kMaxLineLength) return;
    ++f.column;
    // Exactly one of leftOffset and screenCol grows with the column, so their sum moves in step
    // with it.
    if (f.screenCol + 1 > ed.windows.current.width) {
        ++f.leftOffset;
        ed.redraw.windowRedraw = true;
    } else {
        ++f.screenCol;
    }
}

// A character block (anchored or not) in the current file.
bool charBlockHere(const Editor& ed) {
    const BlockMarks& b = ed.block;
    return b.blockFileId != 0 && b.blockFileId == ed.ring.cur.fileId &&
           (b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock);
}

// The result is used as `col - 1` to index the text, so it is held to 1..1000 whatever the record
// says.
int cursorColumn(const Editor& ed) { return std::clamp<int>(ed.ring.cur.column, 1, kMaxLineLength); }

}  // namespace

void padToCursor(Editor& ed) {
    LineBuffer& b = ed.line;
    const int want = cursorColumn(ed) - 1;
    // With 4 bytes and the cursor in column 10, columns 5 to 9 become blanks and the length 9; the
    // cursor column itself stays outside the text.
    if (b.bufferLength < want) {
        std::fill(b.text.begin() + b.bufferLength, b.text.begin() + want, std::uint8_t{' '});
        b.bufferLength = want;
    }
    b.lineDirty = true;
}

void overwriteChar(Editor& ed, std::uint8_t c) {
    LineBuffer& b = ed.line;
    ed.redraw.lineRedraw = true;
    const int col = cursorColumn(ed);
    // No padding is needed at column length + 1, since a byte written there just extends the line
    // by one.
    if (b.bufferLength + 1 < col) padToCursor(ed);
    b.text[col - 1] = c;
    if (col > b.bufferLength) b.bufferLength = col;
    b.lineDirty = true;
    cursorOneRight(ed);
}

void insertChar(Editor& ed, std::uint8_t c) {
    LineBuffer& b = ed.line;
    const int col = cursorColumn(ed);
    // Only the room is made here. With 5 bytes and the cursor in column 3, three bytes move to
    // columns 4 to 6; overwriteChar() below then fills column 3, marks the line dirty and steps
    // the cursor. Past the end nothing has to move, and overwriteChar() pads and extends.
    if (col <= b.bufferLength) {
        // A full line loses its last character.
        const int end = std::min(b.bufferLength, kMaxLineLength - 1);
        std::memmove(b.text.data() + col, b.text.data() + col - 1, static_cast<std::size_t>(end - (col - 1)));
        if (b.bufferLength < kMaxLineLength) ++b.bufferLength;
    }
    if (charBlockHere(ed)) {
        BlockMarks& m = ed.block;
        const std::int32_t line = ed.ring.cur.lineNo;
        if (m.blockBeginLine == line && m.blockBeginCol >= col) ++m.blockBeginCol;
        if (m.blockEndLine == line && m.blockEndCol >= col) ++m.blockEndCol;
    }
    overwriteChar(ed, c);
}

void overwriteString(Editor& ed, const std::uint8_t* text, int n) {
    for (int i = 0; i < n; ++i) overwriteChar(ed, text[i]);
}

void insertString(Editor& ed, const std::uint8_t* text, int n) {
    for (int i = 0; i < n; ++i) insertChar(ed, text[i]);
}

void overwriteRepeat(Editor& ed, std::uint8_t c, int n) {
    for (int i = 0; i < n; ++i) overwriteChar(ed, c);
}

void insertRepeat(Editor& ed, std::uint8_t c, int n) {
    for (int i = 0; i < n; ++i) insertChar(ed, c);
}

bool deleteChars(Editor& ed, int n) { return deleteChars(ed, n, nullptr); }

bool deleteChars(Editor& ed, int n, std::string* collection) {
    LineBuffer& b = ed.line;
    const int col = ed.ring.cur.column;
    if (col < 1 || col > b.bufferLength || n <= 0) return false;
    // A count past the end of the line is cut to what is there: with 10 bytes and the cursor in
    // column 8, 5 becomes 3.
    n = std::min(n, b.bufferLength - col + 1);
    std::uint8_t* at = b.text.data() + col - 1;
    // Collected before the move below overwrites these bytes.
    if (collection != nullptr) collection->append(reinterpret_cast<const char*>(at), static_cast<std::size_t>(n));
    std::memmove(at, at + n, static_cast<std::size_t>(b.bufferLength - (col - 1) - n));
    b.bufferLength -= n;
    b.lineDirty = true;
    if (charBlockHere(ed) && ed.block.keepMarks) {
        BlockMarks& m = ed.block;
        const std::int32_t line = ed.ring.cur.lineNo;
        // n single steps: a mark right of the cursor moves left, but not past it.
        if (m.blockBeginLine == line && m.blockBeginCol > col) m.blockBeginCol = std::max(col, m.blockBeginCol - n);
        // For example, deleting 3 at column 5 takes a mark in column 10 to 7 and one in column 7
        // to 5.
        if (m.blockEndLine == line && m.blockEndCol > col) m.blockEndCol = std::max(col, m.blockEndCol - n);
        recheckBlockValidity(ed);
    }
    ed.redraw.lineRedraw = true;
    return true;
}

}  // namespace tovik
