// The one marked block of the editor, the tests every part asks of it, and
// how its marks follow the edits of its file.
#pragma once

#include <cstdint>

#include "text/text_change.h"

namespace tovik {

struct DocState;
struct FileRecord;

enum BlockType : std::uint8_t {
    kAnchoredCharBlock = 0,
    kCharBlock = 1,
    kLineBlock = 2,
    kColumnBlock = 3,
    kNoBlock = 4,
};

struct BlockMarks {
    std::uint16_t blockFileId = 0;  // 0: no block
    std::uint8_t blockType = kNoBlock;
    std::int32_t blockBeginLine = 0, blockBeginCol = 0;
    std::int32_t blockEndLine = 0, blockEndCol = 0;  // the column just after the last marked one
    std::int32_t anchorLine = 0, anchorCol = 0;
    bool blockMarked = false;
    bool blockExtending = false;
    // Deleting lines and characters moves the marks (an operation that places
    // the marks itself turns it off meanwhile).
    bool keepMarks = true;
};

// A file, a begin line, and an end after the begin.
bool blockIsValid(const BlockMarks& b);
// A character block, anchored or not.
bool isCharBlock(const BlockMarks& b);
// All marks 0, no block type, not marked and not extending; the window is redrawn.
void unmarkBlock(DocState& ed);
// `blockMarked` becomes the block's validity.
void recheckBlockValidity(DocState& ed);

// The block is marked (and valid) in the current file.
bool BlockInThisFile(const DocState& ed);
// The block is marked in the current file and the cursor lies inside it (the
// macro test IsCursorInBlock): on
// one of its lines and in one of its columns.
bool cursorInBlock(const DocState& ed);
// The columns of the block on the cursor line. With `textOnly` the part of
// the line's text that lies in the block (a line shorter than the block ends
// where its text does); otherwise the block's own columns (a character block
// takes the whole width of its inner lines). right < left when there is none.
void BlockColumns(const DocState& ed, bool textOnly, std::int32_t& left, std::int32_t& right);

// The marks follow a change of the record's text (the record holds the block).
void followBlock(DocState& ed, const FileRecord& record, const TextChange& change);

}  // namespace tovik
