// Inserting and deleting whole lines, appending to buffers, and keeping the
// block marks and the other windows in step with the list.
#include <cstring>

#include "block/block_validity.h"
#include "core/editor.h"
#include "text/line_list.h"
#include "text/line_node_fields.h"

namespace tovik {

namespace {

bool blockInThisFile(const Editor& ed) {
    return ed.block.blockFileId != 0 && ed.block.blockFileId == ed.ring.cur.fileId;
}

// A new node with the given text linked after `after`; null when out of memory.
HeapAddr linkNewNodeAfter(Editor& ed, HeapAddr after, const std::uint8_t* text, std::uint16_t lengthWord) {
    // Allocated first, so running out of memory leaves the list as it was.
    const HeapAddr node = allocNode(ed, lengthWord);
    if (node == kNullAddr) return kNullAddr;
    FarHeap& heap = ed.heap;
    // Read before `after` is relinked. The list closes through the head, so after the last line
    // `next` is the head, whose back link then names the new last line.
    const HeapAddr next = node_fields::next(heap, after);
    node_fields::setNext(heap, node, next);
    node_fields::setPrev(heap, node, after);
    node_fields::setNext(heap, after, node);
    node_fields::setPrev(heap, next, node);
    // Only part of the word is the length; the other bits must not reach the copy size.
    const int n = lengthWord & kLengthBits;
    if (n > 0) std::memcpy(heap.at(node) + kNodeHeader, text, static_cast<std::size_t>(n));
    return node;
}

}  // namespace

bool insertLineAfter(Editor& ed, const std::uint8_t* text, std::uint16_t lengthWord) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo > f.lineCount && !ensureLine(ed)) return false;  // on a line already: nothing to do
    if (f.headNode == kNullAddr || f.currentNode == kNullAddr) return false;
    if (linkNewNodeAfter(ed, f.currentNode, text, lengthWord) == kNullAddr) return false;
    ++f.lineCount;
    if (blockInThisFile(ed)) {
        if (ed.block.blockBeginLine > f.lineNo) ++ed.block.blockBeginLine;
        if (ed.block.blockEndLine > f.lineNo) ++ed.block.blockEndLine;
    }
    syncWindows(ed, SyncKind::LinesInserted, f.lineNo, kNullAddr);
    f.modified = true;
    return true;
}

bool insertLineBefore(Editor& ed, const std::uint8_t* text, std::uint16_t lengthWord) {
    if (!ensureLine(ed)) return false;
    FileRecord& f = ed.ring.cur;
    if (!rawPrevLine(ed)) {
        f.lineNo = 0;
        f.currentNode = f.headNode;
    }
    const bool inserted = insertLineAfter(ed, text, lengthWord);
    bool moved = rawNextLine(ed);
    if (inserted) moved = rawNextLine(ed);
    return inserted && moved;
}

bool deleteLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    // Neither the line after the last nor line 0 (the head) is a line.
    if (f.lineNo > f.lineCount || f.lineNo < 1) return false;
    const HeapAddr old = f.currentNode;
    // Read before the node leaves the list.
    f.currentNode = nodeNext(ed, old);
    unlinkNode(ed, old);
    f.modified = true;
    --f.lineCount;
    // lineNo stays, as the next line has moved up into it. What follows the last line is the head,
    // which is no line, so null marks the place past the end.
    if (f.lineNo > f.lineCount) f.currentNode = kNullAddr;

    const std::int32_t l = f.lineNo;
    BlockMarks& b = ed.block;
    if (blockInThisFile(ed) && b.keepMarks) {
        if (b.blockBeginLine == l && b.blockEndLine == l) {
            unmarkBlock(ed);
        } else {
            // Only character blocks have columns to move; a line block keeps 1 and 1001.
            const bool charBlock = b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock;
            // Compared before the marks change. One flag serves both ends, so an anchor that
            // matches both, as with a one-line block further down, moves up just once.
            const bool anchorAtBegin = b.anchorLine == b.blockBeginLine;
            const bool anchorAtEnd = b.anchorLine == b.blockEndLine;
            bool anchorMoves = false;
            if (b.blockBeginLine == l) {
                if (charBlock) b.blockBeginCol = 1;
            } else if (b.blockBeginLine > l) {
                --b.blockBeginLine;
                anchorMoves = anchorAtBegin;
            }
            if (b.blockEndLine == l) {
                if (charBlock) b.blockEndCol = kMaxLineLength;
                --b.blockEndLine;
                anchorMoves = anchorMoves || anchorAtEnd;
            } else if (b.blockEndLine > l) {
                --b.blockEndLine;
                anchorMoves = anchorMoves || anchorAtEnd;
            }
            if (anchorMoves) --b.anchorLine;
            recheckBlockValidity(ed);
        }
    }
    syncWindows(ed, SyncKind::LineDeleted, l, f.currentNode);
    return true;
}

bool appendLine(Editor& ed, FileRecord& record, const std::uint8_t* text, std::uint16_t lengthWord) {
    if (record.headNode == kNullAddr) return false;
    if (record.kind == RecordKind::KillBuffer) {
        const std::int32_t depth = ed.cfg.word(cfg::UnKillDepth);
        // A depth of 0 keeps nothing: the text is dropped and the call still counts as a success.
        if (depth == 0) return true;
        if (record.lineCount >= depth) {
            const HeapAddr oldest = nodeNext(ed, record.headNode);
            const bool wasCurrent = oldest == record.currentNode;
            unlinkNode(ed, oldest);
            --record.lineCount;
            // The current node is gone or no line remains, so the position falls back to the head.
            if (record.lineCount == 0 || wasCurrent) {
                record.currentNode = record.headNode;
                record.lineNo = 0;
            } else if (record.lineNo > 0) {
                --record.lineNo;  // the lines below the removed one move up
            }
        }
    }
    if (record.currentNode == kNullAddr) {
        // On the line after the last: add after the last line.
        record.currentNode = nodePrev(ed, record.headNode);
        record.lineNo = record.lineCount;
    }
    const HeapAddr node = linkNewNodeAfter(ed, record.currentNode, text, lengthWord);
    if (node == kNullAddr) return false;
    ++record.lineCount;
    // The new node becomes the current one, so successive calls add their lines in order.
    record.currentNode = node;
    ++record.lineNo;
    record.modified = true;
    return true;
}

void syncWindows(Editor& ed, SyncKind kind, std::int32_t line, HeapAddr node) {
    WindowRecord* const current = ed.windows.currentWindow;
    if (current == nullptr) return;
    const std::uint16_t fileId = ed.ring.cur.fileId;
    // Walks from the window after the current one until it comes round or the list ends. The
    // current window is skipped; the callers above keep its position in ring.cur themselves.
    for (WindowRecord* w = current->next; w != nullptr && w != current; w = w->next) {
        SavedView& v = w->view;
        if (v.fileId != fileId) continue;
        switch (kind) {
        case SyncKind::LinesInserted:
            if (v.lineNo > line) ++v.lineNo;
            break;
        case SyncKind::LineDeleted:
            // Views on the deleted line keep their number and take the node that moved up, or null
            // past the end.
            if (v.lineNo > line)
                --v.lineNo;
            else if (v.lineNo == line)
                v.currentNode = node;
            break;
        case SyncKind::NodeReplaced:
            if (v.lineNo == line) v.currentNode = node;
            break;
        }
    }
}

}  // namespace tovik
