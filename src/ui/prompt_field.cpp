/*
 * Keeps one line of text with a byte cursor and finds character boundaries by decoding from the
 * front. In the UTF-8 view a typed byte goes through type, which gathers a sequence in pending_,
 * and then through put, which inserts it and enforces the limit. Moves and erasures step by
 * charLength and startOf, so the cursor rests at a character start. Apart from flush and clear,
 * the other edits leave pending_ alone, so a caller flushes before using them.
 */
#include "ui/prompt_field.h"

#include <algorithm>

#include "text/unicode.h"

namespace tovik {
namespace {

// The bytes a character has by its first byte: 2 to 4 for the first byte of
// a UTF-8 sequence, 1 for any other.
int sequenceLength(std::uint8_t b) {
    // C0 and C1 could begin only overlong forms, and F5 and above pass U+10FFFF, so they count as
    // single bytes, as a stray continuation byte does.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
}

// Whether `b` can go on the sequence begun in `pending`: a continuation byte,
// and after the first byte one that makes no overlong form, surrogate or code
// point past U+10FFFF.
bool canFollow(const std::string& pending, std::uint8_t b) {
    if (!unicode::isContinuationByte(b)) return false;
    if (pending.size() != 1) return true;
    // For example, E0 9F BF would spell U+07FF, which two bytes already hold, so 9F is refused
    // after E0.
    switch (static_cast<std::uint8_t>(pending[0])) {
    case 0xE0: return b >= 0xA0;
    case 0xED: return b <= 0x9F;
    case 0xF0: return b >= 0x90;
    case 0xF4: return b <= 0x8F;
    default: return true;
    }
}

}  // namespace

PromptField::PromptField(std::string text, int limit, bool utf8)
    : text_(std::move(text)), limit_(std::max(limit, 0)), utf8_(utf8) {
    // With limit 4, "abc" and a two-byte character make 5 bytes, so the cut keeps 3.
    if (size() > limit_) {
        // Whole characters only.
        int keep = 0;
        while (keep < size() && keep + charLength(keep) <= limit_) keep += charLength(keep);
        text_.resize(static_cast<std::size_t>(keep));
    }
    cursor_ = size();
}

int PromptField::charLength(int at) const {
    if (!utf8_) return 1;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text_.data()) + at;
    return unicode::next(p, static_cast<std::size_t>(size() - at)).bytes;
}

int PromptField::startOf(int at) const {
    if (!utf8_ || at >= size()) return std::min(at, size());
    // Cluster boundaries are not found by looking backwards, so the walk begins at byte 0. With
    // lengths 1 and 2, byte 2 gives start 1.
    int pos = 0;
    for (int len = charLength(pos); at >= pos + len; len = charLength(pos)) pos += len;
    return pos;
}

int PromptField::endOf(int at) const {
    const int start = startOf(at);
    return start == at ? at : start + charLength(start);
}

int PromptField::columns(int from, int to) const {
    if (!utf8_) return to - from;
    int n = 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(text_.data());
    for (int at = from; at < to;) {
        const unicode::Char c = unicode::next(p + at, static_cast<std::size_t>(size() - at));
        n += c.columns;
        at += c.bytes;
    }
    return n;
}

PromptField::Shown PromptField::shown(int width) const {
    Shown s;
    // In a field of width 5, a cursor after ten one-column characters starts at column 10; six are
    // dropped, giving first 6 and column 4.
    s.cursorColumn = columns(0, cursor_);
    // The text scrolls by whole characters until the cursor is inside.
    while (s.cursorColumn > std::max(width - 1, 0) && s.first < cursor_) {
        const int len = charLength(s.first);
        s.cursorColumn -= columns(s.first, s.first + len);
        s.first += len;
    }
    return s;
}

bool PromptField::put(const std::string& bytes, bool insert) {
    const int n = static_cast<int>(bytes.size());
    const auto at = static_cast<std::size_t>(cursor_);
    const bool replacing = !insert && cursor_ < size();
    if (!utf8_) {
        if (replacing)
            text_.replace(at, 1, bytes);
        else
            text_.insert(at, bytes);
        cursor_ += n;
        // A full answer loses its last byte.
        if (size() > limit_) text_.resize(static_cast<std::size_t>(limit_));
        // Typing at the end of a full answer cuts the new byte itself: with limit 3 the cursor
        // goes from 3 to 4 and back to 3.
        cursor_ = std::min(cursor_, size());
        return true;
    }
    const int replaced = replacing ? charLength(cursor_) : 0;
    // Tested before anything changes, so a refusal leaves text and cursor as they were. Bytes
    // about to be replaced count as free room.
    if (size() - replaced + n > limit_) return false;
    text_.replace(at, static_cast<std::size_t>(replaced), bytes);
    // What was typed may join the character after it: the cursor goes past both.
    cursor_ = endOf(cursor_ + n);
    return true;
}

bool PromptField::flush(bool insert) {
    if (pending_.empty()) return true;
    const std::string bytes = std::move(pending_);
    // A moved-from string has no promised content, and gathering and type rely on this one being
    // empty.
    pending_.clear();
    return put(bytes, insert);
}

bool PromptField::type(std::uint8_t byte, bool insert) {
    const std::string one(1, static_cast<char>(byte));
    if (!utf8_) return put(one, insert);
    bool ok = true;
    if (!pending_.empty()) {
        if (canFollow(pending_, byte)) {
            pending_ += static_cast<char>(byte);
            if (static_cast<int>(pending_.size()) < pendingLength_) return true;
            return flush(insert);
        }
        // The broken sequence goes in first to keep the typed order: C3 then "a" gives C3 as its
        // own character, then "a". A refusal here is still reported even if the new byte fits.
        ok = flush(insert);
    }
    pendingLength_ = sequenceLength(byte);
    if (pendingLength_ > 1) {
        pending_ = one;
        return ok;
    }
    return put(one, insert) && ok;
}

void PromptField::left() {
    // The byte before the cursor lies in the previous character, whatever its length.
    if (cursor_ > 0) cursor_ = startOf(cursor_ - 1);
}

void PromptField::right() {
    if (cursor_ < size()) cursor_ += charLength(cursor_);
}

void PromptField::backspace() {
    if (cursor_ == 0) return;
    const int start = startOf(cursor_ - 1);
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(cursor_ - start));
    // Erasing can join the neighbours: with "x" gone from between C3 and A9, the two form one
    // character, and the cursor moves from 1 to 0.
    cursor_ = startOf(start);
}

void PromptField::del() {
    if (cursor_ >= size()) return;
    text_.erase(static_cast<std::size_t>(cursor_), static_cast<std::size_t>(charLength(cursor_)));
    // The bytes around the gap may now be one character, so the cursor goes to its start.
    cursor_ = startOf(cursor_);
}

void PromptField::deleteToEnd() { text_.resize(static_cast<std::size_t>(cursor_)); }

void PromptField::clear() {
    text_.clear();
    pending_.clear();
    cursor_ = 0;
}

}  // namespace tovik
