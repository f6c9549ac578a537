// Writes the macro target's seed inputs (`make fuzz-seeds`, into
// fuzz/corpus/macro/): macro files as recordings and the built-in macros make
// them, hand-written programs with tests, jumps and loops, and files that are
// wrong or cut short. Each input is the target's settings byte and the file;
// each file is named by a hash of its bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/key_names.h"
#include "seed_files.h"
#include "ui/macro_bytes.h"

namespace {

namespace cmd = tovik::cmd;
using tovik::test::Body;
using tovik::test::jump;
using tovik::test::typed;
using tovik::test::word;
using tovik::test::operator+;

constexpr std::uint8_t kAddHeader = 0x01;  // as macro_fuzz.cpp reads its first byte

std::string entry(std::string_view key, std::string_view prefix, const Body& body) {
    return tovik::test::entry(tovik::keyIndexByName(key), prefix.empty() ? 0 : tovik::keyIndexByName(prefix), body);
}

std::vector<std::string> seeds() {
    const tovik::ConfigBlock config = tovik::ConfigBlock::defaults();
    const std::string header = tovik::test::macroHeader(config);
    // The built-in macros up to their end mark.
    const std::uint8_t* builtin = config.at(tovik::cfg::BuiltinMacros);
    std::size_t end = 0;
    while (tovik::macro_entry::get(builtin + end, tovik::macro_entry::Length) != 0xFFFF)
        end += tovik::macro_entry::Body + tovik::macro_entry::get(builtin + end, tovik::macro_entry::Length);
    const std::string builtins(reinterpret_cast<const char*>(builtin), end);

    const std::string recorded = entry("F10", "", Body{cmd::EndLine} + typed("!") + Body{cmd::CursorDown}) +
                                 entry("Ctrl-G", "Ctrl-K", Body{cmd::BegLine} + typed("#")) +
                                 entry("F9", "", {cmd::DelLine}) + entry("Alt-Q", "", typed("q"));
    // Every line gets a ';': EndLine ; IsLastLine JumpTrue(end) CursorDown Jump(start).
    const std::string everyLine = entry("F10", "", Body{cmd::EndLine} + typed(";") + Body{cmd::IsLastLine} +
                                                       jump(cmd::MacroJumpTrue, 4) + Body{cmd::CursorDown} +
                                                       jump(cmd::MacroJump, -11));
    // Right to the line's end: IsEndLine JumpTrue(end) CursorRight Jump(start).
    const std::string toLineEnd = entry("F8", "", Body{cmd::IsEndLine} + jump(cmd::MacroJumpTrue, 4) +
                                                      Body{cmd::CursorRight} + jump(cmd::MacroJump, -8));
    const std::string forever = entry("F7", "", Body{cmd::CursorRight} + jump(cmd::MacroJump, -4));
    const std::string odd =
        entry("F6", "", {cmd::MacroKey}) + entry("F5", "", {cmd::ExecuteScrap, cmd::MacroPause, cmd::Return}) +
        entry("F4", "", Body{cmd::IsCursorChar, 'x', cmd::MacroQuitTrue, cmd::Undo, cmd::Redo, 230, cmd::MacroQuit}) +
        entry("F3", "", Body{cmd::MacroJump, 0x00, 0x80} + typed("z"));

    std::vector<std::string> out;
    const std::string files[] = {
        recorded,
        everyLine + toLineEnd,
        forever,
        odd,
        builtins,
        entry("F10", "", Body(600, cmd::CursorDown)) + recorded,  // a first entry too long for the scrap
        recorded.substr(0, recorded.size() - 3),                   // the last entry cut short
        recorded + word(0xFFFF) + odd,                             // bytes after an end mark
        entry("F2", "", Body(4090, cmd::Upper)),                   // too big for the table
        entry("Ctrl-K", "", {cmd::DelLine}) + entry("Ctrl-G", "Ctrl-K", typed("k")),
    };
    std::uint8_t seed = 0;
    for (const std::string& f : files) {
        out.push_back(std::string(1, static_cast<char>(kAddHeader | (seed++ << 1))) + f);
        out.push_back(std::string(1, static_cast<char>(seed++ << 1)) + header + f);
    }
    // Headers that are wrong: another version, another signature, cut short.
    std::string version = header, signature = header;
    version[tovik::cfg::FormatVersion.offset] = 0x11;
    signature[tovik::cfg::Signature.offset] = 'Q';
    for (const std::string& h : {version, signature, header.substr(0, 4)})
        out.push_back(std::string(1, '\0') + h + recorded);
    return out;
}

}  // namespace

int main(int argc, char** argv) { return tovik::fuzz::writeSeeds(argc, argv, seeds()); }
