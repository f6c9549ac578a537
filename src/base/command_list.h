// Every command: its code, its name and its handler, in code order. The codes
// are a stored format (key tables, menus, built-in macros and macro files hold
// them), so each keeps its meaning for good; codes 203 on are this editor's
// own additions. The enum of codes, the table of names and the table of
// handlers are all made from this one list:
//
//   C(code, Name, Handler)  a command
//   S(code)                 a spare code: named "NoOp", it does nothing
//
// Codes 3..6 share one handler, as do the window resize codes; commands that
// are not built yet run DoNothing.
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
    C(10, GotoBlockEnd, DoNothing) \
    C(11, GotoBlockBeg, DoNothing) \
    C(12, GotoLine, GotoLine) \
    C(13, HalfPageDown, HalfPageDown) \
    C(14, HalfPageUp, HalfPageUp) \
    C(15, RollDown, RollDown) \
    C(16, RollUp, RollUp) \
    C(17, MakeBotOfScreen, MakeBotOfScreen) \
    C(18, MakeCtrOfScreen, MakeCtrOfScreen) \
    C(19, MakeTopOfScreen, MakeTopOfScreen) \
    C(20, AsciiChart, DoNothing) \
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
    C(47, AppendScratch, DoNothing) \
    C(48, Copy, DoNothing) \
    C(49, CopyBlock, DoNothing) \
    C(50, Cut, DoNothing) \
    C(51, DeleteBlock, DoNothing) \
    C(52, DropAnchor, DoNothing) \
    C(53, GetScratch, DoNothing) \
    S(54) \
    C(55, MarkBlockBegin, DoNothing) \
    C(56, MarkBlockEnd, DoNothing) \
    C(57, MarkLine, DoNothing) \
    C(58, MarkWord, DoNothing) \
    C(59, MoveBlock, DoNothing) \
    C(60, Paste, DoNothing) \
    C(61, ShiftLeft, ShiftLeft) \
    C(62, ShiftRight, ShiftRight) \
    C(63, StoreScratch, DoNothing) \
    C(64, UnmarkBlock, DoNothing) \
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
    C(93, MacroRead, DoNothing) \
    C(94, MacroRecord, DoNothing) \
    C(95, MacroWrite, DoNothing) \
    C(96, PrintAll, DoNothing) \
    C(97, PrintBlock, DoNothing) \
    C(98, PrintFormFeed, DoNothing) \
    C(99, SetPrintLeftMargin, DoNothing) \
    C(100, SetPrintPageLength, DoNothing) \
    C(101, SetPTabWidth, SetPTabWidth) \
    C(102, SetCTabWidth, SetCTabWidth) \
    C(103, TabLeft, TabLeft) \
    C(104, TabRight, TabRight) \
    C(105, ToggleTabsOut, ToggleTabsOut) \
    C(106, ToggleTabsExpand, ToggleTabsExpand) \
    C(107, Find, DoNothing) \
    C(108, FindReplace, DoNothing) \
    C(109, RepeatFind, DoNothing) \
    C(110, ToggleBackups, ToggleBackups) \
    C(111, ToggleEnterMatching, ToggleEnterMatching) \
    C(112, ToggleIndent, ToggleIndent) \
    C(113, ToggleInsert, ToggleInsert) \
    C(114, ToggleWordwrap, ToggleWordwrap) \
    C(115, DosCommand, DoNothing) \
    C(116, ToggleBoxDraw, DoNothing) \
    C(117, ToggleBoxType, DoNothing) \
    C(118, Escape, DoNothing) \
    S(119) \
    C(120, MainMenu, DoNothing) \
    C(121, Match, DoNothing) \
    C(122, Help, DoNothing) \
    C(123, SetRmargin, SetRmargin) \
    C(124, Shell, DoNothing) \
    C(125, UndoCursorline, UndoCursorline) \
    C(126, WrapPara, WrapPara) \
    C(127, TwoKeyPrefix, DoNothing) \
    C(128, NoOp, DoNothing) \
    C(129, ShowEntryScreen, DoNothing) \
    C(130, InsertFilename, InsertFilename) \
    C(131, InsertDate, InsertDate) \
    C(132, InsertTime, InsertTime) \
    C(133, ExecuteScrap, DoNothing) \
    C(134, ToggleSmartTabs, ToggleSmartTabs) \
    C(135, Toggle43or50Lines, Toggle43or50Lines) \
    C(136, Set43or50Lines, Set43or50Lines) \
    C(137, Set25Lines, Set25Lines) \
    C(138, MarkCharacter, DoNothing) \
    C(139, MarkColumn, DoNothing) \
    C(140, CopyOverBlock, DoNothing) \
    C(141, PasteOver, DoNothing) \
    C(142, Upper, Upper) \
    C(143, Lower, Lower) \
    C(144, Flip, Flip) \
    C(145, NextPara, NextPara) \
    C(146, PrevPara, PrevPara) \
    C(147, EndPara, EndPara) \
    C(148, MacroPause, DoNothing) \
    C(149, UseFilenameWordSet, UseFilenameWordSet) \
    C(150, UseDefaultWordSet, UseDefaultWordSet) \
    C(151, Sort, DoNothing) \
    C(152, GotoColumn, GotoColumn) \
    C(153, ResizeWindow, ResizeWindow) \
    C(154, CenterLine, CenterLine) \
    C(155, FillBlock, DoNothing) \
    C(156, MacroJumpFalse, DoNothing) \
    C(157, MacroJumpTrue, DoNothing) \
    C(158, MacroJump, DoNothing) \
    C(159, RepeatCmd, RepeatCmd) \
    C(160, SetPrintBotMargin, DoNothing) \
    C(161, SetPrintTopMargin, DoNothing) \
    C(162, ToggleSwap, DoNothing) \
    S(163) \
    S(164) \
    S(165) \
    C(166, ListFiles, ListFiles) \
    C(167, GotoFirstNonBlank, GotoFirstNonBlank) \
    C(168, InsertOn, DoNothing) \
    C(169, IndentOn, DoNothing) \
    C(170, WordwrapOn, DoNothing) \
    C(171, SoundOn, DoNothing) \
    C(172, SoundOff, DoNothing) \
    C(173, ScreenOn, DoNothing) \
    C(174, ScreenOff, DoNothing) \
    C(175, SaveSettings, DoNothing) \
    C(176, RestoreSettings, DoNothing) \
    C(177, IsBegLine, DoNothing) \
    C(178, IsEndLine, DoNothing) \
    C(179, IsBlankLine, DoNothing) \
    C(180, IsLastLine, DoNothing) \
    C(181, IsFirstLine, DoNothing) \
    C(182, IsCursorInBlock, DoNothing) \
    C(183, ToggleShowCharValue, ToggleShowCharValue) \
    C(184, SetPrintDevice, DoNothing) \
    C(185, TogglePrintLineNumbers, DoNothing) \
    C(186, SetPrintSpacing, DoNothing) \
    S(187) \
    C(188, ExpandTabs, ExpandTabs) \
    C(189, CompressTabs, CompressTabs) \
    C(190, MacroQuit, DoNothing) \
    C(191, MacroQuitTrue, DoNothing) \
    C(192, MacroQuitFalse, DoNothing) \
    C(193, TogglePrintPause, DoNothing) \
    C(194, DelScratch, DoNothing) \
    C(195, ToggleVarTabs, ToggleVarTabs) \
    C(196, SetVarTabStops, SetVarTabStops) \
    C(197, ToggleSortIgnoreCase, DoNothing) \
    C(198, ToggleSortDescending, DoNothing) \
    C(199, SetTabType, SetTabType) \
    C(200, IsCursorChar, DoNothing) \
    C(201, ToggleCenterFinds, DoNothing) \
    S(202) \
    C(203, Undo, Undo) \
    C(204, Redo, Redo)
