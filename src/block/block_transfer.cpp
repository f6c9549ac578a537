// BlockToBuffer and BufferToCursor: the block into a hidden buffer (copied,
// or cut out of its file), and a hidden buffer's text into the current file
// at the cursor, in the shape of the block it came from.
#include "block/block_transfer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/scope_exit.h"
#include "block/block_chars.h"
#include "block/block_marking.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "doc/followed_cursor.h"
#include "edit/kill_buffer.h"
#include "doc/record_ops.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

using namespace transfer;

// The end column of a block that takes its last line's end with it.
constexpr std::int32_t kLineEnd = kMaxLineLength + 1;

// What the hidden buffer remembers of how its block ended.
enum EndKind : std::uint8_t {
    kEndedInLine = 0,     // inside its last line
    kEndedPastLine = 1,   // past the end of its last line's text
    kEndedWithLine = 2,   // with its last line's end
};

using LineText = std::array<std::uint8_t, kMaxLineBytes>;

// The cursor to line n; past the last line, onto the line after it.
void toLine(BlockState& ed, std::int32_t n) {
    FileRecord& f = ed.ring.cur();
    if (n <= f.lineCount()) {
        if (n != f.lineNo()) gotoLine(ed, n);
        return;
    }
    storeLineAndGoOn(ed);
    f.text.setPosition(f.lineCount() + 1, kNullAddr);
    loadLine(ed);
}

// Positions from..to - 1 of the buffer in their stored form, as splitting
// the line at both edges would leave them: a tab cut by an edge becomes
// blanks. With `plain` every tab is taken as its blanks.
int sliceOf(const LineBuffer& line, int from, int to, bool plain, std::uint8_t* out) {
    return tab_runs::storedRange(line, from, to, out, plain);
}

// The part of the cursor line's text that lies in the block, as it goes
// into a buffer (a character that an edge of the block cuts comes whole).
// `left` and `right` get the block's columns on the line; `goesOn` whether
// the part reaches the end of a line that goes on in the next piece.
int blockPart(BlockState& ed, bool plain, std::uint8_t* out, std::int32_t& left, std::int32_t& right, bool& goesOn) {
    BlockColumns(ed, true, left, right);
    left = std::max<std::int32_t>(left, 1);
    const FileRecord& f = ed.ring.cur();
    const LineBuffer& line = f.text.line();
    right = std::min<std::int32_t>(right, line.bufferLength);
    wholeChars(line, left, right);
    goesOn = !plain && line.continued && right >= line.bufferLength;
    if (right < left) return 0;
    const HeapAddr node = f.currentNode();
    if (!plain && left == 1 && right == line.bufferLength && !line.lineDirty && node != kNullAddr) {
        // The whole line, as it is stored.
        const int n = f.text.length(node);
        std::memcpy(out, f.text.textOf(node), static_cast<std::size_t>(n));
        return n;
    }
    return sliceOf(line, static_cast<int>(left - 1), static_cast<int>(right), plain, out);
}

// A character block's edges on whole characters: a character that the
// begin or the end cuts lies inside the block.
void blockOnWholeChars(BlockState& ed) {
    BlockMarks& b = ed.block;
    const TextBuffer& t = ed.ring.cur().text;
    LineBuffer line;
    t.peek(t.nodeOfLine(b.blockBeginLine), line);
    std::int32_t left = b.blockBeginCol, right = 0;
    wholeChars(line, left, right);
    b.blockBeginCol = left;
    if (b.blockEndLine > t.lineCount() || b.blockEndCol < 2) return;
    t.peek(t.nodeOfLine(b.blockEndLine), line);
    left = 0, right = b.blockEndCol - 1;
    wholeChars(line, left, right);
    b.blockEndCol = right + 1;
}

// The next line of a buffer being inserted, copied out (inserting allocates
// in the same heap): its length, and in `word` its length word.
int bufferLine(const TextBuffer& in, HeapAddr node, std::uint8_t* out, std::uint16_t& word) {
    const int n = in.length(node);
    std::memcpy(out, in.textOf(node), static_cast<std::size_t>(n));
    word = static_cast<std::uint16_t>(n | (in.lengthWord(node) & kPartialLineMark));
    return n;
}

