// Every command: its code, its name, its handler, the group that declares the
// handler and the argument the command table calls it with, in code order.
// The codes are a stored format (key tables, menus, built-in macros and macro
// files hold them), so each keeps its meaning for good; codes 203 on are this
// editor's own additions. The enum of codes, the table of names, the table of
// handlers and the handlers' declarations are all made from this one list:
//
//   C(code, Name, Handler, group, argument)  a command
//   S(code)                                  a spare code: named "NoOp", it does nothing
//
// The group names the header that declares the handler (edit: edit_commands.h,
// macro: ui/macro_commands.h, ...; see base/command_handlers.h). The argument
// is noArg for a handler that takes its layer's state alone, theKey for one
// that also takes the key the command came with (the character TypeChar
// types, the one IsCursorChar compares, the code that opened the menus), or a value the handler takes (the
// direction of a cursor key). Codes 3..6 share one handler, as do the window
// resize codes; the codes whose meaning lies in the key reader (Literal,
// MacroKey, TwoKeyPrefix, MacroQuit) run DoNothing.
//
// Names kept from the DOS design, as they are on Linux:
//   DosCommand         asks "Execute what:" and runs the line through the shell ($SHELL, else /bin/sh)
//   Shell              runs the shell ($SHELL, else /bin/sh) on the terminal
//   ToggleSwap         keeps and shows the swap setting; nothing is swapped out
//   ShowEntryScreen    shows the terminal's screen as it was before the editor started
//   Toggle43or50Lines, Set43or50Lines, Set25Lines
//                      ask the terminal for 43 or 50 rows, or 25 (a terminal may refuse)
#pragma once

