/*
 * Checks how key presses become editor commands: keys are scripted into a test editor, the reader
 * is asked for a command in a given mode, and the command and the last key's character are
 * compared. A key goes through the key table and, after a prefix, the two-key table; queued
 * commands, stuffed characters and a macro being played can supply input ahead of it. The
 * recording tests go the other way: they type between two MacroRecord keys, then play the result
 * back or measure it by the table space it took. Tests that call for commands repeatedly depend on
 * the state left by the earlier reads. The last test runs the whole editor and looks at the screen
 * instead.
 */
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "base/key_names.h"
#include "ui/macro_playback.h"

namespace tovik::test {
namespace {

using Codes = std::vector<CommandCode>;

// One row of the translation table: the scripted keys, the mode they are read in, and what must
// come out.
struct ReaderCase {
    const char* what;
    const char* script;
    // As the rows use it, 0 is editing, 1 a prompt, 2 a menu and 4 a wait for any key.
    int mode;
    CommandCode command;
    int ch;  // -1: not checked
};

// The shipped bindings, with a few keys rebound where a case needs it.
class KeyReader : public ::testing::Test {
protected:
    // Keys set to NoOp count as unbound, which brings out the reader's own fallback, such as Tab
    // typing 09h. Left and Esc get commands unlike their usual ones, so a prompt that still sees
    // CursorLeft or Escape proves that it passes over the user's binding.
    void SetUp() override {
        t.bind("Backspace", cmd::NoOp);
        t.bind("Tab", cmd::NoOp);
        t.bind("Enter", cmd::NoOp);
        t.bind("Ctrl-G", cmd::NoOp);
        t.bind("F10", cmd::NoOp);
        t.bind("Left", cmd::DelLine);
        t.bind("Esc", cmd::Help);
    }
    // GoogleTest builds a new fixture for each test, so bindings and macros made in one test do
    // not reach the next. The rows of a table inside one test do share this editor.
    TestEditor t;
};

TEST_F(KeyReader, TranslatesKeysByModeAndTable) {
    const ReaderCase cases[] = {
        {"ordinary character", "a", 0, cmd::TypeChar, 'a'},
        {"Ctrl-K b", "<Ctrl-K>b", 0, cmd::MarkBlockBegin, -1},
        {"Ctrl-K B", "<Ctrl-K>B", 0, cmd::MarkBlockBegin, -1},
        {"Ctrl-K Ctrl-B", "<Ctrl-K><Ctrl-B>", 0, cmd::MarkBlockBegin, -1},
        {"Ctrl-K b in a prompt", "<Ctrl-K>b", 1, cmd::MarkBlockBegin, -1},
        {"Ctrl-K b in a menu", "<Ctrl-K>b", 2, cmd::MarkBlockBegin, -1},
        {"Ctrl-K F1 completes no pair", "<Ctrl-K><F1>", 0, cmd::NoOp, -1},
        {"Ctrl-K is returned as it is to a wait for any key", "<Ctrl-K>", 4, cmd::TwoKeyPrefix, -1},
        {"unbound Backspace types 08h", "<Backspace>", 0, cmd::TypeChar, 0x08},
        {"unbound Tab types 09h", "<Tab>", 0, cmd::TypeChar, 0x09},
        {"unbound Enter types 0Dh", "<Enter>", 0, cmd::TypeChar, 0x0D},
        {"unbound Ctrl-letter does nothing", "<Ctrl-G>", 0, cmd::NoOp, -1},
        {"unbound F-key does nothing", "<F10>", 0, cmd::NoOp, -1},
        {"rebound Left while editing", "<Left>", 0, cmd::DelLine, -1},
        {"Left in a prompt", "<Left>", 1, cmd::CursorLeft, -1},
        {"Left in a menu", "<Left>", 2, cmd::CursorLeft, -1},
        {"Left waiting for any key", "<Left>", 4, cmd::CursorLeft, -1},
        {"Right in a prompt", "<Right>", 1, cmd::CursorRight, -1},
        {"Up in a menu", "<Up>", 2, cmd::CursorUp, -1},
        {"Down in a menu", "<Down>", 2, cmd::CursorDown, -1},
        {"rebound Esc while editing", "<Esc>", 0, cmd::Help, -1},
        {"Esc in a prompt", "<Esc>", 1, cmd::Escape, -1},
        {"unbound Enter in a prompt", "<Enter>", 1, cmd::Return, -1},
        {"grey Enter in a menu", "<grey Enter>", 2, cmd::Return, -1},
        {"Literal Ctrl-A types 01h", "<Ctrl-P><Ctrl-A>", 0, cmd::TypeChar, 0x01},
        {"Literal F1 types 00h", "<Ctrl-P><F1>", 0, cmd::TypeChar, 0x00},
        {"Literal Enter in a prompt types 0Dh", "<Ctrl-P><Enter>", 1, cmd::TypeChar, 0x0D},
        {"Literal goes to a menu as it is", "<Ctrl-P>", 2, cmd::Literal, -1},
        {"a macro key goes to a menu as it is", "<Alt-Q>", 2, cmd::MacroKey, -1},
        {"MacroRecord in a prompt starts nothing", "<Ctrl-M>x", 1, cmd::TypeChar, 'x'},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        t.keyboard.keys(c.script);
        EXPECT_EQ(t.command(c.mode), c.command);
        if (c.ch >= 0) {
            EXPECT_EQ(LastKey(t.ed).ch, c.ch);
        }
        // The whole script must be used up, even where the result is NoOp: after Ctrl-K F1 a
        // leftover F1 would be read as the start of the next row.
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_FALSE(t.ed.modes.macroRecording);
    }
}

// A zero scan code outranks the value of the character: 001Bh is typed and does not run the
// command bound to Esc, and 00E0h is not taken for the mark of a grey key.
TEST_F(KeyReader, CharactersWithScanCodeZeroAreAlwaysTyped) {
    // Alt + keypad 1 gives 00:01, a control character; UTF-8 bytes come the same way.
    for (std::uint16_t word : {0x0001, 0x001B, 0x00E0, 0x00C3}) {
        SCOPED_TRACE(word);
        t.keyboard.word(word);
        EXPECT_EQ(t.command(), cmd::TypeChar);
        // The low byte of the word is the character, the high byte the scan code.
        EXPECT_EQ(LastKey(t.ed).ch, word & 0xFF);
        EXPECT_EQ(LastKey(t.ed).keyIndex, kCharacterKeyIndex);
    }
}

TEST_F(KeyReader, GreyCursorKeysCountAsKeypadKeys) {
    // High byte 48h is the scan code, low byte E0h only marks the grey key. The reader must drop
    // the mark, so the character is 0 and the index 48h finds the keypad key's binding.
    t.keyboard.word(0x48E0);  // grey Up as the enhanced keyboard reports it
    ReadKey(t.ed, kEditingMode);
    EXPECT_EQ(LastKey(t.ed).keyIndex, 0x48);
    EXPECT_EQ(LastKey(t.ed).ch, 0);
    EXPECT_EQ(LastKey(t.ed).command, cmd::CursorUp);
}

TEST_F(KeyReader, LiteralScanCodeMakesAKeyAnOrdinaryCharacter) {
    // 1Eh is the scan code of the A key, so Ctrl-A arrives with it and is typed as 01h without a
    // look at its binding.
    t.ed.keyboard.literalScanCode = 0x1E;
    t.keys("<Ctrl-A>");
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 0x01);
}

TEST_F(KeyReader, TwoKeySequenceAsksForMoreOnlyWhileEditing) {
    t.keys("<Ctrl-K>b");
    t.ed.redraw.statusRedraw = false;
    EXPECT_EQ(t.command(kEditingMode), cmd::MarkBlockBegin);
    EXPECT_TRUE(t.ed.redraw.statusRedraw);  // the "<more>" message goes again

    t.keys("<Ctrl-K>b");
    t.ed.redraw.statusRedraw = false;
    EXPECT_EQ(t.command(kPromptMode), cmd::MarkBlockBegin);
    EXPECT_FALSE(t.ed.redraw.statusRedraw);
}

TEST_F(KeyReader, LaterGroupsOfTheSameFirstKeyAreSearchedToo) {
    // The added Ctrl-K group holds only "1". A search that stopped at the first group with the
    // right prefix would miss one of the two sequences read below.
    t.bindTwoKey("Ctrl-K", {{"1", cmd::Sort}});
    t.keys("<Ctrl-K>1<Ctrl-K>b");
    EXPECT_EQ(t.commands(), (Codes{cmd::Sort, cmd::MarkBlockBegin}));
}

TEST_F(KeyReader, QueuedCommandsAndCharactersComeBeforeKeys) {
    // This key waits in the keyboard through the whole queue check and must come out last, after
    // the queued command and both stuffed characters.
    t.keys("z");
    SetKeyCommand(t.ed, cmd::Find);
    SetPendingCommand(t.ed, true);
    EXPECT_EQ(t.command(), cmd::Find);
    EXPECT_FALSE(PendingCommand(t.ed));

    const std::uint8_t text[] = {'a', 'b'};
    StuffKeys(t.ed, text, 2);
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'a');
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'b');
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'z');

    // With no key left to read, the flag alone yields the command, and reading it clears the flag
    // so that the scrap macro starts once.
    t.ed.keyboard.scrapAtStart = true;
    EXPECT_EQ(t.command(), cmd::ExecuteScrap);
    EXPECT_FALSE(t.ed.keyboard.scrapAtStart);
}

