// The ring operations that need the screen and the user: closing records
// (the windows that show them move off), and showing a file (read the first
// time it is shown). The record operations that need neither are in
// doc/record_ops.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "doc/record_ops.h"

namespace tovik {

struct FileState;

// Takes a record out of the ring with its lines; windows that show a closed
// file are given another one.
void CloseRecord(FileState& ed, std::uint16_t fileId);
// Closes the current file and its kill buffer without asking (always 1).
std::uint16_t CloseCurrentFile(FileState& ed);
// Makes the current file ready to be shown, reading it when it was never
// read: 0, -2 (it could not be opened and was closed again), -6 (memory ran
// out), or 1 while a global command skips a file never shown.
int ShowCurrentFile(FileState& ed);
int ShowFileByName(FileState& ed, std::string_view name);
// The next (or previous) file made current and shown: 1, or 0 when there is
// no other file or it could not be shown.
std::uint16_t ShowNextFile(FileState& ed, bool backwards);

}  // namespace tovik
