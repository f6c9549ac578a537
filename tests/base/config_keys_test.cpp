// The shipped key table and two-key table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/key_names.h"

namespace tovik {
namespace {

// The key name is turned into an index and that byte of the key table is the command. An unknown
// name makes keyIndexByName throw, so a misspelt key ends the test instead of reading some other
// slot. Names of ordinary characters, such as "a", give 0x7FFF and lie far outside the 305-byte
// table, so they must not be passed here.
CommandCode boundTo(const ConfigBlock& c, const char* key) {
    return c.at(cfg::KeyTable)[keyIndexByName(key)];
}

// The two-key table's command for a prefix and a second key index, as the key
// reader finds it: groups in table order, pairs in group order.
std::optional<CommandCode> twoKeyCommand(const ConfigBlock& c, std::uint16_t first, std::uint16_t second) {
    // Each group is a 16-bit prefix, a count byte, then that many 3-byte pairs of a 16-bit second
    // key index and a command byte.
    std::size_t at = cfg::TwoKeyTable.offset;
    // A prefix word of 0 ends the table. It is the one stop condition, so key index 0 cannot serve
    // as a prefix.
    while (c.wordAt(at) != 0) {
        const std::uint16_t prefix = c.wordAt(at);
        const int count = c.bytes()[at + 2];
        at += 3;
        // The inner loop steps over the pairs of groups with another prefix too, since that is
        // what brings the offset to the next group head. A group of 4 pairs moves it 3 + 12 = 15
        // bytes in all.
        for (int i = 0; i < count; ++i, at += 3)
            if (prefix == first && c.wordAt(at) == second) return c.bytes()[at + 2];
    }
    // An empty result keeps a missing pair apart from any command code, NoOp included.
    return std::nullopt;
}

// The named cases pin which command each key has, and the count at the end catches a key that is
// bound without being listed.
TEST(DefaultKeys, SingleKeys) {
    struct Binding {
        const char* key;
        CommandCode command;
    };
    // Keys that send the same character have separate slots: Enter is index 291 and runs Return,
    // while Ctrl-M is index 268 and runs MacroRecord. Backspace and Ctrl-H, or Tab and Ctrl-I,
    // agree only because both slots hold the same command.
    const Binding cases[] = {
        {"Ctrl-PgUp", cmd::BegFile},       {"Home", cmd::BegLine},
        {"Ctrl-X", cmd::CursorDown},       {"Left", cmd::CursorLeft},
        {"Ctrl-C", cmd::PageDown},         {"Ctrl-J", cmd::GotoLine},
        {"Shift-F5", cmd::MakeCtrOfScreen}, {"Alt-F6", cmd::ScreenRight},
        {"Ctrl-H", cmd::BackSpace},        {"Backspace", cmd::BackSpace},
        {"Ctrl-Backspace", cmd::DelLtWord}, {"Ctrl-_", cmd::CopyCharAbove},
        {"Enter", cmd::Return},            {"grey Enter", cmd::Return},
        {"grey +", cmd::Copy},             {"grey -", cmd::Cut},
        {"grey *", cmd::Paste},            {"F7", cmd::MarkBlockBegin},
        {"Shift-F8", cmd::ShiftRight},     {"Alt-L", cmd::MarkLine},
        {"F3", cmd::GlobalQuit},           {"Alt-Q", cmd::MacroKey},
        {"Alt-=", cmd::MacroKey},          {"Ctrl-]", cmd::MacroKey},
        {"Ctrl-M", cmd::MacroRecord},      {"Shift-Tab", cmd::TabLeft},
        {"Tab", cmd::TabRight},            {"Ctrl-I", cmd::TabRight},
        {"Ins", cmd::ToggleInsert},        {"Esc", cmd::Escape},
        {"F1", cmd::Help},                 {"Alt-F10", cmd::ShowEntryScreen},
        {"Ctrl-Enter", cmd::ExecuteScrap}, {"Ctrl-grey Enter", cmd::ExecuteScrap},
        {"Ctrl-F1", cmd::Toggle43or50Lines}, {"Ctrl-PrtSc", cmd::PasteOver},
        {"Alt-3", cmd::Flip},              {"Shift-F3", cmd::Sort},
        {"Ctrl-B", cmd::TwoKeyPrefix},     {"Ctrl-K", cmd::TwoKeyPrefix},
        {"Ctrl-O", cmd::TwoKeyPrefix},     {"Ctrl-Q", cmd::TwoKeyPrefix},
        // this editor's own keys
        {"Alt-Backspace", cmd::Undo},      {"Alt-T", cmd::Redo},
        {"Alt-0", cmd::MacroRecord},       {"Alt-PgUp", cmd::HalfPageUp},
        {"Alt-PgDn", cmd::HalfPageDown},   {"Alt-Up", cmd::PrevPara},
        {"Alt-Down", cmd::NextPara},       {"Alt-End", cmd::EndPara},
        // unbound keys
        {"F10", cmd::NoOp},                {"Alt-4", cmd::NoOp},
        {"Ctrl-\\", cmd::NoOp},            {"keypad 0", cmd::NoOp},
        {"/", cmd::NoOp},                  {"~", cmd::NoOp},
    };
    const ConfigBlock c = ConfigBlock::defaults();
    for (const Binding& b : cases) {
        SCOPED_TRACE(b.key);
        EXPECT_EQ(boundTo(c, b.key), b.command);
    }
    EXPECT_EQ(c.at(cfg::KeyTable)[kStartupKeyIndex], cmd::NoOp);
    // Every default key of the table, and nothing else, is bound: the stored
    // format's 106 keys and 4 prefixes, and this editor's 8 keys.
    int bound = 0;
    // Each comparison adds 0 or 1, so 187 of the 305 slots must hold NoOp. Binding one more
    // default key means raising the total below.
    for (std::size_t i = 0; i < cfg::KeyTable.size; ++i) bound += c.at(cfg::KeyTable)[i] != cmd::NoOp;
    EXPECT_EQ(bound, 118);
}

TEST(DefaultKeys, TwoKeySequences) {
    struct Pair {
        const char* prefix;
        char second;
        CommandCode command;
    };
    const Pair cases[] = {
        {"Ctrl-K", 'B', cmd::MarkBlockBegin}, {"Ctrl-K", 'K', cmd::MarkBlockEnd},
        {"Ctrl-K", 'D', cmd::Exit},           {"Ctrl-K", 'L', cmd::FillBlock},
        {"Ctrl-K", 'W', cmd::WriteBlock},     {"Ctrl-Q", 'R', cmd::BegFile},
        {"Ctrl-Q", 'Y', cmd::DelToEol},       {"Ctrl-Q", 'Q', cmd::RepeatCmd},
        {"Ctrl-Q", 'A', cmd::FindReplace},    {"Ctrl-O", 'W', cmd::ToggleWordwrap},
        {"Ctrl-O", 'L', cmd::SetPrintLeftMargin}, {"Ctrl-O", 'O', cmd::OneWindow},
        {"Ctrl-B", 'A', cmd::AppendScratch},  {"Ctrl-B", 'D', cmd::DelScratch},
        // this editor's own pairs
        {"Ctrl-O", 'D', cmd::InsertDate},     {"Ctrl-O", 'M', cmd::InsertTime},
        {"Ctrl-O", 'F', cmd::InsertFilename},
    };
    const ConfigBlock c = ConfigBlock::defaults();
    for (const Pair& p : cases) {
        SCOPED_TRACE(std::string(p.prefix) + " " + p.second);
        // The reader turns the letter, in either case, into its Ctrl form.
        const std::uint16_t second = keyIndexByName(std::string("Ctrl-") + p.second);
        // For Ctrl-K B the lookup is for prefix 266 and second key 257.
        EXPECT_EQ(twoKeyCommand(c, keyIndexByName(p.prefix), second), p.command);
    }
    EXPECT_FALSE(twoKeyCommand(c, keyIndexByName("Ctrl-K"), keyIndexByName("F1")));
    // Ctrl-A is a second key under Ctrl-B and Ctrl-Q, so finding it here would mean that the
    // lookup ignores the prefix.
    EXPECT_FALSE(twoKeyCommand(c, keyIndexByName("Ctrl-K"), keyIndexByName("Ctrl-A")));
    EXPECT_FALSE(twoKeyCommand(c, keyIndexByName("Ctrl-O"), keyIndexByName("Ctrl-Q")));

    // Four groups (4, 19, 15 and 16 pairs) and the ending 16-bit 0.
    int pairs = 0, groups = 0;
    std::size_t at = cfg::TwoKeyTable.offset;
    while (c.wordAt(at) != 0) {
        ++groups;
        pairs += c.bytes()[at + 2];
        // The count is read from the group head, so the offset may move only after both counters
        // are updated.
        at += 3 + 3 * c.bytes()[at + 2];
    }
    EXPECT_EQ(groups, 4);
    EXPECT_EQ(pairs, 54);
    // The two extra bytes take in the ending word: 4 heads of 3 bytes, 54 pairs of 3 bytes and the
    // final 2 make 176 bytes.
    EXPECT_LE(at + 2, cfg::TwoKeyTable.end());
}

}  // namespace
}  // namespace tovik
