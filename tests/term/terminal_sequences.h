// The bytes real terminals send for their keys, one row per key, with the PC
// key each stands for. Shared by the decoder tests and the reachability test.
#pragma once

#include <span>
#include <string_view>

namespace tovik::test {

struct TerminalKeyRow {
    std::string_view term;   // the terminal's TERM
    std::string_view bytes;  // what it sends
    std::string_view key;    // the PC key, by name; "Break" for the Break key
};

// Every row of every terminal.
std::span<const TerminalKeyRow> terminalKeyRows();

}  // namespace tovik::test
