/*
 * Holds the command table against a second, written-out list of names indexed by code, so that a
 * code stored in a key table or macro file goes on meaning the same command. The first tests look
 * entries up by number and compare code, name and handler: the stored range, then the codes added
 * behind it, then codes past the end. The fixture tests go one step further and call the handler
 * found in an entry on a small text, to see that it acts in the right direction or on the right
 * character.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/command_table.h"
#include "edit/edit_fixture.h"

namespace tovik {
namespace {

// The stored format's commands by code: key tables, menus, built-in macros and
// macro files hold these codes, so each keeps its name and meaning.
constexpr const char* kStoredNames[] = {
    "BegFile", "BegLine", "BegScreen", "CursorDown", "CursorLeft", "CursorRight", "CursorUp", "EndFile",
    "EndLine", "EndScreen", "GotoBlockEnd", "GotoBlockBeg", "GotoLine", "HalfPageDown", "HalfPageUp",
    "RollDown", "RollUp", "MakeBotOfScreen", "MakeCtrOfScreen", "MakeTopOfScreen", "AsciiChart", "PageDown",
    "PageUp", "PrevPosition", "ScreenLeft", "ScreenRight", "ScrollDown", "ScrollUp", "WordLeft", "WordRight",
    "AddLine", "AlignIndent", "BackSpace", "DelCh", "DelLine", "DelLtWord", "DelRtWord", "DelToEol", "DupLine",
    "CopyCharAbove", "TypeChar", "InsertLine", "JoinLine", "Literal", "Return", "SplitLine", "UnKill",
    "AppendScratch", "Copy", "CopyBlock", "Cut", "DeleteBlock", "DropAnchor", "GetScratch", "NoOp",
    "MarkBlockBegin", "MarkBlockEnd", "MarkLine", "MarkWord", "MoveBlock", "Paste", "ShiftLeft", "ShiftRight",
    "StoreScratch", "UnmarkBlock", "NoOp", "ChangeFilename", "EditFile", "Exit", "File", "ExitAndEdit",
    "GlobalExit", "GlobalFile", "GlobalQuit", "GlobalSave", "EraseFile", "NextFile", "Quit", "PrevFile",
    "QuitNoPrompt", "ReadBlock", "NoOp", "SaveFile", "WriteBlock", "CloseWindow", "GrowWindow", "SplitWindow",
    "NextWindow", "OneWindow", "PrevWindow", "ShrinkWindow", "ZoomWindow", "MacroKey", "MacroRead",
    "MacroRecord", "MacroWrite", "PrintAll", "PrintBlock", "PrintFormFeed", "SetPrintLeftMargin",
    "SetPrintPageLength", "SetPTabWidth", "SetCTabWidth", "TabLeft", "TabRight", "ToggleTabsOut",
    "ToggleTabsExpand", "Find", "FindReplace", "RepeatFind", "ToggleBackups", "ToggleEnterMatching",
    "ToggleIndent", "ToggleInsert", "ToggleWordwrap", "DosCommand", "ToggleBoxDraw", "ToggleBoxType", "Escape",
    "NoOp", "MainMenu", "Match", "Help", "SetRmargin", "Shell", "UndoCursorline", "WrapPara", "TwoKeyPrefix",
    "NoOp", "ShowEntryScreen", "InsertFilename", "InsertDate", "InsertTime", "ExecuteScrap", "ToggleSmartTabs",
    "Toggle43or50Lines", "Set43or50Lines", "Set25Lines", "MarkCharacter", "MarkColumn", "CopyOverBlock",
    "PasteOver", "Upper", "Lower", "Flip", "NextPara", "PrevPara", "EndPara", "MacroPause",
    "UseFilenameWordSet", "UseDefaultWordSet", "Sort", "GotoColumn", "ResizeWindow", "CenterLine", "FillBlock",
    "MacroJumpFalse", "MacroJumpTrue", "MacroJump", "RepeatCmd", "SetPrintBotMargin", "SetPrintTopMargin",
    "ToggleSwap", "NoOp", "NoOp", "NoOp", "ListFiles", "GotoFirstNonBlank", "InsertOn", "IndentOn",
    "WordwrapOn", "SoundOn", "SoundOff", "ScreenOn", "ScreenOff", "SaveSettings", "RestoreSettings",
    "IsBegLine", "IsEndLine", "IsBlankLine", "IsLastLine", "IsFirstLine", "IsCursorInBlock",
    "ToggleShowCharValue", "SetPrintDevice", "TogglePrintLineNumbers", "SetPrintSpacing", "NoOp", "ExpandTabs",
    "CompressTabs", "MacroQuit", "MacroQuitTrue", "MacroQuitFalse", "TogglePrintPause", "DelScratch",
    "ToggleVarTabs", "SetVarTabStops", "ToggleSortIgnoreCase", "ToggleSortDescending", "SetTabType",
    "IsCursorChar", "ToggleCenterFinds", "NoOp"};

TEST(CommandTable, TheStoredCodesKeepTheirNamesAndTheAddedOnesFollow) {
    // The loop indexes the array up to kStoredCommandCount, so a list one name short or long has
    // to stop the build; otherwise the loop would overrun the array or leave names unchecked.
    static_assert(sizeof kStoredNames / sizeof kStoredNames[0] == kStoredCommandCount);
    for (int c = 0; c < kStoredCommandCount; ++c) {
        const CommandEntry& e = commandEntry(static_cast<CommandCode>(c));
        // Several codes share the name NoOp, so a matching name does not prove that the right
        // entry was found; the code kept in the entry does.
        EXPECT_EQ(e.code, c);
        EXPECT_STREQ(e.name, kStoredNames[c]) << c;
        EXPECT_STREQ(commandName(static_cast<CommandCode>(c)), kStoredNames[c]) << c;
        ASSERT_NE(e.handler, nullptr);
    }
    // The numbers are written out instead of taken from cmd::, so moving the constants and the
    // table together still fails here.
    EXPECT_STREQ(commandEntry(203).name, "Undo");
    EXPECT_STREQ(commandEntry(204).name, "Redo");
    EXPECT_STREQ(commandEntry(205).name, "ToggleUtf8View");
    EXPECT_STREQ(commandName(205), "ToggleUtf8View");
    EXPECT_EQ(cmd::Undo, 203);
    EXPECT_EQ(cmd::Redo, 204);
    EXPECT_EQ(cmd::ToggleUtf8View, 205);
}

TEST(CommandTable, CodesBeyondTheListActAsSpareOnes) {
    // kCommandCount is the first code past the list, where a bounds check that is off by one would
    // show. The two lookups differ for such codes: the entry is named NoOp, but commandName gives
    // an empty text, while a stored NoOp gives its name in both.
    for (int c : {kCommandCount, 230, 255}) {
        EXPECT_STREQ(commandEntry(static_cast<CommandCode>(c)).name, "NoOp") << c;
        EXPECT_STREQ(commandName(static_cast<CommandCode>(c)), "") << c;
    }
}

// The table calls each handler with what the list gives it: the cursor keys
// their own direction, TypeChar and IsCursorChar the key the command came with.
class TableArgument : public test::EditTest {
protected:
    // Calls the handler straight from the table, without the main loop, so no pending command or
    // repeat count takes part. Commands that need no character leave ch at 0.
    std::uint16_t run(CommandCode c, std::uint8_t ch = 0) {
        return commandEntry(c).handler(t.ed, {.ch = ch, .command = c});
    }
    // Line and column as a pair, both counted from 1.
    std::pair<std::int32_t, std::int32_t> cursor() const { return {t.ed.ring.cur().lineNo(), t.ed.ring.cur().column}; }
};

TEST_F(TableArgument, EachCursorKeyMovesItsOwnWay) {
    setLines({"abc", "def", "ghi"});
    at(2, 2);
    // The moves share one cursor, so each starts where the last one ended: from 2,2 right to 2,3,
    // down to 3,3, left to 3,2 and up to 2,2. Their order therefore matters.
    const struct {
        CommandCode code;
        std::pair<std::int32_t, std::int32_t> after;
    } moves[] = {{cmd::CursorRight, {2, 3}}, {cmd::CursorDown, {3, 3}}, {cmd::CursorLeft, {3, 2}}, {cmd::CursorUp, {2, 2}}};
    for (const auto& m : moves) {
        EXPECT_EQ(run(m.code), 1) << commandName(m.code);
        EXPECT_EQ(cursor(), m.after) << commandName(m.code);
    }
}

TEST_F(TableArgument, TheKeysCharacterIsTypedAndCompared) {
    setLines({"abc"});
    at(1, 2);
    // Column 2 of "abc" holds the b, so b compares equal and c does not; the result is the answer,
    // and the text stays as it was.
    EXPECT_EQ(run(cmd::IsCursorChar, 'b'), 1);
    EXPECT_EQ(run(cmd::IsCursorChar, 'c'), 0);
    // The x goes in before the b and gives "axbc"; typing over the b would have given "axc".
    EXPECT_EQ(run(cmd::TypeChar, 'x'), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"axbc"}));
}

}  // namespace
}  // namespace tovik
