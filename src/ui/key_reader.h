// The key reader: the single source of commands for the main loop and every
// dialogue.
#pragma once

#include <cstdint>

#include "core/command_codes.h"

namespace tovik {

struct Editor;

enum ReaderMode : int {
    kEditingMode = 0,
    kPromptMode = 1,
    kDialogMode = 2,
    kSecondKeyMode = 3,
    kAnyKeyMode = 4,
};

std::uint16_t KeyIndex(const Editor& ed, std::uint16_t keyWord);
std::uint16_t ReadKey(Editor& ed, int mode);
CommandCode GetCommand(Editor& ed, int mode);
void StuffKeys(Editor& ed, const std::uint8_t* text, int n);

}  // namespace tovik
