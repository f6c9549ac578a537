// The two block-mark operations that ordinary editing needs: removing the
// block, and bringing `blockMarked` in line with the marks.
#pragma once

#include "block/block_marks.h"

namespace tovik {

struct Editor;

// A file, a begin line, and an end after the begin.
bool blockIsValid(const BlockMarks& b);
// All marks 0, no block type, not marked and not extending; the window is redrawn.
void unmarkBlock(Editor& ed);
// `blockMarked` becomes the block's validity.
void recheckBlockValidity(Editor& ed);

}  // namespace tovik