// The bytes of `line` with a row of a column block (`row`, n bytes) put at
// position `at` (0-based), filled with blanks to `width` columns: inserted
// before what stands there, or written over it. A character the row's edges
// cut is taken whole: a row inserted inside one goes before it, a row
// written over part of one replaces it (with blanks where it stood beyond
// the row), and the row itself always starts at `at`. Returns the length.
using RowLine = std::array<std::uint8_t, 3 * kMaxLineBytes + 2 * kMaxLineLength>;
int lineWithRow(const LineBuffer& line, const std::uint8_t* row, int n, int at, int width, bool insert,
                const TextSettings& settings, RowLine& out) {
    LineBuffer rowChars;
    TextSettings plain = settings;
    plain.expandTabs = false;
    decodeLine(row, n, plain, rowChars);
    const int rowColumns = rowChars.bufferLength;
    const int length = line.bufferLength;
    const int columns = std::max(width, rowColumns);
    const int from = at < length ? line_chars::startOf(line, at) : length;
    int to = from;
    if (!insert) {
        const int last = at + columns - 1;
        to = std::max(last < length ? line_chars::after(line, last) : length, from);
    }
    std::uint8_t* p = out.data();
    p += tab_runs::storedRange(line, 0, from, p);
    p = std::fill_n(p, at - from, std::uint8_t{' '});
    p = std::copy_n(row, n, p);
    p = std::fill_n(p, columns - rowColumns, std::uint8_t{' '});
    if (!insert) p = std::fill_n(p, std::max(to - (at + columns), 0), std::uint8_t{' '});
    p += tab_runs::storedRange(line, to, length, p);
    return static_cast<int>(p - out.data());
}

// Whether `count` rows of a column block, each put at position `at` (0-based)
// of its line and filled to `width` columns, leave lines that fit:
// rowOf(i, bytes) gives row i, lineOf(i, line) the line it goes into, in order.
template <typename RowOf, typename LineOf>
bool rowsFit(std::int32_t count, int at, int width, bool insert, const TextSettings& settings, RowOf rowOf,
             LineOf lineOf) {
    if (at + width > kMaxLineLength) return false;
    LineText row;
    LineBuffer line;
    RowLine joined;
    for (std::int32_t i = 0; i < count; ++i) {
        const int n = rowOf(i, row.data());
        lineOf(i, line);
        const int m = lineWithRow(line, row.data(), n, at, width, insert, settings, joined);
        if (!fitsInLine(joined.data(), m, settings)) return false;
    }
    return true;
}

// The cursor's column once the column block (its last line `last`) is cut:
// the block takes its columns whether text stands in them or not, so that a
// cursor right of it on its lines moves left by its width; one `inside` goes
// to its left edge with `toEdge`, and keeps its column otherwise.
std::int32_t columnAfterCut(const BlockMarks& b, std::int32_t last, LineColumn cursor, bool inside, bool toEdge) {
    if (inside) return toEdge ? b.blockBeginCol : cursor.column;
    const bool onItsLines = cursor.line >= b.blockBeginLine && cursor.line <= last;
    if (onItsLines && cursor.column >= b.blockEndCol) return cursor.column - (b.blockEndCol - b.blockBeginCol);
    return cursor.column;
}

// The block as a transfer takes it, once its edges are settled.
struct TakenRange {
    std::uint8_t type = kNoBlock;
    bool charBlock = false;
    std::int32_t bl = 0, bc = 0, el = 0, ec = 0;
    std::int32_t lines = 0;
    std::uint8_t endKind = kEndedInLine;
    int prefix = 0;  // a character block's begin line's text before the block
};

// The block's edges on what a transfer takes whole: every piece of the lines
// a line block touches, the characters a character block's edges cut.
void onWholeUnits(BlockState& ed) {
    BlockMarks& b = ed.block;
    if (b.blockType == kLineBlock) {
        wholePiecedLines(ed.ring.cur().text, b.blockBeginLine, b.blockEndLine);
    } else if (isCharBlock(b)) {
        blockOnWholeChars(ed);
    }
}

