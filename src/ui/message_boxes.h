// Error boxes that hold until Escape, and the Yes/No/Cancel question.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovik {

struct UiState;

// Shows the text and " - Press <Esc>" in a box and waits for Escape; always 0.
std::uint16_t ErrorBox(UiState& ed, std::string_view text);
// ErrorBox("Out of memory"); always 0.
std::uint16_t OutOfMemory(UiState& ed);
// When an operation ran out of memory and nobody said so yet: says it now
// (true).
bool SayOutOfMemory(UiState& ed);
// 1 yes, 2 no, 0 cancel or Escape.
int AskYesNoCancel(UiState& ed, std::string_view question);

}  // namespace tovik
