// Error boxes that hold until Escape, and the Yes/No/Cancel question. They
// are where what a command left to say (ui/unsaid.h) is said: a dialogue
// says it before it reads its first key, the main loop after the command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovik {

struct UiState;

// Shows the text and " - Press <Esc>" in a box and waits for Escape; always 0.
// What does not fit the screen is cut off at the end. What was left unsaid
// comes first.
std::uint16_t ErrorBox(UiState& ed, std::string_view text);
// The longest text an error box shows whole, " - Press <Esc>" after it.
std::size_t ErrorBoxRoom(const UiState& ed);
// ErrorBox("Out of memory"); always 0.
std::uint16_t OutOfMemory(UiState& ed);
// Shows each text left unsaid, a box each, in the order it came (not the
// word in the ring: see NoteOutOfMemory); true when there was one.
bool SayUnsaid(UiState& ed);
// 1 yes, 2 no, 0 cancel or Escape.
int AskYesNoCancel(UiState& ed, std::string_view question);

}  // namespace tovik
