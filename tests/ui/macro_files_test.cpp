// Macro files: written and read back byte for byte, the bindings they carry,
// files that are wrong or damaged, the prompts of MacroRead and MacroWrite,
// and the start-up options -L and -E.
#include <gtest/gtest.h>

#include <algorithm>

#include "macro_fixture.h"
#include "ui/key_bindings.h"
#include "ui/macro_files.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

const std::uint16_t kF9 = 0x43, kF10 = 0x44;

class MacroFiles : public MacroTest {
protected:
    void SetUp() override {
        MacroTest::SetUp();
        t.bind("F7", cmd::MacroRead);
        t.bind("F8", cmd::MacroWrite);
    }
    std::string header() const { return macroHeader(t.ed); }
    CommandCode bound(std::uint16_t key, std::uint16_t prefix = 0) const { return BoundCommand(t.ed, key, prefix); }
};

TEST_F(MacroFiles, WrittenAndReadBackGiveTheSameTableAndBindings) {
    setLines({"a", "b", "c", "d"});
    run("<Ctrl-M><F10><End>!<Down><Ctrl-M>" "<Ctrl-M><Ctrl-K>g<Home>#<Ctrl-M>");
    run("<F8>keys.mac<Enter>");
    EXPECT_EQ(t.fileText("keys.mac"), header() + usedTable(t.ed));

    // Another editor, started with -L: the same table, the same key table and two-key table.
    TestEditor again;
    again.file("keys.mac", t.fileText("keys.mac"));
    again.file("t.txt", "p\nq\nr\n");
    again.bind("F7", cmd::MacroRead);
    again.bind("F8", cmd::MacroWrite);
    again.keys("<F10><Ctrl-K>g");
    ASSERT_EQ(again.run({"-Lkeys.mac", "t.txt"}), kScriptEnded);
    EXPECT_EQ(usedTable(again.ed), usedTable(t.ed));
    for (Field f : {cfg::KeyTable, cfg::TwoKeyTable})
        EXPECT_TRUE(std::equal(t.ed.cfg.at(f), t.ed.cfg.at(f) + f.size, again.ed.cfg.at(f))) << f.offset;
    EXPECT_TRUE(again.display.contains("p!") && again.display.contains("#q")) << again.screen();
}

