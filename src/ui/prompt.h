// The prompt line editor: one question with an editable one-line answer.
#pragma once

#include <string>
#include <string_view>

namespace tovik {

struct UiState;

// What a prompt asks, and what it takes for an answer.
struct Question {
    std::string_view text;
    int size = 0;  // at most size - 1 characters are accepted
    // When given, its text is the default, and it gets the answer back on Return.
    std::string* shared = nullptr;
    bool digitsOnly = false;
};

// A file name's question: the last file name entered is the default, and the
// answer becomes it.
Question FileNameQuestion(std::string_view text, std::string& lastName);

// Asks `question`, `answer` holding the default (unless it is shared):
// returns the answer's length, or -1 when the prompt was left with Escape,
// `answer` then as it was offered.
int Prompt(UiState& ed, const Question& question, std::string& answer);

}  // namespace tovik