TEST_F(KeyReader, StuffKeysKeepsAtMostEightyCharacters) {
    std::vector<std::uint8_t> text(100, 'q');
    // Index 79 is the 80th character. Finding 'e' as the last key shows that the first 80 were
    // kept and the 20 after them dropped.
    text[79] = 'e';
    StuffKeys(t.ed, text.data(), 100);
    Codes codes = t.commands();
    EXPECT_EQ(codes.size(), 80u);
    EXPECT_EQ(LastKey(t.ed).ch, 'e');
}

// --- Macro playback through the reader.

constexpr std::uint8_t kJumpDistance = 5;

TEST_F(KeyReader, MacroKeyPlaysTheMacroOfTheKey) {
    t.bind("F10", cmd::MacroKey);
    // Five bytes but three commands, since TypeChar carries its character in the next byte.
    t.addMacro(t.keyIndex("F10"), 0, {cmd::TypeChar, 'h', cmd::DelLine, cmd::TypeChar, 'i'});
    t.keys("<F10>");
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'h');
    EXPECT_TRUE(t.ed.macros.playing);
    EXPECT_EQ(t.ed.loop.macroStartKey.keyIndex, t.keyIndex("F10"));
    EXPECT_EQ(t.command(), cmd::DelLine);
    EXPECT_FALSE(t.ed.loop.macroJustEnded);
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'i');
    // Playback ends as the last command is handed out, not at the following read, so playing is
    // already false while 'i' is still to be handled.
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_TRUE(t.ed.loop.macroJustEnded);  // the last command is still delivered
}

