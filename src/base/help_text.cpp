/*
 * Turns help lines into run-length packed bytes and back. packHelpLines has packLine append each
 * line to one buffer and closes the text with a further NUL; unpackHelpLines walks such bytes back
 * into strings. unpackHelpText applies that to the HelpText field of a configuration block,
 * bounded by the field's size.
 */
#include "base/help_text.h"

#include <stdexcept>

#include "base/config_block.h"

namespace tovik {
namespace {

constexpr std::uint8_t kRunMark = 0xFF;
constexpr std::uint8_t kRepeatFlag = 0x80;
// The count shares its byte with kRepeatFlag: up to 7Fh a blank run stays below the flag, and a
// repeat run reaches FFh at most. Longer stretches are split, so 200 blanks become FF 7F FF 49.
constexpr std::size_t kLongestRun = 0x7F;
// Runs shorter than these take no fewer bytes than the characters themselves.
constexpr std::size_t kShortestBlankRun = 3;
constexpr std::size_t kShortestRepeatRun = 4;

void packLine(std::string_view line, std::vector<std::uint8_t>& out) {
    if (line.empty()) {
        out.push_back(kRunMark);
        out.push_back(0);
    }
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<std::uint8_t>(line[i]);
        // Stored as it is, a NUL would end the line early when unpacked.
        if (c == 0) throw std::invalid_argument("a help line cannot hold a NUL");
        std::size_t run = 1;
        while (i + run < line.size() && run < kLongestRun && static_cast<std::uint8_t>(line[i + run]) == c)
            ++run;
        if (c == ' ' && run >= kShortestBlankRun) {
            out.push_back(kRunMark);
            out.push_back(static_cast<std::uint8_t>(run));
        } else if (c == kRunMark || run >= kShortestRepeatRun) {
            // FFh itself can only be stored as a run.
            out.push_back(kRunMark);
            // Nine hyphens, for example, become FF 89 2D.
            out.push_back(static_cast<std::uint8_t>(kRepeatFlag + run));
            out.push_back(c);
        } else {
            out.insert(out.end(), run, c);
        }
        i += run;
    }
    out.push_back(0);
}

}  // namespace

std::vector<std::uint8_t> packHelpLines(std::span<const std::string_view> lines) {
    std::vector<std::uint8_t> out;
    for (std::string_view line : lines) packLine(line, out);
    out.push_back(0);
    return out;
}

std::vector<std::string> unpackHelpLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < size && data[i] != 0) {
        std::string line;
        while (i < size && data[i] != 0) {
            if (data[i] != kRunMark) {
                line.push_back(static_cast<char>(data[i++]));
                continue;
            }
            // A run cut off by the end of the data is dropped, but the characters gathered before
            // it still make a line.
            if (i + 1 >= size) {
                i = size;
                break;
            }
            const std::uint8_t n = data[i + 1];
            if (n < kRepeatFlag) {
                line.append(n, ' ');
                i += 2;
            } else {
                if (i + 2 >= size) {
                    i = size;
                    break;
                }
                line.append(n - kRepeatFlag, static_cast<char>(data[i + 2]));
                i += 3;
            }
        }
        lines.push_back(std::move(line));
        ++i;  // the line's NUL; a second NUL ends the text
    }
    return lines;
}

std::vector<std::string> unpackHelpText(const ConfigBlock& cfg) {
    return unpackHelpLines(cfg.at(cfg::HelpText), cfg::HelpText.size);
}

}  // namespace tovik