// The block's range. A character block's end is settled, and its marks with
// it: it ends with a line (its line end taken), past its last line's text,
// or inside that line.
TakenRange takenRange(BlockState& ed) {
    BlockMarks& b = ed.block;
    FileRecord& f = ed.ring.cur();
    TakenRange r;
    r.type = b.blockType;
    r.charBlock = isCharBlock(b);
    r.bl = b.blockBeginLine, r.bc = b.blockBeginCol;
    r.el = std::min(b.blockEndLine, f.lineCount()), r.ec = b.blockEndCol;
    if (r.charBlock) {
        std::int32_t& el = r.el;
        std::int32_t& ec = r.ec;
        toLine(ed, el);
        // Past the end of a piece that goes on in the next, no line end is
        // taken: the block ends at the start of the next piece.
        if (ec > curLine(ed).bufferLength + 1 && el < f.lineCount() && lineGoesOn(f.text, el)) {
            ++el;
            ec = 1;
            toLine(ed, el);
        }
        if (ec > curLine(ed).bufferLength + 1) r.endKind = kEndedPastLine;
        // Ending at column 1 is ending with the line before (with its line end, when it has one).
        if (ec == 1 && el > r.bl && !lineGoesOn(f.text, el - 1)) {
            --el;
            ec = kLineEnd;
        }
        if (ec >= kLineEnd) {
            ec = kLineEnd;
            r.endKind = kEndedWithLine;
        }
        b.blockEndLine = el;
        b.blockEndCol = ec;
        toLine(ed, r.bl);
        r.prefix = std::min<int>(curLine(ed).bufferLength, r.bc - 1);
    }
    r.lines = r.el - r.bl + 1;
    return r;
}

// The buffer, emptied unless appended to; new lines go after its last.
void openBuffer(FileRecord& buffer, const BlockCopy& how) {
    TextBuffer& out = buffer.text;
    if (!how.append) out.clear();
    if (how.scratch) buffer.listed = true;
    if (out.lineCount() > 0)
        out.setPosition(out.lineCount(), out.lastNode());
    else
        out.setPosition(0, out.head());
}

// The part of the cursor line in the block, the `index`th of the range's
// lines, appended to the buffer; `left` and `right` get its columns. A piece
// taken whole goes on in the next as it did: a buffer marks it as a file
// does, a deleted-text buffer by its own mark (whose bit 15 says "part of a
// line" there); the last piece the block takes ends its line.
bool copyLine(BlockState& ed, FileRecord& buffer, const TakenRange& r, std::int32_t index, std::int32_t& left,
              std::int32_t& right) {
    LineText part;
    bool goesOn = false;
    const int length = blockPart(ed, r.type == kColumnBlock, part.data(), left, right, goesOn);
    const bool killBuffer = buffer.kind == RecordKind::KillBuffer;
    const bool keepsPieces = buffer.kind == RecordKind::Buffer || killBuffer;
    goesOn = goesOn && keepsPieces && index + 1 < r.lines;
    const std::uint16_t goesOnMark = killBuffer ? kNoLineEndMark : kPartialLineMark;
    const auto word = static_cast<std::uint16_t>(length | (goesOn ? goesOnMark : 0));
    return appendLine(ed, buffer, part.data(), word).ok();
}

// The block's lines into the buffer, the file unchanged: how many went.
std::int32_t copyLines(BlockState& ed, FileRecord& buffer, const TakenRange& r) {
    std::int32_t taken = 0;
    toLine(ed, r.bl);
    for (; taken < r.lines; ++taken) {
        std::int32_t left = 0, right = -1;
        if (!copyLine(ed, buffer, r, taken, left, right)) break;
        if (taken + 1 < r.lines) nextLine(ed);
    }
    return taken;
}

