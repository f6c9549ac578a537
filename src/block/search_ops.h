// The operations behind Find, FindReplace and RepeatFind: the search itself,
// the replace loop, the found text shown, and the options read from letters.
#pragma once

#include <cstdint>
#include <string_view>

#include "block/search_state.h"

namespace tovik {

struct BlockState;

// Where a search left the cursor: the occurrence's offset in the stored line,
// the buffer columns it covers from the cursor (to the end of the line when
// it goes on in the next piece), and its bytes.
struct SearchHit {
    int offset = -1;
    int columns = 0;
    int length = 0;
};

// Searches the current file for the search text as the options say, from
// `startOffset` (0 or 1) characters after the cursor (going back: the text
// before the cursor); `again` continues a search rather than starting one
// (a global search then goes on from the cursor). True when an occurrence was
// found and the cursor left on it; otherwise the cursor is where it was.
bool SearchText(BlockState& ed, int startOffset, bool again, SearchHit* hit = nullptr);

// Shows `n` cells from the cursor in the found colour (after bringing the
// cursor line to the middle of the window when CenterFinds is on).
void ShowFound(BlockState& ed, int n);

// Replaces occurrences as the options say, asking at each unless told not
// to, and reports the count of changes; 1 when at least one was made.
std::uint16_t ReplaceLoop(BlockState& ed, bool again);

// The options typed as letters and a count: the first run of digits is the
// count; every option letter anywhere in the text (either case) sets its option.
SearchOptions ParseSearchOptions(std::string_view text);

}  // namespace tovik
