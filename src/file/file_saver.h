// Writing text back to disk.
#pragma once

#include <cstdint>
#include <string>

#include "base/file_system.h"

namespace tovik {

struct FileState;

// The largest write the writer makes at once.
inline constexpr std::uint32_t kMaxOutputBytes = 61440;

// Writes the current file's lines (or, with blockOnly, the marked block's
// text) to `name`, from the start or appended: true on success; on failure
// its message ("Open error.", "Write error.", "Disk full.") has been shown.
bool WriteLines(FileState& ed, const std::string& name, bool append, bool blockOnly);
// The same into a file already open; the caller closes it.
bool WriteLinesTo(FileState& ed, FileHandle handle, bool blockOnly);

// The name part of the temporary file of a save, from the time of day:
// hour, minute, second and hundredths without leading zeros, then ".ttt".
void MakeTempName(FileState& ed);

// Saves the current file through a temporary file, keeping the old version
// as the backup when backups are on: true on success (the file is then no
// longer modified); on failure the message has been shown and the file on
// disk is as it was.
bool SaveCurrentFile(FileState& ed);

}  // namespace tovik
