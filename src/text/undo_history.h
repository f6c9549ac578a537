// The undo history of one text: its changes as stored lines replaced,
// inserted and deleted, gathered into steps, one step per command (a clock
// shared by all texts says when a new command began), with the unstored edits
// of the cursor line at the edges of the steps.
//
// Each step is replayed over exactly the text it was recorded from: a
// replaced line keeps only what changed, and any change recorded after an
// undo gives up the steps that could have been redone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/line_buffer.h"

namespace tovik {

struct UndoPosition {
    std::int32_t line = 0;
    std::int32_t column = 1;
    bool operator==(const UndoPosition&) const = default;
};

// When a new step begins: the editor starts one for each command (a run of
// typed characters, a repeat or a macro run counts as one), and the limit of
// each history.
class UndoClock {
public:
    void startStep(UndoPosition where) {
        ++step_;
        start_ = where;
    }
    std::uint64_t step() const { return step_; }
    UndoPosition start() const { return start_; }

    std::size_t limitBytes = std::size_t{64} << 20;
    // Set when a history had to be emptied because one step outgrew the
    // limit; whoever runs the commands says so and clears it.
    bool overflowed = false;

private:
    std::uint64_t step_ = 1;
    UndoPosition start_;
};

// The unstored edits of the cursor line at the edge of a step, kept as what
// differs from the line as stored then (which is the line as stored whenever
// the edge is brought back): the common start and end, and the middle.
struct BufferShot {
    bool present = false;
    std::int32_t line = 0;
    std::uint16_t prefix = 0;  // bytes the buffer shares with the stored line at its start
    std::uint16_t suffix = 0;  // and at its end
    std::string middle;  // the buffer's bytes between them
    // Their kinds, when the buffer has tab runs or characters of several
    // bytes; after them, for each character of several bytes among them,
    // its length and then its bytes.
    std::string kinds;
    bool hasTabs = false;
    bool hasChars = false;
    bool continued = false;  // no line end follows the line
};

// The stored line a shot is taken against.
struct StoredLine {
    const std::uint8_t* text = nullptr;
    int length = 0;
};

struct UndoOp {
    enum class Kind : std::uint8_t { Replace, Insert, Delete };
    Kind kind = Kind::Replace;
    std::int32_t line = 0;           // Replace, Delete: the line; Insert: the line it went after
    std::uint16_t oldWord = 0;       // length words (the partial-line mark kept)
    std::uint16_t newWord = 0;
    // A replaced line keeps what changed: the bytes it kept at its start
    // and end, and the old and the new bytes between them.
    std::uint16_t prefix = 0;
    std::uint16_t suffix = 0;
    std::string oldText;             // Replace: the old middle; Delete: the line
    std::string newText;             // Replace: the new middle; Insert: the line
};

struct UndoStep {
    std::uint64_t id = 0;  // the clock's step; 0 once sealed (nothing more joins it)
    UndoPosition start;    // where the cursor was when its command began
    UndoPosition end;      // where it was when its last command ended
    std::vector<UndoOp> ops;
    // The buffer at the step's end; at its start it is the end of the step
    // before (`first` for the oldest step kept, whose step before is gone).
    BufferShot post;
    std::unique_ptr<BufferShot> first;
    std::size_t bytes = 0;
};

class UndoHistory {
public:
    explicit UndoHistory(UndoClock& clock) : clock_(&clock) {}

    // --- Recording, by the text buffer.
    // Before every change. `pendingStore`: the change only stores the cursor
    // line's unstored edits (an existing line); such a store belongs to the
    // step those edits belong to.
    void willChange(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored, bool pendingStore);
    void replaced(std::int32_t line, const std::uint8_t* oldText, std::uint16_t oldWord, const std::uint8_t* newText,
                  std::uint16_t newWord);
    void inserted(std::int32_t afterLine, const std::uint8_t* text, std::uint16_t word);
    void deleted(std::int32_t line, const std::uint8_t* text, std::uint16_t word);

    // The command that made the newest step has ended with the cursor here.
    void noteEnd(UndoPosition where);
    // The text as it stands is the saved one; the next change begins a new step.
    void markSaved();
    bool atSavedPoint() const { return savedAt_ >= 0 && savedAt_ == position(); }
    // Forgets every step (the saved point too).
    void clear();
    // Forgets every step after a replay could not be finished: the history
    // no longer holds what came before.
    void abandon() {
        clear();
        lost_ = true;
    }
    // Recording off (a load): changes are not kept, and the history is cleared when it comes back on.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Every change since the history began (or was last cleared) is in it:
    // none was dropped to keep it within its limit.
    bool complete() const { return trimmed_ == 0 && !lost_; }
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t stepCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }

    // --- Replaying, by the text buffer.
    // The newest step, its end taken from the buffer as it stands (its unstored edits).
    UndoStep takeUndo(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored);
    UndoStep takeRedo();
    // Where the buffer stood when the newest step kept (or the step undone
    // last, once it is taken) began: the end of the step before it.
    const BufferShot& startOf(const UndoStep& step) const;
    void pushUndone(UndoStep step);  // after it was undone
    void pushRedone(UndoStep step);  // after it was redone

private:
    std::int64_t position() const { return trimmed_ + static_cast<std::int64_t>(done_.size()); }
    void openStep(const LineBuffer& buffer, std::int32_t bufferLine, StoredLine stored);
    // Whether the change being reported is kept (a step is open for it).
    bool recording();
    void add(UndoOp op);
    void dropRedo();
    void trim();
    static BufferShot shoot(const LineBuffer& buffer, std::int32_t line, StoredLine stored);
    static std::size_t sizeOf(const BufferShot& shot) {
        return shot.middle.size() + shot.kinds.size();
    }
    void setPost(UndoStep& step, BufferShot shot);

    UndoClock* clock_;
    std::vector<UndoStep> done_;  // oldest first
    std::vector<UndoStep> undone_;
    std::size_t bytes_ = 0;
    std::int64_t trimmed_ = 0;   // steps dropped from the old end
    std::int64_t savedAt_ = 0;   // the position of the saved text; -1: out of reach
    std::uint64_t droppedStep_ = 0;  // a step too large to keep: its further changes are not kept
    bool enabled_ = true;
    bool attributing_ = false;  // the next change joins the newest step although the clock moved on
    bool lost_ = false;         // a step too large to keep was dropped
};

}  // namespace tovik