#define TOVIK_COMMAND_LIST(C, S) \
    C(0, BegFile, BegFile, edit, noArg) \
    C(1, BegLine, BegLine, edit, noArg) \
    C(2, BegScreen, BegScreen, edit, noArg) \
    C(3, CursorDown, CursorKey, edit, CursorDirection::Down) \
    C(4, CursorLeft, CursorKey, edit, CursorDirection::Left) \
    C(5, CursorRight, CursorKey, edit, CursorDirection::Right) \
    C(6, CursorUp, CursorKey, edit, CursorDirection::Up) \
    C(7, EndFile, EndFile, edit, noArg) \
    C(8, EndLine, EndLine, edit, noArg) \
    C(9, EndScreen, EndScreen, edit, noArg) \
    C(10, GotoBlockEnd, GotoBlockEnd, block, noArg) \
    C(11, GotoBlockBeg, GotoBlockBeg, block, noArg) \
    C(12, GotoLine, GotoLine, edit, noArg) \
    C(13, HalfPageDown, HalfPageDown, edit, noArg) \
    C(14, HalfPageUp, HalfPageUp, edit, noArg) \
    C(15, RollDown, RollDown, edit, noArg) \
    C(16, RollUp, RollUp, edit, noArg) \
    C(17, MakeBotOfScreen, MakeBotOfScreen, edit, noArg) \
    C(18, MakeCtrOfScreen, MakeCtrOfScreen, edit, noArg) \
    C(19, MakeTopOfScreen, MakeTopOfScreen, edit, noArg) \
    C(20, AsciiChart, AsciiChart, edit, noArg) \
    C(21, PageDown, PageDown, edit, noArg) \
    C(22, PageUp, PageUp, edit, noArg) \
    C(23, PrevPosition, PrevPosition, edit, noArg) \
    C(24, ScreenLeft, ScreenLeft, edit, noArg) \
    C(25, ScreenRight, ScreenRight, edit, noArg) \
    C(26, ScrollDown, ScrollDown, edit, noArg) \
    C(27, ScrollUp, ScrollUp, edit, noArg) \
    C(28, WordLeft, WordLeft, edit, noArg) \
    C(29, WordRight, WordRight, edit, noArg) \
    C(30, AddLine, AddLine, edit, noArg) \
    C(31, AlignIndent, AlignIndent, edit, noArg) \
    C(32, BackSpace, BackSpace, edit, noArg) \
    C(33, DelCh, DelCh, edit, noArg) \
    C(34, DelLine, DelLine, edit, noArg) \
    C(35, DelLtWord, DelLtWord, edit, noArg) \
    C(36, DelRtWord, DelRtWord, edit, noArg) \
    C(37, DelToEol, DelToEol, edit, noArg) \
    C(38, DupLine, DupLine, edit, noArg) \
    C(39, CopyCharAbove, CopyCharAbove, edit, noArg) \
    C(40, TypeChar, TypeChar, edit, theKey) \
    C(41, InsertLine, InsertLine, edit, noArg) \
    C(42, JoinLine, JoinLine, edit, noArg) \
    C(43, Literal, DoNothing, core, noArg) \
    C(44, Return, Return, edit, noArg) \
    C(45, SplitLine, SplitLine, edit, noArg) \
    C(46, UnKill, UnKill, edit, noArg) \
    C(47, AppendScratch, AppendScratch, block, noArg) \
    C(48, Copy, Copy, block, noArg) \
    C(49, CopyBlock, CopyBlock, block, noArg) \
    C(50, Cut, Cut, block, noArg) \
    C(51, DeleteBlock, DeleteBlock, block, noArg) \
    C(52, DropAnchor, DropAnchor, block, noArg) \
    C(53, GetScratch, GetScratch, block, noArg) \
    S(54) \
    C(55, MarkBlockBegin, MarkBlockBegin, block, noArg) \
    C(56, MarkBlockEnd, MarkBlockEnd, block, noArg) \
    C(57, MarkLine, MarkLine, block, noArg) \
    C(58, MarkWord, MarkWord, block, noArg) \
    C(59, MoveBlock, MoveBlock, block, noArg) \
    C(60, Paste, Paste, block, noArg) \
    C(61, ShiftLeft, ShiftLeft, edit, noArg) \
    C(62, ShiftRight, ShiftRight, edit, noArg) \
    C(63, StoreScratch, StoreScratch, block, noArg) \
    C(64, UnmarkBlock, UnmarkBlock, block, noArg) \
    S(65) \
    C(66, ChangeFilename, ChangeFilename, file, noArg) \
    C(67, EditFile, EditFile, file, noArg) \
    C(68, Exit, Exit, file, noArg) \
    C(69, File, File, file, noArg) \
    C(70, ExitAndEdit, ExitAndEdit, file, noArg) \
    C(71, GlobalExit, GlobalExit, file, noArg) \
    C(72, GlobalFile, GlobalFile, file, noArg) \
    C(73, GlobalQuit, GlobalQuit, file, noArg) \
    C(74, GlobalSave, GlobalSave, file, noArg) \
    C(75, EraseFile, EraseFile, file, noArg) \
    C(76, NextFile, NextFile, file, noArg) \
    C(77, Quit, Quit, file, noArg) \
    C(78, PrevFile, PrevFile, file, noArg) \
    C(79, QuitNoPrompt, QuitNoPrompt, file, noArg) \
    C(80, ReadBlock, ReadBlock, file, noArg) \
    S(81) \
    C(82, SaveFile, SaveFile, file, noArg) \
    C(83, WriteBlock, WriteBlock, file, noArg) \
    C(84, CloseWindow, CloseWindow, screen, noArg) \
    C(85, GrowWindow, ResizeWindow, ui, noArg) \
    C(86, SplitWindow, SplitWindow, file, noArg) \
    C(87, NextWindow, NextWindow, screen, noArg) \
    C(88, OneWindow, OneWindow, screen, noArg) \
    C(89, PrevWindow, PrevWindow, screen, noArg) \
    C(90, ShrinkWindow, ResizeWindow, ui, noArg) \
    C(91, ZoomWindow, ZoomWindow, screen, noArg) \
    C(92, MacroKey, DoNothing, core, noArg) \
    C(93, MacroRead, MacroRead, macro, noArg) \
    C(94, MacroRecord, MacroRecord, macro, noArg) \
    C(95, MacroWrite, MacroWrite, macro, noArg) \
    C(96, PrintAll, PrintAll, print, noArg) \
    C(97, PrintBlock, PrintBlock, print, noArg) \
    C(98, PrintFormFeed, PrintFormFeed, print, noArg) \
    C(99, SetPrintLeftMargin, SetPrintLeftMargin, print, noArg) \
    C(100, SetPrintPageLength, SetPrintPageLength, print, noArg) \
    C(101, SetPTabWidth, SetPTabWidth, edit, noArg) \
    C(102, SetCTabWidth, SetCTabWidth, edit, noArg) \
    C(103, TabLeft, TabLeft, edit, noArg) \
    C(104, TabRight, TabRight, edit, noArg) \
    C(105, ToggleTabsOut, ToggleTabsOut, edit, noArg) \
    C(106, ToggleTabsExpand, ToggleTabsExpand, edit, noArg) \
    C(107, Find, Find, search, noArg) \
    C(108, FindReplace, FindReplace, search, noArg) \
    C(109, RepeatFind, RepeatFind, search, noArg) \
    C(110, ToggleBackups, ToggleBackups, file, noArg) \
    C(111, ToggleEnterMatching, ToggleEnterMatching, edit, noArg) \
    C(112, ToggleIndent, ToggleIndent, edit, noArg) \
    C(113, ToggleInsert, ToggleInsert, edit, noArg) \
    C(114, ToggleWordwrap, ToggleWordwrap, edit, noArg) \
    C(115, DosCommand, DosCommand, shell, noArg) \
    C(116, ToggleBoxDraw, ToggleBoxDraw, edit, noArg) \
    C(117, ToggleBoxType, ToggleBoxType, edit, noArg) \
    C(118, Escape, Escape, menu, theKey) \
    S(119) \
    C(120, MainMenu, MainMenu, menu, theKey) \
    C(121, Match, Match, search, noArg) \
    C(122, Help, Help, menu, noArg) \
    C(123, SetRmargin, SetRmargin, edit, noArg) \
    C(124, Shell, Shell, shell, noArg) \
    C(125, UndoCursorline, UndoCursorline, edit, noArg) \
    C(126, WrapPara, WrapPara, edit, noArg) \
    C(127, TwoKeyPrefix, DoNothing, core, noArg) \
    C(128, NoOp, DoNothing, core, noArg) \
    C(129, ShowEntryScreen, ShowEntryScreen, menu, noArg) \
    C(130, InsertFilename, InsertFilename, edit, noArg) \
    C(131, InsertDate, InsertDate, edit, noArg) \
    C(132, InsertTime, InsertTime, edit, noArg) \
    C(133, ExecuteScrap, ExecuteScrap, macro, noArg) \
    C(134, ToggleSmartTabs, ToggleSmartTabs, edit, noArg) \
    C(135, Toggle43or50Lines, Toggle43or50Lines, screen, noArg) \
    C(136, Set43or50Lines, Set43or50Lines, screen, noArg) \
    C(137, Set25Lines, Set25Lines, screen, noArg) \
    C(138, MarkCharacter, MarkCharacter, block, noArg) \
    C(139, MarkColumn, MarkColumn, block, noArg) \
    C(140, CopyOverBlock, CopyOverBlock, block, noArg) \
    C(141, PasteOver, PasteOver, block, noArg) \
    C(142, Upper, Upper, edit, noArg) \
    C(143, Lower, Lower, edit, noArg) \
    C(144, Flip, Flip, edit, noArg) \
    C(145, NextPara, NextPara, edit, noArg) \
    C(146, PrevPara, PrevPara, edit, noArg) \
    C(147, EndPara, EndPara, edit, noArg) \
    C(148, MacroPause, MacroPause, macro, noArg) \
    C(149, UseFilenameWordSet, UseFilenameWordSet, edit, noArg) \
    C(150, UseDefaultWordSet, UseDefaultWordSet, edit, noArg) \
    C(151, Sort, Sort, block, noArg) \
    C(152, GotoColumn, GotoColumn, edit, noArg) \
    C(153, ResizeWindow, ResizeWindow, ui, noArg) \
    C(154, CenterLine, CenterLine, edit, noArg) \
    C(155, FillBlock, FillBlock, block, noArg) \
    C(156, MacroJumpFalse, MacroJumpFalse, macro, noArg) \
    C(157, MacroJumpTrue, MacroJumpTrue, macro, noArg) \
    C(158, MacroJump, MacroJump, macro, noArg) \
    C(159, RepeatCmd, RepeatCmd, core, noArg) \
    C(160, SetPrintBotMargin, SetPrintBotMargin, print, noArg) \
    C(161, SetPrintTopMargin, SetPrintTopMargin, print, noArg) \
    C(162, ToggleSwap, ToggleSwap, shell, noArg) \
    S(163) \
    S(164) \
    S(165) \
    C(166, ListFiles, ListFiles, file, noArg) \
    C(167, GotoFirstNonBlank, GotoFirstNonBlank, edit, noArg) \
    C(168, InsertOn, InsertOn, macro, noArg) \
    C(169, IndentOn, IndentOn, macro, noArg) \
    C(170, WordwrapOn, WordwrapOn, macro, noArg) \
    C(171, SoundOn, SoundOn, macro, noArg) \
    C(172, SoundOff, SoundOff, macro, noArg) \
    C(173, ScreenOn, ScreenOn, macro, noArg) \
    C(174, ScreenOff, ScreenOff, macro, noArg) \
    C(175, SaveSettings, SaveSettings, macro, noArg) \
    C(176, RestoreSettings, RestoreSettings, macro, noArg) \
    C(177, IsBegLine, IsBegLine, macro, noArg) \
    C(178, IsEndLine, IsEndLine, macro, noArg) \
    C(179, IsBlankLine, IsBlankLine, macro, noArg) \
    C(180, IsLastLine, IsLastLine, macro, noArg) \
    C(181, IsFirstLine, IsFirstLine, macro, noArg) \
    C(182, IsCursorInBlock, IsCursorInBlock, macro, noArg) \
    C(183, ToggleShowCharValue, ToggleShowCharValue, screen, noArg) \
    C(184, SetPrintDevice, SetPrintDevice, print, noArg) \
    C(185, TogglePrintLineNumbers, TogglePrintLineNumbers, print, noArg) \
    C(186, SetPrintSpacing, SetPrintSpacing, print, noArg) \
    S(187) \
    C(188, ExpandTabs, ExpandTabs, edit, noArg) \
    C(189, CompressTabs, CompressTabs, edit, noArg) \
    C(190, MacroQuit, DoNothing, core, noArg) \
    C(191, MacroQuitTrue, MacroQuitTrue, macro, noArg) \
    C(192, MacroQuitFalse, MacroQuitFalse, macro, noArg) \
    C(193, TogglePrintPause, TogglePrintPause, print, noArg) \
    C(194, DelScratch, DelScratch, block, noArg) \
    C(195, ToggleVarTabs, ToggleVarTabs, edit, noArg) \
    C(196, SetVarTabStops, SetVarTabStops, edit, noArg) \
    C(197, ToggleSortIgnoreCase, ToggleSortIgnoreCase, block, noArg) \
    C(198, ToggleSortDescending, ToggleSortDescending, block, noArg) \
    C(199, SetTabType, SetTabType, edit, noArg) \
    C(200, IsCursorChar, IsCursorChar, macro, theKey) \
    C(201, ToggleCenterFinds, ToggleCenterFinds, search, noArg) \
    S(202) \
    C(203, Undo, Undo, edit, noArg) \
    C(204, Redo, Redo, edit, noArg) \
    C(205, ToggleUtf8View, ToggleUtf8View, ui, noArg) \
    C(206, WriteSettingsFile, WriteSettingsFile, ui, noArg)
