// Stand-ins for the commands of print_commands.h that are not built yet: each
// fails without an effect.
#include "print/print_commands.h"
#include "print/print_state.h"

namespace tovik {

std::uint16_t PrintAll(PrintState&) { return 0; }
std::uint16_t PrintBlock(PrintState&) { return 0; }
std::uint16_t PrintFormFeed(PrintState&) { return 0; }
std::uint16_t SetPrintLeftMargin(PrintState&) { return 0; }
std::uint16_t SetPrintPageLength(PrintState&) { return 0; }
std::uint16_t SetPrintBotMargin(PrintState&) { return 0; }
std::uint16_t SetPrintTopMargin(PrintState&) { return 0; }
std::uint16_t SetPrintDevice(PrintState&) { return 0; }
std::uint16_t TogglePrintLineNumbers(PrintState&) { return 0; }
std::uint16_t SetPrintSpacing(PrintState&) { return 0; }
std::uint16_t TogglePrintPause(PrintState&) { return 0; }

}  // namespace tovik
