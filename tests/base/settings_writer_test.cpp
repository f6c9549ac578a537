// The settings writer: every value it writes reads back to the same bytes,
// and the template reads back to the shipped settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/config_block.h"
#include "base/settings_reader.h"
#include "base/settings_writer.h"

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

}  // namespace
}  // namespace tovik
