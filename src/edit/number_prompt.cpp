/*
 * Turns the digits of a prompt reply into a number. The form with limits runs on the plain one and
 * writes its result only when the number lies within them.
 */
#include "edit/number_prompt.h"

#include <string>

#include "edit/edit_state.h"
#include "ui/prompt.h"

namespace tovik {

bool askNumber(EditState& ed, std::string_view question, std::string& reply, int digits, std::int32_t& value) {
    if (Prompt(ed, {.text = question, .size = digits + 1, .digitsOnly = true}, reply) <= 0)
        return false;
    value = 0;
    for (char c : reply)  // at most `digits` digits: no overflow
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return true;
}

bool askNumber(EditState& ed, std::string_view question, int current, int digits, int low, int high, int& value) {
    std::string reply = std::to_string(current);
    // A current value too long for the field, such as 100 with two digits, is not offered.
    if (static_cast<int>(reply.size()) > digits) reply.clear();
    std::int32_t n = 0;
    if (!askNumber(ed, question, reply, digits, n) || n < low || n > high) return false;
    value = n;
    return true;
}

}  // namespace tovik
