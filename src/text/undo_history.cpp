/*
 * Keeps one text's undo and redo steps and the byte count that holds them to a limit. A change
 * arrives in two calls: willChange decides whether it joins the newest step, opens a new one or
 * belongs to earlier edits, and then replaced, inserted or deleted adds an op to the back of
 * done_. Replaying takes a step out of one list and, once it succeeds, pushes it onto the other.
 * The saved point is a position, which counts dropped steps as well as those in done_.
 */
#include "text/undo_history.h"

#include <algorithm>
#include <utility>

namespace tovik {

namespace {

constexpr std::size_t kStepOverhead = sizeof(UndoStep);
constexpr std::size_t kOpOverhead = sizeof(UndoOp);

std::size_t opBytes(const UndoOp& op) { return kOpOverhead + op.oldText.size() + op.newText.size(); }

// The low 15 bits of the word are the length: 0x8005 gives 5 bytes.
std::string bytesOf(const std::uint8_t* text, std::uint16_t word) {
    const std::size_t n = word & 0x7FFF;
    return n == 0 || text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), n);
}

}  // namespace

// Against a stored "hello world", a buffer "hello brave world" gives prefix 6, suffix 5 and middle
// "brave ". A clean buffer gives a shot with present false.
BufferShot UndoHistory::shoot(const LineBuffer& buffer, std::int32_t line, StoredLine stored) {
    BufferShot s;
    if (!buffer.lineDirty) return s;
    s.present = true;
    s.line = line;
    s.hasTabs = buffer.hasTabs;
    s.hasChars = buffer.hasChars;
    s.continued = buffer.continued;
    const int n = buffer.bufferLength;
    const int m = stored.text != nullptr ? stored.length : 0;
    const int common = std::min(n, m);
    // Only plain bytes are shared: a tab run or a character of several bytes
    // is kept in the middle with its kinds.
    const std::uint8_t* text = buffer.text.data();
    // The suffix may not reach into the prefix: "aaa" over a stored "aa" gives prefix 2, suffix 0
    // and middle "a".
    int p = 0, q = 0;
    if (!buffer.hasKinds()) {
        p = static_cast<int>(std::mismatch(text, text + common, stored.text).first - text);
        while (q < common - p && text[n - 1 - q] == stored.text[m - 1 - q]) ++q;
    } else {
        auto same = [&](int i, int j) {
            return text[i] == stored.text[j] && buffer.kinds[static_cast<std::size_t>(i)] == kPlainByte;
        };
        while (p < common && same(p, p)) ++p;
        while (q < common - p && same(n - 1 - q, m - 1 - q)) ++q;
    }
    s.prefix = static_cast<std::uint16_t>(p);
    s.suffix = static_cast<std::uint16_t>(q);
    const auto from = static_cast<std::size_t>(p);
    const auto count = static_cast<std::size_t>(n - p - q);
    s.middle.assign(reinterpret_cast<const char*>(buffer.text.data()) + from, count);
    if (buffer.hasKinds()) s.kinds.assign(reinterpret_cast<const char*>(buffer.kinds.data()) + from, count);
    // Each character adds a size byte and its bytes after the kinds; takeShot finds where they
    // begin from the length of middle.
    if (buffer.hasChars) {
        for (std::size_t i = from; i < from + count; ++i) {
            if (buffer.kinds[i] != kCharHead) continue;
            s.kinds.push_back(static_cast<char>(buffer.charSize[i]));
            s.kinds.append(reinterpret_cast<const char*>(buffer.chars.data()) + buffer.charAt[i], buffer.charSize[i]);
        }
    }
    return s;
}

void UndoHistory::setPost(UndoStep& step, BufferShot shot) {
    bytes_ -= sizeOf(step.post);
    step.bytes -= sizeOf(step.post);
    step.post = std::move(shot);
    bytes_ += sizeOf(step.post);
    step.bytes += sizeOf(step.post);
}

