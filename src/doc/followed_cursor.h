// A record's cursor kept through edits made away from it: its line and
// column follow every change of the text as the character under the cursor
// does, and so does the line at the top of its window.
#pragma once

#include <cstdint>

#include "doc/file_ring.h"

namespace tovik {

struct DocState;

// A line and column of a text.
struct LineColumn {
    std::int32_t line = 0;
    std::int32_t column = 1;
};

// The place moved by one change, as the character there moves: text split
// off before it or joined up ahead of it takes it along, characters put in
// at or before it push it on, characters taken out before it pull it back
// (not past where they were). On a line that goes it moves to the start of
// the line that takes the number.
void followPlace(LineColumn& place, const TextChange& change);
// A line (the top of a window) moved by one change: a line that goes leaves
// it on the line that takes the number.
void followLine(std::int32_t& line, const TextChange& change);

// The current record's cursor, followed from construction to destruction.
class FollowedCursor final : public RecordObserver {
public:
    explicit FollowedCursor(DocState& ed);
    ~FollowedCursor();
    FollowedCursor(const FollowedCursor&) = delete;
    FollowedCursor& operator=(const FollowedCursor&) = delete;

    void recordChanged(const FileRecord& record, const TextChange& change) override;

    const LineColumn& place() const { return place_; }
    // An operation that places the cursor by its own rule puts it here.
    void moveTo(const LineColumn& place) { place_ = place; }
    // The cursor's line went and no line took its number: the cursor stands
    // on the line after the last.
    bool lostLastLine() const { return lostLastLine_; }
    // The window row line `line` takes: the line that was at the top stays
    // there unless it went, within a window of `rows` rows.
    std::int32_t rowOf(std::int32_t line, std::int32_t rows) const;

private:
    DocState& ed_;
    const FileRecord& record_;
    LineColumn place_;
    std::int32_t top_;
    bool lostLastLine_ = false;
};

}  // namespace tovik
