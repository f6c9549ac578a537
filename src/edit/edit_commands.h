// The commands of the editing layer. Each works on the current file and
// window and returns non-zero for success, 0 for failure.
#pragma once

#include <cstdint>

namespace tovik {

struct EditState;

// Cursor movement.
std::uint16_t BegFile(EditState& ed);
std::uint16_t BegLine(EditState& ed);
std::uint16_t BegScreen(EditState& ed);
// Learns which key was pressed from ed.loop.currentCommand; a command code other than the four
// cursor ones gives 0.
std::uint16_t CursorKey(EditState& ed);
std::uint16_t EndFile(EditState& ed);
std::uint16_t EndLine(EditState& ed);
std::uint16_t EndScreen(EditState& ed);
std::uint16_t GotoLine(EditState& ed);
std::uint16_t HalfPageDown(EditState& ed);
std::uint16_t HalfPageUp(EditState& ed);
std::uint16_t RollDown(EditState& ed);
std::uint16_t RollUp(EditState& ed);
std::uint16_t MakeBotOfScreen(EditState& ed);
std::uint16_t MakeCtrOfScreen(EditState& ed);
std::uint16_t MakeTopOfScreen(EditState& ed);
std::uint16_t PageDown(EditState& ed);
std::uint16_t PageUp(EditState& ed);
// Line, column and window row are swapped with those kept in the file's record, so each file has
// its own previous position.
std::uint16_t PrevPosition(EditState& ed);
std::uint16_t ScreenLeft(EditState& ed);
std::uint16_t ScreenRight(EditState& ed);
std::uint16_t ScrollDown(EditState& ed);
std::uint16_t ScrollUp(EditState& ed);
std::uint16_t WordLeft(EditState& ed);
std::uint16_t WordRight(EditState& ed);
// Also returns 0 when the cursor already stands in the column asked for.
std::uint16_t GotoColumn(EditState& ed);
std::uint16_t GotoFirstNonBlank(EditState& ed);
std::uint16_t NextPara(EditState& ed);
std::uint16_t PrevPara(EditState& ed);
std::uint16_t EndPara(EditState& ed);
std::uint16_t UseFilenameWordSet(EditState& ed);
std::uint16_t UseDefaultWordSet(EditState& ed);

// Character and line editing.
std::uint16_t AddLine(EditState& ed);
// The result is that of the final step down, so 0 does not mean that the indent was left alone.
std::uint16_t AlignIndent(EditState& ed);
// In insert mode the character to the left is removed; in overwrite mode a space replaces it.
std::uint16_t BackSpace(EditState& ed);
// Beyond the text it joins the next line, but only with JoinAtEnd on.
std::uint16_t DelCh(EditState& ed);
std::uint16_t DelLine(EditState& ed);
// When the cursor is still beyond the text after one step left, it only goes to the line end and
// deletes nothing.
std::uint16_t DelLtWord(EditState& ed);
// At the start of a word the spaces after it go too: "foo bar" becomes "bar" from the 'f', but "f
// bar" from the first 'o'.
std::uint16_t DelRtWord(EditState& ed);
// Returns 1 even with nothing to delete, and the deleted-text buffer then keeps its contents.
std::uint16_t DelToEol(EditState& ed);
std::uint16_t DupLine(EditState& ed);
std::uint16_t CopyCharAbove(EditState& ed);
std::uint16_t TypeChar(EditState& ed);
std::uint16_t InsertLine(EditState& ed);
std::uint16_t JoinLine(EditState& ed);
std::uint16_t Return(EditState& ed);
std::uint16_t SplitLine(EditState& ed);
std::uint16_t UnKill(EditState& ed);
std::uint16_t UndoCursorline(EditState& ed);
std::uint16_t InsertFilename(EditState& ed);
std::uint16_t InsertDate(EditState& ed);
std::uint16_t InsertTime(EditState& ed);
// Upper, Lower and Flip return 1 whether or not a letter changed.
std::uint16_t Upper(EditState& ed);
std::uint16_t Lower(EditState& ed);
std::uint16_t Flip(EditState& ed);
std::uint16_t ToggleInsert(EditState& ed);
std::uint16_t ToggleEnterMatching(EditState& ed);

// Tabs, indentation, word wrap and paragraphs.
std::uint16_t ShiftLeft(EditState& ed);
std::uint16_t ShiftRight(EditState& ed);
std::uint16_t SetPTabWidth(EditState& ed);
std::uint16_t SetCTabWidth(EditState& ed);
std::uint16_t TabLeft(EditState& ed);
std::uint16_t TabRight(EditState& ed);
std::uint16_t ToggleTabsOut(EditState& ed);
std::uint16_t ToggleTabsExpand(EditState& ed);
std::uint16_t ToggleIndent(EditState& ed);
std::uint16_t ToggleWordwrap(EditState& ed);
std::uint16_t SetRmargin(EditState& ed);
std::uint16_t WrapPara(EditState& ed);
std::uint16_t ToggleSmartTabs(EditState& ed);
// Centres between column 1 and the right margin, or between the edges of a column block that holds
// the cursor.
std::uint16_t CenterLine(EditState& ed);
std::uint16_t ExpandTabs(EditState& ed);
std::uint16_t CompressTabs(EditState& ed);
std::uint16_t ToggleVarTabs(EditState& ed);
std::uint16_t SetVarTabStops(EditState& ed);
std::uint16_t SetTabType(EditState& ed);

// Box drawing.
std::uint16_t ToggleBoxDraw(EditState& ed);
std::uint16_t ToggleBoxType(EditState& ed);

// The ASCII chart: a character chosen from a list of all 256 is typed.
std::uint16_t AsciiChart(EditState& ed);

// Undo and redo.
std::uint16_t Undo(EditState& ed);
std::uint16_t Redo(EditState& ed);

}  // namespace tovik
