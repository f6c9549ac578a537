#include "ui/prompt.h"

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "editor_access.h"

namespace tovik {
namespace {

using testing_dialogs::DialogTest;

class PromptTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Distinct colours, so that the tests can tell them apart.
        ed.cfg.setByte(cfg::MessageColor, 0x1F);
        ed.cfg.setByte(cfg::BlockColor, 0x70);
        ed.cfg.setByte(cfg::BoxColor, 0x0E);
    }
    int ask(std::string& answer, int size = 80, bool digitsOnly = false,
            std::string* shared = nullptr) {
        const Question q{.text = "Question:", .size = size, .shared = shared, .digitsOnly = digitsOnly};
        return Prompt(ed, q, answer);
    }
};

// One run of the prompt: the default offered, the insert mode it starts in, the keys without the
// closing Enter, and the answer expected.
struct EditCase {
    const char* what;
    const char* offered;
    bool insertMode;
    std::vector<std::string_view> keys;
    const char* expected;
};

TEST_F(PromptTest, EditingKeysChangeTheAnswer) {
    // The cursor starts behind the default, so after Left it stands on the "c" of "abc": inserting
    // "x" gives "abxc", overwriting gives "abx". A character typed as first key replaces the
    // default, while a move or Backspace first keeps it for editing. The ignored F2 does not count
    // as a first key, so the "x" after it still replaces "abc".
    const EditCase cases[] = {
        {"a typed character replaces the default", "abc", true, {"x"}, "x"},
        {"insert after a move keeps the rest", "abc", true, {"Left", "x"}, "abxc"},
        {"overwrite after a move replaces", "abc", false, {"Left", "x"}, "abx"},
        {"overwrite at the end appends", "abc", false, {"End", "x", "y"}, "abcxy"},
        {"Home then type inserts in front", "abc", true, {"Home", "x"}, "xabc"},
        {"Left stops at the start", "abc", true, {"Home", "Left", "x"}, "xabc"},
        {"Right stops at the end", "abc", true, {"Right", "Right", "x"}, "abcx"},
        {"Backspace as first key keeps the default", "abc", true, {"Backspace"}, "ab"},
        {"Backspace at the start does nothing", "abc", true, {"Home", "Backspace"}, "abc"},
        {"Backspace in the middle", "abc", true, {"Left", "Backspace"}, "ac"},
        {"Del deletes at the cursor", "abc", true, {"Home", "Del"}, "bc"},
        {"Del at the end does nothing", "abc", true, {"Del"}, "abc"},
        {"DelToEol cuts at the cursor", "abcd", true, {"Home", "Right", "F6"}, "a"},
        {"DelLine empties, typing follows", "abc", true, {"Ctrl-Y", "x"}, "x"},
        {"a control key bound elsewhere is ignored", "abc", true, {"F2", "x"}, "x"},
        {"two-key editing commands work silently", "abcd", true,
         {"Home", "Right", "Ctrl-Q", "y"}, "a"},
        {"Ctrl-S and Ctrl-D move like the arrows", "abc", true,
         {"Ctrl-S", "Ctrl-S", "Ctrl-D", "x"}, "abxc"},
        {"Ins switches to overwrite for the rest", "abc", true, {"Ins", "Left", "x"}, "abx"},
        {"empty default, plain typing", "", true, {"h", "i"}, "hi"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, because Ins changes this flag and the change outlasts the
        // prompt.
        ed.cfg.setFlag(cfg::InsertMode, c.insertMode);
        for (std::string_view k : c.keys) press({k});
        press({"Enter"});
        std::string answer = c.offered;
        const int n = ask(answer);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(n, static_cast<int>(answer.size()));
    }
}

// In the UTF-8 view the keys take whole characters: a character's bytes,
// typed one key word each, go in together; Left, Right, Backspace and Del
// step over grapheme clusters (a letter with its combining mark, a wide
// character).
TEST_F(PromptTest, TheUtf8ViewEditsCharacters) {
    const char* const e = "\xC3\xA9";      // é
    const char* const wide = "\xE6\x97\xA5";  // 日
    const char* const acute = "\xCC\x81";   // a combining acute accent
    struct Case {
        const char* what;
        std::string offered;
        bool insertMode;
        std::vector<std::string> keys;  // a text to type, or <Key>
        std::string expected;
    } cases[] = {
        {"typing a letter of two bytes", "", true, {e}, e},
        {"typing a wide character", "", true, {wide}, wide},
        {"a combining mark joins the letter before it", "", true, {"e", acute, "<Left>", "x"},
         std::string("xe") + acute},
        {"Backspace takes a letter of two bytes", std::string("a") + e, true, {"<Backspace>"}, "a"},
        {"Backspace takes a letter with its mark", std::string("ae") + acute, true, {"<Backspace>"}, "a"},
        {"Backspace takes a wide character", std::string(wide) + "b", true, {"<Left>", "<Backspace>"}, "b"},
        {"Del takes a wide character", std::string(wide) + wide, true, {"<Home>", "<Del>"}, wide},
        {"Del takes a letter with its mark", std::string("e") + acute + "z", true, {"<Home>", "<Del>"}, "z"},
        {"Left and Right step over characters", std::string(e) + wide + "x", true,
         {"<Home>", "<Right>", "<Right>", "y"}, std::string(e) + wide + "yx"},
        {"overwrite replaces a whole character", std::string(wide) + "b", false, {"<Home>", "a"}, "ab"},
        {"overwrite puts a character of two bytes over one", "ab", false, {"<Home>", e}, std::string(e) + "b"},
        {"a byte that is no UTF-8 is a character of its own", "\xE9x", true, {"<Left>", "<Backspace>"}, "x"},
        {"a byte that cannot go on the sequence goes in by itself", "", true, {"\xC3", "a"}, "\xC3" "a"},
        {"a sequence cut short goes in before a move", "", true, {"\xE6\x97", "<Home>", "z"}, "z\xE6\x97"},
        {"a sequence cut short goes in before Return", "", true, {"q\xE6"}, "q\xE6"},
    };
    ed.cfg.setByte(cfg::Utf8View, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ed.cfg.setFlag(cfg::InsertMode, c.insertMode);
        // A move first, so that typing does not replace the default.
        press({"End"});
        for (const std::string& k : c.keys) {
            if (k.starts_with("<"))
                t.keys(k);
            else
                type(k);
        }
        press({"Enter"});
        std::string answer = c.offered;
        EXPECT_EQ(ask(answer), static_cast<int>(c.expected.size()));
        EXPECT_EQ(answer, c.expected);
    }
}

// The limit counts bytes; in the UTF-8 view a character that would pass it
// is refused whole, with the beep, and a longer default is cut to whole
// characters.
TEST_F(PromptTest, TheUtf8ViewRefusesACharacterThatWouldPassTheLimit) {
    ed.cfg.setByte(cfg::Utf8View, 1);
    ed.cfg.setFlag(cfg::Sound, true);
    type("ab\xC3\xA9" "c");
    press({"Enter"});
    std::string answer;
    EXPECT_EQ(ask(answer, 4), 3);  // three bytes: "ab" and "c"
    EXPECT_EQ(answer, "abc");
    EXPECT_EQ(t.display.bells, 1);

    type("a\xC3\xA9");
    press({"Enter"});
    EXPECT_EQ(ask(answer, 4), 3);
    EXPECT_EQ(answer, "a\xC3\xA9");
    EXPECT_EQ(t.display.bells, 1);

    // Inserting into a full answer pushes nothing out.
    press({"Home", "x", "Enter"});
    EXPECT_EQ(ask(answer, 4), 3);
    EXPECT_EQ(answer, "a\xC3\xA9");
    EXPECT_EQ(t.display.bells, 2);

    press({"Enter"});
    answer = "ab\xE6\x97\xA5";
    EXPECT_EQ(ask(answer, 5), 2);
    EXPECT_EQ(answer, "ab");
}

// The cursor stands after the columns of the characters before it: a wide
// character takes two cells; a long answer scrolls by whole characters.
TEST_F(PromptTest, TheCursorColumnCountsTheColumnsBeforeIt) {
    ed.cfg.setByte(cfg::Utf8View, 1);
    std::string answer = "\xE6\x97\xA5\xE6\x9C\xAC\xC3\xA9";  // 日本é: five columns
    press({"End"});
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    EXPECT_EQ(ed.video.cursor.col, 2 + 5);
    press({"Left"});
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    EXPECT_EQ(ed.video.cursor.col, 2 + 4);

    // Fifty wide characters: the last 38 of them fit before the last cell.
    answer.clear();
    for (int i = 0; i < 50; ++i) answer += "\xE6\x97\xA5";
    press({"End"});
    EXPECT_THROW(ask(answer, 1024), KeyScriptEnded);
    EXPECT_EQ(ed.video.cursor.col, 2 + 76);
}

// With the view off every byte is a character, as it always was.
TEST_F(PromptTest, WithTheViewOffEachByteIsACharacter) {
    ed.cfg.setByte(cfg::Utf8View, 0);
    type("\xC3\xA9");
    press({"Backspace", "Enter"});
    std::string answer;
    EXPECT_EQ(ask(answer), 1);
    EXPECT_EQ(answer, "\xC3");
    press({"End"});
    answer = "\xE6\x97\xA5";
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    EXPECT_EQ(ed.video.cursor.col, 2 + 3);
}

// Ins flips the editor's own setting, not a copy held by the prompt, so the flag that was true
// before the call is false after it.
TEST_F(PromptTest, InsKeepsTheModeChangedAfterThePrompt) {
    ed.cfg.setFlag(cfg::InsertMode, true);
    press({"Ins", "Enter"});
    std::string answer = "abc";
    EXPECT_EQ(ask(answer), 3);
    EXPECT_FALSE(ed.cfg.flag(cfg::InsertMode));
}

TEST_F(PromptTest, AtMostSizeLessOneCharactersAreKept) {
    ed.cfg.setFlag(cfg::InsertMode, true);
    type("abcdef");
    press({"Enter"});
    std::string answer;
    // Size 4 leaves room for three characters, so "d", "e" and "f" are dropped, and Enter is still
    // obeyed.
    EXPECT_EQ(ask(answer, 4), 3);
    EXPECT_EQ(answer, "abc");

    // Inserting into a full answer pushes its last character out.
    press({"Home", "x", "Enter"});
    // The answer of the first call, "abc", is the default here. "x" goes in at the front and "c"
    // falls off the end.
    EXPECT_EQ(ask(answer, 4), 3);
    EXPECT_EQ(answer, "xab");

    // A longer default is cut to the limit too.
    press({"Enter"});
    answer = "123456";
    EXPECT_EQ(ask(answer, 3), 2);
    EXPECT_EQ(answer, "12");
}

TEST_F(PromptTest, DigitsOnlyIgnoresOtherCharacters) {
    struct Case {
        std::vector<std::string_view> keys;
        const char* expected;
    } cases[] = {
        {{"a", "Enter"}, "12"},              // a letter is no first key: the default stays
        {{"a", "3", "b", "4", "Enter"}, "34"},  // the first digit replaces the default
        {{"End", "-", "5", "Enter"}, "125"},
    };
    for (const Case& c : cases) {
        // In the last case End keeps "12" for editing, "-" is dropped and "5" is appended, which
        // gives "125".
        for (std::string_view k : c.keys) press({k});
        std::string answer = "12";
        ask(answer, 10, true);
        EXPECT_EQ(answer, c.expected);
    }
}

TEST_F(PromptTest, EscapeCancelsAndLeavesTheSharedTextAlone) {
    std::string shared = "old.txt";
    std::string answer;
    type("new");
    press({"Esc"});
    EXPECT_EQ(Prompt(ed, {.text = "File:", .size = 80, .shared = &shared}, answer), -1);
    EXPECT_EQ(shared, "old.txt");
    EXPECT_EQ(answer, "old.txt");  // the edits are not kept either
}

TEST_F(PromptTest, ReturnCopiesTheAnswerIntoTheSharedText) {
    std::string shared = "abcdef";
    std::string answer = "ignored";
    press({"Backspace", "x", "Enter"});
    // The shared text is the default, cut to the limit.
    EXPECT_EQ(Prompt(ed, {.text = "File:", .size = 5, .shared = &shared}, answer), 4);
    EXPECT_EQ(answer, "abcx");
    EXPECT_EQ(shared, "abcx");

    // An empty answer is 0, and is copied back as well.
    press({"Ctrl-Y", "Enter"});
    EXPECT_EQ(Prompt(ed, {.text = "File:", .size = 80, .shared = &shared}, answer), 0);
    EXPECT_EQ(shared, "");
}

TEST_F(PromptTest, ShowsTheQuestionAndTheHighlightedDefaultInABox) {
    std::string answer = "abc";
    press({"End"});  // the script ends on the next read, with the prompt still open
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    // No file loaded: the box opens just below the cursor row (row 1).
    const int top = 2;
    EXPECT_EQ(glyphAt(1, top), 0xDA);  // single-line frame
    EXPECT_EQ(text(2, top + 1, 9), "Question:");
    EXPECT_EQ(text(2, top + 2, 4), "abc ");
    EXPECT_EQ(attrAt(2, top + 2), 0x1F);  // End counted as a key: no longer highlighted
    EXPECT_EQ(ed.video.cursor.row, top + 2);
    EXPECT_EQ(ed.video.cursor.col, 5);
}

TEST_F(PromptTest, TheDefaultIsHighlightedUntilTheFirstKey) {
    std::string answer = "abc";
    // With no key queued, the first read ends the script and the default is still untouched.
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    // Columns 2 and 4 hold the first and last character of "abc"; both have the block colour given
    // in SetUp.
    EXPECT_EQ(attrAt(2, 4), 0x70);
    EXPECT_EQ(attrAt(4, 4), 0x70);
}

TEST_F(PromptTest, ALongAnswerScrollsToKeepTheCursorVisible) {
    // 80 columns: the box's inside is 78 cells wide.
    std::string answer(100, 'a');
    // Neighbouring digits differ, so a view scrolled one cell too far or too little would fail the
    // comparison.
    for (int i = 0; i < 100; ++i) answer[static_cast<std::size_t>(i)] = static_cast<char>('0' + i % 10);
    press({"End"});
    EXPECT_THROW(ask(answer, 1024), KeyScriptEnded);
    // The cursor sits on the last inside cell, after the 77 last characters.
    EXPECT_EQ(ed.video.cursor.col, 79);
    // Columns 2 to 78 show 77 characters and column 79 is left for the cursor, so the view starts
    // at offset 100 - 77 = 23.
    EXPECT_EQ(text(2, 4, 77), answer.substr(23, 77));
    EXPECT_EQ(text(79, 4, 1), " ");

    press({"Home"});
    EXPECT_THROW(ask(answer, 1024), KeyScriptEnded);
    EXPECT_EQ(ed.video.cursor.col, 2);
    // With the cursor at the start no cell is needed behind the text, and all 78 inside cells show
    // characters.
    EXPECT_EQ(text(2, 4, 78), answer.substr(0, 78));
}

TEST_F(PromptTest, FileNamePromptsTakeLongNames) {
    const std::string longName = "/" + std::string(1022, 'n');
    std::string answer;
    type(longName);
    press({"Enter"});
    EXPECT_EQ(Prompt(ed, {.text = "File:", .size = 1024}, answer), 1023);
    EXPECT_EQ(answer, longName);
}

TEST_F(PromptTest, APasteIsTypedUpToItsFirstLineBreak) {
    std::string answer = "old";
    // The line break drops "cd" but does not accept the answer: "ab" replaces "old", and the
    // prompt goes on to read "x".
    paste("ab\ncd\n");
    press({"x", "Enter"});  // typed again: accepted normally
    EXPECT_EQ(ask(answer), 3);
    EXPECT_EQ(answer, "abx");
}

TEST_F(PromptTest, PastedControlCharactersAreTypedNotObeyed) {
    std::string answer;
    paste("a\x19\tb");  // Ctrl-Y would empty the answer if obeyed
    press({"Enter"});
    // The four characters are "a", 0x19, the tab and "b"; both control characters count towards
    // the length.
    EXPECT_EQ(ask(answer), 4);
    EXPECT_EQ(answer, "a\x19\tb");
}

TEST_F(PromptTest, PasteWithAnEmptyScrapBufferDoesNothing) {
    std::string answer = "abc";
    // The paste key must not count as typing here, or the default would be lost.
    press({"grey *", "Enter"});
    EXPECT_EQ(ask(answer), 3);
    EXPECT_EQ(answer, "abc");
}

TEST_F(PromptTest, PasteTypesTheFirstScrapLine) {
    FileRecord scrap(ed);
    scrap.kind = RecordKind::Buffer;
    ASSERT_TRUE(scrap.text.create());
    std::string first;
    for (int i = 0; i < 100; ++i) first += static_cast<char>('a' + i % 26);
    // The second line is there to show that the paste stops after the first.
    for (const std::string& line : {first, std::string("second line")}) {
        ASSERT_TRUE(appendLine(ed, scrap, reinterpret_cast<const std::uint8_t*>(line.data()),
                               static_cast<std::uint16_t>(line.size())));
    }
    ed.ring.sys1Buffer = &scrap;

    // As the first key it replaces the default; only 80 characters come.
    std::string answer = "old";
    press({"grey *", "Enter"});
    // Size 200 would allow 199 characters, so the 80 comes from the paste and not from the
    // answer's limit.
    EXPECT_EQ(ask(answer, 200), 80);
    EXPECT_EQ(answer, first.substr(0, 80));

    // Later it inserts at the cursor.
    answer = "<>";
    press({"Left", "grey *", "Enter"});
    // Left puts the cursor on ">", so the result is 1 + 80 + 1 = 82 characters.
    EXPECT_EQ(ask(answer, 200), 82);
    EXPECT_EQ(answer, "<" + first.substr(0, 80) + ">");

    // Cut to the answer's limit like typed characters.
    answer.clear();
    press({"grey *", "Enter"});
    EXPECT_EQ(ask(answer, 6), 5);
    EXPECT_EQ(answer, "abcde");
    // scrap is a local of this test, so the ring must let go of it before it is destroyed.
    ed.ring.sys1Buffer = nullptr;
}

TEST_F(PromptTest, InsertFilenameTypesTheCurrentFileName) {
    t.bind("F9", cmd::InsertFilename);
    std::string answer = "default";
    press({"F9", "Enter"});  // no file open: nothing is typed
    EXPECT_EQ(ask(answer), 7);
    EXPECT_EQ(answer, "default");

    FileRecord record(ed);
    ed.ring.currentRecord = &record;
    ed.ring.cur().name = "/home/user/notes.txt";
    press({"F9", "Enter"});
    // As first key the name replaces "default", just as a typed character would.
    EXPECT_EQ(ask(answer), 20);
    EXPECT_EQ(answer, "/home/user/notes.txt");
    answer = "cp  x";
    // Three steps from the start put the cursor between the two spaces of "cp  x"; the 20
    // characters of the name make 5 + 20 = 25.
    press({"Home", "Right", "Right", "Right", "F9", "Enter"});
    EXPECT_EQ(ask(answer), 25);
    EXPECT_EQ(answer, "cp /home/user/notes.txt x");
    // The record is local too, and the pointer must not outlive it.
    ed.ring.currentRecord = nullptr;
}

TEST_F(PromptTest, MacroPauseRunsItsHandler) {
    t.bind("F9", cmd::MacroPause);
    std::string answer;
    ed.modes.macroRecording = true;
    press({"F9"});
    // The pause does not end the prompt: it goes back for another key and finds the script empty.
    EXPECT_THROW(ask(answer), KeyScriptEnded);
    EXPECT_TRUE(ed.modes.macroPaused);
}

TEST_F(PromptTest, TheBoxOpensAboveTheCursorLineWhenThereIsRoom) {
    ed.ring.fileCount = 1;
    ed.windows.cur().top = 1;
    std::string answer;
    struct Case {
        int cursorRow;
        int boxTop;
    };
    for (const Case c : {Case{10, 6}, Case{4, 5}, Case{24, 20}}) {
        SCOPED_TRACE(c.cursorRow);
        ed.ring.cur().cursorRow = c.cursorRow;
        EXPECT_THROW(ask(answer), KeyScriptEnded);
        EXPECT_EQ(glyphAt(1, c.boxTop), 0xDA);
        EXPECT_EQ(text(2, c.boxTop + 1, 9), "Question:");
        EXPECT_EQ(ed.video.cursor.row, c.boxTop + 2);
        ClosePopup(ed);
    }
    ed.ring.fileCount = 0;
}

TEST_F(PromptTest, WithoutRoomForABoxTheStatusLineIsUsed) {
    // Four boxes open: no fifth one.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(OpenPopup(ed, 30, 10, 40, 12, kFrameSingle, ""), 1);
    FullScreenWindow(ed);
    WindowRecord win;
    win.left = 1;
    win.width = 20;
    win.statusRow = 25;
    ed.windows.currentWindow = &win;
    // Cleared first, so that the true expected at the end can come only from the prompt.
    ed.redraw.statusRedraw = false;

    std::string answer;
    type("abcdefghijklmnop");
    press({"Enter"});
    // "Question:" takes 9 of the 20 columns; 10 characters fit after it.
    EXPECT_EQ(ask(answer), 10);
    EXPECT_EQ(answer, "abcdefghij");
    EXPECT_EQ(text(1, 25, 20), "Question:abcdefghij ");
    EXPECT_TRUE(ed.redraw.statusRedraw);
    ed.windows.currentWindow = nullptr;
}

TEST_F(PromptTest, WithScreenUpdatingSuspendedNothingIsDrawn) {
    ed.redraw.screenOff = true;
    const std::vector<Cell> before = ed.video.cells;
    std::string answer = "abc";
    // End keeps the default, so "d" is appended: editing works as usual while the cells stay as
    // they were.
    press({"End", "d", "Enter"});
    EXPECT_EQ(ask(answer), 4);
    EXPECT_EQ(answer, "abcd");
    EXPECT_EQ(ed.video.cells, before);
}

TEST_F(PromptTest, TheScreenAndAttributeComeBackAfterwards) {
    const std::vector<Cell> before = ed.video.cells;
    // A value unlike the three colours of SetUp, so that an attribute left behind by the prompt
    // would show.
    ed.video.currentAttr = 0x42;
    std::string answer;
    press({"x", "Enter"});
    ask(answer);
    EXPECT_EQ(ed.video.cells, before);
    EXPECT_EQ(ed.video.currentAttr, 0x42);
}

}  // namespace
}  // namespace tovik
