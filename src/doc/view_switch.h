// Changing how every text of the ring is read: as UTF-8 (characters of one
// or more bytes, one or two columns wide) or as code page 437 (each byte a
// character of one column).
#pragma once

#include <cstdint>
#include <span>

#include "text/far_heap.h"

namespace tovik {

struct DocState;

// A place in one record's text that stays on its character when the view
// changes: a line and a column (1-based; a column past the end of the line
// keeps its distance from the end). `node`, when given, gets the line's node.
struct TextPlace {
    std::uint16_t fileId = 0;
    std::int32_t* line = nullptr;
    std::int32_t* column = nullptr;
    HeapAddr* node = nullptr;
};

struct ViewSwitch {
    // False: memory ran out (ring.outOfMemory is set). A cursor line that
    // could not be stored leaves everything as it was; lines that could not
    // be cut leave the UTF-8 view on, over the lines cut so far.
    bool done = false;
    // Files whose lines were cut into pieces: their undo history was cleared.
    int filesCut = 0;
};

// Puts every text of the ring into the UTF-8 view or the code page 437 one.
// Every cursor line is stored first and read again afterwards. Each record's
// cursor, the marks of the block and the places given stay on the same
// characters, found by their byte offsets in their lines. Going to code page
// 437, where each byte takes a column, a stored line longer than a line may be
// (kMaxLineLength) is cut into pieces that no line end separates, so that its
// bytes are saved as they were; this in every file and buffer (not in the
// deleted-text buffers, which are never shown). A file's modified state stays;
// where its lines were cut its undo history, recorded over lines of another
// shape, is cleared (and marked saved when the file is unmodified).
ViewSwitch SwitchTextView(DocState& ed, bool utf8, std::span<const TextPlace> places);

}  // namespace tovik
