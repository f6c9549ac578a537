// BlockToBuffer and BufferToCursor: the block into a hidden buffer (copied,
// or cut out of its file), and a hidden buffer's text into the current file
// at the cursor, in the shape of the block it came from.
#include "block/block_transfer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/scope_exit.h"
#include "block/block_marking.h"
#include "block/block_state.h"
#include "doc/block_marks.h"
#include "doc/record_ops.h"
#include "edit/cursor_moves.h"
#include "text/tab_runs.h"
#include "ui/current_line.h"
#include "ui/message_boxes.h"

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
    storeLine(ed);
    f.text.setPosition(f.lineCount() + 1, kNullAddr);
    loadLine(ed);
}

// Positions from..to - 1 of the buffer in their stored form, as splitting
// the line at both edges would leave them: a tab cut by an edge becomes
// blanks. With `plain` every tab is taken as its blanks.
int sliceOf(const LineBuffer& line, int from, int to, bool plain, std::uint8_t* out) {
    return tab_runs::storedRange(line, from, to, out, plain);
}

// The part of the cursor line's text that lies in the block, as it
// goes into a buffer. `left` and `right` get the block's columns on the line.
int blockPart(BlockState& ed, bool plain, std::uint8_t* out, std::int32_t& left, std::int32_t& right) {
    BlockColumns(ed, true, left, right);
    left = std::max<std::int32_t>(left, 1);
    const FileRecord& f = ed.ring.cur();
    const LineBuffer& line = f.text.line();
    right = std::min<std::int32_t>(right, line.bufferLength);
    if (right < left) return 0;
    const HeapAddr node = f.currentNode();
    if (!plain && left == 1 && right == line.bufferLength && !line.lineDirty && node != kNullAddr) {
        // The whole line, as it is stored.
        const int n = std::min(f.text.length(node), kMaxLineLength);
        std::memcpy(out, f.text.textOf(node), static_cast<std::size_t>(n));
        return n;
    }
    return sliceOf(line, static_cast<int>(left - 1), static_cast<int>(right), plain, out);
}

// The cursor line and the next one become one line, the next line's text
// after the cursor line's first `joinAt` columns. False when they would not
// fit in one line (both stay) or memory ran out (said).
bool joinWithNext(BlockState& ed, int joinAt) {
    FileRecord& f = ed.ring.cur();
    if (f.lineNo() < 1 || f.lineNo() >= f.lineCount()) return false;
    const bool joined = f.text.joinNext(joinAt, kMaxLineLength);
    SayOutOfMemory(ed);
    return joined;
}

// Which row the cursor line takes once lines of the window vanished: the
// line at the top of the window stays there unless it vanished itself.
std::int32_t rowAfterCut(const BlockState& ed, std::int32_t line, std::int32_t row, std::int32_t newLine,
                         std::int32_t firstGone, std::int32_t gone) {
    const std::int32_t top = line - row + 1;
    const std::int32_t newTop = top <= firstGone ? top : std::max(firstGone, top - gone);
    return std::clamp<std::int32_t>(newLine - newTop + 1, 1, std::max(ed.windows.cur().textRows, 1));
}

// The next line of a buffer being inserted, copied out (inserting allocates
// in the same heap).
int bufferLine(const TextBuffer& in, HeapAddr node, std::uint8_t* out) {
    const int n = std::min(in.length(node), kMaxLineLength);
    std::memcpy(out, in.textOf(node), static_cast<std::size_t>(n));
    return n;
}

// A row of a column block written at `column` of the cursor line, filled
// with blanks to the block's width. False when the line has no room.
bool writeRow(BlockState& ed, const std::uint8_t* text, int n, std::int32_t column, int width, bool insert) {
    TextBuffer& t = ed.ring.cur().text;
    t.padTo(column);
    std::int32_t col = column;
    auto put = [&](std::uint8_t c) {
        if (col > kMaxLineLength) return false;
        const int end = insert ? t.insertChar(col, c) : t.overwriteChar(col, c);
        if (end == 0) return false;
        col = end;
        return true;
    };
    for (int i = 0; i < n; ++i)
        if (!put(text[i])) return false;
    while (col < column + width && col <= kMaxLineLength)
        if (!put(' ')) return false;
    return true;
}

}  // namespace

FileRecord* findHiddenBuffer(BlockState& ed, std::string_view name) {
    FileRing& ring = ed.ring;
    FileRecord* r = ring.currentRecord;
    for (int i = 0; r != nullptr && i < ring.recordCount; ++i, r = r->nextRecord)
        if (r->kind == RecordKind::Buffer && r->name == name) return r;
    return nullptr;
}

bool BlockToBuffer(BlockState& ed, std::string_view name, unsigned flags) {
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
    return BlockToRecord(ed, *buffer, flags);
}

