// The macro commands: recording, the scrap macro, macro files, and the
// commands that make macros programmable (switches, tests, jumps and quits).
// MacroKey and MacroQuit have no work of their own: the key reader acts on them.
#pragma once

#include <cstdint>

namespace tovik {

struct UiState;

// Pauses a recording or a playback for typed input, until Enter (or Esc,
// which ends them too).
std::uint16_t MacroPause(UiState& ed);
std::uint16_t MacroRead(UiState& ed);
std::uint16_t MacroRecord(UiState& ed);
std::uint16_t MacroWrite(UiState& ed);
std::uint16_t ExecuteScrap(UiState& ed);
std::uint16_t MacroJumpFalse(UiState& ed);
std::uint16_t MacroJumpTrue(UiState& ed);
std::uint16_t MacroJump(UiState& ed);
std::uint16_t InsertOn(UiState& ed);
std::uint16_t IndentOn(UiState& ed);
std::uint16_t WordwrapOn(UiState& ed);
std::uint16_t SoundOn(UiState& ed);
std::uint16_t SoundOff(UiState& ed);
std::uint16_t ScreenOn(UiState& ed);
std::uint16_t ScreenOff(UiState& ed);
std::uint16_t SaveSettings(UiState& ed);
std::uint16_t RestoreSettings(UiState& ed);
std::uint16_t IsBegLine(UiState& ed);
std::uint16_t IsEndLine(UiState& ed);
std::uint16_t IsBlankLine(UiState& ed);
std::uint16_t IsLastLine(UiState& ed);
std::uint16_t IsFirstLine(UiState& ed);
std::uint16_t IsCursorInBlock(UiState& ed);
std::uint16_t MacroQuitTrue(UiState& ed);
std::uint16_t MacroQuitFalse(UiState& ed);
std::uint16_t IsCursorChar(UiState& ed);

}  // namespace tovik
