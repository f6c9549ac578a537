/*
 * Checks how a key's name becomes a 16-bit key word and how that word becomes an index into the
 * key table. keyWordByName answers an unknown name with an empty optional, while keyIndexByName
 * throws, so the two are tested differently. keyIndexOf does the second step alone and also takes
 * a literal scan code, which can turn a key into ordinary text. The expected indexes fall into
 * scan codes, control characters from 256, sixteen special keys from 288, and 0x7FFF for ordinary
 * characters.
 */
#include "base/key_names.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tovik {
namespace {

struct NamedWord {
    const char* name;
    // The scan code is in the high byte and the character in the low byte: "a" is scan code 1Eh
    // with 61h. Keys without a character, such as F1, have 0 in the low byte.
    std::uint16_t word;
};

TEST(KeyNames, NamesGiveThePcKeyWords) {
    // Letter case matters for a bare letter but not in modifier or key names, nor for a letter
    // after Ctrl or Alt. In "Ctrl--" the second hyphen is the key itself. Some names share a word,
    // such as Home and Shift-Home.
    const NamedWord cases[] = {
        {"a", 0x1E61},          {"A", 0x1E41},           {"z", 0x2C7A},
        {"%", 0x0625},          {"5", 0x0635},           {"\"", 0x2822},
        {" ", 0x3920},          {"Space", 0x3920},       {"~", 0x297E},
        {"Ctrl-A", 0x1E01},     {"ctrl-a", 0x1E01},      {"Ctrl-Z", 0x2C1A},
        {"Ctrl-H", 0x2308},     {"Ctrl-M", 0x320D},      {"Ctrl-]", 0x1B1D},
        {"Ctrl-_", 0x0C1F},     {"Ctrl--", 0x0C1F},      {"Ctrl-\\", 0x2B1C},
        {"Ctrl-6", 0x071E},     {"Ctrl-^", 0x071E},      {"Ctrl-2", 0x0300},
        {"Ctrl-[", 0x1A1B},     {"Alt-L", 0x2600},       {"ALT-l", 0x2600},
        {"Alt-1", 0x7800},      {"Alt-0", 0x8100},       {"Alt-=", 0x8300},
        {"Alt--", 0x8200},      {"F1", 0x3B00},          {"F10", 0x4400},
        {"F12", 0x8600},        {"Shift-F1", 0x5400},    {"Ctrl-F1", 0x5E00},
        {"Alt-F10", 0x7100},    {"Shift-F11", 0x8700},   {"Alt-F12", 0x8C00},
        {"Home", 0x4700},       {"End", 0x4F00},         {"PgUp", 0x4900},
        {"pgdn", 0x5100},       {"Up", 0x4800},          {"Down", 0x5000},
        {"Left", 0x4B00},       {"Right", 0x4D00},       {"Ins", 0x5200},
        {"Del", 0x5300},        {"Ctrl-PgUp", 0x8400},   {"Ctrl-Home", 0x7700},
        {"Alt-Del", 0xA300},    {"Shift-Home", 0x4700},  {"Ctrl-PrtSc", 0x7200},
        {"Enter", 0x1C0D},      {"Ctrl-Enter", 0x1C0A},  {"grey Enter", 0xE00D},
        {"Ctrl-grey Enter", 0xE00A}, {"Esc", 0x011B},    {"Alt-Esc", 0x0100},
        {"Tab", 0x0F09},        {"Shift-Tab", 0x0F00},   {"Ctrl-Tab", 0x9400},
        {"Backspace", 0x0E08},  {"Ctrl-Backspace", 0x0E7F}, {"grey +", 0x4E2B},
        {"Grey -", 0x4A2D},     {"grey *", 0x372A},      {"grey /", 0xE02F},
        {"Ctrl-grey /", 0x9500}, {"keypad 5", 0x4C35},   {"Ctrl-keypad 5", 0x8F00},
        {"Center", 0x4C00},     {"keypad .", 0x532E},    {"keypad 0", 0x5230},
    };
    for (const NamedWord& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::uint16_t> word = keyWordByName(c.name);
        // The value may be read only if there is one, so an unknown name ends the test here and
        // later names are not tried.
        ASSERT_TRUE(word.has_value());
        EXPECT_EQ(*word, c.word);
    }
}

TEST(KeyNames, UnknownNamesAndMissingFormsGiveNothing) {
    // Some of these are real keys without that form: PrtSc has a word only with Ctrl, and "grey +"
    // has none with Shift. Two modifiers together, as in "Ctrl-Shift-A", are not accepted either.
    for (const char* name : {"", "Ctrl-", "Ctrl-1", "Alt-", "F13", "PrtSc", "Hyper-A",
                             "Ctrl-Shift-A", "grey", "Shift-grey +", "\x01"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(keyWordByName(name).has_value());
    }
    EXPECT_THROW(keyIndexByName("NoSuchKey"), std::invalid_argument);
}

TEST(KeyNames, KeyIndexesFollowTheReaderRules) {
    struct NamedIndex {
        const char* name;
        std::uint16_t index;
    };
    // A word with character 0 gives its scan code, so F1 (0x3B00) is 59. A control character gives
    // 255 plus its code, so Ctrl-K (11) is 266.
    const NamedIndex cases[] = {
        {"F1", 59},          {"Alt-L", 38},      {"Ctrl-PgUp", 132}, {"Ctrl-A", 256},
        {"Ctrl-K", 266},     {"Ctrl-_", 286},    {"Ctrl-H", 263},    {"Ctrl-]", 284},
        {"Shift-Tab", 15},   {"a", 0x7FFF},      {"Z", 0x7FFF},      {" ", 0x7FFF},
        {"grey /", 0x7FFF},  {"keypad 5", 0x7FFF},
    };
    for (const NamedIndex& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyIndexByName(c.name), c.index);
    }
    // The sixteen special keys, in order, take 288..303.
    const char* special[] = {"Backspace", "Tab",      "Ctrl-Enter", "Enter",
                             "Esc",       "grey *",   "grey +",     "grey -",
                             "keypad .",  "/",        "keypad 0",   "`",
                             "~",         "Ctrl-Backspace", "grey Enter", "Ctrl-grey Enter"};
    // Special keys are told by the whole word, before the control character rule: Backspace and
    // Ctrl-H both carry character 8 but get 288 and 263. The position in the list is the table
    // slot, so reordering it would move bindings.
    for (int p = 0; p < 16; ++p) {
        SCOPED_TRACE(special[p]);
        EXPECT_EQ(keyIndexByName(special[p]), 288 + p);
    }
}

TEST(KeyNames, LiteralScanCodeAndCharacterZero) {
    // Character 0 always gives the scan code, even for scan code 0 (Alt + keypad 0).
    EXPECT_EQ(keyIndexOf(0x0000, 0), 0);
    // Alt + keypad digits give scan code 0: with the literal scan code 0 even a
    // control character is an ordinary character.
    EXPECT_EQ(keyIndexOf(0x0001, 0), 0x7FFF);
    EXPECT_EQ(keyIndexOf(0x0008, 0), 0x7FFF);
    // Another literal scan code makes that key's characters ordinary, special keys too.
    EXPECT_EQ(keyIndexOf(0x0E08, 0x0E), 0x7FFF);
    // The same word as above, but now the literal scan code is 0 and not 0Eh, so it is the special
    // key again.
    EXPECT_EQ(keyIndexOf(0x0E08, 0), 288);
    EXPECT_EQ(keyIndexOf(0x1E01, 0), 256);
    EXPECT_EQ(keyIndexOf(0x00E9, 0), 0x7FFF);  // a UTF-8 byte typed as text
}

}  // namespace
}  // namespace tovik
