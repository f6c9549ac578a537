// Every command: its code, its name and its handler, in code order. The codes
// are a stored format (key tables, menus, built-in macros and macro files hold
// them), so each keeps its meaning for good; codes 203 on are this editor's
// own additions. The enum of codes, the table of names and the table of
// handlers are all made from this one list:
//
//   C(code, Name, Handler)  a command
//   S(code)                 a spare code: named "NoOp", it does nothing
//
// Codes 3..6 share one handler, as do the window resize codes; the codes whose
// meaning lies in the key reader (Literal, MacroKey, TwoKeyPrefix, MacroQuit)
// run DoNothing.
#pragma once

#define TOVIK_COMMAND_LIST(C, S) \
    C(0, BegFile, BegFile) \
    C(1, BegLine, BegLine) \
    C(2, BegScreen, BegScreen) \
    C(3, CursorDown, CursorKey) \
    C(4, CursorLeft, CursorKey) \
    C(5, CursorRight, CursorKey) \
    C(6, CursorUp, CursorKey) \
    C(7, EndFile, EndFile) \
    C(8, EndLine, EndLine) \
    C(9, EndScreen, EndScreen) \
    C(10, GotoBlockEnd, GotoBlockEnd) \
    C(11, GotoBlockBeg, GotoBlockBeg) \
    C(12, GotoLine, GotoLine) \
    C(13, HalfPageDown, HalfPageDown) \
    C(14, HalfPageUp, HalfPageUp) \
    C(15, RollDown, RollDown) \
    C(16, RollUp, RollUp) \
    C(17, MakeBotOfScreen, MakeBotOfScreen) \
    C(18, MakeCtrOfScreen, MakeCtrOfScreen) \
    C(19, MakeTopOfScreen, MakeTopOfScreen) \
    C(20, AsciiChart, AsciiChart) \
    C(21, PageDown, PageDown) \
    C(22, PageUp, PageUp) \
    C(23, PrevPosition, PrevPosition) \
    C(24, ScreenLeft, ScreenLeft) \
    C(25, ScreenRight, ScreenRight) \
    C(26, ScrollDown, ScrollDown) \
    C(27, ScrollUp, ScrollUp) \
    C(28, WordLeft, WordLeft) \
    C(29, WordRight, WordRight) \
    C(30, AddLine, AddLine) \
    C(31, AlignIndent, AlignIndent) \
    C(32, BackSpace, BackSpace) \
    C(33, DelCh, DelCh) \
    C(34, DelLine, DelLine) \
    C(35, DelLtWord, DelLtWord) \
    C(36, DelRtWord, DelRtWord) \
    C(37, DelToEol, DelToEol) \
    C(38, DupLine, DupLine) \
    C(39, CopyCharAbove, CopyCharAbove) \
    C(40, TypeChar, TypeChar) \
    C(41, InsertLine, InsertLine) \
    C(42, JoinLine, JoinLine) \
    C(43, Literal, DoNothing) \
    C(44, Return, Return) \
    C(45, SplitLine, SplitLine) \
    C(46, UnKill, UnKill) \
    C(47, AppendScratch, AppendScratch) \
    C(48, Copy, Copy) \
    C(49, CopyBlock, CopyBlock) \
    C(50, Cut, Cut) \
    C(51, DeleteBlock, DeleteBlock) \
    C(52, DropAnchor, DropAnchor) \
    C(53, GetScratch, GetScratch) \
    S(54) \
    C(55, MarkBlockBegin, MarkBlockBegin) \
    C(56, MarkBlockEnd, MarkBlockEnd) \
    C(57, MarkLine, MarkLine) \
    C(58, MarkWord, MarkWord) \
    C(59, MoveBlock, MoveBlock) \
    C(60, Paste, Paste) \
    C(61, ShiftLeft, ShiftLeft) \
    C(62, ShiftRight, ShiftRight) \
    C(63, StoreScratch, StoreScratch) \
    C(64, UnmarkBlock, UnmarkBlock) \
    S(65) \
    C(66, ChangeFilename, ChangeFilename) \
    C(67, EditFile, EditFile) \
    C(68, Exit, Exit) \
    C(69, File, File) \
    C(70, ExitAndEdit, ExitAndEdit) \
    C(71, GlobalExit, GlobalExit) \
    C(72, GlobalFile, GlobalFile) \
    C(73, GlobalQuit, GlobalQuit) \
    C(74, GlobalSave, GlobalSave) \
    C(75, EraseFile, EraseFile) \
    C(76, NextFile, NextFile) \
    C(77, Quit, Quit) \
    C(78, PrevFile, PrevFile) \
    C(79, QuitNoPrompt, QuitNoPrompt) \
    C(80, ReadBlock, ReadBlock) \
    S(81) \
    C(82, SaveFile, SaveFile) \
    C(83, WriteBlock, WriteBlock) \
    C(84, CloseWindow, CloseWindow) \
    C(85, GrowWindow, ResizeWindow) \
    C(86, SplitWindow, SplitWindow) \
    C(87, NextWindow, NextWindow) \
    C(88, OneWindow, OneWindow) \
    C(89, PrevWindow, PrevWindow) \
    C(90, ShrinkWindow, ResizeWindow) \
    C(91, ZoomWindow, ZoomWindow) \
    C(92, MacroKey, DoNothing) \
    C(93, MacroRead, MacroRead) \
    C(94, MacroRecord, MacroRecord) \
    C(95, MacroWrite, MacroWrite) \
    C(96, PrintAll, PrintAll) \
    C(97, PrintBlock, PrintBlock) \
    C(98, PrintFormFeed, PrintFormFeed) \
    C(99, SetPrintLeftMargin, SetPrintLeftMargin) \
    C(100, SetPrintPageLength, SetPrintPageLength) \
    C(101, SetPTabWidth, SetPTabWidth) \
    C(102, SetCTabWidth, SetCTabWidth) \
    C(103, TabLeft, TabLeft) \
    C(104, TabRight, TabRight) \
    C(105, ToggleTabsOut, ToggleTabsOut) \
    C(106, ToggleTabsExpand, ToggleTabsExpand) \
    C(107, Find, Find) \
    C(108, FindReplace, FindReplace) \
    C(109, RepeatFind, RepeatFind) \
    C(110, ToggleBackups, ToggleBackups) \
    C(111, ToggleEnterMatching, ToggleEnterMatching) \
    C(112, ToggleIndent, ToggleIndent) \
    C(113, ToggleInsert, ToggleInsert) \
    C(114, ToggleWordwrap, ToggleWordwrap) \
    C(115, DosCommand, DosCommand) \
    C(116, ToggleBoxDraw, ToggleBoxDraw) \
    C(117, ToggleBoxType, ToggleBoxType) \
    C(118, Escape, Escape) \
    S(119) \
    C(120, MainMenu, MainMenu) \
    C(121, Match, Match) \
    C(122, Help, Help) \
    C(123, SetRmargin, SetRmargin) \
    C(124, Shell, Shell) \
    C(125, UndoCursorline, UndoCursorline) \
    C(126, WrapPara, WrapPara) \
    C(127, TwoKeyPrefix, DoNothing) \
    C(128, NoOp, DoNothing) \
    C(129, ShowEntryScreen, ShowEntryScreen) \
    C(130, InsertFilename, InsertFilename) \
    C(131, InsertDate, InsertDate) \
    C(132, InsertTime, InsertTime) \
    C(133, ExecuteScrap, ExecuteScrap) \
    C(134, ToggleSmartTabs, ToggleSmartTabs) \
    C(135, Toggle43or50Lines, Toggle43or50Lines) \
    C(136, Set43or50Lines, Set43or50Lines) \
    C(137, Set25Lines, Set25Lines) \
    C(138, MarkCharacter, MarkCharacter) \
    C(139, MarkColumn, MarkColumn) \
    C(140, CopyOverBlock, CopyOverBlock) \
    C(141, PasteOver, PasteOver) \
    C(142, Upper, Upper) \
    C(143, Lower, Lower) \
    C(144, Flip, Flip) \
    C(145, NextPara, NextPara) \
    C(146, PrevPara, PrevPara) \
    C(147, EndPara, EndPara) \
    C(148, MacroPause, MacroPause) \
    C(149, UseFilenameWordSet, UseFilenameWordSet) \
    C(150, UseDefaultWordSet, UseDefaultWordSet) \
    C(151, Sort, Sort) \
    C(152, GotoColumn, GotoColumn) \
    C(153, ResizeWindow, ResizeWindow) \
    C(154, CenterLine, CenterLine) \
    C(155, FillBlock, FillBlock) \
    C(156, MacroJumpFalse, MacroJumpFalse) \
    C(157, MacroJumpTrue, MacroJumpTrue) \
    C(158, MacroJump, MacroJump) \
    C(159, RepeatCmd, RepeatCmd) \
    C(160, SetPrintBotMargin, SetPrintBotMargin) \
    C(161, SetPrintTopMargin, SetPrintTopMargin) \
    C(162, ToggleSwap, ToggleSwap) \
    S(163) \
    S(164) \
    S(165) \
    C(166, ListFiles, ListFiles) \
    C(167, GotoFirstNonBlank, GotoFirstNonBlank) \
    C(168, InsertOn, InsertOn) \
    C(169, IndentOn, IndentOn) \
    C(170, WordwrapOn, WordwrapOn) \
    C(171, SoundOn, SoundOn) \
    C(172, SoundOff, SoundOff) \
    C(173, ScreenOn, ScreenOn) \
    C(174, ScreenOff, ScreenOff) \
    C(175, SaveSettings, SaveSettings) \
    C(176, RestoreSettings, RestoreSettings) \
    C(177, IsBegLine, IsBegLine) \
    C(178, IsEndLine, IsEndLine) \
    C(179, IsBlankLine, IsBlankLine) \
    C(180, IsLastLine, IsLastLine) \
    C(181, IsFirstLine, IsFirstLine) \
    C(182, IsCursorInBlock, IsCursorInBlock) \
    C(183, ToggleShowCharValue, ToggleShowCharValue) \
    C(184, SetPrintDevice, SetPrintDevice) \
    C(185, TogglePrintLineNumbers, TogglePrintLineNumbers) \
    C(186, SetPrintSpacing, SetPrintSpacing) \
    S(187) \
    C(188, ExpandTabs, ExpandTabs) \
    C(189, CompressTabs, CompressTabs) \
    C(190, MacroQuit, DoNothing) \
    C(191, MacroQuitTrue, MacroQuitTrue) \
    C(192, MacroQuitFalse, MacroQuitFalse) \
    C(193, TogglePrintPause, TogglePrintPause) \
    C(194, DelScratch, DelScratch) \
    C(195, ToggleVarTabs, ToggleVarTabs) \
    C(196, SetVarTabStops, SetVarTabStops) \
    C(197, ToggleSortIgnoreCase, ToggleSortIgnoreCase) \
    C(198, ToggleSortDescending, ToggleSortDescending) \
    C(199, SetTabType, SetTabType) \
    C(200, IsCursorChar, IsCursorChar) \
    C(201, ToggleCenterFinds, ToggleCenterFinds) \
    S(202) \
    C(203, Undo, Undo) \
    C(204, Redo, Redo) \
    C(205, ToggleUtf8View, ToggleUtf8View)