TEST_F(MacroFiles, ReadingKeepsWholeEntriesAndTheirBindings) {
    const std::string f10DelLine = entry(kF10, 0, {cmd::DelLine});
    const std::string f9Macro = entry(kF9, 0, typed("ab"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;   // nullptr: none, and the result below
        std::uint16_t result;  // when no message
        std::size_t used;      // bytes of the table kept
        CommandCode f9, f10;   // bound after the read
    };
    const std::string ctrlKg = entry(0x106, 0x10A, typed("k"));  // Ctrl-K G
    const Case cases[] = {
        {"an empty file", "", nullptr, 0, 0, cmd::Shell, cmd::NoOp},
        {"a header cut short", header().substr(0, 5), "Bad macro or incorrect macro version.", 0, 0, cmd::Shell, cmd::NoOp},
        {"another signature", "\xFF\xFFXYZ\x12" + std::string(1, '\0') + f10DelLine,
         "Bad macro or incorrect macro version.", 0, 0, cmd::Shell, cmd::NoOp},
        {"another version", header().substr(0, 5) + "\x11" + std::string(1, '\0') + f10DelLine,
         "Bad macro or incorrect macro version.", 0, 0, cmd::Shell, cmd::NoOp},
        {"only the header", header(), nullptr, 0, 0, cmd::Shell, cmd::NoOp},
        {"a one-byte entry binds its key to its command", header() + f10DelLine, nullptr, 1, 7, cmd::Shell,
         cmd::DelLine},
        {"a longer entry binds its key to its macro", header() + f9Macro + f10DelLine, nullptr, 1, 17,
         cmd::MacroKey, cmd::DelLine},
        {"an end mark ends the table", header() + f9Macro + word(0xFFFF) + f10DelLine, nullptr, 1, 10,
         cmd::MacroKey, cmd::NoOp},
        {"a lone filler byte after the entries", header() + f9Macro + "\xFF", nullptr, 1, 10, cmd::MacroKey,
         cmd::NoOp},
        {"an entry cut short", header() + f9Macro + f10DelLine.substr(0, 5), "Macro file cut short.", 1, 10,
         cmd::MacroKey, cmd::NoOp},
        {"a length that runs past the end", header() + f9Macro + word(3000) + word(kF10) + word(0) + "xyz",
         "Macro file cut short.", 1, 10, cmd::MacroKey, cmd::NoOp},
        {"a key beyond the key table binds nothing", header() + entry(400, 0, {cmd::DelLine}), nullptr, 1, 7,
         cmd::Shell, cmd::NoOp},
        {"a sequence after a key that begins none binds nothing", header() + entry(kF10, kF9, {cmd::DelLine}),
         nullptr, 1, 7, cmd::Shell, cmd::NoOp},
        {"a table of more than 4,094 bytes", header() + entry(kF9, 0, Body(4090, cmd::Upper)),
         "Invalid macro filesize.", 0, 0, cmd::Shell, cmd::NoOp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg = ConfigBlock::defaults();
        t.file("m.mac", c.bytes);
        if (c.message != nullptr) {
            EXPECT_THROW(ReadMacroFile(t.ed, "m.mac"), KeyScriptEnded);  // the keys ran out in its box
            EXPECT_TRUE(shows(c.message)) << t.screen();
        } else {
            EXPECT_EQ(ReadMacroFile(t.ed, "m.mac"), c.result);
        }
        EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize - static_cast<int>(c.used));
        EXPECT_EQ(usedTable(t.ed), c.bytes.substr(std::min(c.bytes.size(), std::size_t{7}), c.used));
        EXPECT_TRUE(std::all_of(t.ed.macros.table.begin() + static_cast<std::ptrdiff_t>(c.used),
                                t.ed.macros.table.end(), [](std::uint8_t b) { return b == 0xFF; }));
        EXPECT_EQ(bound(kF9), c.f9);
        EXPECT_EQ(bound(kF10), c.f10);
    }
    // A sequence binds its pair; the key alone keeps its command.
    t.ed.cfg = ConfigBlock::defaults();
    t.file("m.mac", header() + ctrlKg);
    EXPECT_EQ(ReadMacroFile(t.ed, "m.mac"), 1);
    EXPECT_EQ(bound(0x106, 0x10A), cmd::MacroKey);
    EXPECT_EQ(bound(0x106), cmd::DelCh);
    EXPECT_EQ(bound(0x101, 0x10A), cmd::MarkBlockBegin);  // Ctrl-K B

    EXPECT_THROW(ReadMacroFile(t.ed, "missing.mac"), KeyScriptEnded);
    EXPECT_TRUE(shows("Open error.")) << t.screen();
}

// Over macros already read: a file with a wrong header leaves none, a file
// cut short its whole entries.
TEST_F(MacroFiles, ABadHeaderEmptiesTheMacrosACutShortFileKeepsWholeEntries) {
    const std::string two = entry(kF9, 0, typed("ab")) + entry(kF10, 0, typed("cd"));
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t used;  // bytes of the table kept
    };
    const Case cases[] = {
        {"a wrong header", "\xFF\xFFXYZ\x12" + std::string(1, '\0') + two, 0},
        {"cut short", header() + two.substr(0, two.size() - 1), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.file("good.mac", header() + two);
        ASSERT_EQ(ReadMacroFile(t.ed, "good.mac"), 1);
        ASSERT_EQ(usedTable(t.ed), two);
        t.file("m.mac", c.bytes);
        EXPECT_THROW(ReadMacroFile(t.ed, "m.mac"), KeyScriptEnded);  // the keys ran out in its box
        EXPECT_EQ(usedTable(t.ed), two.substr(0, c.used));
    }
}

TEST_F(MacroFiles, ReadFailureLeavesNoMacros) {
    t.file("m.mac", header() + entry(kF9, 0, typed("ab")));
    t.fs.failReads(kDosDeviceError);
    EXPECT_THROW(ReadMacroFile(t.ed, "m.mac"), KeyScriptEnded);
    EXPECT_TRUE(shows("Read error.")) << t.screen();
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);
}

TEST_F(MacroFiles, MacroReadAsksUntilAFileIsFound) {
    // A recording on Alt-Q takes the place of the built-in macro there...
    run("<Ctrl-M><Alt-Q>yx<Ctrl-M>");
    EXPECT_EQ(FindMacro(t.ed, t.keyIndex("Alt-Q")), kMacroFoundInTable);
    t.file("m.mac", header() + entry(kF10, 0, {cmd::DelLine}));
    run("<F7>nothere.mac<Enter><Esc>m.mac<Enter>");
    EXPECT_EQ(CommandResult(t.ed), 1);
    EXPECT_EQ(bound(kF10), cmd::DelLine);
    // ...until a macro file without one is read: then the built-in one is back.
    EXPECT_EQ(FindMacro(t.ed, t.keyIndex("Alt-Q")), kMacroFoundBuiltin);

    run("<F7>nothere.mac<Enter>");
    EXPECT_TRUE(shows("File not found.")) << t.screen();
}