void UndoHistory::willChange(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored,
                             bool pendingStore) {
    if (!enabled_) return;
    const std::uint64_t now = clock_->step();
    if (droppedStep_ == now) return;
    if (!done_.empty() && done_.back().id == now) return;  // the step goes on
    // The cursor line's edits of an earlier step, stored now before anything
    // else changed: they stay with their step, which then ends on a clean line.
    if (pendingStore && buffer.lineDirty && !done_.empty()) {
        setPost(done_.back(), BufferShot{});
        // The step's id is left as it is, so the command's next change still opens a step of its
        // own.
        attributing_ = true;
        return;
    }
    openStep(buffer, bufferLine, stored);
}

void UndoHistory::openStep(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored) {
    dropRedo();
    // Where this step begins is where the one before ends.
    BufferShot edge = shoot(buffer, bufferLine, stored);
    if (!done_.empty()) {
        setPost(done_.back(), std::move(edge));
        done_.back().id = 0;
    }
    UndoStep& s = done_.emplace_back();
    s.id = clock_->step();
    s.start = clock_->start();
    s.end = s.start;
    s.bytes = kStepOverhead;
    // A size of 1 means done_ was empty and edge was not moved from; there is no earlier step to
    // hold it.
    if (done_.size() == 1 && edge.present) {
        s.bytes += sizeOf(edge);
        s.first = std::make_unique<BufferShot>(std::move(edge));
    }
    bytes_ += s.bytes;
    // Saved at 5, undone to 3: the new step makes position 4, and 5 can no longer be reached.
    if (savedAt_ >= position()) savedAt_ = -1;  // the saved text lay on the dropped redo side
}

// A refused change also clears attributing_, so the flag cannot pass to a later one.
bool UndoHistory::recording() {
    if (!enabled_ || done_.empty() || (droppedStep_ == clock_->step() && !attributing_)) {
        attributing_ = false;
        return false;
    }
    return true;
}

void UndoHistory::add(UndoOp op) {
    // If the store turned "ab" into "abc", the next redo first turns "abc" back into "ab". Prefix
    // and suffix serve both directions, so only the middles and words are swapped.
    if (attributing_ && !undone_.empty() && op.kind == UndoOp::Kind::Replace) {
        // The step to be redone next was made over the line before this
        // store: redoing it first takes the store back.
        UndoOp back = op;
        std::swap(back.oldText, back.newText);
        std::swap(back.oldWord, back.newWord);
        UndoStep& next = undone_.back();
        const std::size_t n = opBytes(back);
        next.ops.insert(next.ops.begin(), std::move(back));
        next.bytes += n;
        bytes_ += n;
    }
    attributing_ = false;
    const std::size_t n = opBytes(op);
    UndoStep& step = done_.back();
    step.ops.push_back(std::move(op));
    step.bytes += n;
    bytes_ += n;
    // This may empty done_, so step must not be used afterwards.
    trim();
}

void UndoHistory::replaced(std::int32_t line, const std::uint8_t* oldText, std::uint16_t oldWord,
                           const std::uint8_t* newText, std::uint16_t newWord) {
    if (!recording()) return;
    UndoOp op;
    op.kind = UndoOp::Kind::Replace;
    op.line = line;
    op.oldWord = oldWord;
    op.newWord = newWord;
    // Only what changed is kept: the middle between the shared start and end.
    const int oldLength = oldWord & 0x7FFF, newLength = newWord & 0x7FFF;
    // From "cat" to "cart", prefix is 2 and suffix 1, leaving an empty old middle and "r" as the
    // new one.
    const int common = std::min(oldLength, newLength);
    int p = 0;
    if (common > 0) p = static_cast<int>(std::mismatch(oldText, oldText + common, newText).first - oldText);
    int q = 0;
    while (q < common - p && oldText[oldLength - 1 - q] == newText[newLength - 1 - q]) ++q;
    op.prefix = static_cast<std::uint16_t>(p);
    op.suffix = static_cast<std::uint16_t>(q);
    op.oldText.assign(reinterpret_cast<const char*>(oldText) + p, static_cast<std::size_t>(oldLength - p - q));
    op.newText.assign(reinterpret_cast<const char*>(newText) + p, static_cast<std::size_t>(newLength - p - q));
    add(std::move(op));
}

