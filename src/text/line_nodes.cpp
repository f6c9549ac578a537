// Line nodes in the arena: field access, allocation and release, and emptying a list.
#include <cstring>

#include "core/editor.h"
#include "screen/messages.h"
#include "text/line_list.h"

namespace tovik {

namespace {

constexpr int kNextField = 0;
constexpr int kPrevField = 4;
constexpr int kLengthField = 8;

std::uint16_t nodeSize(std::uint16_t lengthWord) {
    return static_cast<std::uint16_t>(kNodeHeader + (lengthWord & kLengthBits));
}

}  // namespace

HeapAddr nodeNext(const Editor& ed, HeapAddr node) {
    HeapAddr v;
    std::memcpy(&v, ed.heap.at(node) + kNextField, 4);
    return v;
}

HeapAddr nodePrev(const Editor& ed, HeapAddr node) {
    HeapAddr v;
    std::memcpy(&v, ed.heap.at(node) + kPrevField, 4);
    return v;
}

std::uint16_t nodeLengthWord(const Editor& ed, HeapAddr node) {
    std::uint16_t v;
    std::memcpy(&v, ed.heap.at(node) + kLengthField, 2);
    return v;
}

int nodeLength(const Editor& ed, HeapAddr node) { return nodeLengthWord(ed, node) & kLengthBits; }

const std::uint8_t* nodeText(const Editor& ed, HeapAddr node) { return ed.heap.at(node) + kNodeHeader; }

void setNodeNext(Editor& ed, HeapAddr node, HeapAddr next) {
    std::memcpy(ed.heap.at(node) + kNextField, &next, 4);
}

void setNodePrev(Editor& ed, HeapAddr node, HeapAddr prev) {
    std::memcpy(ed.heap.at(node) + kPrevField, &prev, 4);
}

void setNodeLengthWord(Editor& ed, HeapAddr node, std::uint16_t lengthWord) {
    std::memcpy(ed.heap.at(node) + kLengthField, &lengthWord, 2);
}

std::uint8_t* nodeTextMut(Editor& ed, HeapAddr node) { return ed.heap.at(node) + kNodeHeader; }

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
