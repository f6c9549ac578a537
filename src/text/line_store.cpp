// Taking the current line into the line buffer and storing the buffer back.
#include <algorithm>
#include <cstring>

#include "core/editor.h"
#include "text/line_list.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

std::uint32_t allocationSize(int length) { return FarHeap::roundUp(static_cast<std::uint32_t>(length + kNodeHeader)); }

}  // namespace

void loadLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    LineBuffer& b = ed.line;
    b.lineDirty = false;
    b.bufferLength = 0;
    if (f.lineNo < 1 || f.lineNo > f.lineCount || !f.loaded || f.currentNode == kNullAddr) return;

    const std::uint8_t* src = nodeText(ed, f.currentNode);
    const int n = nodeLength(ed, f.currentNode);
    if (!ed.cfg.flag(cfg::TabsExpand)) {
        const int take = std::min(n, kMaxLineLength);
        std::memcpy(b.text.data(), src, static_cast<std::size_t>(take));
        b.bufferLength = take;
        return;
    }
    const int width = std::max<int>(1, f.tabWidth);
    int out = 0;
    for (int i = 0; i < n && out < kMaxLineLength; ++i) {
        if (src[i] == kTab) {
            int stop = (out / width + 1) * width;
            stop = std::min(stop, kMaxLineLength);
            while (out < stop) b.text[out++] = ' ';
        } else {
            b.text[out++] = src[i];
        }
    }
    b.bufferLength = out;
}

bool storeLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    LineBuffer& b = ed.line;
    if (!b.lineDirty || f.headNode == kNullAddr) return true;
    b.lineDirty = false;
    // Line 0 (a new or cleared list) has no line to hold the buffer.
    if (f.lineNo < 1) return true;

    const bool exists = f.lineNo <= f.lineCount;
    if (exists) {
        if (ed.cfg.flag(cfg::RemoveTrailingBlanks)) {
            while (b.bufferLength > 0 && (b.text[b.bufferLength - 1] == ' ' || b.text[b.bufferLength - 1] == kTab))
                --b.bufferLength;
        }
        const std::uint16_t stored = nodeLengthWord(ed, f.currentNode);
        if (stored == b.bufferLength &&
            std::memcmp(nodeText(ed, f.currentNode), b.text.data(), static_cast<std::size_t>(b.bufferLength)) == 0)
            return true;
    }

    HeapAddr node = f.currentNode;
    const bool reuse = exists && allocationSize(b.bufferLength) == allocationSize(nodeLengthWord(ed, f.currentNode));
    if (!reuse) {
        node = allocNode(ed, static_cast<std::uint16_t>(b.bufferLength));
        if (node == kNullAddr) {
            // The change is not stored ("Out of memory" said so): the window is
            // drawn again so that it shows the line as it is kept, not as typed.
            ed.redraw.windowRedraw = true;
            return false;
        }
        if (!exists) {
            // The line after the last becomes the new last line.
            const HeapAddr last = nodePrev(ed, f.headNode);
            setNodeNext(ed, node, f.headNode);
            setNodePrev(ed, node, last);
            setNodeNext(ed, last, node);
            setNodePrev(ed, f.headNode, node);
            ++f.lineCount;
            f.currentNode = node;
        } else {
            const HeapAddr old = f.currentNode;
            const HeapAddr next = nodeNext(ed, old);
            const HeapAddr prev = nodePrev(ed, old);
            setNodeNext(ed, node, next);
            setNodePrev(ed, node, prev);
            setNodeNext(ed, prev, node);
            setNodePrev(ed, next, node);
            freeNode(ed, old);
            f.currentNode = node;
        }
        // Other windows on this line (or, for a new last line, on the empty
        // line it replaces) follow the new node.
        syncWindows(ed, SyncKind::NodeReplaced, f.lineNo, node);
    }
    setNodeLengthWord(ed, node, static_cast<std::uint16_t>(b.bufferLength));
    std::memcpy(nodeTextMut(ed, node), b.text.data(), static_cast<std::size_t>(b.bufferLength));
    f.modified = true;
    return true;
}

bool ensureLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo <= f.lineCount) return true;
    ed.line.lineDirty = true;
    ed.redraw.windowRedraw = true;
    return storeLine(ed);
}

}  // namespace tovik
