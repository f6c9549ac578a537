// The commands that make macros programmable: tests, jumps, quits and mode
// switches, played from macro bodies; malformed bodies, spare codes, endless
// macros and the built-in macros whose commands exist.
#include <gtest/gtest.h>

#include "macro_fixture.h"
#include "ui/macro_commands.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

// A code with no command behind it. In a macro body it counts as a failure, so MacroQuitFalse
// right after it quits; bound to a key it does nothing.
constexpr std::uint8_t kSpare = 230;

class MacroProgram : public MacroTest {};

// The tests are called as plain functions here, so their 1 or 0 is checked apart from the jumps
// and quits that act on it.
TEST_F(MacroProgram, TestsAnswerForTheCursorAndItsLine) {
    using Test = std::uint16_t (*)(UiState&);
    struct Case {
        const char* what;
        Lines text;
        std::int32_t line, col;
        Test test;
        std::uint16_t answer;
    };
    const Case cases[] = {
        {"column 1", {"ab"}, 1, 1, IsBegLine, 1},
        {"column 2", {"ab"}, 1, 2, IsBegLine, 0},
        {"past the text", {"ab"}, 1, 3, IsEndLine, 1},
        {"on the last character", {"ab"}, 1, 2, IsEndLine, 0},
        {"on trailing blanks, which are not kept", {"ab  "}, 1, 3, IsEndLine, 1},
        {"on the line after the last", {"ab"}, 2, 1, IsEndLine, 1},
        {"empty line", {""}, 1, 1, IsBlankLine, 1},
        {"blanks and a tab", {" \t "}, 1, 1, IsBlankLine, 1},
        {"text after a blank", {" x"}, 1, 1, IsBlankLine, 0},
        {"the last line", {"a", "b"}, 2, 1, IsLastLine, 1},
        {"past the last line", {"a", "b"}, 3, 1, IsLastLine, 1},
        {"a line before the last", {"a", "b"}, 1, 1, IsLastLine, 0},
        {"the first line", {"a", "b"}, 1, 1, IsFirstLine, 1},
        {"the second line", {"a", "b"}, 2, 1, IsFirstLine, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLines(c.text);
        at(c.line, c.col);
        EXPECT_EQ(c.test(t.ed), c.answer);
    }
    // Trailing blanks kept: the blank is part of the line.
    t.ed.cfg.setFlag(cfg::RemoveTrailingBlanks, false);
    setLines({"ab  "});
    // The same text and column gave 1 in the table above, so only the flag accounts for the 0.
    at(1, 3);
    EXPECT_EQ(IsEndLine(t.ed), 0);
}

TEST_F(MacroProgram, CursorInBlockAndCursorChar) {
    setLines({"abcd", "efgh", "ijkl"});
    markBlock(kColumnBlock, 1, 2, 2, 4);  // columns 2 and 3 of lines 1 and 2
    // The block's end column is the first one outside it: 2,3 is in and 2,4 is out. The last two
    // places lie left of the block and below it.
    const struct {
        std::int32_t line, col;
        std::uint16_t inBlock;
    } places[] = {{1, 2, 1}, {2, 3, 1}, {2, 4, 0}, {1, 1, 0}, {3, 2, 0}};
    for (const auto& p : places) {
        at(p.line, p.col);
        EXPECT_EQ(IsCursorInBlock(t.ed), p.inBlock) << p.line << "," << p.col;
    }
    markBlock(kLineBlock, 2, 1, 2, kMaxLineLength + 1);
    // A line block takes in the whole width of its lines, so a column far past the four characters
    // of "efgh" still counts as inside.
    at(2, 900);
    EXPECT_EQ(IsCursorInBlock(t.ed), 1);

    // In a macro the character comes after the code; past the text it is a blank.
    const struct {
        std::int32_t col;
        char ch;
        const char* after;  // the macro types y when the test holds, then z
    } chars[] = {{2, 'b', "aYzbcd"}, {2, 'x', "azbcd"}, {9, ' ', "abcd    Yz"}};
    for (const auto& c : chars) {
        SCOPED_TRACE(c.ch);
        setLines({"abcd"});
        at(1, c.col);
        // The typed part is four bytes, a TypeChar code and its character twice. A false test
        // jumps over the first two, so Y is left out and z is typed either way. In column 9 typing
        // first fills the gap after "abcd" with four blanks.
        play(Body{cmd::IsCursorChar, static_cast<std::uint8_t>(c.ch)} + jump(cmd::MacroJumpFalse, 2) + typed("Yz"));
        EXPECT_EQ(lines(), (Lines{c.after}));
    }
}

TEST_F(MacroProgram, JumpsAndQuitsFollowTheResultBeforeThem) {
    // A jump is three bytes, its code and a two-byte distance, and the distance counts from the
    // byte after the jump. A negative one therefore has to cover the jump's own three bytes as
    // well.
    struct Case {
        const char* what;
        Body body;
        std::string after;  // line 1, from "one" with the cursor at its start
    };
    // In the loop case the body is 10 bytes: JumpTrue ends at byte 4 and its 6 lead to the end,
    // while the last jump's -10 leads back to the test. A target outside the body ends the macro
    // and is not moved to the nearest end; otherwise the -50 case would type a without stopping.
    // The last case types a zero byte, so its expected string needs an explicit length.
    const Case cases[] = {
        {"JumpFalse after a false test jumps", Body{cmd::IsEndLine} + jump(cmd::MacroJumpFalse, 2) + typed("ab"), "bone"},
        {"JumpFalse after a true test goes on", Body{cmd::IsBegLine} + jump(cmd::MacroJumpFalse, 2) + typed("ab"), "abone"},
        {"JumpTrue after a true test jumps", Body{cmd::IsBegLine} + jump(cmd::MacroJumpTrue, 2) + typed("ab"), "bone"},
        {"JumpTrue after a false test passes its 0 on",
         Body{cmd::IsEndLine} + jump(cmd::MacroJumpTrue, 2) + Body{cmd::MacroQuitFalse} + typed("a"), "one"},
        {"Jump always jumps", jump(cmd::MacroJump, 2) + typed("ab"), "bone"},
        {"a jump back loops until a test ends it",
         Body{cmd::IsEndLine} + jump(cmd::MacroJumpTrue, 6) + Body{cmd::CursorRight} + typed("-") +
             jump(cmd::MacroJump, -10),
         "o-n-e-"},
        {"a jump past the end ends the macro", typed("a") + jump(cmd::MacroJump, 100) + typed("b"), "aone"},
        {"a jump to before the start ends the macro", typed("a") + jump(cmd::MacroJump, -50) + typed("b"), "aone"},
        {"a jump to the end ends the macro", typed("a") + jump(cmd::MacroJump, 0), "aone"},
        {"a distance cut off by the end", typed("a") + Body{cmd::MacroJump, 0x05}, "aone"},
        {"a jump without its distance", typed("a") + Body{cmd::MacroJump}, "aone"},
        {"QuitTrue after success quits", Body{cmd::IsBegLine, cmd::MacroQuitTrue} + typed("a"), "one"},
        {"QuitTrue after failure goes on", Body{cmd::IsEndLine, cmd::MacroQuitTrue} + typed("a"), "aone"},
        {"QuitFalse after failure quits", Body{cmd::IsEndLine, cmd::MacroQuitFalse} + typed("a"), "one"},
        {"a spare code fails", Body{kSpare, cmd::MacroQuitFalse} + typed("a"), "one"},
        {"NoOp fails", Body{cmd::NoOp, cmd::MacroQuitFalse} + typed("a"), "one"},
        {"MacroQuit ends the macro", typed("a") + Body{cmd::MacroQuit} + typed("b"), "aone"},
        {"a character cut off by the end", typed("a") + Body{cmd::TypeChar}, std::string("a\0one", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLines({"one", "two"});
        play(c.body);
        // Malformed bodies must end as cleanly as the others, with the editor reading the keyboard
        // again.
        EXPECT_FALSE(t.ed.macros.playing);
        EXPECT_EQ(lines().front(), c.after);
    }
}

// The body is 11 bytes, so the jump of -11 returns to EndLine. JumpTrue ends at byte 7, and its 4
// pass over CursorDown and the jump back, straight to the end.
TEST_F(MacroProgram, LoopOverEveryLineStopsAtTheLastOne) {
    setLines({"one", "two", "three"});
    // EndLine ; IsLastLine JumpTrue(end) CursorDown Jump(start)
    play(Body{cmd::EndLine} + typed(";") + Body{cmd::IsLastLine} + jump(cmd::MacroJumpTrue, 4) +
         Body{cmd::CursorDown} + jump(cmd::MacroJump, -11));
    EXPECT_EQ(lines(), (Lines{"one;", "two;", "three;"}));
    // The test stands before CursorDown, so the cursor stays on the last line and does not move
    // below it.
    EXPECT_EQ(line(), 3);
}

// A switch gives 1 only when it changed the setting, so a macro can branch on whether there was
// anything to do.
TEST_F(MacroProgram, SwitchesTellWhetherTheyChangedSomething) {
    using Command = std::uint16_t (*)(UiState&);
    struct Case {
        const char* what;
        Command command;
        Field setting;
        bool before;
        std::uint16_t result;
        bool after;
    };
    const Case cases[] = {
        {"InsertOn from off", InsertOn, cfg::InsertMode, false, 1, true},
        {"InsertOn when on", InsertOn, cfg::InsertMode, true, 0, true},
        {"IndentOn from off", IndentOn, cfg::AutoIndent, false, 1, true},
        {"IndentOn when on", IndentOn, cfg::AutoIndent, true, 0, true},
        {"WordwrapOn from off", WordwrapOn, cfg::WordWrap, false, 1, true},
        {"WordwrapOn when on", WordwrapOn, cfg::WordWrap, true, 0, true},
        {"SoundOn from off", SoundOn, cfg::Sound, false, 1, true},
        {"SoundOn when on", SoundOn, cfg::Sound, true, 0, true},
        {"SoundOff from on", SoundOff, cfg::Sound, true, 1, false},
        {"SoundOff when off", SoundOff, cfg::Sound, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg.setFlag(c.setting, c.before);
        t.ed.redraw.statusRedraw = false;
        EXPECT_EQ(c.command(t.ed), c.result);
        EXPECT_EQ(t.ed.cfg.flag(c.setting), c.after);
    }

    EXPECT_EQ(ScreenOff(t.ed), 1);
    EXPECT_EQ(ScreenOff(t.ed), 0);
    EXPECT_TRUE(t.ed.redraw.screenOff);
    EXPECT_EQ(ScreenOn(t.ed), 1);
    EXPECT_EQ(ScreenOn(t.ed), 0);
    // Windows may have changed while nothing was shown, so turning the screen on has to ask for
    // all of them to be drawn.
    EXPECT_TRUE(t.ed.redraw.forceAllWindows);

    // Saved, changed, put back.
    const Field modes[] = {cfg::Sound, cfg::WordWrap, cfg::AutoIndent, cfg::InsertMode};
    // The parity of a field's offset gives its value, so the check below can work it out again
    // without a list. The second loop sets the opposite, and a mode that is not put back shows up.
    for (Field f : modes) t.ed.cfg.setFlag(f, f.offset % 2 == 0);
    EXPECT_EQ(SaveSettings(t.ed), 1);
    for (Field f : modes) t.ed.cfg.setFlag(f, f.offset % 2 != 0);
    t.ed.redraw.screenOff = true;
    EXPECT_EQ(RestoreSettings(t.ed), 1);
    for (Field f : modes) EXPECT_EQ(t.ed.cfg.flag(f), f.offset % 2 == 0) << f.offset;
    // The screen was on at the save and off just before the restore, so the restore has to turn it
    // on as well.
    EXPECT_FALSE(t.ed.redraw.screenOff);
}

TEST_F(MacroProgram, RestoreSettingsWithNothingSavedChangesNothing) {
    const Field modes[] = {cfg::Sound, cfg::WordWrap, cfg::AutoIndent, cfg::InsertMode};
    // All modes start on, so a restore from empty storage would show as modes turned off. With
    // insert mode off, typing ab over "one" would give "abe".
    for (Field f : modes) t.ed.cfg.setFlag(f, true);
    play(Body{cmd::RestoreSettings} + typed("ab"));
    EXPECT_EQ(lines().front(), "abone") << "typing still inserts";
    for (Field f : modes) EXPECT_TRUE(t.ed.cfg.flag(f)) << f.offset;
    EXPECT_EQ(RestoreSettings(t.ed), 0);
}

TEST_F(MacroProgram, TheScreenComesBackWhenTheMacroThatTurnedItOffEnds) {
    play(Body{cmd::ScreenOff} + typed("ab"));
    EXPECT_FALSE(t.ed.redraw.screenOff);
    // The flag alone does not prove a redraw; the text typed while the screen was off must also be
    // on it.
    EXPECT_TRUE(shows("abone")) << t.screen();
}

TEST_F(MacroProgram, SpareCodesAreNoCommand) {
    t.bind("F10", kSpare);
    run("<F10>a");
    EXPECT_EQ(lines().front(), "aone");
    // The cursor is still after the a, so b lands in column 2. Failing codes do not end a macro by
    // themselves; it goes on to the typing.
    play(Body{kSpare, 255, 205} + typed("b"));
    EXPECT_EQ(lines().front(), "abone");
}

TEST_F(MacroProgram, MacrosThatGiveNoCommandDoNotHangTheReader) {
    // Its own key, again and again: the key reader drops the second start.
    play(Body{cmd::MacroKey}, "a");
    // The a comes from the keyboard, which shows that the reader got back to it.
    EXPECT_EQ(lines().front(), "aone");
    // In a prompt the jump is passed over, so nothing is left but the key.
    ClearMacros(t.ed);
    // The jump of -3 leads back to itself, so obeying it in the prompt would loop without giving a
    // key. The prompt takes the 2 and Enter from the keyboard instead.
    macroOn("F11", jump(cmd::MacroJump, -3) + Body{cmd::MacroKey});
    run("<Ctrl-J><F11>2<Enter>");
    EXPECT_EQ(line(), 2);
}

TEST_F(MacroProgram, BreakEndsAMacroThatLoopsForEver) {
    // Set before play, which returns only once the macro has ended. The jump of -4 covers
    // CursorRight and itself, so nothing in the body stops the loop.
    t.keyboard.breakAtPoll(200);
    play(Body{cmd::CursorRight} + jump(cmd::MacroJump, -4));
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_TRUE(shows("INTERRUPTED")) << t.screen();
}

TEST_F(MacroProgram, BuiltInMacrosOnALineWithoutAWord) {
    setLines({"", "two"});
    // Ctrl-]: no name at the cursor, so it jumps to its last code, which
    // puts the word set back; no file is asked for.
    run("<Ctrl-]>");
    EXPECT_FALSE(t.ed.cursorMoves.fileNameWordSet);
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_FALSE(shows("File(s) to edit:")) << t.screen();
    // Alt-=: no word to look for, so it quits before Find.
    run("<Alt-=>");
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_EQ(t.ed.loop.previousCommandKey.keyIndex, t.keyIndex("Alt-="));  // the macro is what repeats
    EXPECT_EQ(lines(), (Lines{"", "two"}));
}

TEST(BuiltInMacros, OnAWordTheyFindItOrOpenTheFileItNames) {
    // Alt-=: the word at the cursor is looked for further on.
    {
        TestEditor t;
        t.file("a.txt", "foo bar\ntwo foo\nthree\n");
        // The cursor is on the second letter of foo, yet the whole word is taken: the match begins
        // at column 5 of "two foo", where "oo" alone would be found at column 6.
        t.keys("<Right><Alt-=>");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        EXPECT_FALSE(t.ed.macros.playing);
        EXPECT_EQ(t.ed.ring.cur().lineNo(), 2) << t.screen();
        EXPECT_EQ(t.ed.ring.cur().column, 5);
        // Saving and comparing the file shows that the macro only moved the cursor and typed
        // nothing into the text.
        t.keys("<Ctrl-K>s");
        t.runLoop();
        EXPECT_EQ(t.fileText("a.txt"), "foo bar\ntwo foo\nthree\n");
    }
    // Ctrl-]: the name at the cursor (with its dot) is opened.
    {
        TestEditor t;
        t.file("a.txt", "see b.txt here\n");
        t.file("b.txt", "bee\n");
        // Five steps put the cursor in column 6, on the dot itself, so the name is found only if
        // the dot counts as part of a word.
        t.keys("<Right><Right><Right><Right><Right><Ctrl-]>");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        EXPECT_FALSE(t.ed.macros.playing);
        EXPECT_NE(t.ed.ring.cur().name.find("b.txt"), std::string::npos) << t.screen();
        // The wider word set must be put back after a successful open too, or later word commands
        // would go on using it.
        EXPECT_FALSE(t.ed.cursorMoves.fileNameWordSet);
    }
}

}  // namespace
}  // namespace tovik::test
