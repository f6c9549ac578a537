/*
 * Gives a blank line the indent 0, which firstNonBlankColumn alone cannot.
 */
#include "edit/line_shape.h"

#include "edit/cursor_moves.h"

namespace tovik {

int lineIndent(const EditState& ed) { return lineIsBlank(ed) ? 0 : firstNonBlankColumn(ed); }

}  // namespace tovik
