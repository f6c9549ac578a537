// The printing commands.
#pragma once

#include <cstdint>

namespace tovik {

struct PrintState;

// For all of these, 1 means the command was carried through and 0 that it failed or was abandoned;
// a setting command that returns 0 has left the stored setting as it was.
std::uint16_t PrintAll(PrintState& ed);
std::uint16_t PrintBlock(PrintState& ed);
std::uint16_t PrintFormFeed(PrintState& ed);
std::uint16_t SetPrintLeftMargin(PrintState& ed);
std::uint16_t SetPrintPageLength(PrintState& ed);
std::uint16_t SetPrintBotMargin(PrintState& ed);
std::uint16_t SetPrintTopMargin(PrintState& ed);
std::uint16_t SetPrintDevice(PrintState& ed);
std::uint16_t TogglePrintLineNumbers(PrintState& ed);
std::uint16_t SetPrintSpacing(PrintState& ed);
std::uint16_t TogglePrintPause(PrintState& ed);

}  // namespace tovik
