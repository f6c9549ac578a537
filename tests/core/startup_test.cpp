#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "screen/full_screen_action.h"
#include "harness.h"
#include "screen/video_ops.h"
#include "base/key_names.h"
#include "ui/macro_bytes.h"

namespace tovik::test {
namespace {

// The view the process entry sets before the first file is read: a view
// chosen in the configuration stays; "as the locale says" (as shipped) takes
// the first locale variable set, whether that locale is installed or not.
TEST(StartUp, TheUtf8ViewComesFromTheLocaleUnlessConfigured) {
    struct Case {
        const char* what;
        std::uint8_t configured;
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        std::uint8_t chosen;
    } cases[] = {
        {"LANG of a UTF-8 locale", 2, nullptr, nullptr, "en_US.UTF-8", 1},
        {"utf8 in lower case", 2, nullptr, nullptr, "de_DE.utf8", 1},
        {"any case", 2, nullptr, nullptr, "C.Utf-8", 1},
        {"a locale that is not installed", 2, nullptr, nullptr, "xx_YY.UTF-8", 1},
        {"LANG of another character set", 2, nullptr, nullptr, "en_US.ISO-8859-1", 0},
        {"the C locale", 2, nullptr, nullptr, "C", 0},
        {"nothing set", 2, nullptr, nullptr, nullptr, 0},
        {"LC_ALL before LANG", 2, "C", nullptr, "en_US.UTF-8", 0},
        {"LC_ALL of UTF-8 before a LANG of another", 2, "en_GB.UTF-8", nullptr, "C", 1},
        {"LC_CTYPE before LANG", 2, nullptr, "fr_FR.UTF-8", "POSIX", 1},
        {"an empty LC_ALL counts as unset", 2, "", "C", "en_US.UTF-8", 0},
        {"empty LC_ALL and LC_CTYPE leave LANG", 2, "", "", "en_US.UTF-8", 1},
        {"UTF-8 inside the name is not its end", 2, nullptr, nullptr, "en_US.UTF-8@euro", 0},
        {"code page 437 configured", 0, nullptr, nullptr, "en_US.UTF-8", 0},
        {"UTF-8 configured", 1, "C", nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChosenUtf8View(c.configured, c.lcAll, c.lcCtype, c.lang), c.chosen);
    }
}

TEST(StartUp, NoFileToEditEndsWithExitCodeZero) {
    TestEditor t;
    t.keys("<Esc>");  // for "File(s) to edit:"
    EXPECT_EQ(t.run({}), kExitNormal);
    EXPECT_TRUE(t.ed.run.ended);
    EXPECT_TRUE(t.ed.run.exitMessage.empty());
}

// Closing the last file: PromptAfterLastQuit 1 asks for more files, 0 ends
// the run, 2 (as shipped) asks only when the run began without a file from
// the command line, as when the editor serves git.
TEST(StartUp, AfterTheLastFileTheRunEndsOrAsksForMore) {
    struct Case {
        const char* what;
        std::uint8_t setting;
        std::vector<std::string> args;
        const char* keys;  // the last one closes the last file
        bool asks;
    };
    const Case cases[] = {
        {"as shipped, started on a file", 2, {"a.txt"}, "x<Ctrl-K>x", false},
        {"as shipped, started without one", 2, {}, "a.txt<Enter>x<Ctrl-K>x", true},
        {"as shipped, with only an option", 2, {"-N2"}, "a.txt<Enter><Ctrl-K>q", true},
        {"always, started on a file", 1, {"a.txt"}, "<Ctrl-K>q", true},
        {"never, started without one", 0, {}, "a.txt<Enter><Ctrl-K>q", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigBlock config = ConfigBlock::defaults();
        config.setByte(cfg::PromptAfterLastQuit, c.setting);
        TestEditor t(config);
        t.file("a.txt", "a\n");
        t.keys(c.keys);
        const int code = t.run(c.args);
        EXPECT_EQ(code, c.asks ? kScriptEnded : kExitNormal);
        EXPECT_EQ(t.display.contains("File(s) to edit:"), c.asks) << t.screen();
        EXPECT_EQ(t.ed.ring.fileCount, 0);
    }
}

TEST(StartUp, AnEmptyFirstAnswerOpensTheFileList) {
    TestEditor t;
    t.file("a.txt", "a\n");
    t.keys("<Enter>");  // for "File(s) to edit:"; the keys run out in the list
    EXPECT_EQ(t.run({}), kScriptEnded);
    EXPECT_TRUE(t.display.contains("/home/user/*.*")) << t.screen();
    EXPECT_TRUE(t.display.contains(" a.txt ")) << t.screen();
}

TEST(StartUp, NoMemoryToKeepTheUsersScreenEndsWithTheNoMemoryCode) {
    TestEditor t;
    while (t.ed.heap.allocate(60000) != kNullAddr) {
    }
    while (t.ed.heap.allocate(16) != kNullAddr) {
    }
    EXPECT_EQ(t.run({"a.txt"}), kExitNoMemory);
    EXPECT_EQ(t.ed.run.exitMessage, "Not enough memory");
    EXPECT_EQ(t.display.presents, 0);  // the screen was never taken
}

TEST(StartUp, BringsTheEditorsStateUp) {
    ConfigBlock config = ConfigBlock::defaults();
    config.setByte(cfg::LiteralScanCode, 0x38);
    TestEditor t(config);
    t.ed.macros.table[0] = 0x12;
    t.ed.block.blockType = kLineBlock;
    t.fs.addDirectory("/srv/texts");
    t.fs.changeDir("/srv/texts");
    t.run({});
    EXPECT_EQ(t.ed.keyboard.literalScanCode, 0x38);
    EXPECT_EQ(t.ed.macros.table[0], 0xFF);
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);
    EXPECT_EQ(t.ed.block.blockType, kNoBlock);
    EXPECT_TRUE(t.ed.block.keepMarks);
    EXPECT_EQ(t.ed.run.startDirectory, "/srv/texts/");
}

TEST(StartUp, DrawsTheNoticeAndFrameAndLeavesTheNoticeAtShutDown) {
    TestEditor t;
    t.keys("<Esc>");  // no file: "File(s) to edit:" answered with Esc ends the editor
    t.run({});
    // At exit the user's screen came back and the notice went over it, the
    // cursor on the last-but-one row.
    EXPECT_EQ(t.row(2), "  Tovik 1.0");
    EXPECT_NE(t.row(3).find("Tovik, a text editor"), std::string::npos);
    EXPECT_EQ(t.display.cursor.row, 24);
    EXPECT_EQ(t.display.cursor.col, 1);
    EXPECT_EQ(t.ed.video.popupCount, 0);
}

TEST(StartUp, EditingAreaIsPreparedInsideTheFrame) {
    TestEditor t;
    t.run({});
    // The first window covers the editing area: inside the frame, plus the
    // frame row on the status-line side.
    EXPECT_EQ(t.ed.windows.windowCount, 1);
    // 80 columns less one for the frame on each side.
    EXPECT_EQ(t.ed.windows.cur().width, 78);
}

// The size is taken from the terminal as it is, with no request to change it.
TEST(StartUp, AsShippedATallTerminalIsUsedAtItsOwnSize) {
    TestEditor t(80, 50);
    t.run({});
    EXPECT_EQ(t.display.requests, 0);
    EXPECT_EQ(t.ed.video.screenRows, 50);
}

TEST(StartUp, StartupLinesSwitchTheScreenAndExitPutsTheStartSizeBack) {
    struct Case {
        int lines;
        bool asked;
    };
    // Only 3 asks for another size; 0 and 4 leave the 25 rows alone. After shut-down the rows are
    // 25 in every case, so sizeRequested is what shows that a switch was asked for.
    for (Case c : {Case{0, false}, Case{3, true}, Case{4, false}}) {
        ConfigBlock config = ConfigBlock::defaults();
        config.setByte(cfg::StartupLines, static_cast<std::uint8_t>(c.lines));
        TestEditor t(config);
        t.keys("<Esc>");
        t.run({});
        EXPECT_EQ(t.ed.video.sizeRequested, c.asked) << c.lines;
        EXPECT_EQ(t.display.rows, 25) << c.lines;
        EXPECT_EQ(t.display.shownRows, 25) << c.lines;
    }
}

// The first screen says where help is, as a passing message, only when the
// start says nothing of its own; it reads no key, so the keys typed and the
// -E macro all arrive.
TEST(StartUp, TheFirstHintShowsOnlyOnAQuietStart) {
    constexpr std::string_view kHint = "F1 or Alt-H help, Esc menus";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* keys;  // the answers to what the start asks
        bool recovery;     // t.txt has a recovery file
        bool hintOn;
        bool shown;
    } cases[] = {
        {"a plain start", {"t.txt"}, "", false, true, true},
        {"the hint switched off", {"t.txt"}, "", false, false, false},
        {"a recovery notice at start", {"t.txt"}, "<Esc>", true, true, false},
        {"a new file's message", {"new.txt"}, "", false, true, false},
        {"the question for files", {}, "t.txt<Enter>", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigBlock config = ConfigBlock::defaults();
        config.setFlag(cfg::ShowStartHint, c.hintOn);
        TestEditor t(config);
        t.file("t.txt", "one\n");
        if (c.recovery) t.file("t.txt.tovik-recovery", "two\n");
        t.keys(c.keys);
        ASSERT_EQ(t.run(c.args), kScriptEnded);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.row(25).find(kHint) != std::string::npos, c.shown) << t.screen();
    }
    // Neither a key typed nor the -E macro is taken by it; the next key's
    // screen has the status line back.
    TestEditor t;
    t.file("t.txt", "one\n");
    t.file("auto.mac", macroHeader(t.ed.cfg) + entry(0x44, 0, typed("ab")));
    t.keys("x");
    ASSERT_EQ(t.run({"-Eauto.mac", "t.txt"}), kScriptEnded);
    EXPECT_EQ(t.row(2).substr(1, 6), "abxone") << t.screen();
    EXPECT_EQ(t.row(25).find(kHint), std::string::npos) << t.screen();
    EXPECT_NE(t.row(25).find("t.txt"), std::string::npos) << t.screen();
}

TEST(StartUp, StartupKeyBoundToNothingRunsNothing) {
    TestEditor t;
    t.bindIndex(kStartupKeyIndex, cmd::NoOp);
    ArmStartupKey(t.ed);
    EXPECT_FALSE(PendingCommand(t.ed));
    EXPECT_EQ(LastKey(t.ed).keyIndex, kStartupKeyIndex);
}

TEST(StartUp, StartupKeyPlaysItsMacroBeforeAnyKeyIsRead) {
    TestEditor t;
    t.bindIndex(kStartupKeyIndex, cmd::MacroKey);
    t.addMacro(kStartupKeyIndex, 0, {cmd::Upper, cmd::TypeChar, '!'});
    t.keys("a");
    ArmStartupKey(t.ed);
    EXPECT_EQ(t.command(), cmd::Upper);
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, '!');
    EXPECT_EQ(t.keyboard.remaining(), 1u);
}

