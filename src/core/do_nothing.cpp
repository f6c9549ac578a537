/*
 * A handler whose result 0 also ends any repetition in DispatchCommand.
 */
#include "core/core_commands.h"

namespace tovik {

std::uint16_t DoNothing(Editor&) { return 0; }

}  // namespace tovik
