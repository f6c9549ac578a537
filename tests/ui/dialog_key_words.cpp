// Key names for the dialogue tests, looked up apart from the editor's headers.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/key_names.h"

namespace tovik::testing_dialogs {

std::optional<std::uint16_t> dialogKeyWord(std::string_view name) { return keyWordByName(name); }

}  // namespace tovik::testing_dialogs
