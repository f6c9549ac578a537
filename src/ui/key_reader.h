// The key reader: the single source of commands for the main loop and every
// dialogue. It takes commands queued by other code, characters queued for
// typing, the macro being played, or keys; resolves two-key sequences and
// Literal; starts macro playbacks; and feeds a running recording. What it
// read is its result; the record it works on (ed.keyboard.key) is its own,
// and a command queued for it (ed.keyboard.commandQueued) is delivered from there.
#pragma once

#include <cstdint>

#include "base/command_codes.h"
#include "base/key_record.h"

namespace tovik {

struct UiState;

// Who reads: the reader's rules differ for each (which keys have fixed
// commands, whether two-key sequences, Literal, macros and recordings apply).
enum ReaderMode : std::uint8_t {
    kEditingMode = 0,   // the main loop
    kPromptMode = 1,    // the prompt line editor
    kDialogMode = 2,    // menus, pick lists, message and Yes/No boxes, other waits
    kSecondKeyMode = 3, // the second key of a two-key sequence
    kAnyKeyMode = 4,    // waits for any key (help screen, entry screen)
};

// The key index of a key word (0..303, or 7FFFh for an ordinary character).
std::uint16_t KeyIndex(const UiState& ed, std::uint16_t keyWord);
// Reads one key: its character, scan code, command and key index.
KeyRecord ReadKey(UiState& ed, ReaderMode mode);
// The next command for a caller in `mode`, with the key it came with.
KeyRecord GetCommand(UiState& ed, ReaderMode mode);
// Queues the first n characters of text (at most 80) to be delivered as typed,
// replacing whatever was queued.
void StuffKeys(UiState& ed, const std::uint8_t* text, int n);
// True when the Break key has been pressed: looks at pending input first, so
// long work that calls this between steps notices the key.
bool BreakRequested(UiState& ed);

// Queues the current file's name (at most 80 characters) to be typed.
void StuffFileName(UiState& ed);

}  // namespace tovik