TEST_F(KeyReader, UserMacroComesBeforeTheBuiltInOneAndPrefixMustMatch) {
    const std::uint16_t altQ = t.keyIndex("Alt-Q");
    t.keys("<Alt-Q>");
    EXPECT_EQ(t.command(), cmd::MainMenu);  // the shipped Alt-Q macro
    // Whatever is left of the built-in macro would be played before the next key.
    StopPlayback(t.ed);

    // Same key, but with a prefix. Were the prefix ignored, this earlier entry would be found
    // first and give Sort.
    t.addMacro(altQ, t.keyIndex("Ctrl-K"), {cmd::Sort});  // bound to a sequence: no match
    t.addMacro(altQ, 0, {cmd::Upper});
    t.keys("<Alt-Q>");
    EXPECT_EQ(t.command(), cmd::Upper);
}

TEST_F(KeyReader, MacroOnATwoKeySequenceMatchesItsPrefix) {
    t.bindTwoKey("Ctrl-B", {{"x", cmd::MacroKey}});
    // The second key of a sequence is looked up by its Ctrl-letter index, so a plain x matches a
    // macro stored under Ctrl-X.
    const std::uint16_t ctrlX = t.keyIndex("Ctrl-X");
    t.addMacro(ctrlX, 0, {cmd::Lower});
    t.addMacro(ctrlX, t.keyIndex("Ctrl-B"), {cmd::Flip});
    t.keys("<Ctrl-B>x");
    EXPECT_EQ(t.command(), cmd::Flip);
    EXPECT_EQ(t.ed.keyboard.savedPrefixKey, t.keyIndex("Ctrl-B"));
}

