// The built-in macros as shipped, written as command lists. Each entry is a
// 16-bit body length, the key index it is bound to, the prefix key index (0
// for a single key) and the body; a never-matching entry and FFh filler follow.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/config_defaults.h"
#include "base/key_names.h"

namespace tovik {
namespace {

// One command of a macro body: TypeChar and IsCursorChar carry a character,
// the jumps the step they land on (their distance is worked out from it).
struct MacroStep {
    CommandCode code;
    std::uint8_t ch = 0;
    int target = -1;
};

constexpr MacroStep typeChar(char c) { return {cmd::TypeChar, static_cast<std::uint8_t>(c)}; }
constexpr MacroStep jumpTo(CommandCode jump, int targetStep) { return {jump, 0, targetStep}; }

struct BuiltinMacro {
    std::string_view key;
    std::span<const MacroStep> body;
};

// Load the file whose name is at the cursor; with no name there, only the
// word set is put back.
constexpr MacroStep kOpenFileAtCursor[] = {
    {cmd::UseFilenameWordSet},
    {cmd::MarkWord},
    jumpTo(cmd::MacroJumpFalse, 7),
    {cmd::Copy},
    {cmd::EditFile},
    {cmd::Paste},
    {cmd::Return},
    {cmd::UseDefaultWordSet},  // step 7
};
static_assert(std::size(kOpenFileAtCursor) == 8 && kOpenFileAtCursor[7].code == cmd::UseDefaultWordSet,
              "the jump lands on the last step");
constexpr MacroStep kFileMenu[] = {{cmd::MainMenu}, typeChar('f')};
constexpr MacroStep kPrintMenu[] = {{cmd::MainMenu}, typeChar('p')};
constexpr MacroStep kQuitMenu[] = {{cmd::MainMenu}, typeChar('q')};
// Find the next occurrence of the word at the cursor.
constexpr MacroStep kFindWordAtCursor[] = {
    {cmd::MarkWord}, {cmd::MacroQuitFalse}, {cmd::Copy}, {cmd::Find},
    {cmd::Paste},    {cmd::Return},         {cmd::Return},
};

constexpr BuiltinMacro kBuiltinMacros[] = {
    {"Ctrl-]", kOpenFileAtCursor},
    {"Alt-F", kFileMenu},
    {"Alt-P", kPrintMenu},
    {"Alt-Q", kQuitMenu},
    {"Alt-=", kFindWordAtCursor},
};

constexpr std::uint16_t kNeverMatchingKey = 0xFFFF;
constexpr std::uint8_t kFiller = 0xFF;

bool carriesChar(CommandCode c) { return c == cmd::TypeChar || c == cmd::IsCursorChar; }
bool isJump(CommandCode c) {
    return c == cmd::MacroJumpFalse || c == cmd::MacroJumpTrue || c == cmd::MacroJump;
}

void putWord(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The body bytes. A jump's distance counts from the first byte of its
// distance field to the first byte of the step it lands on.
std::vector<std::uint8_t> encodeBody(std::span<const MacroStep> steps) {
    std::vector<int> offsets;
    int at = 0;
    for (const MacroStep& s : steps) {
        offsets.push_back(at);
        at += 1 + (carriesChar(s.code) ? 1 : 0) + (isJump(s.code) ? 2 : 0);
    }
    std::vector<std::uint8_t> body;
    for (const MacroStep& s : steps) {
        body.push_back(s.code);
        if (carriesChar(s.code)) body.push_back(s.ch);
        if (isJump(s.code)) {
            if (s.target < 0 || s.target >= static_cast<int>(steps.size()))
                throw std::logic_error("built-in macro jump lands outside its body");
            const int distance = offsets[static_cast<std::size_t>(s.target)] - static_cast<int>(body.size());
            putWord(body, static_cast<std::uint16_t>(static_cast<std::int16_t>(distance)));
        }
    }
    return body;
}

void putEntry(std::vector<std::uint8_t>& out, std::uint16_t key, std::uint16_t prefix,
              const std::vector<std::uint8_t>& body) {
    putWord(out, static_cast<std::uint16_t>(body.size()));
    putWord(out, key);
    putWord(out, prefix);
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

void writeDefaultMacros(ConfigBlock& c) {
    std::vector<std::uint8_t> table;
    for (const BuiltinMacro& m : kBuiltinMacros) putEntry(table, keyIndexByName(m.key), 0, encodeBody(m.body));
    putEntry(table, kNeverMatchingKey, kNeverMatchingKey, {cmd::NoOp});
    // At least one length of FFFFh must follow for a table walk to stop.
    if (table.size() + 2 > cfg::BuiltinMacros.size) throw std::logic_error("built-in macros too long");
    std::uint8_t* area = c.at(cfg::BuiltinMacros);
    std::copy(table.begin(), table.end(), area);
    std::fill(area + table.size(), area + cfg::BuiltinMacros.size, kFiller);
}

}  // namespace tovik
