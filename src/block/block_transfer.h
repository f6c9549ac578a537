// The two transfers through which every copy of text between the block, a
// hidden buffer of the ring and the cursor is made.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovik {

struct BlockState;
struct FileRecord;

namespace transfer {

// How BlockToBuffer takes the block.
struct BlockCopy {
    bool cut = false;         // the block leaves its file
    bool append = false;      // the buffer is not emptied first
    bool keepMarked = false;  // the block stays marked (not with cut)
    bool scratch = false;     // the buffer becomes a named scratch buffer
    // A cursor inside a column block being cut keeps its column (MoveBlock).
    bool cursorStays = false;
};

// BufferToCursor's flags.
inline constexpr unsigned kConsume = 0x01;       // each line leaves the buffer once inserted
inline constexpr unsigned kMarkInserted = 0x04;  // the inserted text becomes the block
inline constexpr unsigned kInsert = 0x08;        // a column block is inserted, not written over the text

}  // namespace transfer

// The hidden buffer (not a file, not a deleted-text buffer) of exactly this
// name, or null. No record becomes current.
FileRecord* findHiddenBuffer(BlockState& ed, std::string_view name);

// Copies (or cuts) the block, in whichever file it is, into the named hidden
// buffer, which is created when there is none; a cut leaves that file's
// cursor on the character it was on. With no block, the cursor line is taken
// when UseLineIfNoBlock is on. False when there was nothing to copy or no
// buffer could be had; a buffer that ran out of memory keeps what it got,
// and the block is cut only as far as it was kept (the cursor then goes
// where the block began).
bool BlockToBuffer(BlockState& ed, std::string_view name, const transfer::BlockCopy& how);
// The same into a given record (the file's deleted-text buffer).
bool BlockToRecord(BlockState& ed, FileRecord& buffer, const transfer::BlockCopy& how);

// Inserts the named hidden buffer's text at the cursor in the shape of the
// block it came from. False when there is no such buffer, it is empty, or
// the text could not be inserted (what was inserted stays).
bool BufferToCursor(BlockState& ed, std::string_view name, unsigned flags);
bool RecordToCursor(BlockState& ed, FileRecord& buffer, unsigned flags);

// Whether the column block, once cut, has room to be inserted at the cursor
// (where the cursor will stand after the cut) in every row.
bool columnMoveFits(BlockState& ed);

// The cursor line and the next become one line, the next line's text after
// the cursor line's first `joinAt` columns; where that would pass the last
// column, what does not fit goes on in a piece (no line end comes between).
// False when there is no next line or memory ran out (said).
bool joinLines(BlockState& ed, int joinAt);

}  // namespace tovik
