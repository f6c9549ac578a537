// RepeatCmd: runs the previous command (or replays the previous macro) a number
// of further times.
#include <string>

#include "core/editor.h"
#include "core/core_commands.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

constexpr int kCountFieldSize = 5;  // four characters and the terminator

// Blanks and tabs, an optional sign, then digits up to the first other
// character, in 16-bit arithmetic.
std::uint16_t readDecimal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint16_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = static_cast<std::uint16_t>(n * 10 + (text[i] - '0'));
    return negative ? static_cast<std::uint16_t>(0 - n) : n;
}

}  // namespace

std::uint16_t RepeatCmd(Editor& ed) {
    LoopState& loop = ed.loop;
    std::string answer = std::to_string(loop.lastRepeatCount).substr(0, kCountFieldSize - 1);
    if (Prompt(ed, {.text = "Repeat the previous command how many times?", .size = kCountFieldSize},
               answer) <= 0)
        return 0;
    const std::uint16_t n = readDecimal(answer);
    loop.lastRepeatCount = static_cast<std::int16_t>(n);

    const CommandCode previous = loop.previousCommandKey.command;
    if (!ed.macros.playing && (previous == cmd::MacroKey || previous == cmd::ExecuteScrap)) {
        loop.macroRepeatCount = n;
        loop.macroRepeatKey = loop.previousCommandKey;
        return 1;
    }
    loop.current = loop.previousCommandKey;
    ed.keyboard.prefixKey = ed.keyboard.savedPrefixKey;
    loop.repeatCount = n;
    return 1;
}

}  // namespace tovik
