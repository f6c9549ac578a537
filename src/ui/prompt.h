// The prompt line editor: one question with an editable one-line answer.
#pragma once

#include <string>
#include <string_view>

namespace tovik {

struct UiState;

// Returns the answer's length, or -1 when the prompt was left with Escape.
// `answer` may hold a default; with `shared`, its text is the default and gets
// the final answer back on Return. At most size - 1 characters are accepted.
int Prompt(UiState& ed, std::string_view question, std::string& answer, std::string* shared,
           int size, bool digitsOnly);

}  // namespace tovik
