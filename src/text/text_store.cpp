// Taking the current line into the buffer and storing the buffer back.
#include <algorithm>
#include <array>
#include <cstring>

#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/text_buffer.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

std::uint32_t allocationSize(int length) { return FarHeap::roundUp(static_cast<std::uint32_t>(length + kNodeHeader)); }

bool isBlank(std::uint8_t c) { return c == ' ' || c == kTab; }

}  // namespace

void TextBuffer::peek(HeapAddr node, LineBuffer& out) const {
    out.continued = false;
    if (node == kNullAddr || node == head_) {
        decodeLine(nullptr, 0, settings(), out);
        return;
    }
    decodeLine(textOf(node), length(node), settings(), out);
    out.continued = (lengthWord(node) & kPartialLineMark) != 0;
}

// Overwrites the buffer without looking at lineDirty, so edits worth keeping must be stored first;
// with no current line the buffer is emptied.
void TextBuffer::loadLine() {
    if (lineNo_ < 1 || lineNo_ > lineCount_ || current_ == kNullAddr) {
        emptyBuffer();
        return;
    }
    peek(current_, buffer_);
}

std::string TextBuffer::storedText() const {
    std::array<std::uint8_t, kMaxBufferBytes> out;
    const int n = tab_runs::storedForm(buffer_, out.data());
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n));
}

// Gives the current line new bytes, and a new node only when the rounded size changes. A failed
// allocation returns false before the history or the list has been touched.
bool TextBuffer::replaceCurrent(const std::uint8_t* text, std::uint16_t word) {
    const HeapAddr old = current_;
    const std::uint16_t oldWord = lengthWord(old);
    const int n = word & kLengthBits;
    HeapAddr node = old;
    if (allocationSize(n) != allocationSize(oldWord & kLengthBits)) {
        node = allocNode(word);
        if (node == kNullAddr) return false;
    }
    // The history copies the old bytes, so it must hear of the change before the node is freed or
    // overwritten.
    if (history_) history_->replaced(lineNo_, textOf(old), oldWord, text, word);
    if (node != old) {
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
    // A line that was shown cut short keeps what it holds.
    if (exists && b.clipped) {
        b.lineDirty = false;
        return true;
    }
    // Blanks that end a piece of a longer line are inside the line: they stay.
    int keep = b.bufferLength;
    // A new last line is stored with its blanks; only an existing one is trimmed. The cells of a
    // character of several bytes stop the loop whatever their bytes are. In plain text, "ab" and
    // three spaces goes from 5 to 2.
    if (exists && !keepBlanks_ && !b.continued && settings().removeTrailingBlanks)
        while (keep > 0 && b.kind(keep - 1) != kCharHead && b.kind(keep - 1) != kCharTail &&
               isBlank(b.text[static_cast<std::size_t>(keep - 1)]))
            --keep;

    std::array<std::uint8_t, kMaxBufferBytes> out;
    const int saved = b.bufferLength;
    // The trimmed length is set just for the call to storedForm; willChange must still see the
    // full buffer.
    b.bufferLength = keep;
    const int whole = b.hasKinds() ? tab_runs::storedForm(b, out.data()) : keep;
    const std::uint8_t* stored = b.hasKinds() ? out.data() : b.text.data();
    b.bufferLength = saved;
    // More bytes than a stored line may hold: what passes goes on in pieces
    // after it.
    const int n = whole <= kMaxLineBytes ? whole : pieceLength(stored, whole, settings().utf8);
    const bool continued = b.continued || n < whole;
    const auto word = static_cast<std::uint16_t>(n | (continued ? kPartialLineMark : 0));
    // The same bytes and the same length word mean nothing to store: no history step is opened and
    // the text is not marked modified.
    if (exists && n == whole && lengthWord(current_) == word &&
        std::memcmp(textOf(current_), stored, static_cast<std::size_t>(n)) == 0) {
        b.bufferLength = keep;
        b.lineDirty = false;
        return true;
    }

    // Called while lineDirty is still set, because the history takes a clean buffer to have no
    // edits to keep.
    willChange(exists);
    b.bufferLength = keep;
    b.lineDirty = false;
    if (stored == b.text.data()) {
        std::memcpy(out.data(), stored, static_cast<std::size_t>(whole));
        stored = out.data();
    }
    if (exists) {
        if (!replaceCurrent(stored, word)) return false;
    } else {
        // The line after the last becomes the new last line.
        const HeapAddr node = linkNewAfter(prev(head_), lineCount_, stored, word);
        if (node == kNullAddr) return false;
        ++lineCount_;
        current_ = node;
        if (history_) history_->inserted(lineNo_ - 1, stored, word);
        modified_ = true;
        report({TextChange::Kind::LineReplaced, lineNo_, 0, 0, false, node});
    }
    if (n == whole) return true;
    // The bytes past n go on after the current line, along with the buffer's own continued flag.
    // The buffer is then loaded again, because the current line holds just the first n bytes.
    const bool ok = insertPiecesAfter(stored + n, whole - n, b.continued);
    loadLine();
    return ok;
}

bool TextBuffer::ensureLine() {
    if (lineNo_ <= lineCount_) return true;
    // The history keeps the buffer as it was before it becomes a line.
    willChange();
    // A clean buffer would make storeLine return without adding the line.
    buffer_.lineDirty = true;
    return storeLine();
}

void TextBuffer::discardEdits() {
    // willChange comes before the flag is cleared so that the edits can still be captured for
    // undo.
    if (buffer_.lineDirty) willChange();
    buffer_.lineDirty = false;
    loadLine();
}

}  // namespace tovik
