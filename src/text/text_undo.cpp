// Undo and redo: a step's stored changes replayed backwards or forwards
// through the ordinary line operations (so that everything following the
// text follows them too), then the cursor line's edits as they stood at that
// edge of the step.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "text/text_buffer.h"

namespace tovik {

namespace {

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// Records nothing while a step is replayed.
class HistoryOff {
public:
    explicit HistoryOff(UndoHistory*& slot) : slot_(slot), saved_(slot) { slot = nullptr; }
    ~HistoryOff() { slot_ = saved_; }
    HistoryOff(const HistoryOff&) = delete;
    HistoryOff& operator=(const HistoryOff&) = delete;

private:
    UndoHistory*& slot_;
    UndoHistory* saved_;
};

}  // namespace

bool TextBuffer::applyOp(const UndoOp& op, bool forward) {
    using Kind = UndoOp::Kind;
    const bool inserting = (op.kind == Kind::Insert) == forward;
    if (op.kind == Kind::Replace) {
        goToLine(op.line);
        if (current_ == kNullAddr) return false;
        // The line as it stands, its changed middle swapped back (or again).
        const std::uint8_t* now = textOf(current_);
        const int nowLength = length(current_);
        const std::string& middle = forward ? op.newText : op.oldText;
        const int n = op.prefix + static_cast<int>(middle.size()) + op.suffix;
        if (op.prefix + op.suffix > nowLength || n > kMaxLineBytes) return false;
        std::array<std::uint8_t, kMaxLineBytes> line;
        std::memcpy(line.data(), now, op.prefix);
        std::memcpy(line.data() + op.prefix, middle.data(), middle.size());
        std::memcpy(line.data() + op.prefix + middle.size(), now + nowLength - op.suffix, op.suffix);
        return replaceCurrent(line.data(), forward ? op.newWord : op.oldWord);
    }
    // An insertion forwards, or a deletion backwards: the line goes back after `after`.
    if (inserting) {
        const std::int32_t after = op.kind == Kind::Insert ? op.line : op.line - 1;
        if (after <= 0) {
            lineNo_ = 0;
            current_ = head_;
        } else {
            goToLine(after);
            if (current_ == kNullAddr) return false;
        }
        const std::string& text = op.kind == Kind::Insert ? op.newText : op.oldText;
        const std::uint16_t word = op.kind == Kind::Insert ? op.newWord : op.oldWord;
        if (linkNewAfter(current_, after <= 0 ? 0 : after, bytes(text), word) == kNullAddr) return false;
        ++lineCount_;
        modified_ = true;
        report({TextChange::Kind::LinesInserted, after, 0, 1});
        return true;
    }
    const std::int32_t line = op.kind == Kind::Insert ? op.line + 1 : op.line;
    goToLine(line);
    if (current_ == kNullAddr) return false;
    const HeapAddr old = current_;
    current_ = next(old);
    unlinkAndFree(old, lineNo_);
    --lineCount_;
    modified_ = true;
    if (lineNo_ > lineCount_) current_ = kNullAddr;
    report({TextChange::Kind::LineDeleted, lineNo_, 0, 1, false, current_});
    return true;
}

void TextBuffer::takeShot(const BufferShot& shot) {
    goToLine(shot.line);
    LineBuffer& b = buffer_;
    // The line as stored now is the line as stored when the shot was taken.
    const StoredLine stored = storedLine();
    const int m = stored.text != nullptr ? stored.length : 0;
    const int prefix = std::min<int>(shot.prefix, m);
    const int suffix = std::min<int>(shot.suffix, m - prefix);
    const int middle = static_cast<int>(shot.middle.size());
    const int n = std::min(prefix + middle + suffix, kMaxLineLength);
    b.kinds.fill(kPlainByte);
    if (prefix > 0) std::memcpy(b.text.data(), stored.text, static_cast<std::size_t>(prefix));
    const int kept = std::min(middle, n - prefix);
    std::memcpy(b.text.data() + prefix, shot.middle.data(), static_cast<std::size_t>(kept));
    if (shot.kinds.size() >= shot.middle.size())
        std::memcpy(b.kinds.data() + prefix, shot.kinds.data(), static_cast<std::size_t>(kept));
    // The characters' bytes follow their kinds.
    const std::string_view chars = std::string_view(shot.kinds).substr(std::min(shot.kinds.size(), shot.middle.size()));
    const int tail = n - prefix - middle;
    if (tail > 0)
        std::memcpy(b.text.data() + prefix + middle, stored.text + (m - suffix), static_cast<std::size_t>(tail));
    // The characters of several bytes take their bytes back in order.
    b.charsUsed = 0;
    std::size_t at = 0;
    for (int i = prefix; i < prefix + kept; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (b.kinds[k] != kCharHead) continue;
        const std::size_t size = at < chars.size() ? static_cast<std::uint8_t>(chars[at]) : 0;
        if (size == 0 || at + 1 + size > chars.size() || b.charsUsed + static_cast<int>(size) > kMaxLineBytes) {
            b.kinds[k] = kPlainByte;  // a shot that does not hold its characters: never made
            continue;
        }
        std::memcpy(b.chars.data() + b.charsUsed, chars.data() + at + 1, size);
        b.charAt[k] = static_cast<std::uint16_t>(b.charsUsed);
        b.charSize[k] = static_cast<std::uint8_t>(size);
        b.charsUsed += static_cast<int>(size);
        at += 1 + size;
    }
    b.bufferLength = n;
    b.hasTabs = shot.hasTabs;
    b.hasChars = shot.hasChars;
    b.continued = shot.continued;
    b.clipped = false;
    b.lineDirty = true;
}

bool TextBuffer::undo(UndoPosition& where) {
    UndoHistory* const history = history_;
    if (history == nullptr || !history->canUndo()) return false;
    UndoStep step = history->takeUndo(buffer_, lineNo_, storedLine());
    bool ok = true;
    {
        HistoryOff off(history_);
        buffer_.lineDirty = false;  // the edits are the step's, kept with it
        for (auto op = step.ops.rbegin(); ok && op != step.ops.rend(); ++op) ok = applyOp(*op, false);
        where = step.start;
        const BufferShot& start = history->startOf(step);
        if (ok && start.present) {
            takeShot(start);
            where.line = lineNo_;
        } else {
            goToLine(std::max(step.start.line, 1));
            loadLine();
            where.line = lineNo_;
        }
    }
    if (!ok) {
        // Memory ran out part way: what was undone stays undone, and the
        // history, no longer true to the text, goes.
        history->abandon();
        return false;
    }
    history->pushUndone(std::move(step));
    modified_ = !history->atSavedPoint();
    return true;
}

bool TextBuffer::redo(UndoPosition& where) {
    UndoHistory* const history = history_;
    if (history == nullptr || !history->canRedo()) return false;
    UndoStep step = history->takeRedo();
    bool ok = true;
    {
        HistoryOff off(history_);
        buffer_.lineDirty = false;
        for (auto op = step.ops.begin(); ok && op != step.ops.end(); ++op) ok = applyOp(*op, true);
        where = step.end;
        if (ok && step.post.present) {
            takeShot(step.post);
            where.line = lineNo_;
        } else {
            goToLine(std::max(step.end.line, 1));
            loadLine();
            where.line = lineNo_;
        }
    }
    if (!ok) {
        history->abandon();
        return false;
    }
    history->pushRedone(std::move(step));
    modified_ = !history->atSavedPoint();
    return true;
}

}  // namespace tovik
