// Stand-ins for the commands of macro_commands.h that are not built yet: each
// fails without an effect.
#include "ui/macro_commands.h"
#include "ui/ui_state.h"

namespace tovik {

// C++ allows one definition of a function in a program, so a stub and the real command of the same
// name cannot be linked together.
std::uint16_t MacroRead(UiState&) { return 0; }
std::uint16_t MacroRecord(UiState&) { return 0; }
std::uint16_t MacroWrite(UiState&) { return 0; }
std::uint16_t ExecuteScrap(UiState&) { return 0; }
std::uint16_t MacroJumpFalse(UiState&) { return 0; }
std::uint16_t MacroJumpTrue(UiState&) { return 0; }
std::uint16_t MacroJump(UiState&) { return 0; }
// For a switch, 0 reads as "nothing changed", the same answer a working one gives when the setting
// already stands as asked.
std::uint16_t InsertOn(UiState&) { return 0; }
std::uint16_t IndentOn(UiState&) { return 0; }
std::uint16_t WordwrapOn(UiState&) { return 0; }
std::uint16_t SoundOn(UiState&) { return 0; }
std::uint16_t SoundOff(UiState&) { return 0; }
std::uint16_t ScreenOn(UiState&) { return 0; }
std::uint16_t ScreenOff(UiState&) { return 0; }
std::uint16_t SaveSettings(UiState&) { return 0; }
std::uint16_t RestoreSettings(UiState&) { return 0; }
// For a test, 0 reads as "no": here each one denies its condition wherever the cursor is.
std::uint16_t IsBegLine(UiState&) { return 0; }
std::uint16_t IsEndLine(UiState&) { return 0; }
std::uint16_t IsBlankLine(UiState&) { return 0; }
std::uint16_t IsLastLine(UiState&) { return 0; }
std::uint16_t IsFirstLine(UiState&) { return 0; }
std::uint16_t IsCursorInBlock(UiState&) { return 0; }
std::uint16_t MacroQuitTrue(UiState&) { return 0; }
std::uint16_t MacroQuitFalse(UiState&) { return 0; }
std::uint16_t IsCursorChar(UiState&) { return 0; }

}  // namespace tovik
