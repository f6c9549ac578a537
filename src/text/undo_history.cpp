#include "text/undo_history.h"

#include <utility>

namespace tovik {

namespace {

constexpr std::size_t kStepOverhead = sizeof(UndoStep);
constexpr std::size_t kOpOverhead = sizeof(UndoOp);

std::size_t opBytes(const UndoOp& op) { return kOpOverhead + op.oldText.size() + op.newText.size(); }

std::string bytesOf(const std::uint8_t* text, std::uint16_t word) {
    const std::size_t n = word & 0x7FFF;
    return n == 0 || text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), n);
}

}  // namespace

BufferShot UndoHistory::shoot(const LineBuffer& buffer, std::int32_t line) {
    BufferShot s;
    if (!buffer.lineDirty) return s;
    const auto n = static_cast<std::size_t>(buffer.bufferLength);
    s.present = true;
    s.line = line;
    s.text.assign(reinterpret_cast<const char*>(buffer.text.data()), n);
    s.hasTabs = buffer.hasTabs;
    if (buffer.hasTabs) s.tabs.assign(reinterpret_cast<const char*>(buffer.tabs.data()), n);
    return s;
}

void UndoHistory::willChange(const LineBuffer& buffer, std::int32_t bufferLine, bool pendingStore) {
    if (!enabled_) return;
    const std::uint64_t now = clock_->step();
    if (droppedStep_ == now) return;
    if (!done_.empty() && done_.back().id == now) return;  // the step goes on
    // The cursor line's edits of an earlier step, stored now before anything
    // else changed: they stay with their step, which then ends on a clean line.
    if (pendingStore && buffer.lineDirty && !done_.empty()) {
        UndoStep& last = done_.back();
        bytes_ -= sizeOf(last.post);
        last.bytes -= sizeOf(last.post);
        last.post = BufferShot{};
        attributing_ = true;
        return;
    }
    openStep(buffer, bufferLine);
}

void UndoHistory::openStep(const LineBuffer& buffer, std::int32_t bufferLine) {
    dropRedo();
    if (!done_.empty()) {
        UndoStep& last = done_.back();
        bytes_ -= sizeOf(last.post);
        last.bytes -= sizeOf(last.post);
        last.post = shoot(buffer, bufferLine);
        bytes_ += sizeOf(last.post);
        last.bytes += sizeOf(last.post);
        last.id = 0;
    }
    UndoStep s;
    s.id = clock_->step();
    s.start = clock_->start();
    s.end = s.start;
    s.pre = shoot(buffer, bufferLine);
    s.bytes = kStepOverhead + sizeOf(s.pre);
    bytes_ += s.bytes;
    done_.push_back(std::move(s));
    if (savedAt_ >= position()) savedAt_ = -1;  // the saved text lay on the dropped redo side
}

void UndoHistory::add(UndoOp op) {
    const bool attributed = attributing_;
    attributing_ = false;
    if (!enabled_ || done_.empty() || (droppedStep_ == clock_->step() && !attributed)) return;
    const std::size_t n = opBytes(op);
    UndoStep& step = done_.back();
    step.ops.push_back(std::move(op));
    step.bytes += n;
    bytes_ += n;
    trim();
}

void UndoHistory::replaced(std::int32_t line, const std::uint8_t* oldText, std::uint16_t oldWord,
                           const std::uint8_t* newText, std::uint16_t newWord) {
    UndoOp op;
    op.kind = UndoOp::Kind::Replace;
    op.line = line;
    op.oldWord = oldWord;
    op.newWord = newWord;
    op.oldText = bytesOf(oldText, oldWord);
    op.newText = bytesOf(newText, newWord);
    add(std::move(op));
}

void UndoHistory::inserted(std::int32_t afterLine, const std::uint8_t* text, std::uint16_t word) {
    UndoOp op;
    op.kind = UndoOp::Kind::Insert;
    op.line = afterLine;
    op.newWord = word;
    op.newText = bytesOf(text, word);
    add(std::move(op));
}

void UndoHistory::deleted(std::int32_t line, const std::uint8_t* text, std::uint16_t word) {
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
    if (on && !enabled_) clear();
    enabled_ = on;
}

void UndoHistory::dropRedo() {
    for (const UndoStep& s : undone_) bytes_ -= s.bytes;
    undone_.clear();
}

void UndoHistory::trim() {
    const std::size_t limit = clock_->limitBytes;
    if (bytes_ <= limit) return;
    dropRedo();
    while (bytes_ > limit && done_.size() > 1) {
        bytes_ -= done_.front().bytes;
        done_.pop_front();
        ++trimmed_;
    }
    if (savedAt_ >= 0 && savedAt_ < trimmed_) savedAt_ = -1;
    if (bytes_ <= limit) return;
    // The step being made is larger than the whole history may be: it is not
    // kept in part; nothing more of it is kept.
    droppedStep_ = done_.back().id;
    lost_ = true;
    const std::int64_t at = position();
    done_.clear();
    bytes_ = 0;
    trimmed_ = at;
    savedAt_ = -1;
    clock_->overflowed = true;
}

UndoStep UndoHistory::takeUndo(const LineBuffer& buffer, std::int32_t bufferLine) {
    UndoStep step = std::move(done_.back());
    done_.pop_back();
    bytes_ -= step.bytes;
    step.bytes -= sizeOf(step.post);
    step.post = shoot(buffer, bufferLine);
    step.bytes += sizeOf(step.post);
    step.id = 0;
    return step;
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

void UndoHistory::pushRedone(UndoStep step) {
    step.id = 0;
    bytes_ += step.bytes;
    done_.push_back(std::move(step));
}

}  // namespace tovik
