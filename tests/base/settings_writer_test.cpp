// The settings writer: every value it writes reads back to the same bytes,
// and the template reads back to the shipped settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/config_block.h"
#include "base/settings_reader.h"
#include "base/settings_writer.h"
#include "harness.h"

namespace tovik {
namespace {

// Each field of a block, written as a line and read into a block that differs
// everywhere, gives the same value (bytes behind a text's NUL do not count).
// A blank fill character cannot stand in a line, whose value is trimmed.
void expectEveryFieldReadsBack(const ConfigBlock& source) {
    for (const SettingName& s : SettableFields()) {
        if (s.kind == SettingKind::Char && source.byte(s.field) == ' ') continue;
        ConfigBlock target;
        std::fill(target.bytes().begin(), target.bytes().end(), std::uint8_t{0xAA});
        SettingsResult result;
        const std::string line = SettingLine(source, s);
        ReadSettings(line, "test", target, result);
        EXPECT_TRUE(result.messages.empty()) << line << ": " << result.messages.front().format();
        EXPECT_EQ(SettingLine(target, s), line);
    }
}

TEST(SettingsWriter, EveryShippedValueReadsBack) { expectEveryFieldReadsBack(ConfigBlock::defaults()); }

TEST(SettingsWriter, ChangedValuesOfEveryKindReadBack) {
    ConfigBlock config = ConfigBlock::defaults();
    SettingsResult result;
    ReadSettings("RightMargin = 60\n"
                 "MakeBackups = off\n"
                 "TextColor = yellow on blue\n"
                 "HelpColor = 4Fh\n"
                 "StatusColor = CEh\n"
                 "BackupExtension = .old\n"
                 "StatusFillChar = *\n"
                 "VarTabStops = 0 4 9 255\n"
                 "DefaultExtensions = .c .txt\n"
                 "ExtensionSettings = .c 4 4, .prg 3 2\n"
                 "IdentifierChars = _abcXYZ09\n",
                 "test", config, result);
    ASSERT_TRUE(result.messages.empty()) << result.messages.front().format();
    expectEveryFieldReadsBack(config);
    EXPECT_EQ(SettingLine(config, {"TextColor", cfg::TextColor, SettingKind::Colour}), "TextColor = yellow on blue");
    EXPECT_EQ(SettingLine(config, {"StatusColor", cfg::StatusColor, SettingKind::Colour}), "StatusColor = CEh");
}

TEST(SettingsWriter, TemplateIsTheBuiltinTextThenEveryNameCommented) {
    const ConfigBlock shipped = ConfigBlock::defaults();
    const std::string text = SettingsTemplate(shipped);
    ASSERT_EQ(text.rfind(kBuiltinSettingsText, 0), 0u);
    for (const SettingName& s : SettableFields())
        EXPECT_NE(text.find("\n# " + SettingLine(shipped, s) + "\n"), std::string::npos) << s.name;

    ConfigBlock read = shipped;
    SettingsResult result;
    ReadSettings(text, "template", read, result);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(read.bytes(), shipped.bytes());
    EXPECT_EQ(result.sections.size(), BuiltinFileSettings().size());
}

// The user's file brought up to the current values: base is as shipped, the
// current settings have RightMargin 60 and WordWrap on.
struct UpdateCase {
    const char* what;
    const char* existing;
    const char* updated;
};

class SettingsUpdate : public testing::TestWithParam<UpdateCase> {};

TEST_P(SettingsUpdate, KeepsTheFileAndWritesWhatDiffers) {
    const ConfigBlock base = ConfigBlock::defaults();
    ConfigBlock current = base;
    current.setWord(cfg::RightMargin, 60);
    current.setByte(cfg::WordWrap, 1);
    EXPECT_EQ(UpdatedSettingsText(GetParam().existing, current, base), GetParam().updated);
}

const UpdateCase kUpdates[] = {
    {"an empty file gets what differs", "", "RightMargin = 60\nWordWrap = 1\n"},
    {"a value is changed in its line and the comments are kept",
     "# mine\nRightMargin = 50 # narrow\n\n# end\n", "# mine\nRightMargin = 60 # narrow\n\n# end\nWordWrap = 1\n"},
    {"a line that gives the value as written stays", "wordwrap = on\nrightmargin=60\n", "wordwrap = on\nrightmargin=60\n"},
    {"what the file lacks goes above its first section",
     "TabsOut = 1\n[*.py]\nPhysTabWidth = 2\n[*.md]\nRightMargin = 50\n",
     "TabsOut = 0\nRightMargin = 60\nWordWrap = 1\n[*.py]\nPhysTabWidth = 2\n[*.md]\nRightMargin = 50\n"},
    {"bindings and lines it cannot read stay in their place", "bind F7 Cut\nNope = 3\nunbind F8",
     "bind F7 Cut\nNope = 3\nunbind F8\nRightMargin = 60\nWordWrap = 1\n"},
};
INSTANTIATE_TEST_SUITE_P(Lines, SettingsUpdate, testing::ValuesIn(kUpdates), test::NamedByWhat{});

}  // namespace
}  // namespace tovik