TEST_F(KeyReader, KeyWithoutAMacroReadsTheNextKey) {
    t.bind("F10", cmd::MacroKey);
    // F10 is bound to MacroKey but has no macro, so the reader goes straight on to 'a' within the
    // same call.
    t.keys("<F10>a");
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_EQ(LastKey(t.ed).ch, 'a');
    EXPECT_FALSE(t.ed.macros.playing);
}

TEST_F(KeyReader, MacroKeyDuringAPlaybackIsRefusedAndThePlaybackGoesOn) {
    t.bind("F10", cmd::MacroKey);
    // The refusal's error box takes the body's Escape; the body then goes on.
    t.addMacro(t.keyIndex("F10"), 0, {cmd::MacroKey, cmd::Escape, cmd::Upper});
    t.keys("<F10>");
    EXPECT_EQ(t.command(), cmd::Upper);
    // The Escape came from the macro body; the error box took nothing from the keyboard.
    EXPECT_EQ(t.keyboard.remaining(), 0u);
}

TEST_F(KeyReader, JumpsAreSkippedOutsideTheEditingMode) {
    // Offsets: 0-1 type x, 2 is the jump, 3-4 its distance with the low byte first, 5-6 type y.
    // Outside editing, the code and both distance bytes are passed over, or the distance would be
    // read as commands.
    const std::vector<std::uint8_t> body = {cmd::TypeChar, 'x',  cmd::MacroJump, kJumpDistance,
                                            0,            cmd::TypeChar, 'y'};
    t.bind("F10", cmd::MacroKey);
    t.addMacro(t.keyIndex("F10"), 0, body);
    t.keys("<F10>");
    EXPECT_EQ(t.commands(kPromptMode), (Codes{cmd::TypeChar, cmd::TypeChar}));
    EXPECT_EQ(LastKey(t.ed).ch, 'y');

    t.keys("<F10>");
    EXPECT_EQ(t.command(kEditingMode), cmd::TypeChar);
    EXPECT_EQ(t.command(kEditingMode), cmd::MacroJump);
    // TypeChar took offsets 0-1 and the jump code offset 2, which leaves the position on the
    // distance.
    EXPECT_EQ(t.ed.macros.playPos, 3);  // the jump's handler finds its distance here
}

TEST_F(KeyReader, MacroQuitEndsThePlayback) {
    t.bind("F10", cmd::MacroKey);
    t.addMacro(t.keyIndex("F10"), 0, {cmd::Upper, cmd::MacroQuit, cmd::Lower});
    t.keys("<F10>a");
    // MacroQuit itself is not delivered and Lower is never reached; the second command is the 'a'
    // from the keyboard.
    EXPECT_EQ(t.commands(), (Codes{cmd::Upper, cmd::TypeChar}));
    EXPECT_FALSE(t.ed.macros.playing);
}

TEST_F(KeyReader, MalformedMacroEndsWithoutReadingPastItsBody) {
    t.bind("F10", cmd::MacroKey);
    t.addMacro(t.keyIndex("F10"), 0, {cmd::Upper, cmd::TypeChar});  // no character byte
    t.keys("<F10>");
    EXPECT_EQ(t.commands(), (Codes{cmd::Upper, cmd::TypeChar}));
    // The missing character reads as 0 and the command is still delivered.
    EXPECT_EQ(LastKey(t.ed).ch, 0);
    EXPECT_FALSE(t.ed.macros.playing);
}

// --- Recording.

