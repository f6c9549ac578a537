// Taking the current line into the buffer and storing the buffer back.
#include <algorithm>
#include <array>
#include <cstring>

#include "text/tab_runs.h"
#include "text/text_buffer.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

// Lines of different lengths can round up to the same block size, which is what lets
// replaceCurrent() reuse a node.
std::uint32_t allocationSize(int length) { return FarHeap::roundUp(static_cast<std::uint32_t>(length + kNodeHeader)); }

bool isBlank(std::uint8_t c) { return c == ' ' || c == kTab; }

}  // namespace

// Fills out with a clean copy of the node's text; a null node or the list head gives an empty
// line. When tabs are not expanded, the raw bytes are copied and hasTabs stays false.
void TextBuffer::peek(HeapAddr node, LineBuffer& out) const {
    out.lineDirty = false;
    out.hasTabs = false;
    out.bufferLength = 0;
    if (node == kNullAddr || node == head_) return;
    const std::uint8_t* src = textOf(node);
    const int n = std::min(length(node), kMaxLineLength);
    const TextSettings s = settings();
    if (s.expandTabs && std::memchr(src, kTab, static_cast<std::size_t>(n)) != nullptr) {
        const int expanded = tab_runs::expand(src, n, s.tabWidth, out.text.data(), out.tabs.data());
        if (expanded >= 0) {
            out.bufferLength = expanded;
            out.hasTabs = true;
            return;
        }
        // Expanded it would not fit in a line: it keeps its tab characters.
    }
    std::memcpy(out.text.data(), src, static_cast<std::size_t>(n));
    out.bufferLength = n;
}

// Overwrites the buffer from the current node, so unstored edits are lost unless storeLine() ran
// first. A position outside 1 to lineCount_ gives an empty, clean buffer.
void TextBuffer::loadLine() {
    if (lineNo_ < 1 || lineNo_ > lineCount_ || current_ == kNullAddr) {
        buffer_.lineDirty = false;
        buffer_.hasTabs = false;
        buffer_.bufferLength = 0;
        return;
    }
    peek(current_, buffer_);
}

std::string TextBuffer::storedText() const {
    std::array<std::uint8_t, kMaxLineLength> out;
    const int n = tab_runs::storedForm(buffer_, out.data());
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n));
}

// Returns false with the list unchanged when no node can be allocated. The length is taken from
// word through kLengthBits, but the whole word is written to the node, so its other bits survive.
bool TextBuffer::replaceCurrent(const std::uint8_t* text, std::uint16_t word) {
    const HeapAddr old = current_;
    const std::uint16_t oldWord = lengthWord(old);
    const int n = word & kLengthBits;
    HeapAddr node = old;
    if (allocationSize(n) != allocationSize(oldWord & kLengthBits)) {
        node = allocNode(word);
        if (node == kNullAddr) return false;
    }
    // Must come while the old text is intact: below, the old node is either freed or overwritten
    // in place.
    if (history_) history_->replaced(lineNo_, textOf(old), oldWord, text, word);
    if (node != old) {
        // The list is circular through head_, so the first and last lines need no special case.
        // Both current_ and index_ must move to the new node, since the old one is gone.
        const HeapAddr following = next(old);
        const HeapAddr before = prev(old);
        node_fields::setNext(*heap_, node, following);
        node_fields::setPrev(*heap_, node, before);
        node_fields::setNext(*heap_, before, node);
        node_fields::setPrev(*heap_, following, node);
        freeNode(old);
        current_ = node;
        index_.replaced(lineNo_, node);
    }
    node_fields::setLengthWord(*heap_, node, word);
    if (n > 0) std::memmove(heap_->at(node) + kNodeHeader, text, static_cast<std::size_t>(n));
    modified_ = true;
    report({TextChange::Kind::LineReplaced, lineNo_, 0, 0, false, node});
    return true;
}

bool TextBuffer::storeLine() {
    LineBuffer& b = buffer_;
    if (!b.lineDirty || head_ == kNullAddr) return true;
    // Line 0 (a new or cleared list) has no line to hold the buffer.
    if (lineNo_ < 1) {
        b.lineDirty = false;
        return true;
    }
    const bool exists = lineNo_ <= lineCount_;
    int keep = b.bufferLength;
    if (exists && !keepBlanks_ && settings().removeTrailingBlanks)
        while (keep > 0 && isBlank(b.text[static_cast<std::size_t>(keep - 1)])) --keep;

    std::array<std::uint8_t, kMaxLineLength> out;
    // The length is shortened just for storedForm() and then put back, so that willChange() still
    // meets the buffer with its trailing blanks. For "ab" and two blanks, keep is 2 and saved is
    // 4.
    const int saved = b.bufferLength;
    b.bufferLength = keep;
    const int n = b.hasTabs ? tab_runs::storedForm(b, out.data()) : keep;
    const std::uint8_t* stored = b.hasTabs ? out.data() : b.text.data();
    b.bufferLength = saved;
    // Unchanged text makes no history entry and no report. The whole length word is compared, so a
    // line with bits set beyond its length is stored again even if its text matches.
    if (exists && lengthWord(current_) == n &&
        std::memcmp(textOf(current_), stored, static_cast<std::size_t>(n)) == 0) {
        b.bufferLength = keep;
        b.lineDirty = false;
        return true;
    }

    willChange(exists);
    b.bufferLength = keep;
    b.lineDirty = false;
    if (exists) {
        if (stored == b.text.data()) {
            std::memcpy(out.data(), stored, static_cast<std::size_t>(n));
            stored = out.data();
        }
        return replaceCurrent(stored, static_cast<std::uint16_t>(n));
    }
    // The line after the last becomes the new last line.
    const HeapAddr node = linkNewAfter(prev(head_), lineCount_, stored, static_cast<std::uint16_t>(n));
    if (node == kNullAddr) return false;
    ++lineCount_;
    current_ = node;
    if (history_) history_->inserted(lineNo_ - 1, stored, static_cast<std::uint16_t>(n));
    modified_ = true;
    report({TextChange::Kind::LineReplaced, lineNo_, 0, 0, false, node});
    return true;
}

bool TextBuffer::ensureLine() {
    if (lineNo_ <= lineCount_) return true;
    // The history keeps the buffer as it was before it becomes a line.
    willChange();
    // Set after willChange(), because the history takes a dirty buffer for unstored edits; without
    // it storeLine() would return at once and add no line.
    buffer_.lineDirty = true;
    return storeLine();
}

// Dropping edits counts as a change: willChange() sees them while the buffer is still dirty, so
// undo can bring them back although no stored line was altered.
void TextBuffer::discardEdits() {
    if (buffer_.lineDirty) willChange();
    buffer_.lineDirty = false;
    loadLine();
}

}  // namespace tovik
