// The commands of the file layer.
#pragma once

#include <cstdint>

namespace tovik {

// The commands share one signature, taking the whole FileState by reference, so a forward
// declaration is enough here. The 16-bit result tells the outcome: EditFile and ChangeFilename,
// for example, give 1 when done and 0 when the user leaves the prompt.
struct FileState;

std::uint16_t ChangeFilename(FileState& ed);
std::uint16_t EditFile(FileState& ed);
std::uint16_t Exit(FileState& ed);
std::uint16_t File(FileState& ed);
std::uint16_t ExitAndEdit(FileState& ed);
std::uint16_t GlobalExit(FileState& ed);
std::uint16_t GlobalFile(FileState& ed);
std::uint16_t GlobalQuit(FileState& ed);
std::uint16_t GlobalSave(FileState& ed);
std::uint16_t EraseFile(FileState& ed);
std::uint16_t NextFile(FileState& ed);
std::uint16_t Quit(FileState& ed);
std::uint16_t PrevFile(FileState& ed);
std::uint16_t QuitNoPrompt(FileState& ed);
std::uint16_t ReadBlock(FileState& ed);
std::uint16_t SaveFile(FileState& ed);
std::uint16_t WriteBlock(FileState& ed);
std::uint16_t ToggleBackups(FileState& ed);
std::uint16_t ListFiles(FileState& ed);
std::uint16_t SplitWindow(FileState& ed);

}  // namespace tovik
