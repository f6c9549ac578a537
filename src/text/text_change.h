// What a text buffer reports of every change it makes, and what it asks of
// the one that owns it. Everything that keeps a position in a text (marks,
// other views of it, indexes) follows the text through these records.
#pragma once

#include <cstdint>

#include "text/far_heap.h"

namespace tovik {

struct TextChange {
    enum class Kind : std::uint8_t {
        // `count` lines were inserted after line `line` (0: before the first).
        LinesInserted,
        // Line `line` was deleted; `node` is the line that took its number (null: none).
        LineDeleted,
        // Line `line` was stored, now in `node` (a new last line made of the line after the last, too).
        LineReplaced,
        // Line `line` was split before column `column`: that column and the text after it are now line `line` + 1.
        LineSplit,
        // `count` characters from the start of line `line` + 1 were appended to line `line`, which held
        // `column` characters before them; `whole`: that was all of line `line` + 1, which went, and `node`
        // is the line that took its number.
        LinesJoined,
        // `count` characters were inserted at column `column` of the cursor line `line`.
        CharsInserted,
        // `count` characters were deleted at column `column` of the cursor line `line`.
        CharsDeleted,
        // Every line went.
        Cleared,
    };
    Kind kind = Kind::LineReplaced;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t count = 0;
    bool whole = false;
    HeapAddr node = kNullAddr;
};

// How the cursor line is taken into the buffer and stored back.
struct TextSettings {
    bool expandTabs = true;            // tabs become runs of blanks in the buffer
    int tabWidth = 8;                  // the physical tab width
    bool removeTrailingBlanks = true;  // a stored line loses its trailing blanks
    bool utf8 = false;                 // characters are UTF-8 (else each byte is one, as code page 437)
    // Tabs stay tabs whatever is edited next to them (files whose tools need
    // them): a tab run is one character to the edits, so that typing or
    // overwriting at one of its blanks goes before it and a deletion that
    // touches it takes the tab whole.
    bool keepTabs = false;
};

class TextOwner {
public:
    virtual void textChanged(const TextChange& change) = 0;
    virtual TextSettings textSettings() const = 0;
    // An operation could not get memory for a line: it failed and returns false.
    virtual void memoryRanOut() = 0;

protected:
    ~TextOwner() = default;
};

}  // namespace tovik