void UndoHistory::inserted(std::int32_t afterLine, const std::uint8_t* text, std::uint16_t word) {
    if (!recording()) return;
    UndoOp op;
    op.kind = UndoOp::Kind::Insert;
    op.line = afterLine;
    op.newWord = word;
    op.newText = bytesOf(text, word);
    add(std::move(op));
}

void UndoHistory::deleted(std::int32_t line, const std::uint8_t* text, std::uint16_t word) {
    if (!recording()) return;
    UndoOp op;
    op.kind = UndoOp::Kind::Delete;
    op.line = line;
    op.oldWord = word;
    op.oldText = bytesOf(text, word);
    add(std::move(op));
}

void UndoHistory::noteEnd(UndoPosition where) {
    if (!done_.empty() && done_.back().id == clock_->step()) done_.back().end = where;
}

void UndoHistory::markSaved() {
    savedAt_ = position();
    // Without the seal, a later change in the same command would join this step and leave the
    // position equal to the saved one.
    if (!done_.empty()) done_.back().id = 0;
}

void UndoHistory::clear() {
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    trimmed_ = 0;
    savedAt_ = -1;
    attributing_ = false;
    lost_ = false;
}

void UndoHistory::setEnabled(bool on) {
    // Changes made while recording was off are not in the steps, so the old steps may no longer
    // match the text.
    if (on && !enabled_) clear();
    enabled_ = on;
}

void UndoHistory::dropRedo() {
    for (const UndoStep& s : undone_) bytes_ -= s.bytes;
    undone_.clear();
}

// Gives up the redo steps first, then the oldest steps, sparing the newest until it alone exceeds
// the limit.
void UndoHistory::trim() {
    const std::size_t limit = clock_->limitBytes;
    if (bytes_ <= limit) return;
    dropRedo();
    std::size_t drop = 0;
    while (bytes_ > limit && done_.size() - drop > 1) {
        // The next step becomes the oldest: it keeps where it begins.
        UndoStep& next = done_[drop + 1];
        if (done_[drop].post.present) {
            next.bytes += sizeOf(done_[drop].post);
            bytes_ += sizeOf(done_[drop].post);
            next.first = std::make_unique<BufferShot>(std::move(done_[drop].post));
        }
        bytes_ -= done_[drop].bytes;
        ++drop;
        // position() stays the same: 10 steps with 3 dropped count as 3 + 7.
        ++trimmed_;
    }
    done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(drop));
    if (savedAt_ >= 0 && savedAt_ < trimmed_) savedAt_ = -1;
    if (bytes_ <= limit) return;
    // The step being made is larger than the whole history may be: it is not
    // kept in part; nothing more of it is kept.
    droppedStep_ = done_.back().id;
    lost_ = true;
    // Read before done_ is emptied, so that numbering goes on from the same position.
    const std::int64_t at = position();
    done_.clear();
    bytes_ = 0;
    trimmed_ = at;
    savedAt_ = -1;
    clock_->overflowed = true;
}

UndoStep UndoHistory::takeUndo(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored) {
    setPost(done_.back(), shoot(buffer, bufferLine, stored));
    UndoStep step = std::move(done_.back());
    done_.pop_back();
    bytes_ -= step.bytes;
    step.id = 0;
    return step;
}

// Call it with the step already taken out, so that the back of done_ is the step before. The
// reference can point into done_ or step and must be used before either changes.
const BufferShot& UndoHistory::startOf(const UndoStep& step) const {
    static const BufferShot kClean;
    if (!done_.empty()) return done_.back().post;
    return step.first ? *step.first : kClean;
}

UndoStep UndoHistory::takeRedo() {
    UndoStep step = std::move(undone_.back());
    undone_.pop_back();
    bytes_ -= step.bytes;
    return step;
}

void UndoHistory::pushUndone(UndoStep step) {
    bytes_ += step.bytes;
    undone_.push_back(std::move(step));
}

// Sealed so that the next change opens a new step. With the text saved at 4, undo moves to 3 and
// redo returns to the saved 4.
void UndoHistory::pushRedone(UndoStep step) {
    step.id = 0;
    bytes_ += step.bytes;
    done_.push_back(std::move(step));
}

}  // namespace tovik
