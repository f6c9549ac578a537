/*
 * Keeps a line and column on the same character while the text around them is edited. The two free
 * functions work out the new numbers from a TextChange alone and read no text: followPlace for the
 * cursor, followLine for the top line of the window. A FollowedCursor takes its starting values
 * from the current record and enters itself in the ring's observer list until it is destroyed, so
 * both the ring and that record must outlive it.
 */
#include "doc/followed_cursor.h"

#include <algorithm>

#include "doc/doc_state.h"

namespace tovik {

using Kind = TextChange::Kind;

void followPlace(LineColumn& p, const TextChange& c) {
    switch (c.kind) {
        case Kind::LinesInserted:
            if (p.line > c.line) p.line += c.count;
            break;
        case Kind::LineDeleted:
            if (p.line > c.line)
                --p.line;
            else if (p.line == c.line)
                p.column = 1;
            break;
        case Kind::LineSplit:
            if (p.line > c.line) {
                ++p.line;
            } else if (p.line == c.line && p.column >= c.column) {
                ++p.line;
                // For a split at column 5, column 7 becomes 7 - (5 - 1) = 3 and column 5 becomes
                // 1.
                p.column -= c.column - 1;
            }
            break;
        case Kind::LinesJoined:
            if (c.whole && p.line > c.line + 1) {
                --p.line;
            } else if (p.line == c.line + 1) {
                // In a partial join only the first c.count columns move up. With c.column 10 and
                // c.count 4, column 3 lands on column 13 of the line above, while column 6 stays
                // on its line as column 2.
                if (c.whole || p.column <= c.count) {
                    p.line = c.line;
                    p.column += c.column;
                } else {
                    p.column -= c.count;
                }
            }
            break;
        case Kind::CharsInserted:
            if (p.line == c.line && p.column >= c.column) p.column += c.count;
            break;
        case Kind::CharsDeleted:
            // Taking 3 characters out at column 5 moves column 10 to 7, but column 6 stops at 5.
            if (p.line == c.line && p.column > c.column) p.column = std::max(c.column, p.column - c.count);
            break;
        case Kind::LineReplaced:
        case Kind::Cleared:
            break;
    }
}

void followLine(std::int32_t& line, const TextChange& c) {
    switch (c.kind) {
        case Kind::LinesInserted:
            if (line > c.line) line += c.count;
            break;
        case Kind::LineDeleted:
            if (line > c.line) --line;
            break;
        case Kind::LineSplit:
            if (line > c.line) ++line;
            break;
        case Kind::LinesJoined:
            if (c.whole && line > c.line) --line;
            break;
        case Kind::CharsInserted:
        case Kind::CharsDeleted:
        case Kind::LineReplaced:
        case Kind::Cleared:
            break;
    }
}

FollowedCursor::FollowedCursor(DocState& ed)
    : ed_(ed),
      record_(ed.ring.cur()),
      place_{record_.lineNo(), record_.column},
      top_(record_.lineNo() - record_.cursorRow + 1) {
    ed_.ring.observers.push_back(this);
}

FollowedCursor::~FollowedCursor() {
    auto& list = ed_.ring.observers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FollowedCursor::recordChanged(const FileRecord& record, const TextChange& change) {
    if (&record != &record_) return;
    // followPlace overwrites the place, and the tests below need the line it stood on before.
    const LineColumn was = place_;
    followPlace(place_, change);
    if (change.kind == Kind::LineDeleted && was.line == change.line && change.node == kNullAddr)
        lostLastLine_ = true;
    else if (place_.line != was.line || place_.column != was.column)
        lostLastLine_ = false;
    followLine(top_, change);
}

std::int32_t FollowedCursor::rowOf(std::int32_t line, std::int32_t rows) const {
    // The inner max keeps the upper bound from dropping below 1, which std::clamp requires.
    return std::clamp<std::int32_t>(line - top_ + 1, 1, std::max(rows, 1));
}

}  // namespace tovik
