// Start-up, the ask-for-files point, the restart after the last file, the exit
// path and shut-down, with the start notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

class ConfigBlock;
struct Editor;

inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoMemory = 3;

// The text the process entry prints when the editor could not get its memory.
inline constexpr char kNoMemoryText[] = "Not enough memory";

// The whole run: start-up with the command-line words (each argument one
// word), the main loop with its restarts, the exit path and shut-down. Returns
// the process exit code; a text for the process entry to print once the
// terminal is back may be left in ed.run.exitMessage.
int RunEditor(Editor& ed, const std::vector<std::string>& args);

// The start-up key: queues the command bound to key 304 (nothing when NoOp).
void ArmStartupKey(Editor& ed);

// Clears the output window (the whole screen) and draws the start notice.
void DrawStartNotice(Editor& ed);

// The view the configuration's Utf8View byte asks for, with 2 ("as the
// locale says") settled from the locale's variables (unicode::localeWantsUtf8):
// 0 code page 437, 1 UTF-8. The process entry sets it before the first file
// is read.
std::uint8_t ChosenUtf8View(std::uint8_t configured, const char* lcAll, const char* lcCtype, const char* lang);

// The texts of tovik --version and tovik --help.
std::string VersionText(const ConfigBlock& cfg);
std::string UsageText();

}  // namespace tovik
