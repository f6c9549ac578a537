#include "ui/prompt_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovik {
namespace {

using Action = PromptLine::Action;

// A key as the prompt's loop hands it on.
struct Key {
    CommandCode command;
    std::uint8_t ch = 0;
    bool pasted = false;
};
Key typed(char c) { return {cmd::TypeChar, static_cast<std::uint8_t>(c)}; }
Key pasted(std::uint8_t c, CommandCode boundTo = cmd::TypeChar) { return {boundTo, c, true}; }

// Presses the keys in insert mode: the steps that came back.
std::vector<PromptLine::Step> press(PromptLine& line, const std::vector<Key>& keys) {
    std::vector<PromptLine::Step> steps;
    for (const Key& k : keys) steps.push_back(line.press(k.command, k.ch, true, k.pasted));
    return steps;
}

// The default stays until a key edits the line: the first character typed
// replaces it, unless a move or another edit came first. Keys that only
// queue input or pause a macro leave it as it is.
TEST(PromptLine, TheFirstTypedCharacterReplacesTheDefaultUntilAnEditCame) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::string text;
        bool untouched;
    } cases[] = {
        {"nothing pressed", {}, "abc", true},
        {"a character", {typed('x')}, "x", false},
        {"a move first", {{cmd::CursorLeft}, typed('x')}, "abxc", false},
        {"Home first", {{cmd::BegLine}, typed('x')}, "xabc", false},
        {"a paste or a macro pause first", {{cmd::Paste}, {cmd::MacroPause}, typed('x')}, "x", false},
        {"the insert mode turned", {{cmd::ToggleInsert}, typed('x')}, "abcx", false},
        {"an unbound key", {{cmd::BegFile}}, "abc", true},
        {"a backspace", {{cmd::BackSpace}}, "ab", false},
        {"a deleted line", {{cmd::DelLine}, typed('y')}, "y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromptLine line("abc", 10, false, false);
        press(line, c.keys);
        EXPECT_EQ(line.field().text(), c.text);
        EXPECT_EQ(line.untouched(), c.untouched);
    }
}

TEST(PromptLine, KeysThatLeaveTheLineAskTheLoopToAct) {
    struct Case {
        CommandCode command;
        Action action;
    } cases[] = {
        {cmd::Return, Action::Accept},           {cmd::Escape, Action::Cancel},
        {cmd::ToggleInsert, Action::ToggleInsert}, {cmd::Paste, Action::PasteScrap},
        {cmd::InsertFilename, Action::InsertFileName}, {cmd::MacroPause, Action::PauseMacro},
        {cmd::CursorRight, Action::None},        {cmd::BegFile, Action::None},
    };
    for (const Case& c : cases) {
        PromptLine line("abc", 10, false, false);
        const PromptLine::Step step = line.press(c.command, 0, true, false);
        EXPECT_EQ(step.action, c.action) << c.command;
        EXPECT_FALSE(step.beep) << c.command;
    }
}

// A paste is typed as characters, whatever its bytes are bound to, up to its
// first line break; the rest of it is dropped, up to the next key that is no
// part of a paste.
TEST(PromptLine, APasteIsTypedUpToItsFirstLineBreak) {
    PromptLine line("", 10, false, false);
    const auto steps = press(line, {pasted('a'), pasted(0x08, cmd::BackSpace), pasted(0, cmd::Escape),
                                    pasted(0x0D, cmd::Return), pasted('b'), pasted(0x1B, cmd::Escape)});
    EXPECT_EQ(line.field().text(), std::string("a\x08"));
    for (const auto& s : steps) EXPECT_EQ(s.action, Action::None);
    press(line, {typed('c'), pasted('d'), pasted(0x0A), pasted('e')});
    EXPECT_EQ(line.field().text(), std::string("a\x08" "cd"));
}

TEST(PromptLine, DigitsOnlyRefusesOtherCharactersWithoutTouchingTheDefault) {
    PromptLine line("12", 10, false, true);
    press(line, {typed('a'), typed('-')});
    EXPECT_TRUE(line.untouched());
    EXPECT_EQ(line.field().text(), "12");
    press(line, {typed('7'), typed('x'), typed('5')});
    EXPECT_EQ(line.field().text(), "75");
}

// A character refused at the limit beeps, and so does the rest of a UTF-8
// sequence that another key makes go in as it is when there is no room for
// it; the key still does what it does.
TEST(PromptLine, ARefusedCharacterBeepsAndTheKeyStillActs) {
    PromptLine full("ab", 2, true, false);
    const auto steps = press(full, {{cmd::EndLine}, typed('c')});
    EXPECT_TRUE(steps[1].beep);
    EXPECT_EQ(full.field().text(), "ab");

    PromptLine line("a", 1, true, false);
    press(line, {{cmd::BegLine}, {cmd::TypeChar, 0xC3}});
    ASSERT_TRUE(line.field().gathering());
    const PromptLine::Step step = line.press(cmd::Return, 0, true, false);
    EXPECT_TRUE(step.beep);
    EXPECT_EQ(step.action, Action::Accept);
    EXPECT_EQ(line.field().text(), "a");
}

}  // namespace
}  // namespace tovik