TEST_F(KeyReader, RecordingBindsTheKeyAndReplaysWhatWasTyped) {
    // Ctrl-M starts the recording, F10 chooses its key, and the second Ctrl-M ends it. Literal and
    // Ctrl-A are stored as one TypeChar with 01h, which is why three commands come out, now and on
    // replay.
    t.keys("<Ctrl-M><F10>ab<Ctrl-P><Ctrl-A><Ctrl-M>");
    EXPECT_EQ(t.commands(), (Codes{cmd::TypeChar, cmd::TypeChar, cmd::TypeChar}));
    EXPECT_FALSE(t.ed.modes.macroRecording);
    EXPECT_EQ(t.ed.cfg.at(cfg::KeyTable)[t.keyIndex("F10")], cmd::MacroKey);

    t.keys("<F10>");
    Codes played = t.commands();
    EXPECT_EQ(played, (Codes{cmd::TypeChar, cmd::TypeChar, cmd::TypeChar}));
    EXPECT_EQ(LastKey(t.ed).ch, 0x01);
}

TEST_F(KeyReader, RecordingIntoTheScrapMacroBindsNoKey) {
    // Enter in place of a key chooses the scrap macro. Only x and y are recorded, two bytes each,
    // hence the length of 4.
    t.keys("<Ctrl-M>aq<Enter>xy<Ctrl-M>");  // ordinary characters do not choose a key
    t.commands();
    EXPECT_EQ(ScrapKey(t.ed), kCharacterKeyIndex);
    EXPECT_EQ(ScrapLength(t.ed), 4);
    // A wholly free table shows that the recording stayed in the scrap macro.
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);
}

TEST_F(KeyReader, EscCancelsTheKeyChoice) {
    // Esc cancels here even though the fixture binds it to Help.
    t.keys("<Ctrl-M><Esc>x");
    EXPECT_EQ(t.command(), cmd::TypeChar);
    EXPECT_FALSE(t.ed.modes.macroRecording);
}

TEST_F(KeyReader, MacroRecordInAPromptEndsARecording) {
    t.keys("<Ctrl-M><F10>a");
    EXPECT_EQ(t.command(), cmd::TypeChar);
    ASSERT_TRUE(t.ed.modes.macroRecording);
    t.keys("<Ctrl-M>b");
    EXPECT_EQ(t.command(kPromptMode), cmd::TypeChar);
    EXPECT_FALSE(t.ed.modes.macroRecording);
    // The one stored entry is a header and the two bytes of 'a'; the 'b' typed after the end is
    // not in it.
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize - kMacroHeaderSize - 2);
}

TEST_F(KeyReader, RecordingStopsAtFiveHundredBytes) {
    t.keys("<Ctrl-M><F10>");
    std::string typed(250, 'k');  // 500 bytes
    t.type(typed);
    EXPECT_EQ(t.commands().size(), 250u);
    // Exactly 500 bytes still fit: 250 characters at two bytes each. The next one would need 502
    // and ends the recording.
    EXPECT_TRUE(t.ed.modes.macroRecording);
    t.keys("k");
    EXPECT_EQ(t.commands().size(), 0u);  // the key that overflowed is dropped
    EXPECT_FALSE(t.ed.modes.macroRecording);
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);  // nothing stored
}

TEST_F(KeyReader, MacroKeyWhileRecordingAppendsItsBodyAndPlaysIt) {
    t.bind("F9", cmd::MacroKey);
    t.addMacro(t.keyIndex("F9"), 0, {cmd::Upper, cmd::Lower});
    // F9's body is copied into the recording in place of a MacroKey command, which would be
    // refused when met during playback. F10 therefore replays the same four commands by itself.
    t.keys("<Ctrl-M><F10>a<F9>b<Ctrl-M>");
    EXPECT_EQ(t.commands(), (Codes{cmd::TypeChar, cmd::Upper, cmd::Lower, cmd::TypeChar}));
    t.keys("<F10>");
    EXPECT_EQ(t.commands(), (Codes{cmd::TypeChar, cmd::Upper, cmd::Lower, cmd::TypeChar}));
}

TEST_F(KeyReader, NewRecordingReplacesTheKeysOldMacro) {
    t.keys("<Ctrl-M><F10>a<Ctrl-M>");
    t.commands();
    // The key is now MacroKey: choosing it again asks before overlaying it, so
    // bind it back to free it for the test.
    t.bind("F10", cmd::NoOp);
    t.keys("<Ctrl-M><F10>bc<Ctrl-M>");
    t.commands();
    // One header and the four bytes of "bc". Had the old macro stayed, a second header and two
    // more bytes would be gone.
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize - kMacroHeaderSize - 4);
    t.keys("<F10>");
    t.commands();
    EXPECT_EQ(LastKey(t.ed).ch, 'c');
}