// The action changes the attribute to 0x70, and the caller finds its own 0x1E again, so an action
// need not restore it.
TEST(StartUp, FullScreenActionGivesTheActionsResultAndPutsTheAttributeBack) {
    TestEditor t;
    t.ed.video.currentAttr = 0x1E;
    std::uint16_t r = FullScreenAction(t.ed, [](ScreenState& e) -> std::uint16_t {
        e.video.currentAttr = 0x70;
        return 7;
    });
    EXPECT_EQ(r, 7);
    EXPECT_EQ(t.ed.video.currentAttr, 0x1E);
}

// Collects standard output only. If the pipe cannot be opened the result is empty, which fails the
// comparisons that use it.
std::string runBinary(const std::string& args) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen((std::string(TOVIK_BINARY) + " " + args).c_str(), "r"),
                                            pclose);
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p.get())) out += buf;
    return out;
}

TEST(StartUp, HelpAndVersionAnswerWithoutStartingTheEditor) {
    EXPECT_EQ(runBinary("--version"), "Tovik 1.0\n");
    EXPECT_NE(runBinary("--help").find("usage: tovik"), std::string::npos);
    EXPECT_NE(runBinary("--help").find("man tovik"), std::string::npos) << "the manual page is named";
    // --help is answered even when a file name stands before it.
    EXPECT_NE(runBinary("a.txt --help").find("usage: tovik"), std::string::npos);
}

TEST(StartUp, AfterTheEndOfOptionsHelpIsAFileName) {
    // No terminal here: the editor refuses to start instead of answering.
    EXPECT_NE(std::system((std::string(TOVIK_BINARY) + " -- --version </dev/null >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace tovik::test
