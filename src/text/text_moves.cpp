// Moving the current line without storing or loading the buffer.
#include "text/text_buffer.h"

namespace tovik {

// With lineCount_ 0 or the position at or past the last line, nothing moves and the result is
// false.
bool TextBuffer::rawNext() {
    if (lineNo_ >= lineCount_) return false;
    ++lineNo_;
    current_ = next(current_);
    return true;
}

bool TextBuffer::rawPrev() {
    if (lineNo_ <= 1) return false;
    // Past the end current_ is null, so the last line is reached through the head of the circular
    // list.
    if (lineNo_ > lineCount_) {
        current_ = prev(head_);
        lineNo_ = lineCount_;
        return true;
    }
    current_ = prev(current_);
    --lineNo_;
    return true;
}

bool TextBuffer::rawGoto(std::int32_t n) {
    if (n == lineNo_ || lineCount_ <= 0) return false;
    const std::int32_t before = lineNo_;
    if (n <= 1) n = 1;
    // With 12 lines, n = 50 becomes 12; the result is false if the position was already there.
    if (n >= lineCount_) n = lineCount_;
    current_ = nodeOfLine(n);
    lineNo_ = n;
    return lineNo_ != before;
}

void TextBuffer::setPosition(std::int32_t lineNo, HeapAddr node) {
    lineNo_ = lineNo;
    current_ = node;
}

void TextBuffer::goToLine(std::int32_t n) {
    if (n < 1) n = 1;
    if (n > lineCount_) {
        // One past the end is a position without a node: storeLine appends a changed buffer there.
        lineNo_ = lineCount_ + 1;
        current_ = kNullAddr;
        return;
    }
    current_ = nodeOfLine(n);
    lineNo_ = n;
}

}  // namespace tovik
