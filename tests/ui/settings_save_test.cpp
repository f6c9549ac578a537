// WriteSettingsFile from the View menu: what differs from the built-in text
// and /etc goes into the user's file, which the next start reads.
#include <gtest/gtest.h>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "harness.h"

namespace tovik::test {
namespace {

constexpr char kUserFile[] = "/home/user/.config/tovik/settings";

TEST(SaveSettings, TheViewMenuWritesWhatDiffersAndTheNextStartHasIt) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.file("/etc/tovik/settings", "WordWrap = on\n");
    t.file("a.txt", "text\n");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    t.ed.cfg.setWord(cfg::RightMargin, 60);
    t.keys("<Esc>vg");
    EXPECT_FALSE(t.runLoop());
    // WordWrap is on as /etc has it: not the user's to keep.
    EXPECT_EQ(t.fileText(kUserFile), "RightMargin = 60\n");
    EXPECT_NE(t.screen().find("Settings saved in /home/user/.config/tovik/settings"), std::string::npos) << t.screen();

    TestEditor again;
    again.fs.setEnv("HOME", "/home/user");
    again.file(kUserFile, t.fileText(kUserFile));
    again.file("a.txt", "text\n");
    ASSERT_EQ(again.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(again.ed.cfg.word(cfg::RightMargin), 60);
}

TEST(SaveSettings, AUserFileThatCannotBeReadIsLeftAsItIs) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.fs.addDirectory(kUserFile);
    t.file("a.txt", "text\n");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    t.ed.cfg.setWord(cfg::RightMargin, 60);
    EXPECT_FALSE(t.runCommand(cmd::WriteSettingsFile));
    EXPECT_NE(t.screen().find("Cannot read /home/user/.config/tovik/settings"), std::string::npos) << t.screen();
    EXPECT_TRUE(t.exists(kUserFile));
}

TEST(SaveSettings, WithoutHomeNothingIsWritten) {
    TestEditor t;
    t.file("a.txt", "text\n");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_FALSE(t.runCommand(cmd::WriteSettingsFile));
    EXPECT_NE(t.screen().find("neither XDG_CONFIG_HOME nor HOME is set"), std::string::npos) << t.screen();
}

}  // namespace
}  // namespace tovik::test