bool BlockToRecord(BlockState& ed, FileRecord& buffer, unsigned flags) {
    FileRing& ring = ed.ring;
    FileRecord* const start = ring.currentRecord;
    if (start == nullptr || !buffer.text.created() || &buffer == start) return false;
    BlockMarks& b = ed.block;
    if (!blockIsValid(b) && (!ed.cfg.flag(cfg::UseLineIfNoBlock) || !markCursorLine(ed))) return false;
    const bool cut = (flags & kCut) != 0;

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

    // The buffer, emptied unless appended to; new lines go after its last.
    TextBuffer& out = buffer.text;
    if ((flags & kAppend) == 0) out.clear();
    if ((flags & kScratch) != 0) buffer.listed = true;
    if (out.lineCount() > 0)
        out.setPosition(out.lineCount(), out.lastNode());
    else
        out.setPosition(0, out.head());
    buffer.heldBlockType = b.blockType;
    buffer.heldBlockWidth = static_cast<std::uint16_t>(std::clamp(b.blockEndCol - b.blockBeginCol, 0, 0xFFFF));
    const bool wasModified = f.modified();
    storeLine(ed);
    const std::int32_t line0 = f.lineNo(), col0 = f.column, row0 = f.cursorRow;
    const std::int32_t linesBefore = f.lineCount();
    const SavedCursor view = saveCursor(ed);
    const bool inside = cursorInBlock(ed);

    const std::uint8_t type = b.blockType;
    const bool charBlock = isCharBlock(b);
    const std::int32_t bl = b.blockBeginLine, bc = b.blockBeginCol;
    std::int32_t el = std::min(b.blockEndLine, f.lineCount()), ec = b.blockEndCol;
    std::uint8_t endKind = kEndedInLine;
    int prefix = 0;  // the begin line's text before the block
    if (charBlock) {
        toLine(ed, el);
        if (ec > curLine(ed).bufferLength + 1) endKind = kEndedPastLine;
        // Ending at column 1 is ending with the line before.
        if (ec == 1 && el > bl) {
            --el;
            ec = kLineEnd;
        }
        if (ec >= kLineEnd) {
            ec = kLineEnd;
            endKind = kEndedWithLine;
        }
        b.blockEndLine = el;
        b.blockEndCol = ec;
        toLine(ed, bl);
        prefix = std::min<int>(curLine(ed).bufferLength, bc - 1);
    }
    const std::int32_t n = el - bl + 1;

    // A character block being cut is first made of whole lines: its end
    // line and its begin line are split at its edges (the marks follow).
    bool endSplit = false, beginSplit = false;
    if (cut && charBlock) {
        const ScopedSetting keepBlanks(ed.cfg, cfg::RemoveTrailingBlanks, 0);
        bool ok = true;
        if (endKind == kEndedInLine) {
            toLine(ed, el);
            endSplit = f.text.splitLine(ec);
            ok = endSplit;
        }
        if (ok && bc > 1) {
            toLine(ed, bl);
            beginSplit = f.text.splitLine(bc);
            ok = beginSplit;
        }
        SayOutOfMemory(ed);
        if (!ok) {
            // Nothing is cut: the split that was made is undone.
            if (endSplit) {
                toLine(ed, el);
                joinWithNext(ed, 0);
            }
            toLine(ed, line0);
            restoreCursor(ed, view);
            backToStart();
            return false;
        }
    }

    // The lines, one by one, into the buffer; a cut takes each out of the
    // file once the buffer has it.
    const bool plain = type == kColumnBlock;
    std::int32_t taken = 0;
    toLine(ed, beginSplit ? bl + 1 : bl);
    for (; taken < n; ++taken) {
        LineText part;
        std::int32_t left = 0, right = -1;
        const int length = blockPart(ed, plain, part.data(), left, right);
        if (!appendLine(ed, buffer, part.data(), static_cast<std::uint16_t>(length))) break;
        if (cut && type != kColumnBlock) {
            deleteLine(ed);
            loadLine(ed);
            continue;
        }
        if (cut && right >= left) {
            f.text.deleteChars(left, static_cast<int>(right - left + 1));
            if (!storeLine(ed)) {
                // The line keeps its columns: the buffer gives its copy back.
                buffer.text.dropLastLine();
                loadLine(ed);
                break;
            }
        }
        if (taken + 1 < n) nextLine(ed);
    }

    // The split lines are joined again: what was before the block with
    // what came after it (and, when not all of it was cut, the rest of the
    // block with the rest of its end line).
    bool joined = false;
    if (endSplit && taken < n) {
        toLine(ed, (beginSplit ? bl + 1 : bl) + (n - taken) - 1);
        joinWithNext(ed, 0);
    }
    if (beginSplit) {
        toLine(ed, bl);
        joined = joinWithNext(ed, 0);
    }

    // Where the cursor goes: on the same character once the block is gone.
    std::int32_t line = line0, col = col0, row = row0;
    if (cut && taken < n) {
        line = bl;
        col = type == kColumnBlock ? col0 : (charBlock ? prefix + 1 : 1);
    } else if (cut && type == kColumnBlock) {
        if (inside) {
            if ((flags & kCursorStays) == 0) col = bc;
        } else if (line0 >= bl && line0 <= el && col0 >= ec) {
            col = col0 - (ec - bc);
        }
    } else if (cut && type == kLineBlock) {
        if (inside) {
            line = bl;
            col = 1;
        } else if (line0 > el) {
            line = line0 - n;
        }
    } else if (cut) {
        const bool endLineRight = line0 == el && col0 >= ec;
        if (endKind == kEndedInLine) {
            // The rest of the end line follows the text before the block
            // (on a line of its own when the two did not fit in one).
            const std::int32_t restLine = beginSplit && !joined ? bl + 1 : bl;
            const std::int32_t restCol = restLine == bl ? prefix + 1 : 1;
            if (inside) {
                line = restLine;
                col = restCol;
            } else if (endLineRight) {
                line = restLine;
                col = restCol + (col0 - ec);
            } else if (line0 > el) {
                line = line0 - (el - restLine);
            }
        } else if (inside || endLineRight) {
            line = bl;
            col = prefix + 1;
        } else if (line0 == el + 1 && joined) {
            // The line after the block came up after the text before it.
            line = bl;
            col = prefix + col0;
        } else if (line0 > el) {
            line = line0 - n + (beginSplit && !joined ? 1 : 0);
        }
    }
    if (cut && type != kColumnBlock)
        row = rowAfterCut(ed, line0, row0, line, bl, linesBefore - f.lineCount());

    if (!((flags & kKeepMarked) != 0 && !cut)) unmarkBlock(ed);
    toLine(ed, line);
    restoreCursor(ed, view);
    gotoColumn(ed, col);
    f.cursorRow = row;
    buffer.heldBlockFlag = endKind;
    if (!cut) f.setModified(wasModified);
    backToStart();
    return true;
}

