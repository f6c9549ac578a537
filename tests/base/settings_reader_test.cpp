// The settings reader: each line's effect on the configuration block, or its message.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/key_names.h"
#include "base/settings_reader.h"

namespace tovik {
namespace {

// Rows that expect a message may leave effect null, because the test calls it only when message is
// empty; calling an empty std::function would throw.
struct LineCase {
    const char* name;
    const char* text;
    std::function<bool(const ConfigBlock&)> effect;  // checked when message is empty
    const char* message;                              // the first message, "" for none
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. Messages start with the source name given to ReadSettings and
// the line number, counted from 1 with blank lines included.
const LineCase kLines[] = {
    {"WordSetsRightMargin", "RightMargin = 60", [](const ConfigBlock& c) { return c.word(cfg::RightMargin) == 60; }, ""},
    {"NamesIgnoreCase", "rightmargin=61", [](const ConfigBlock& c) { return c.word(cfg::RightMargin) == 61; }, ""},
    {"FlagOff", "MakeBackups = off", [](const ConfigBlock& c) { return !c.flag(cfg::MakeBackups); }, ""},
    {"FlagYes", "EscOpensMenu = Yes", [](const ConfigBlock& c) { return c.byte(cfg::EscOpensMenu) == 1; }, ""},
    {"ByteNumber", "Utf8View = 2", [](const ConfigBlock& c) { return c.byte(cfg::Utf8View) == 2; }, ""},
    {"CommentAfterValue", "RightMargin = 70 # narrower",
     [](const ConfigBlock& c) { return c.word(cfg::RightMargin) == 70; }, ""},
    {"HashInsideTextKept", "BracketPairs = ()[]{}#",
     [](const ConfigBlock& c) { return c.text(cfg::BracketPairs) == "()[]{}#"; }, ""},
    {"NamesEachEndInNul", "CModeExtensions = c h cpp",
     [](const ConfigBlock& c) {
         // The length is given so that the NULs between the names are compared too. The three
         // names take 8 bytes; the two NULs after them show that the longer shipped list, which
         // has "hpp" there, was cleared and not just overwritten at its front.
         return std::string_view(reinterpret_cast<const char*>(c.at(cfg::CModeExtensions)), 10) ==
                std::string_view("c\0h\0cpp\0\0\0", 10);
     },
     ""},
    {"NamesTooLong", "CModeExtensions = cpp hpp cxx hxx ccc hhh", nullptr,
     "settings:1: CModeExtensions wants names apart by blanks, shorter together, not \"cpp hpp cxx hxx ccc hhh\""},
    {"TextShorterEndsInNul", "BackupExtension = .old",
     [](const ConfigBlock& c) { return c.text(cfg::BackupExtension) == ".old"; }, ""},
    {"ColourByNamesSetsBothCopies", "TextColor = yellow on blue",
     [](const ConfigBlock& c) {
         // The background is the high hex digit and the foreground the low one: blue is 1 and
         // yellow is 0xE, giving 0x1E. The colour-screen set keeps the same order as the active
         // colours, so the second copy lies as far from ColorSetColors as TextColor lies from
         // BlockColor.
         return c.word(cfg::TextColor) == 0x1E &&
                c.wordAt(cfg::ColorSetColors.offset + cfg::TextColor.offset - cfg::BlockColor.offset) == 0x1E;
     },
     ""},
    {"ColourByHex", "HelpColor = 4Fh", [](const ConfigBlock& c) { return c.word(cfg::HelpColor) == 0x4F; }, ""},
    {"CharSetListsItsCharacters", "IdentifierChars = ab",
     [](const ConfigBlock& c) { return c.at(cfg::IdentifierChars)['a' / 8] == (1 << ('a' % 8) | 1 << ('b' % 8)) &&
                                       c.at(cfg::IdentifierChars)['0' / 8] == 0; },
     ""},
    {"ColumnsSetTabStops", "VarTabStops = 4 8",
     [](const ConfigBlock& c) { return c.at(cfg::VarTabStops)[0] == 0x10 && c.at(cfg::VarTabStops)[1] == 0x01; }, ""},
    {"ExtensionsFillTheirSlots", "DefaultExtensions = .c .txt",
     [](const ConfigBlock& c) {
         // Slots are 5 bytes wide: ".c" is in the first and ".txt" with its NUL fills the second.
         // Byte 10 starts the third slot, which ships as ".txt", so a zero there shows that the
         // old entries are gone and the list ends.
         const std::uint8_t* e = c.at(cfg::DefaultExtensions);
         return std::string(reinterpret_cast<const char*>(e)) == ".c" &&
                std::string(reinterpret_cast<const char*>(e + 5)) == ".txt" && e[10] == 0;
     },
     ""},
    {"ExtensionTabWidthsByEntry", "ExtensionSettings = .c 4 4, .py 8 2",
     [](const ConfigBlock& c) {
         // Entries are 10 bytes apart: the name at 0, the two tab widths as words at 5 and 7. The
         // zero at py + 10 is the start of the third entry, which shows that the shipped one was
         // cleared.
         const std::size_t py = cfg::ExtensionSettings.offset + 10;
         return std::string(reinterpret_cast<const char*>(c.bytes().data() + py)) == ".py" &&
                c.wordAt(py + 5) == 8 && c.wordAt(py + 7) == 2 && c.bytes()[py + 10] == 0;
     },
     ""},
    {"ExtensionTooLong", "DefaultExtensions = .html", nullptr,
     "settings:1: DefaultExtensions wants at most 6 extensions of at most 4 characters, not \".html\""},
    {"BlankAndCommentLinesDoNothing", "   \n# RightMargin = 1\n",
     [](const ConfigBlock& c) { return c.word(cfg::RightMargin) == ConfigBlock::defaults().word(cfg::RightMargin); }, ""},

    {"UnknownNameSuggestsNearest", "RightMargn = 60", nullptr,
     "settings:1: unknown setting \"RightMargn\" (did you mean \"RightMargin\"?)"},
    {"FarNameSuggestsNothing", "Frobnicate = 1", nullptr, "settings:1: unknown setting \"Frobnicate\""},
    {"LockedFieldIsUnknown", "KeyTable = 1", nullptr, "settings:1: unknown setting \"KeyTable\""},
    {"WordOutOfRange", "RightMargin = 70000", nullptr,
     "settings:1: RightMargin wants a number 0..65535, not \"70000\""},
    {"ByteNotANumber", "WordWrap = maybe", nullptr,
     "settings:1: WordWrap wants a number 0..255 or on/off, not \"maybe\""},
    {"BackgroundMustBeDark", "TextColor = blue on yellow", nullptr,
     "settings:1: TextColor wants a colour: FG on BG, or a hex attribute such as 17h, not \"blue on yellow\""},
    {"TextTooLong", "BackupExtension = .backup", nullptr,
     "settings:1: BackupExtension wants a shorter text, not \".backup\""},
    {"NoEquals", "RightMargin 60", nullptr, "settings:1: not a setting: \"RightMargin 60\" (Name = value)"},
    {"LineNumberCounts", "\n\nWordWrap = 3x", nullptr,
     "settings:3: WordWrap wants a number 0..255 or on/off, not \"3x\""},
    {"FieldOutsideSection", "[*.md]\nEscOpensMenu = on", nullptr,
     "settings:2: \"EscOpensMenu\" cannot be set for a kind of file"},
    {"SectionNameSuggested", "[*.md]\nRightMargn = 1", nullptr,
     "settings:2: \"RightMargn\" cannot be set for a kind of file (did you mean \"RightMargin\"?)"},
    {"UnknownCommand", "bind F7 MarkBlokBegin", nullptr,
     "settings:1: unknown command \"MarkBlokBegin\" (did you mean \"MarkBlockBegin\"?)"},
    {"UnknownKey", "bind Hyper-Q Cut", nullptr, "settings:1: unknown key \"Hyper-Q\""},
    {"LinesUnderABadSectionHeadAreSkipped", "[*.md\nRightMargin = 1", nullptr,
     "settings:1: not a section: \"[*.md\" ([pattern])"},
};

// Adds nothing to the gtest base; it only gives the table a suite name and a parameter type.
class SettingsLine : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsLine, HasItsEffectOrItsMessage) {
    const LineCase& c = GetParam();
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    // Changes config in place and adds messages to result. Starting from the defaults matters, as
    // several rows check that shipped values were replaced.
    ReadSettings(c.text, "settings", config, result);
    if (*c.message == '\0') {
        // The part after << runs only when the expectation fails, that is when there is a message,
        // so front() is not called on an empty list.
        EXPECT_TRUE(result.messages.empty()) << result.messages.front().format();
        EXPECT_TRUE(c.effect(config));
    } else {
        // ASSERT stops the test here; with EXPECT the next line would call front() on an empty
        // list.
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.front().format(), c.message);
        // One mistake gives one message. For the bad section head this also shows that the setting
        // below it is skipped without a second complaint.
        EXPECT_EQ(result.messages.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsLine, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST(SettingsReader, ABadLineLeavesTheBlockAndTheRestApplies) {
    ConfigBlock config = ConfigBlock::defaults();
    const ConfigBlock before = config;
    SettingsResult result;
    ReadSettings("RightMargin = x\nWordWrap = on\nNope = 1\nAlsoNot = 2\n", "settings", config, result);
    EXPECT_TRUE(config.flag(cfg::WordWrap));
    EXPECT_EQ(config.word(cfg::RightMargin), before.word(cfg::RightMargin));
    // The start message quotes the first message in full and only counts the others: three
    // messages give "2 more".
    EXPECT_EQ(SettingsStartMessage(result.messages),
              "settings:1: RightMargin wants a number 0..65535, not \"x\"; 2 more: tovik --check-settings");
}

TEST(SettingsReader, SectionsKeepTheirValuesInOrder) {
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    // A section runs to the next head or the end of the text, so the first RightMargin sets the
    // block and the second belongs to *.txt. The empty [x] must still be kept as a section.
    ReadSettings("RightMargin = 60\n[*.txt]\nWordWrap = on\nRightMargin = 50\n[x]\n", "settings", config, result);
    EXPECT_EQ(config.word(cfg::RightMargin), 60);  // the section's value goes to files only
    ASSERT_EQ(result.sections.size(), 2u);
    EXPECT_EQ(result.sections[0].pattern, "*.txt");
    ASSERT_EQ(result.sections[0].values.size(), 2u);
    // Values keep the order of their lines, so WordWrap is at 0 and RightMargin at 1.
    EXPECT_EQ(result.sections[0].values[1].setting, FileSetting::RightMargin);
    EXPECT_EQ(result.sections[0].values[1].value, 50);
    EXPECT_TRUE(result.sections[1].values.empty());
}

TEST(SettingsReader, BindingsNameKeysAndCommands) {
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    // The first key name has a blank in it, so the reader cannot simply take one word as the key.
    // The second line binds a pair of keys to one command.
    ReadSettings("bind grey + Cut\nbind Ctrl-K Z Undo\nunbind F7\n", "settings", config, result);
    ASSERT_TRUE(result.messages.empty()) << result.messages.front().format();
    ASSERT_EQ(result.bindings.size(), 3u);
    EXPECT_EQ(result.bindings[0].keyIndex, keyIndexByName("grey +"));
    EXPECT_EQ(result.bindings[0].command, cmd::Cut);
    EXPECT_EQ(result.bindings[1].keyIndex, keyIndexByName("Ctrl-K"));
    // A plain Z as the second key is stored under the index of Ctrl-Z.
    EXPECT_EQ(result.bindings[1].secondKeyIndex, keyIndexByName("Ctrl-Z"));
    // An unbind is kept in the same list, in its place, as a binding without a command.
    EXPECT_FALSE(result.bindings[2].command.has_value());
}

// Outside input: a text of bad lines, or of long ones, is read in about the
// time it takes to go through it (no near name is looked for past the first
// messages, no key name is looked for in a long run of words).
TEST(SettingsReader, ALargeTextOfBadLinesGivesEveryMessageWithoutSuggestionsPastTheFirst) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "RightMarginn = 1\n";
    // The last line is a single bind whose key part is a very long word, a long run of blanks and
    // an x. It must give one message of its own, so the total is 5001.
    text += "bind " + std::string(100000, 'a') + " " + std::string(100000, ' ') + "x Cut\n";
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    ReadSettings(text, "settings", config, result);
    // ASSERT, because index 4999 is read below.
    ASSERT_EQ(result.messages.size(), 5001u);
    EXPECT_NE(result.messages.front().text.find("did you mean"), std::string::npos);
    // The full text is compared, so a suggestion at its end would fail. The same wrong name gets
    // one in the first message, which shows that its place in the list makes the difference.
    EXPECT_EQ(result.messages[4999].text, "unknown setting \"RightMarginn\"");
}

TEST(SettingsReader, TheBuiltinTextReadsClean) {
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    ReadSettings(kBuiltinSettingsText, "built-in", config, result);
    EXPECT_TRUE(result.messages.empty());
    // Settings outside the sections of the built-in text must agree with ConfigBlock::defaults();
    // a default changed in only one of the two places fails here.
    EXPECT_EQ(config.bytes(), ConfigBlock::defaults().bytes());
    // Adding or removing a built-in section means changing this count.
    EXPECT_EQ(result.sections.size(), 11u);
}

TEST(SettingsReader, EveryFieldNamedOnceAndNoLockedOne) {
    for (const SettingName& s : SettableFields()) {
        EXPECT_LT(s.field.offset, cfg::kSize);
        // Fields are compared by offset, so a locked field is found even if it is listed under
        // another name.
        for (Field locked : {cfg::Marker, cfg::Signature, cfg::FormatVersion, cfg::VersionText, cfg::NoticeText,
                             cfg::KeyTable, cfg::TwoKeyTable, cfg::BuiltinMacros, cfg::HelpText})
            EXPECT_NE(s.field.offset, locked.offset) << s.name;
    }
}

struct GlobCase {
    const char* name;
    const char* pattern;
    const char* file;
    bool matches;
};
// In "*a*b" against "aXaYb" the first star can match nothing and the second takes "XaY". A "!"
// right after the bracket turns the class round, and a bracket that is never closed matches
// itself.
const GlobCase kGlobs[] = {
    {"StarSuffix", "*.mk", "rules.mk", true},
    {"StarNeedsTheSuffix", "*.mk", "rules.mkx", false},
    {"CaseSensitive", "Makefile", "makefile", false},
    {"WholeName", "Makefile", "Makefile.am", false},
    {"QuestionOneChar", "a?c", "abc", true},
    {"ClassRange", "[a-c]x", "bx", true},
    {"ClassNegated", "[!a-c]x", "bx", false},
    {"StarBacktracks", "*a*b", "aXaYb", true},
    {"UnclosedBracketIsPlain", "[x", "[x", true},
};
class Glob : public testing::TestWithParam<GlobCase> {};
TEST_P(Glob, MatchesTheWholeBaseName) {
    // The pattern has to cover the file name to its end, which is why "Makefile" does not match
    // "Makefile.am".
    EXPECT_EQ(GlobMatches(GetParam().pattern, GetParam().file), GetParam().matches);
}
// The prefix Table is used above as well; the suite name keeps the two sets of tests apart.
INSTANTIATE_TEST_SUITE_P(Table, Glob, testing::ValuesIn(kGlobs),
                         [](const testing::TestParamInfo<GlobCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tovik
