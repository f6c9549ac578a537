#include <gtest/gtest.h>

#include <string>

#include "core/command_table.h"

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
    static_assert(sizeof kStoredNames / sizeof kStoredNames[0] == kStoredCommandCount);
    for (int c = 0; c < kStoredCommandCount; ++c) {
        const CommandEntry& e = commandEntry(static_cast<CommandCode>(c));
        EXPECT_EQ(e.code, c);
        EXPECT_STREQ(e.name, kStoredNames[c]) << c;
        EXPECT_STREQ(commandName(static_cast<CommandCode>(c)), kStoredNames[c]) << c;
        ASSERT_NE(e.handler, nullptr);
    }
    EXPECT_STREQ(commandEntry(203).name, "Undo");
    EXPECT_STREQ(commandEntry(204).name, "Redo");
    EXPECT_STREQ(commandEntry(205).name, "ToggleUtf8View");
    EXPECT_STREQ(commandName(205), "ToggleUtf8View");
    EXPECT_EQ(cmd::Undo, 203);
    EXPECT_EQ(cmd::Redo, 204);
    EXPECT_EQ(cmd::ToggleUtf8View, 205);
}

TEST(CommandTable, CodesBeyondTheListActAsSpareOnes) {
    for (int c : {kCommandCount, 230, 255}) {
        EXPECT_STREQ(commandEntry(static_cast<CommandCode>(c)).name, "NoOp") << c;
        EXPECT_STREQ(commandName(static_cast<CommandCode>(c)), "") << c;
    }
}

}  // namespace
}  // namespace tovik