TEST_F(KeyReader, PausedRecordingTakesKeysWithoutRecordingThem) {
    t.keys("<Ctrl-M><F10>a");
    t.commands();
    t.ed.modes.macroPaused = true;
    t.keys("x<Enter>y<Ctrl-M>");
    // In a prompt, say: the Enter that ends the pause is consumed.
    EXPECT_EQ(t.commands(kPromptMode), (Codes{cmd::TypeChar, cmd::TypeChar}));
    EXPECT_FALSE(t.ed.modes.macroPaused);
    t.keys("<F10>");
    t.commands();
    EXPECT_EQ(ScrapLength(t.ed), 4);  // a and y
    EXPECT_EQ(LastKey(t.ed).ch, 'y');
}

TEST_F(KeyReader, EscWhilePausedAbandonsRecordingAndPlayback) {
    t.keys("<Ctrl-M><F10>a");
    t.commands();
    t.ed.modes.macroPaused = true;
    t.keys("<Esc>");
    // The Esc is used up by the pause and not delivered as a command.
    EXPECT_TRUE(t.commands(kPromptMode).empty());
    EXPECT_FALSE(t.ed.modes.macroRecording);
    EXPECT_FALSE(t.ed.modes.macroPaused);
    // The 'a' recorded before the pause is thrown away too.
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);
}

TEST_F(KeyReader, SkipOnceDropsAWholeCommand) {
    t.keys("<Ctrl-M><F10>");
    t.commands();
    // The skip must cover both bytes of the first TypeChar. If only the code were dropped, the
    // character 'a' would be left in the body and played as a command code.
    t.ed.macros.recordSkipOnce = true;
    t.keys("ab<Ctrl-M>");
    t.commands();
    t.keys("<F10>");
    EXPECT_EQ(t.commands(), (Codes{cmd::TypeChar}));
    EXPECT_EQ(LastKey(t.ed).ch, 'b');
}

TEST_F(KeyReader, RecordedCommandsKeepTheMacroBodyWellFormed) {
    t.bind("F9", cmd::IsCursorChar);
    // A key press supplies no distance for a jump. A bare jump code in the body would take the two
    // bytes of TypeChar 'z' for its distance, and the z would be lost on playback.
    t.bind("F8", cmd::MacroJumpTrue);
    t.keys("<Ctrl-M><F10><F9><F8>z<Ctrl-M>");
    t.commands();
    t.keys("<F10>");
    // Played in prompt mode, where a well-formed jump is passed over, so the check is that the
    // commands around it survive.
    EXPECT_EQ(t.commands(kPromptMode), (Codes{cmd::IsCursorChar, cmd::TypeChar}));
    EXPECT_EQ(LastKey(t.ed).ch, 'z');
}

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

// "<more>" shows only until the second key of a two-key command: then the
// status line is back, before the command runs.
TEST(TwoKeyMore, TheStatusLineComesBackWhenTheSecondKeyArrives) {
    TestEditor t;
    t.file("a.txt", "one\n");
    // Ctrl-O H splits the window, Ctrl-O N moves to the other one.
    t.keys("<Ctrl-O>h<Ctrl-O>n");
    // Both sequences are complete when the script ends, so no "<more>" may be left on the screen.
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    EXPECT_EQ(t.screen().find("<more>"), std::string::npos) << t.screen();
    // While a prompt of a two-key command is open, the status line is the
    // status line.
    t.keys("<Ctrl-K>r");
    // The keys run out while the prompt still waits for a name, so the screen is examined with the
    // prompt open.
    ASSERT_FALSE(t.runLoop());
    EXPECT_TRUE(t.screen().find("File to insert:") != std::string::npos) << t.screen();
    EXPECT_EQ(t.screen().find("<more>"), std::string::npos) << t.screen();
}

}  // namespace
}  // namespace tovik::test
