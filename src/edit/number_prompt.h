// A number asked for with the prompt line editor, the current value offered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik {

struct EditState;

// Asks `question` with `current` as the reply offered (digits only, at most
// `digits` of them). True when a reply from `low` to `high` was given; it is
// then stored in `value`.
bool askNumber(EditState& ed, std::string_view question, int current, int digits, int low, int high, int& value);

// Asks `question` with `reply` offered (digits only, at most `digits`); what
// was answered stays in `reply`, to be offered again. False on Escape or an
// empty reply; else the number is in `value`.
bool askNumber(EditState& ed, std::string_view question, std::string& reply, int digits, std::int32_t& value);

}  // namespace tovik
