// A number asked for with the prompt line editor, the current value offered.
#pragma once

#include <string_view>

namespace tovik {

struct EditState;

// Asks `question` with `current` as the reply offered (digits only, at most
// `digits` of them). True when a reply from `low` to `high` was given; it is
// then stored in `value`.
bool askNumber(EditState& ed, std::string_view question, int current, int digits, int low, int high, int& value);

}  // namespace tovik