// The block's lines into the buffer, each taken out of the file once the
// buffer has it: how many went, or -1 when a character block could not be
// made of whole lines (nothing is cut then). The cursor follows the cut.
std::int32_t cutLines(BlockState& ed, FileRecord& buffer, const TakenRange& r) {
    FileRecord& f = ed.ring.cur();
    // A character block is first made of whole lines: its end line and its
    // begin line are split at its edges (the marks follow).
    bool endSplit = false, beginSplit = false;
    if (r.charBlock) {
        const ScopedSetting keepBlanks(ed.cfg, cfg::RemoveTrailingBlanks, 0);
        bool ok = true;
        if (r.endKind == kEndedInLine) {
            toLine(ed, r.el);
            endSplit = f.text.splitLine(r.ec);
            ok = endSplit;
        }
        if (ok && r.bc > 1) {
            toLine(ed, r.bl);
            beginSplit = f.text.splitLine(r.bc);
            ok = beginSplit;
        }
        NoteOutOfMemory(ed);
        if (!ok) {
            // The split that was made is undone.
            if (endSplit) {
                toLine(ed, r.el);
                joinLines(ed, 0);
            }
            return -1;
        }
    }

    const std::int32_t first = beginSplit ? r.bl + 1 : r.bl;
    std::int32_t taken = 0;
    toLine(ed, first);
    for (; taken < r.lines; ++taken) {
        std::int32_t left = 0, right = -1;
        if (!copyLine(ed, buffer, r, taken, left, right)) break;
        if (r.type != kColumnBlock) {
            deleteLine(ed);
            loadLine(ed);
            continue;
        }
        if (right >= left) {
            f.text.deleteChars(left, static_cast<int>(right - left + 1));
            if (!storeLine(ed)) {
                // The line keeps its columns: the buffer gives its copy back.
                buffer.text.dropLastLine();
                loadLine(ed);
                break;
            }
        }
        if (taken + 1 < r.lines) nextLine(ed);
    }

    // The split lines are joined again: what was before the block with
    // what came after it (and, when not all of it was cut, the rest of the
    // block with the rest of its end line).
    if (endSplit && taken < r.lines) {
        toLine(ed, first + (r.lines - taken) - 1);
        joinLines(ed, 0);
    }
    if (beginSplit) {
        toLine(ed, r.bl);
        // Where the two are too long for one line, the join leaves the rest
        // as a piece after it: the cursor follows its character there.
        static_cast<void>(joinLines(ed, 0));
    }
    return taken;
}

}  // namespace

FileRecord* findHiddenBuffer(BlockState& ed, std::string_view name) {
    FileRing& ring = ed.ring;
    FileRecord* r = ring.currentRecord;
    for (int i = 0; r != nullptr && i < ring.recordCount; ++i, r = r->nextRecord)
        if (r->kind == RecordKind::Buffer && r->name == name) return r;
    return nullptr;
}

bool BlockToBuffer(BlockState& ed, std::string_view name, const BlockCopy& how) {
    FileRing& ring = ed.ring;
    FileRecord* const start = ring.currentRecord;
    if (start == nullptr) return false;
    if (!blockIsValid(ed.block) && !ed.cfg.flag(cfg::UseLineIfNoBlock)) return false;
    FileRecord* buffer = findHiddenBuffer(ed, name);
    if (buffer == nullptr) {
        // A name that a file or a deleted-text buffer already has is not given to a buffer.
        const FileRecord* r = start;
        for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord)
            if (r->name == name) return false;
        // Adding the record leaves the current file for a moment: a block
        // being marked there goes on being marked.
        const BlockMarks marks = ed.block;
        const std::uint16_t id = AddRecord(ed, name, RecordKind::Buffer);
        if (id != 0) buffer = ring.currentRecord;
        MakeCurrent(ed, start);
        ed.block = marks;
        if (buffer == nullptr) return false;
    }
    return BlockToRecord(ed, *buffer, how);
}

