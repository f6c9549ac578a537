// Line nodes in the arena: field access, allocation and release, and emptying a list.
#include <cstring>

#include "core/editor.h"
#include "screen/messages.h"
#include "text/line_list.h"
#include "text/line_node_fields.h"

namespace tovik {

namespace {

// Allocates, links and frees line nodes, each a 10-byte header followed by its text. The block
// size is not kept anywhere: it is worked out from the length word on allocation and again on
// release, so that word has to keep matching the block. The partial-line mark is masked off first,
// so 0x8005 gives 15 bytes. Because the list is a ring through the head node, linking and
// unlinking need no special case at either end.
std::uint16_t nodeSize(std::uint16_t lengthWord) {
    return static_cast<std::uint16_t>(kNodeHeader + (lengthWord & kLengthBits));
}

}  // namespace

HeapAddr nodeNext(const Editor& ed, HeapAddr node) { return node_fields::next(ed.heap, node); }

HeapAddr nodePrev(const Editor& ed, HeapAddr node) { return node_fields::prev(ed.heap, node); }

std::uint16_t nodeLengthWord(const Editor& ed, HeapAddr node) { return node_fields::lengthWord(ed.heap, node); }

int nodeLength(const Editor& ed, HeapAddr node) { return nodeLengthWord(ed, node) & kLengthBits; }

const std::uint8_t* nodeText(const Editor& ed, HeapAddr node) { return ed.heap.at(node) + kNodeHeader; }

void setNodeNext(Editor& ed, HeapAddr node, HeapAddr next) { node_fields::setNext(ed.heap, node, next); }

void setNodePrev(Editor& ed, HeapAddr node, HeapAddr prev) { node_fields::setPrev(ed.heap, node, prev); }

void setNodeLengthWord(Editor& ed, HeapAddr node, std::uint16_t lengthWord) {
    node_fields::setLengthWord(ed.heap, node, lengthWord);
}

std::uint8_t* nodeTextMut(Editor& ed, HeapAddr node) { return ed.heap.at(node) + kNodeHeader; }

// The text bytes are left unwritten and both links null; the caller fills and links the node.
HeapAddr allocNode(Editor& ed, std::uint16_t lengthWord) {
    const HeapAddr node = ed.heap.allocate(nodeSize(lengthWord));
    if (node == kNullAddr) {
        OutOfMemory(ed);
        return kNullAddr;
    }
    setNodeNext(ed, node, kNullAddr);
    setNodePrev(ed, node, kNullAddr);
    setNodeLengthWord(ed, node, lengthWord);
    return node;
}

void freeNode(Editor& ed, HeapAddr node) {
    if (node == kNullAddr) return;
    ed.heap.release(node, nodeSize(nodeLengthWord(ed, node)));
}

// Leaves lineCount, lineNo and currentNode alone, so the caller must correct them. For the only
// line, both neighbours are the head, which ends up linked to itself.
void unlinkNode(Editor& ed, HeapAddr node) {
    const HeapAddr next = nodeNext(ed, node);
    const HeapAddr prev = nodePrev(ed, node);
    setNodeNext(ed, prev, next);
    setNodePrev(ed, next, prev);
    freeNode(ed, node);
}

HeapAddr newHeadNode(Editor& ed) {
    const HeapAddr head = allocNode(ed, 0);
    if (head != kNullAddr) {
        setNodeNext(ed, head, head);
        setNodePrev(ed, head, head);
    }
    return head;
}

void clearLines(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.headNode == kNullAddr) return;
    HeapAddr n = nodeNext(ed, f.headNode);
    while (n != f.headNode) {
        // The link is read before the release, since it lies inside the block being freed.
        const HeapAddr next = nodeNext(ed, n);
        freeNode(ed, n);
        n = next;
    }
    setNodeNext(ed, f.headNode, f.headNode);
    setNodePrev(ed, f.headNode, f.headNode);
    f.lineCount = 0;
    f.lineNo = 0;
    f.currentNode = f.headNode;
}

}  // namespace tovik
