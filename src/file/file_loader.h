// Reading files into the ring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovik {

struct FileState;

// Reads the file `name` and inserts its lines after the current line of the
// current record, leaving the cursor on the last line read: 0, -2 when it
// cannot be opened ("Open error." shown), -6 when not all of it came in:
// memory ran out or Break was pressed ("Entire file NOT loaded" shown), or
// reading failed part way ("Read error." shown). Into an empty list, the first line's end (CR LF
// or LF) becomes the file's line-end style.
int ReadFileIntoList(FileState& ed, const std::string& name);

// The largest read the loader makes at once (FileState::readChunkBytes).
inline constexpr std::uint32_t kMaxChunkBytes = 61440;

}  // namespace tovik