bool BlockToRecord(BlockState& ed, FileRecord& buffer, const BlockCopy& how) {
    FileRing& ring = ed.ring;
    FileRecord* const start = ring.currentRecord;
    if (start == nullptr || !buffer.text.created() || &buffer == start) return false;
    BlockMarks& b = ed.block;
    if (!blockIsValid(b) && (!ed.cfg.flag(cfg::UseLineIfNoBlock) || !markCursorLine(ed))) return false;

    // The block's file, wherever the cursor is. What changes there is a
    // step of that file's own, which begins and ends at its own cursor.
    const bool elsewhere = start->fileId != b.blockFileId;
    if (elsewhere) {
        SelectRecord(ed, b.blockFileId);
        ed.undoClock.startStep({ring.cur().lineNo(), ring.cur().column});
    }
    FileRecord& f = ring.cur();
    auto backToStart = [&] {
        ed.redraw.windowRedraw = true;
        if (!elsewhere || ring.currentRecord == start) return;
        f.history.noteEnd({f.lineNo(), f.column});
        MakeCurrent(ed, start);
        ed.undoClock.startStep({start->lineNo(), start->column});
    };
    if (f.fileId != b.blockFileId || &f == &buffer || b.blockBeginLine > f.lineCount()) {
        backToStart();
        return false;
    }

    openBuffer(buffer, how);
    const bool wasModified = f.modified();
    storeLineAndGoOn(ed);
    onWholeUnits(ed);
    buffer.held.type = b.blockType;
    buffer.held.width = static_cast<std::uint16_t>(std::clamp(b.blockEndCol - b.blockBeginCol, 0, 0xFFFF));
    const SavedCursor view = saveCursor(ed);
    const bool inside = cursorInBlock(ed);
    // The cursor stays on its character while the cut takes the text around it.
    FollowedCursor cursor(ed);
    const LineColumn before = cursor.place();
    const bool afterText = before.line > f.lineCount();
    const TakenRange r = takenRange(ed);
    const std::int32_t taken = how.cut ? cutLines(ed, buffer, r) : copyLines(ed, buffer, r);
    if (taken < 0) {
        toLine(ed, before.line);
        restoreCursor(ed, view);
        backToStart();
        return false;
    }

    LineColumn to = before;
    std::int32_t row = f.cursorRow;
    if (how.cut && taken < r.lines) {
        // Cut short: the cursor goes where the block began.
        to.line = r.bl;
        if (r.type != kColumnBlock) to.column = r.charBlock ? r.prefix + 1 : 1;
    } else if (how.cut && r.type == kColumnBlock) {
        to.column = columnAfterCut(b, r.el, before, inside, !how.cursorStays);
    } else if (how.cut) {
        to = cursor.place();
        // A cursor in the block at the end of the text (its line went with
        // none after it, or it stood on the line after the last, which the
        // block's end took in) goes where the block began.
        if (cursor.lostLastLine() || (inside && afterText)) to = {r.bl, r.charBlock ? r.prefix + 1 : 1};
    }
    if (how.cut && r.type != kColumnBlock) row = cursor.rowOf(to.line, ed.windows.cur().textRows);

    if (!(how.keepMarked && !how.cut)) unmarkBlock(ed);
    toLine(ed, to.line);
    restoreCursor(ed, view);
    gotoColumn(ed, to.column);
    f.cursorRow = row;
    buffer.held.endKind = r.endKind;
    if (!how.cut) f.setModified(wasModified);
    backToStart();
    return true;
}

bool joinLines(BlockState& ed, int joinAt) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    if (f.lineNo() < 1 || f.lineNo() >= f.lineCount()) return false;
    const LineBuffer& line = t.line();
    const int at = std::max(line.bufferLength, joinAt);
    LineBuffer next;
    t.peek(t.next(t.currentNode()), next);
    // The columns of the next line that fit after the line's, in columns and
    // in bytes (a tab counted at the most it may come to).
    const int tabBytes = std::max(f.textSettings().tabWidth, 1);
    int bytes = static_cast<int>(t.storedText().size()) + (at - line.bufferLength);
    int moved = 0;
    while (moved < next.bufferLength) {
        const BufferChar c = line_chars::at(next, moved);
        const std::uint8_t kind = next.kind(moved);
        const int size = kind == kTabBlank || kind == kTabLast ? tabBytes : c.size;
        if (at + moved + c.columns > kMaxLineLength || bytes + size > kMaxLineBytes) break;
        bytes += size;
        moved += c.columns;
    }
    bool joined = false;
    if (moved == next.bufferLength) {
        joined = t.joinNext(joinAt, kMaxLineLength);
    } else if (moved > 0) {
        // Too long for one line: what does not fit goes on in a piece.
        joined = t.joinNext(joinAt, moved, true);
    }
    if (!joined && !ed.ring.outOfMemory) {
        // Nothing of it fits beside the line: the line goes on in the next as it stands.
        t.padTo(at + 1);
        LineBuffer goesOn = t.line();
        goesOn.continued = true;
        t.restoreBuffer(goesOn);
        joined = storeLine(ed).ok();
    }
    NoteOutOfMemory(ed);
    return joined;
}

