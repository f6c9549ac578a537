// Keeping text within the right margin: the wrap of one line while typing,
// and the operations WrapPara reflows a paragraph with.
#pragma once

namespace tovik {

struct EditState;

inline constexpr int kWrapped = 0;          // split, and the cursor moved down
inline constexpr int kWrappedLastLine = 1;  // split, but no line below to move to
inline constexpr int kNothingToWrap = 2;
inline constexpr int kWrapWouldPass = 3;    // refused: the new line would pass the last column (said)

// The column later lines of the cursor line's text start in: 1, or with
// AutoIndent the cursor line's first non-blank column; with `fromNextLine`
// (paragraphs) the next line's first non-blank column when that line is not
// blank. An indent at or beyond the right margin becomes 1.
int wrapIndent(EditState& ed, bool fromNextLine);

// Breaks the cursor line at the last word start at or before the right
// margin + 1 (or, without one, at the first word after it), the words from
// there going to a new line below that starts in column `indent`; the cursor
// follows the text it was in. Returns kWrapped, kWrappedLastLine,
// kNothingToWrap or kWrapWouldPass.
int wrapLine(EditState& ed, int indent);

// The wrap of the cursor line after a typed character went past the margin.
void wrapWhileTyping(EditState& ed);

}  // namespace tovik