bool roomForColumns(BlockState& ed, std::int32_t rows, int width) {
    const FileRecord& f = ed.ring.cur();
    const std::int32_t col = f.column;
    if (col - 1 + width > kMaxLineLength) return false;
    LineBuffer line;
    std::int32_t at = std::max<std::int32_t>(f.lineNo(), 1);
    HeapAddr node = at <= f.lineCount() ? f.text.nodeOfLine(at) : kNullAddr;
    for (std::int32_t i = 0; i < rows && node != kNullAddr; ++i, ++at) {
        int length = 0;
        if (at == f.lineNo()) {
            length = f.text.line().bufferLength;
        } else {
            f.text.peek(node, line);
            length = line.bufferLength;
        }
        if (std::max<int>(length, static_cast<int>(col - 1)) + width > kMaxLineLength) return false;
        node = at < f.lineCount() ? f.text.next(node) : kNullAddr;
    }
    return true;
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
    const std::int32_t line0 = f.lineNo(), col0 = f.column;
    const SavedCursor view = saveCursor(ed);
    const std::uint8_t type =
        buffer.heldBlockType <= kColumnBlock ? buffer.heldBlockType : static_cast<std::uint8_t>(kLineBlock);
    const std::uint8_t endKind = buffer.heldBlockFlag;
    const int width = buffer.heldBlockWidth;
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

    if (type == kColumnBlock) {
        // Inserted rows all fit, or none is written.
        if ((flags & kInsert) != 0 && !roomForColumns(ed, count, width)) return false;
        for (; inserted < count; ++inserted) {
            if (inserted > 0) {
                if (f.lineNo() >= f.lineCount() && !insertLineAfter(ed, nullptr, 0)) break;
                nextLine(ed);
            }
            const int n = bufferLine(in, node, text.data());
            if (!writeRow(ed, text.data(), n, col0, width, (flags & kInsert) != 0)) {
                // What the row could not take is not written at all.
                f.text.discardEdits();
                break;
            }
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
            SayOutOfMemory(ed);
            if (!split) return false;
        } else if (above) {
            if (line0 > 1)
                rawGotoLine(ed, line0 - 1);
            else
                f.text.setPosition(0, f.headNode());
        }
        const std::int32_t after = f.lineNo();
        {
            TextBuffer::Inserter lines(f.text);
            for (; inserted < count; ++inserted) {
                const int n = bufferLine(in, node, text.data());
                if (!lines.add(text.data(), static_cast<std::uint16_t>(n))) break;
                nextBufferLine();
            }
        }
        SayOutOfMemory(ed);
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
                joinWithNext(ed, 0);
            }
            toLine(ed, line0);
            joinWithNext(ed, inserted > 0 ? static_cast<int>(col0 - 1) : 0);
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