bool columnMoveFits(BlockState& ed) {
    const BlockMarks& b = ed.block;
    FileRecord& f = ed.ring.cur();
    storeLineAndGoOn(ed);
    // The block may lie in another file.
    const FileRecord* holder = ed.ring.currentRecord;
    for (int i = 0; i < ed.ring.recordCount && holder->fileId != b.blockFileId; ++i) holder = holder->nextRecord;
    if (holder->fileId != b.blockFileId) return false;
    const bool here = holder == &f;
    const TextBuffer& t = holder->text;
    const TextSettings s = f.textSettings();
    const std::int32_t first = b.blockBeginLine, last = std::min(b.blockEndLine, t.lineCount());
    if (first < 1 || last < first) return true;
    const std::int32_t line0 = std::max<std::int32_t>(f.lineNo(), 1);
    // Where the cursor stands once the block is cut (MoveBlock keeps it inside).
    const std::int32_t col = here ? columnAfterCut(b, last, {line0, f.column}, cursorInBlock(ed), false) : f.column;
    // A block line's row, and what the cut leaves of the line.
    LineBuffer line;
    auto cutLine = [&](std::int32_t l, std::uint8_t* row, int& rowLength, std::uint8_t* rest) {
        t.peek(t.nodeOfLine(l), line);
        std::int32_t left = b.blockBeginCol, right = std::min<std::int32_t>(b.blockEndCol - 1, line.bufferLength);
        wholeChars(line, left, right);
        rowLength = right >= left ? sliceOf(line, left - 1, right, true, row) : 0;
        if (right < left) return tab_runs::storedForm(line, rest);
        const int n = sliceOf(line, 0, left - 1, false, rest);
        return n + sliceOf(line, right, line.bufferLength, false, rest + n);
    };
    LineText row, rest;
    std::int32_t target = line0;
    auto rowOf = [&](std::int32_t i, std::uint8_t* out) {
        int n = 0;
        cutLine(first + i, out, n, rest.data());
        return n;
    };
    auto lineOf = [&](std::int32_t, LineBuffer& out) {
        const std::int32_t l = target++;
        if (l > f.lineCount()) {
            decodeLine(nullptr, 0, s, out);
        } else if (here && l >= first && l <= last) {
            int rowLength = 0;
            const int n = cutLine(l, row.data(), rowLength, rest.data());
            decodeLine(rest.data(), n, s, out);
        } else {
            f.text.peek(f.text.nodeOfLine(l), out);
        }
    };
    return rowsFit(last - first + 1, static_cast<int>(col - 1), b.blockEndCol - b.blockBeginCol, true, s, rowOf,
                   lineOf);
}

bool BufferToCursor(BlockState& ed, std::string_view name, unsigned flags) {
    FileRecord* buffer = findHiddenBuffer(ed, name);
    return buffer != nullptr && RecordToCursor(ed, *buffer, flags);
}

