#include "edit/number_prompt.h"

#include <string>

#include "edit/edit_state.h"
#include "ui/prompt.h"

namespace tovik {

bool askNumber(EditState& ed, std::string_view question, int current, int digits, int low, int high, int& value) {
    std::string reply = std::to_string(current);
    if (static_cast<int>(reply.size()) > digits) reply.clear();
    if (Prompt(ed, {.text = question, .size = digits + 1, .digitsOnly = true}, reply) <= 0)
        return false;
    int n = 0;
    for (char c : reply) n = n * 10 + (c - '0');  // at most `digits` digits: no overflow
    if (n < low || n > high) return false;
    value = n;
    return true;
}

}  // namespace tovik
