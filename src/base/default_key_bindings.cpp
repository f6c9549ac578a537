// The key bindings as shipped: the key table (one command per key index) and
// the two-key table of the Ctrl-B, Ctrl-K, Ctrl-O and Ctrl-Q groups.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/config_defaults.h"
#include "base/key_names.h"

namespace tovik {
namespace {

// One row of the key table. The name is turned into an index only when the table is written, so a
// row stays valid if the index numbering changes.
struct KeyBinding {
    // Spelled as keyIndexByName expects it; bind also quotes it in its error message.
    std::string_view key;
    CommandCode command;
};

// Second keys are letters: the key reader turns b, B and Ctrl-B alike into Ctrl-B.
struct TwoKeyBinding {
    // Must match an entry of kPrefixKeys letter for letter, because writeTwoKeyTable picks the
    // rows of a group by comparing these strings.
    std::string_view prefix;
    // Appended to "Ctrl-" by secondKeyIndex to form a key name, so it is written as the capital
    // used in such names.
    char second;
    CommandCode command;
};

// Each of these gets both a TwoKeyPrefix entry in the key table and a group in the two-key table,
// in this order. None of them may also have a row in kKeyBindings, or bind throws.
constexpr std::string_view kPrefixKeys[] = {"Ctrl-B", "Ctrl-K", "Ctrl-O", "Ctrl-Q"};

// Several keys may share a command, as Down and Ctrl-X do, but two rows must not resolve to the
// same key index: bind throws instead of letting the later row win, so the row order has no
// effect. The MacroKey rows name the same five keys as the built-in macros in default_macros.cpp;
// keep the two lists in step.
constexpr KeyBinding kKeyBindings[] = {
    {"Ctrl-PgUp", cmd::BegFile},
    {"Home", cmd::BegLine},
    {"Ctrl-Home", cmd::BegScreen},
    {"Down", cmd::CursorDown},
    {"Ctrl-X", cmd::CursorDown},
    {"Left", cmd::CursorLeft},
    {"Ctrl-S", cmd::CursorLeft},
    {"Right", cmd::CursorRight},
    {"Ctrl-D", cmd::CursorRight},
    {"Up", cmd::CursorUp},
    {"Ctrl-E", cmd::CursorUp},
    {"Ctrl-PgDn", cmd::EndFile},
    {"End", cmd::EndLine},
    {"Ctrl-End", cmd::EndScreen},
    {"Ctrl-J", cmd::GotoLine},
    {"Ctrl-Down", cmd::RollDown},
    {"Ctrl-Up", cmd::RollUp},
    {"Shift-F5", cmd::MakeCtrOfScreen},
    {"F5", cmd::MakeTopOfScreen},
    {"PgDn", cmd::PageDown},
    {"Ctrl-C", cmd::PageDown},
    {"PgUp", cmd::PageUp},
    {"Ctrl-R", cmd::PageUp},
    {"Alt-F5", cmd::ScreenLeft},
    {"Alt-F6", cmd::ScreenRight},
    {"Ctrl-Z", cmd::ScrollDown},
    {"Ctrl-W", cmd::ScrollUp},
    {"Ctrl-Left", cmd::WordLeft},
    {"Ctrl-A", cmd::WordLeft},
    {"Ctrl-Right", cmd::WordRight},
    {"Ctrl-F", cmd::WordRight},
    {"F2", cmd::AddLine},
    {"Ctrl-H", cmd::BackSpace},
    {"Backspace", cmd::BackSpace},
    {"Del", cmd::DelCh},
    {"Ctrl-G", cmd::DelCh},
    {"Alt-D", cmd::DelLine},
    {"Ctrl-Y", cmd::DelLine},
    {"Ctrl-Backspace", cmd::DelLtWord},
    {"Ctrl-T", cmd::DelRtWord},
    {"F6", cmd::DelToEol},
    {"F4", cmd::DupLine},
    {"Ctrl-_", cmd::CopyCharAbove},
    {"Alt-F2", cmd::InsertLine},
    {"Alt-J", cmd::JoinLine},
    {"Ctrl-P", cmd::Literal},
    {"Enter", cmd::Return},
    {"grey Enter", cmd::Return},
    {"Alt-S", cmd::SplitLine},
    {"Ctrl-N", cmd::SplitLine},
    {"Ctrl-U", cmd::UnKill},
    {"grey +", cmd::Copy},
    {"Alt-C", cmd::CopyBlock},
    {"grey -", cmd::Cut},
    {"Alt-G", cmd::DeleteBlock},
    {"Alt-A", cmd::DropAnchor},
    {"F7", cmd::MarkBlockBegin},
    {"F8", cmd::MarkBlockEnd},
    {"Alt-L", cmd::MarkLine},
    {"Alt-M", cmd::MoveBlock},
    {"grey *", cmd::Paste},
    {"Shift-F7", cmd::ShiftLeft},
    {"Shift-F8", cmd::ShiftRight},
    {"Alt-U", cmd::UnmarkBlock},
    {"Alt-O", cmd::ChangeFilename},
    {"Alt-E", cmd::EditFile},
    {"Alt-X", cmd::GlobalExit},
    {"F3", cmd::GlobalQuit},
    {"Alt-Y", cmd::GlobalSave},
    {"Alt-N", cmd::NextFile},
    {"Alt-R", cmd::ReadBlock},
    {"Alt-W", cmd::WriteBlock},
    {"Alt-Q", cmd::MacroKey},
    {"Alt-P", cmd::MacroKey},
    {"Alt-F", cmd::MacroKey},
    {"Alt-=", cmd::MacroKey},
    {"Ctrl-]", cmd::MacroKey},
    {"Ctrl-M", cmd::MacroRecord},
    {"Shift-Tab", cmd::TabLeft},
    {"Ctrl-I", cmd::TabRight},
    {"Tab", cmd::TabRight},
    {"Alt-I", cmd::ToggleTabsOut},
    {"Alt-V", cmd::ToggleTabsExpand},
    {"Ctrl-L", cmd::RepeatFind},
    {"Ins", cmd::ToggleInsert},
    {"Ctrl-V", cmd::ToggleInsert},
    {"Alt-F9", cmd::DosCommand},
    {"Shift-F1", cmd::ToggleBoxDraw},
    {"Alt-F1", cmd::ToggleBoxType},
    {"Esc", cmd::Escape},
    {"Alt-F3", cmd::Match},
    {"Alt-H", cmd::Help},
    {"F1", cmd::Help},
    {"F9", cmd::Shell},
    {"Alt-B", cmd::WrapPara},
    {"Alt-F10", cmd::ShowEntryScreen},
    {"Ctrl-Enter", cmd::ExecuteScrap},
    {"Ctrl-grey Enter", cmd::ExecuteScrap},
    {"Ctrl-F1", cmd::Toggle43or50Lines},
    {"Alt-K", cmd::MarkColumn},
    {"Alt-Z", cmd::CopyOverBlock},
    {"Ctrl-PrtSc", cmd::PasteOver},
    {"Alt-1", cmd::Upper},
    {"Alt-2", cmd::Lower},
    {"Alt-3", cmd::Flip},
    {"Shift-F3", cmd::Sort},
    // This editor's own additions, on keys the PC table leaves free and every
    // terminal delivers (Alt as an ESC prefix).
    {"Alt-Backspace", cmd::Undo},
    {"Alt-T", cmd::Redo},
    {"Alt-0", cmd::MacroRecord},
    {"Alt-PgUp", cmd::HalfPageUp},
    {"Alt-PgDn", cmd::HalfPageDown},
    {"Alt-Up", cmd::PrevPara},
    {"Alt-Down", cmd::NextPara},
    {"Alt-End", cmd::EndPara},
};

// Rows of different prefixes may be mixed, since the writer gathers each group by itself; within a
// group they keep the order they have here. Each pair of prefix and letter occurs once. With 4
// groups and 54 rows the stored table takes 4 * 3 + 54 * 3 + 2 = 176 bytes.
constexpr TwoKeyBinding kTwoKeyBindings[] = {
    {"Ctrl-Q", 'R', cmd::BegFile},
    {"Ctrl-Q", 'S', cmd::BegLine},
    {"Ctrl-Q", 'E', cmd::BegScreen},
    {"Ctrl-Q", 'C', cmd::EndFile},
    {"Ctrl-Q", 'D', cmd::EndLine},
    {"Ctrl-Q", 'X', cmd::EndScreen},
    {"Ctrl-Q", 'K', cmd::GotoBlockEnd},
    {"Ctrl-Q", 'B', cmd::GotoBlockBeg},
    {"Ctrl-Q", 'P', cmd::PrevPosition},
    {"Ctrl-Q", 'Y', cmd::DelToEol},
    {"Ctrl-B", 'A', cmd::AppendScratch},
    {"Ctrl-K", 'C', cmd::CopyBlock},
    {"Ctrl-K", 'Y', cmd::DeleteBlock},
    {"Ctrl-B", 'L', cmd::GetScratch},
    {"Ctrl-K", 'B', cmd::MarkBlockBegin},
    {"Ctrl-K", 'K', cmd::MarkBlockEnd},
    {"Ctrl-K", 'T', cmd::MarkWord},
    {"Ctrl-K", 'V', cmd::MoveBlock},
    {"Ctrl-B", 'S', cmd::StoreScratch},
    {"Ctrl-K", 'H', cmd::UnmarkBlock},
    {"Ctrl-K", 'F', cmd::ChangeFilename},
    {"Ctrl-K", 'E', cmd::EditFile},
    {"Ctrl-K", 'D', cmd::Exit},
    {"Ctrl-K", 'X', cmd::File},
    {"Ctrl-K", 'Z', cmd::EraseFile},
    {"Ctrl-K", 'N', cmd::NextFile},
    {"Ctrl-K", 'Q', cmd::Quit},
    {"Ctrl-K", 'P', cmd::PrevFile},
    {"Ctrl-K", 'R', cmd::ReadBlock},
    {"Ctrl-K", 'S', cmd::SaveFile},
    {"Ctrl-K", 'W', cmd::WriteBlock},
    {"Ctrl-O", 'C', cmd::CloseWindow},
    {"Ctrl-O", 'G', cmd::GrowWindow},
    {"Ctrl-O", 'H', cmd::SplitWindow},
    {"Ctrl-O", 'N', cmd::NextWindow},
    {"Ctrl-O", 'O', cmd::OneWindow},
    {"Ctrl-O", 'P', cmd::PrevWindow},
    {"Ctrl-O", 'S', cmd::ShrinkWindow},
    {"Ctrl-O", 'Z', cmd::ZoomWindow},
    {"Ctrl-O", 'L', cmd::SetPrintLeftMargin},
    {"Ctrl-Q", 'F', cmd::Find},
    {"Ctrl-Q", 'A', cmd::FindReplace},
    {"Ctrl-Q", 'I', cmd::ToggleIndent},
    {"Ctrl-O", 'W', cmd::ToggleWordwrap},
    {"Ctrl-O", 'R', cmd::SetRmargin},
    {"Ctrl-Q", 'L', cmd::UndoCursorline},
    {"Ctrl-Q", 'T', cmd::ToggleSmartTabs},
    {"Ctrl-O", 'T', cmd::CenterLine},
    {"Ctrl-K", 'L', cmd::FillBlock},
    {"Ctrl-Q", 'Q', cmd::RepeatCmd},
    {"Ctrl-B", 'D', cmd::DelScratch},
    // This editor's own additions: the date, the time and the file name typed.
    {"Ctrl-O", 'D', cmd::InsertDate},
    {"Ctrl-O", 'M', cmd::InsertTime},
    {"Ctrl-O", 'F', cmd::InsertFilename},
};

// The key index a second key is compared by: that of the letter's Ctrl form.
std::uint16_t secondKeyIndex(char letter) {
    // 'R' gives the index of Ctrl-R. That key also has a command of its own in the key table,
    // which does not clash: second keys are stored only in the two-key table.
    return keyIndexByName(std::string("Ctrl-") + letter);
}

// Claims one slot of the key table. A slot counts as free while it holds NoOp, so the table must
// have been filled with NoOp before the first call.
void bind(ConfigBlock& c, std::uint16_t index, CommandCode command, std::string_view key) {
    // The range is tested first, so an index past the end is never used to read the table.
    if (index >= cfg::KeyTable.size || c.at(cfg::KeyTable)[index] != cmd::NoOp)
        throw std::logic_error("default key bound twice or out of range: " + std::string(key));
    c.at(cfg::KeyTable)[index] = command;
}

// Builds the table in three steps: all slots free, then the single keys, then the prefix keys.
// Both lists go through bind, so a key in both is caught as well as one listed twice.
void writeKeyTable(ConfigBlock& c) {
    std::uint8_t* table = c.at(cfg::KeyTable);
    // Has to come before any bind, and it gives each key without a row the NoOp command.
    std::fill(table, table + cfg::KeyTable.size, cmd::NoOp);
    for (const KeyBinding& b : kKeyBindings) bind(c, keyIndexByName(b.key), b.command, b.key);
    for (std::string_view prefix : kPrefixKeys) bind(c, keyIndexByName(prefix), cmd::TwoKeyPrefix, prefix);
}

// One group per prefix key: the prefix's key index, the count of pairs, then
// each pair's second key index and command; a 16-bit 0 ends the table.
void writeTwoKeyTable(ConfigBlock& c) {
    std::uint8_t* table = c.at(cfg::TwoKeyTable);
    std::size_t at = 0;
    // Appends one byte and keeps the last two bytes of the field free for the end mark: in a field
    // of N bytes the highest position it fills is N - 3.
    auto put = [&](std::uint8_t b) {
        if (at >= cfg::TwoKeyTable.size - 2) throw std::logic_error("default two-key table too long");
        table[at++] = b;
    };
    for (std::string_view prefix : kPrefixKeys) {
        // Stored low byte first, so an index of 0x0130 would become 30 01.
        const std::uint16_t first = keyIndexByName(prefix);
        put(static_cast<std::uint8_t>(first & 0xFF));
        put(static_cast<std::uint8_t>(first >> 8));
        // The number of pairs is not known yet, so its place is remembered, a 0 is put there and
        // each pair added raises it. The Ctrl-B group ends up with 4 (A, L, S, D) and takes 3 + 4
        // * 3 = 15 bytes.
        const std::size_t countAt = at;
        put(0);
        for (const TwoKeyBinding& b : kTwoKeyBindings) {
            // The whole list is gone through once per prefix, which is what lets its rows stand in
            // any mix of groups.
            if (b.prefix != prefix) continue;
            const std::uint16_t second = secondKeyIndex(b.second);
            put(static_cast<std::uint8_t>(second & 0xFF));
            put(static_cast<std::uint8_t>(second >> 8));
            put(b.command);
            ++table[countAt];
        }
    }
    // Written directly, because put refuses the two bytes it holds back for this mark. They always
    // fit, even when the groups fill all the rest of the field.
    table[at++] = 0;
    table[at++] = 0;
}

}  // namespace

// The two tables depend on each other in content: the first marks a key as a prefix, the second
// says what may follow it. They lie in separate fields, and neither writer reads the other's, so
// the order of the calls is free.
void writeDefaultKeyBindings(ConfigBlock& c) {
    writeKeyTable(c);
    writeTwoKeyTable(c);
}

}  // namespace tovik
