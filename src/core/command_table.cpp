// The command table: made from the command list, one entry per code with its
// name and its handler. A handler of a lower layer takes that layer's state;
// the table calls it with the editor, which is that state too, and with the
// argument the list gives it.
#include "core/command_table.h"

#include <type_traits>

#include "core/core_commands.h"
#include "core/editor.h"
#include "block/block_commands.h"
#include "block/search_commands.h"
#include "edit/edit_commands.h"
#include "file/file_commands.h"
#include "print/print_commands.h"
#include "screen/screen_commands.h"
#include "ui/macro_commands.h"
#include "ui/menu_commands.h"
#include "ui/shell_commands.h"
#include "ui/ui_commands.h"

namespace tovik {

namespace {

template <auto Handler, auto Argument>
std::uint16_t run(Editor& ed, const KeyRecord& key) {
    using Given = std::remove_cvref_t<decltype(Argument)>;
    if constexpr (std::is_same_v<Given, NoArgument>)
        return Handler(ed);
    else if constexpr (std::is_same_v<Given, TheKey>)
        return Handler(ed, key);
    else
        return Handler(ed, Argument);
}

#define TOVIK_TABLE_ENTRY(code, name, handler, group, argument) {code, #name, &run<handler, argument>},
#define TOVIK_SPARE_TABLE_ENTRY(code) {code, "NoOp", &run<DoNothing, noArg>},
constexpr CommandEntry kCommandTable[] = {TOVIK_COMMAND_LIST(TOVIK_TABLE_ENTRY, TOVIK_SPARE_TABLE_ENTRY)};
#undef TOVIK_TABLE_ENTRY
#undef TOVIK_SPARE_TABLE_ENTRY

constexpr bool inCodeOrder() {
    for (int i = 0; i < kCommandCount; ++i)
        if (kCommandTable[i].code != i) return false;
    return sizeof kCommandTable / sizeof kCommandTable[0] == kCommandCount;
}
static_assert(inCodeOrder(), "the command list holds every code once, in order");

}  // namespace

const CommandEntry& commandEntry(CommandCode code) {
    return kCommandTable[code < kCommandCount ? code : static_cast<CommandCode>(cmd::Spare202)];
}

}  // namespace tovik
