// The settings files read at start, through the memory file system.
#include "core/settings_files.h"

#include <gtest/gtest.h>

#include "base/command_codes.h"
#include "base/key_names.h"
#include "harness.h"

namespace tovik::test {
namespace {

// Where the user's settings lie when HOME is /home/user and XDG_CONFIG_HOME gives no usable path;
// the tests that use it set HOME to match.
constexpr char kUserFile[] = "/home/user/.config/tovik/settings";

TEST(SettingsFiles, TheUserFileAppliesOverEtcAndItsFirstBadLineIsSaidOnce) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    // RightMargin is in both files and the user's 60 wins over 50; WordWrap is only in this one
    // and has to survive the reading of the second.
    t.file(kSystemSettingsPath, "RightMargin = 50\nWordWrap = on\n");
    t.file(kUserFile, "RightMargin = 60\n\nRightMargn = 1\nbind F7 Cut\nNope = 2\nAlso = 3\n");
    t.file("a.txt", "text\n");
    EXPECT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(t.ed.cfg.word(cfg::RightMargin), 60);
    EXPECT_TRUE(t.ed.cfg.flag(cfg::WordWrap));
    EXPECT_EQ(t.ed.cfg.at(cfg::KeyTable)[keyIndexByName("F7")], cmd::Cut);
    EXPECT_NE(t.screen().find("settings:3: unknown setting \"RightMargn\" (did you mean \"RightMargin\"?); 2 more"),
              std::string::npos)
        << t.screen();
    EXPECT_EQ(t.screen().find("F1 or Alt-H help"), std::string::npos) << "the hint gives way to the settings' message";
}

TEST(SettingsFiles, XdgConfigHomeComesBeforeHome) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.fs.setEnv("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(UserSettingsPath(t.fs), "/cfg/tovik/settings");
    t.fs.setEnv("XDG_CONFIG_HOME", "relative");  // not a path: ignored, as the XDG rules say
    EXPECT_EQ(UserSettingsPath(t.fs), kUserFile);
}

TEST(SettingsFiles, ASettingsNameThatIsNoFileIsSaidAndNotRead) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.fs.addDirectory(kUserFile);
    ConfigBlock config = ConfigBlock::defaults();
    const SettingsResult r = ReadSettingsFiles(t.fs, config);
    // The test has to stop here if there is no message, since the next line reads the first one.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].format(), std::string("settings:0: ") + kNotRegularText);
}

TEST(SettingsFiles, ATwoKeyBindingMakesItsFirstKeyAPrefix) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.file(kUserFile, "bind F7 x Undo\n");
    ConfigBlock config = ConfigBlock::defaults();
    const SettingsResult r = ReadSettingsFiles(t.fs, config);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(config.at(cfg::KeyTable)[keyIndexByName("F7")], cmd::TwoKeyPrefix);
    // The settings were read into a separate block, so they are copied into the editor before its
    // key reader can act on them.
    t.ed.cfg = config;
    EXPECT_EQ(t.keys("<F7>x").command(), cmd::Undo);
}

// A section's values go into the record of a file made under a matching
// name, and again when a file is renamed to one; the built-in sections keep
// makefiles' tabs real, Markdown's trailing blanks and git's messages
// without backups.
TEST(SettingsFiles, SectionsGiveAFileItsValuesWhenMadeOrRenamed) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.file(kUserFile, "[*.py]\nPhysTabWidth = 2\nCMode = on\n");
    t.file("x.py", "a\n");
    t.file("Makefile", "all:\n");
    t.file("COMMIT_EDITMSG", "msg\n");
    t.file("notes.md", "two blanks  \n");
    EXPECT_EQ(t.run({"x.py", "Makefile", "COMMIT_EDITMSG", "notes.md"}), kScriptEnded);
    // The records form a ring, so the walk starts at the current one and tests for it only after
    // stepping on; a test at the top would end it at once.
    for (const FileRecord* r = &t.ed.ring.cur();;) {
        const bool python = r->name.ends_with("x.py");
        // Compared as equal, so it checks both ways: x.py must have both values, and no other file
        // may have the two together.
        EXPECT_EQ(r->tabWidth == 2 && r->cMode, python) << r->name;
        if (r->name.ends_with("Makefile")) {
            EXPECT_TRUE(r->realTabs && r->tabWidth == 8);
        }
        EXPECT_EQ(r->makeBackups, !r->name.ends_with("COMMIT_EDITMSG")) << r->name;
        EXPECT_EQ(r->removesTrailingBlanks(), !r->name.ends_with(".md")) << r->name;
        r = r->nextRecord;
        if (r == &t.ed.ring.cur()) break;
    }
}

TEST(SettingsFiles, ARenamedFileTakesTheValuesOfItsNewName) {
    TestEditor t;
    t.file("notes.txt", "a\n");
    EXPECT_EQ(t.run({"notes.txt"}), kScriptEnded);
    // Real tabs must be off under the old name, or finding them on later would not show that the
    // renaming did it.
    ASSERT_FALSE(t.ed.ring.cur().realTabs);
    // The keys are queued first because ChangeFilename reads its answer from them. Ctrl-Y empties
    // the prompt of any name offered, so that Makefile is the whole answer.
    t.keys("<Ctrl-Y>Makefile<Enter>");
    t.runCommand(cmd::ChangeFilename);
    EXPECT_TRUE(t.ed.ring.cur().name.ends_with("Makefile")) << t.ed.ring.cur().name;
    EXPECT_TRUE(t.ed.ring.cur().realTabs);
    EXPECT_EQ(t.ed.ring.cur().tabWidth, 8);
}

TEST(SettingsFiles, AViewAsTheLocaleSaysIsDecidedAtStart) {
    TestEditor t;
    t.fs.setEnv("HOME", "/home/user");
    t.fs.setEnv("LANG", "en_US.UTF-8");
    t.file(kUserFile, "Utf8View = 2\n");
    t.file("a.txt", "a\n");
    EXPECT_EQ(t.run({"a.txt"}), kScriptEnded);
    // The 2 stands for "as the locale says" and is replaced in the configuration itself: LANG ends
    // in UTF-8, so 1 is stored.
    EXPECT_EQ(t.ed.cfg.byte(cfg::Utf8View), 1);
}

}  // namespace
}  // namespace tovik::test
