// The help screen's lines as they are stored in the configuration block: each
// line ended by a NUL, the whole ended by a second NUL. Inside a line a byte FFh
// starts a run: FFh n (n below 80h) is n blanks, FFh n c (n from 80h) is n - 80h
// copies of c. Every other byte stands for itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

class ConfigBlock;

// Packs lines of code page 437 text. An empty line is stored as an empty run
// (it would otherwise read as the end mark); a line holding a NUL throws
// std::invalid_argument.
std::vector<std::uint8_t> packHelpLines(std::span<const std::string_view> lines);

// Unpacks the lines of a packed help text, reading no byte past `size`.
std::vector<std::string> unpackHelpLines(const std::uint8_t* data, std::size_t size);

// The lines of the block's HelpText.
std::vector<std::string> unpackHelpText(const ConfigBlock& cfg);

}  // namespace tovik