TEST_F(MacroFiles, MacroWriteAsksBeforeOverlayingAndNeverLeavesHalfAFile) {
    run("<F8>");
    EXPECT_TRUE(shows("No macros defined.")) << t.screen();

    run("<Ctrl-M><F10>x<Ctrl-M>");
    t.file("old.mac", "old");

    // No: another name; then the old file is overlaid when the answer is Yes.
    run("<F8>old.mac<Enter>n<Ctrl-Y>new.mac<Enter>");
    EXPECT_EQ(t.fileText("old.mac"), "old");
    EXPECT_EQ(t.fileText("new.mac"), header() + usedTable(t.ed));
    run("<F8><Ctrl-Y>old.mac<Enter>y");
    EXPECT_EQ(t.fileText("old.mac"), header() + usedTable(t.ed));

    t.fs.failWrites(kDosDiskFull);
    t.file("full.mac", "kept");
    run("<F8><Ctrl-Y>full.mac<Enter>y");
    EXPECT_TRUE(shows("Write error.")) << t.screen();
    EXPECT_EQ(t.fileText("full.mac"), "kept");
    t.fs.failWrites(kDosOk);
    EXPECT_EQ(t.fs.list("/home/user"), (std::vector<std::string>{"full.mac", "new.mac", "old.mac"}))
        << "no temporary file is left";

    // The names another user could foresee and take are no obstacle.
    for (const std::string n : {"", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9"}) t.file("old.mac" + n + ".ttt", "theirs");
    run("<F8><Ctrl-Y>old.mac<Enter>y");
    EXPECT_EQ(t.fileText("old.mac"), header() + usedTable(t.ed));
    EXPECT_EQ(t.fileText("old.mac.ttt"), "theirs");

    // A file that cannot be made: the name is asked for again. Then the
    // messages, each where a run ends, so that its box is still there.
    run("<F8><Ctrl-Y>/no/such/dir/x.mac<Enter><Esc>");
    EXPECT_TRUE(shows("Macro file to write:")) << t.screen();
    run("<F8><Ctrl-Y>old.mac<Enter>");
    EXPECT_TRUE(shows("Overlay existing file?")) << t.screen();
    run("<F8><Ctrl-Y>/no/such/dir/x.mac<Enter>");
    EXPECT_TRUE(shows("Open error.")) << t.screen();
}

// -E: the first macro of a file is played once, before the first key.
TEST(StartupMacro, TheFirstEntryOfTheFileRunsOnce) {
    struct Case {
        const char* what;
        std::string afterHeader;  // nullptr header: see below
        bool goodHeader;
        const char* message;  // nullptr: none
        const char* line1;    // of t.txt ("one" before), when there is no message
    };
    const Case cases[] = {
        {"the first of two entries", entry(kF10, 0, typed("ab")) + entry(kF9, 0, typed("z")), true, nullptr, "abone"},
        {"an entry cut short", entry(kF10, 0, typed("ab")).substr(0, 8), true, "Macro file cut short.", "one"},
        {"a header cut short", "", false, "Bad macro or incorrect macro version.", "one"},
        {"only the header", "", true, nullptr, "one"},
        {"an empty table", word(0xFFFF), true, nullptr, "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor t;
        t.file("t.txt", "one\n");
        const std::string header = macroHeader(t.ed);
        t.file("auto.mac", c.goodHeader ? header + c.afterHeader : header.substr(0, 4));
        ASSERT_EQ(t.run({"-Eauto.mac", "t.txt"}), kScriptEnded);
        if (c.message != nullptr)
            EXPECT_TRUE(t.display.contains(c.message)) << t.screen();
        else
            EXPECT_EQ(t.row(2).substr(1, std::string(c.line1).size()), c.line1) << t.screen();
        EXPECT_FALSE(t.ed.keyboard.scrapAtStart);
    }
    // A file that is not there is passed over without a word.
    TestEditor t;
    t.file("t.txt", "one\n");
    ASSERT_EQ(t.run({"-Emissing.mac", "t.txt"}), kScriptEnded);
    EXPECT_TRUE(t.display.contains("one")) << t.screen();
}

// The -E macro is played by the editing loop, once whatever the start asks
// (the files to edit, a recovery file, a macro file that fails) is answered.
TEST(StartupMacro, WaitsForWhatTheStartAsks) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* keys;  // the answers
        bool recovery;     // t.txt has a recovery file
    };
    const Case cases[] = {
        {"no file name", {"-Eauto.mac"}, "t.txt<Enter>", false},
        {"a recovery file", {"-Eauto.mac", "t.txt"}, "<Esc>", true},
        {"a bad -L after it", {"-Eauto.mac", "-Lmissing.mac", "t.txt"}, "<Esc>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEditor t;
        t.file("t.txt", "one\n");
        t.file("auto.mac", macroHeader(t.ed) + entry(kF10, 0, typed("ab")));
        if (c.recovery) t.file("t.txt.tovik-recovery", "two\n");
        t.keys(c.keys);
        ASSERT_EQ(t.run(c.args), kScriptEnded);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.row(2).substr(1, 5), "abone") << t.screen();
        EXPECT_FALSE(t.ed.keyboard.scrapAtStart);
    }
}

// A macro file may carry a macro for the start-up key: it runs before the first key.
TEST(StartupMacro, TheStartupKeysMacroRunsBeforeTheFirstKey) {
    TestEditor t;
    t.file("t.txt", "one\n");
    t.file("start.mac", macroHeader(t.ed.cfg) + entry(kStartupKeyIndex, 0, typed("s")));
    ASSERT_EQ(t.run({"-Lstart.mac", "t.txt"}), kScriptEnded);
    EXPECT_EQ(t.ed.cfg.at(cfg::KeyTable)[kStartupKeyIndex], cmd::MacroKey);
    EXPECT_EQ(t.row(2).substr(1, 4), "sone") << t.screen();
}

}  // namespace
}  // namespace tovik::test
