// Reading files into the ring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/file_system.h"

namespace tovik {

struct FileState;

// Reads the file `name` and inserts its lines after the current line of the
// current record, leaving the cursor on the last line read: 0, -2 when it
// cannot be opened ("Open error." shown), -6 when not all of it came in:
// memory ran out or Break was pressed ("Entire file NOT loaded" shown), or
// reading failed part way ("Read error." shown). Into an empty list, the first line's end (CR LF
// or LF) becomes the file's line-end style. A FIFO or a device is read for
// at most kEndlessBytes or kEndlessMs, whichever comes first: one that gives
// more is not wholly loaded (-6, "Entire file NOT loaded"). With `readFrom`,
// once the file is open: the stamp of the very file read (and whether its
// name was a symbolic link).
int ReadFileIntoList(FileState& ed, const std::string& name, std::optional<FileInfo>* readFrom = nullptr);

inline constexpr std::uint64_t kEndlessBytes = std::uint64_t{64} << 20;
inline constexpr std::int64_t kEndlessMs = 2000;

// The largest read the loader makes at once (FileState::readChunkBytes).
inline constexpr std::uint32_t kMaxChunkBytes = 61440;

}  // namespace tovik