bool RecordToCursor(BlockState& ed, FileRecord& buffer, unsigned flags) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr || &buffer == ring.currentRecord) return false;
    if (buffer.kind != RecordKind::Buffer || !buffer.text.created() || buffer.lineCount() <= 0) return false;
    FileRecord& f = ring.cur();
    if (!ensureLine(ed) || !storeLine(ed)) return false;
    std::int32_t line0 = f.lineNo();
    const std::int32_t col0 = f.column;
    const SavedCursor view = saveCursor(ed);
    const std::uint8_t type =
        buffer.held.type <= kColumnBlock ? buffer.held.type : static_cast<std::uint8_t>(kLineBlock);
    const std::uint8_t endKind = buffer.held.endKind;
    const int width = buffer.held.width;
    const std::int32_t count = buffer.lineCount();
    const bool consume = (flags & kConsume) != 0;
    TextBuffer& in = buffer.text;
    HeapAddr node = in.firstNode();
    auto nextBufferLine = [&] {
        if (consume) {
            in.dropFirstLine();
            node = in.firstNode();
        } else {
            node = in.next(node);
        }
    };
    BlockMarks& b = ed.block;
    auto markInserted = [&](std::int32_t bl, std::int32_t bc, std::int32_t el, std::int32_t ec) {
        b = BlockMarks{};
        b.blockFileId = f.fileId;
        b.blockType = type;
        b.blockBeginLine = bl, b.blockBeginCol = bc;
        b.blockEndLine = el, b.blockEndCol = ec;
        b.anchorLine = bl, b.anchorCol = bc;
        recheckBlockValidity(ed);
    };
    std::int32_t inserted = 0;
    bool ok = true;
    LineText text;
    std::uint16_t word = 0;

    if (type == kColumnBlock) {
        // Every row fits in its line, or none is written.
        const bool insert = (flags & kInsert) != 0;
        const TextSettings s = f.textSettings();
        const int at = static_cast<int>(col0 - 1);
        HeapAddr rowNode = node, lineNode = f.currentNode();
        auto rowOf = [&](std::int32_t, std::uint8_t* out) {
            const int n = bufferLine(in, rowNode, out, word);
            rowNode = in.next(rowNode);
            return n;
        };
        auto lineOf = [&](std::int32_t i, LineBuffer& out) {
            f.text.peek(lineNode, out);
            if (lineNode != kNullAddr) lineNode = line0 + i < f.lineCount() ? f.text.next(lineNode) : kNullAddr;
        };
        if (!rowsFit(count, at, width, insert, s, rowOf, lineOf)) {
            SayLineWouldPass(ed);
            return false;
        }
        RowLine joined;
        for (; inserted < count; ++inserted) {
            if (inserted > 0) {
                if (f.lineNo() >= f.lineCount() && !insertLineAfter(ed, nullptr, 0)) break;
                nextLine(ed);
            }
            const int n = bufferLine(in, node, text.data(), word);
            const int m = lineWithRow(curLine(ed), text.data(), n, at, width, insert, s, joined);
            f.text.setBuffer(joined.data(), m);
            if (!storeLine(ed)) break;
            nextBufferLine();
        }
        ok = inserted == count;
        if (inserted > 0) markInserted(line0, col0, line0 + inserted - 1, col0 + width);
    } else {
        const bool above = type == kLineBlock && ed.cfg.flag(cfg::PasteLinesAbove);
        if (type == kCharBlock || type == kAnchoredCharBlock) {
            const ScopedSetting keepBlanks(ed.cfg, cfg::RemoveTrailingBlanks, 0);
            const bool split = f.text.splitLine(col0);
            NoteOutOfMemory(ed);
            if (!split) return false;
        } else {
            // Lines go before or after the whole line the cursor is on, all its pieces.
            std::int32_t first = line0, last = line0;
            wholePiecedLines(f.text, first, last);
            if (!above) {
                rawGotoLine(ed, last);
            } else if (first > 1) {
                rawGotoLine(ed, first - 1);
            } else {
                f.text.setPosition(0, f.headNode());
            }
            // The first line inserted above takes the cursor.
            if (above) line0 = first;
        }
        const std::int32_t after = f.lineNo();
        {
            TextBuffer::Inserter lines(f.text);
            for (; inserted < count; ++inserted) {
                bufferLine(in, node, text.data(), word);
                if (!lines.add(text.data(), word)) break;
                nextBufferLine();
            }
        }
        NoteOutOfMemory(ed);
        ok = inserted == count;
        // The buffer belongs to the line the inserter left the cursor on.
        loadLine(ed);
        const std::int32_t first = after + 1, last = after + inserted;
        if (inserted > 0) {
            toLine(ed, last);
            std::int32_t endCol = kLineEnd;
            if (type != kLineBlock && endKind == kEndedInLine) endCol = curLine(ed).bufferLength + 1;
            if (type != kLineBlock && endKind == kEndedPastLine) endCol = curLine(ed).bufferLength + 2;
            markInserted(first, 1, last, endCol);
        }
        if (type != kLineBlock) {
            // The text that followed the cursor follows the block again, and
            // the block's first line follows the text before the cursor.
            const ScopedSetting keepBlanks(ed.cfg, cfg::RemoveTrailingBlanks, 0);
            if (inserted > 0 && endKind == kEndedInLine) {
                toLine(ed, last);
                joinLines(ed, 0);
            }
            toLine(ed, line0);
            joinLines(ed, inserted > 0 ? static_cast<int>(col0 - 1) : 0);
            // A block that takes its last line's end keeps saying so, however
            // far the join moved its end.
            if (inserted > 0 && b.blockEndCol > kLineEnd) b.blockEndCol = kLineEnd;
        }
    }

    if ((flags & kMarkInserted) == 0) unmarkBlock(ed);
    toLine(ed, line0);
    restoreCursor(ed, view);
    ed.redraw.windowRedraw = true;
    return ok;
}

}  // namespace tovik
