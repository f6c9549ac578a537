// Line nodes in the arena: the head, allocation and release, finding a line,
// and what every change does first (the undo history) and last (the report).
#include <cstring>

#include "text/text_buffer.h"

namespace tovik {

namespace {

// Keeps the lines as a circular, doubly linked list of heap nodes closed by a head node that holds
// no text. Nodes are allocated, linked in and reported to the line index here, while callers
// adjust lineCount_, lineNo_ and current_. Finding a line starts from the nearest known node. The
// history is told before a change and the owner after it, and both may be absent.
std::uint16_t nodeSize(std::uint16_t lengthWord) {
    return static_cast<std::uint16_t>(kNodeHeader + (lengthWord & kLengthBits));
}

}  // namespace

// The links start out null and the text is not filled in; the caller does both.
HeapAddr TextBuffer::allocNode(std::uint16_t lengthWord) {
    const HeapAddr node = heap_->allocate(nodeSize(lengthWord));
    if (node == kNullAddr) {
        if (owner_) owner_->memoryRanOut();
        return kNullAddr;
    }
    node_fields::setNext(*heap_, node, kNullAddr);
    node_fields::setPrev(*heap_, node, kNullAddr);
    node_fields::setLengthWord(*heap_, node, lengthWord);
    return node;
}

// The size comes from the node's own length word, which must therefore still be the one it was
// allocated with.
void TextBuffer::freeNode(HeapAddr node) {
    if (node == kNullAddr) return;
    heap_->release(node, nodeSize(lengthWord(node)));
}

// Allocation comes first, so a failure leaves the list untouched. Because the list is circular,
// following always exists; after the last line it is the head, and no end needs a special case.
HeapAddr TextBuffer::linkNewAfter(HeapAddr after, std::int32_t afterLine, const std::uint8_t* text,
                                  std::uint16_t lengthWord) {
    const HeapAddr node = allocNode(lengthWord);
    if (node == kNullAddr) return kNullAddr;
    const HeapAddr following = next(after);
    node_fields::setNext(*heap_, node, following);
    node_fields::setPrev(*heap_, node, after);
    node_fields::setNext(*heap_, after, node);
    node_fields::setPrev(*heap_, following, node);
    const int n = lengthWord & kLengthBits;
    if (n > 0) std::memcpy(heap_->at(node) + kNodeHeader, text, static_cast<std::size_t>(n));
    index_.inserted(afterLine);
    return node;
}

// The neighbours are read before the node is released. The index gets null when the last line
// went, since the head is no line. The caller has to move current_ off the node.
void TextBuffer::unlinkAndFree(HeapAddr node, std::int32_t line) {
    const HeapAddr following = next(node);
    const HeapAddr before = prev(node);
    node_fields::setNext(*heap_, before, following);
    node_fields::setPrev(*heap_, following, before);
    freeNode(node);
    index_.deleted(line, following == head_ ? kNullAddr : following);
}

// A head linked to itself is the empty list. Calling again once it exists changes nothing and
// returns true.
bool TextBuffer::create() {
    if (head_ != kNullAddr) return true;
    const HeapAddr head = allocNode(0);
    if (head == kNullAddr) return false;
    node_fields::setNext(*heap_, head, head);
    node_fields::setPrev(*heap_, head, head);
    head_ = current_ = head;
    lineNo_ = lineCount_ = 0;
    index_.reset(*heap_, head_);
    return true;
}

void TextBuffer::destroy() {
    if (head_ == kNullAddr) return;
    HeapAddr n = next(head_);
    // The link is read before its node is freed.
    while (n != head_) {
        const HeapAddr following = next(n);
        freeNode(n);
        n = following;
    }
    freeNode(head_);
    index_.clear();
    head_ = current_ = kNullAddr;
    lineNo_ = lineCount_ = 0;
    buffer_.bufferLength = 0;
    buffer_.lineDirty = false;
    if (history_) history_->clear();
}

void TextBuffer::clear() {
    if (head_ == kNullAddr) return;
    HeapAddr n = next(head_);
    while (n != head_) {
        const HeapAddr following = next(n);
        freeNode(n);
        n = following;
    }
    node_fields::setNext(*heap_, head_, head_);
    node_fields::setPrev(*heap_, head_, head_);
    lineCount_ = 0;
    lineNo_ = 0;
    current_ = head_;
    index_.reset(*heap_, head_);
    // The buffer belonged to a line that is gone.
    buffer_.bufferLength = 0;
    buffer_.lineDirty = false;
    buffer_.hasTabs = false;
    if (history_) history_->clear();
    // Sent last, when list, index and buffer already agree on the empty text.
    report({TextChange::Kind::Cleared});
}

// Numbers out of range give the first or last line, and an empty list gives null.
HeapAddr TextBuffer::nodeOfLine(std::int32_t n) const {
    if (lineCount_ <= 0) return kNullAddr;
    if (n <= 1) return next(head_);
    if (n >= lineCount_) return prev(head_);
    HeapAddr node = current_;
    std::int32_t at = lineNo_;
    if (at < 1 || at > lineCount_ || node == kNullAddr) {
        at = lineCount_;
        node = prev(head_);
    }
    const std::int32_t fromCurrent = n > at ? n - at : at - n;
    if (n - 1 < fromCurrent) {
        node = next(head_);
        at = 1;
    }
    if (lineCount_ - n < fromCurrent && lineCount_ - n < n - 1) {
        node = prev(head_);
        at = lineCount_;
    }
    // Farther than the index's walk can be: from the node it keeps nearest.
    const std::int32_t walk = n > at ? n - at : at - n;
    HeapAddr kept = kNullAddr;
    std::int32_t steps = 0;
    // The kept node lies steps lines before n, which sets at; if the index finds none, the start
    // chosen above is used.
    if (walk > LineIndex::kSpacing && index_.find(n, kept, steps)) {
        node = kept;
        at = n - steps;
    }
    for (; at < n; ++at) node = next(node);
    for (; at > n; --at) node = prev(node);
    return node;
}

TextSettings TextBuffer::settings() const { return owner_ ? owner_->textSettings() : TextSettings{}; }

void TextBuffer::report(const TextChange& change) {
    if (owner_) owner_->textChanged(change);
}

StoredLine TextBuffer::storedLine() const {
    if (lineNo_ < 1 || lineNo_ > lineCount_ || current_ == kNullAddr) return {};
    return {textOf(current_), length(current_)};
}

// Must run before the edit, as it hands the history the buffer and the stored line as they stand.
void TextBuffer::willChange(bool pendingStore) {
    if (history_) history_->willChange(buffer_, lineNo_, storedLine(), pendingStore);
}

}  // namespace tovik
