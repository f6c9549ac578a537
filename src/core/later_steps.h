// Steps of start-up, the main loop and the cursor keys that belong to parts of
// the editor still to be written. Each has a stand-in body in later_steps.cpp,
// which its owner replaces with the real one (and then moves the declaration to
// its own header).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "file/file_record.h"

namespace tovik {

struct Editor;

// The ring of files: the current-file image goes back into its record (the
// line buffer stored first), or the current record is copied into the image
// (its line loaded; a file also becomes what the current window shows).
void StoreCurrent(Editor& ed);
void LoadCurrent(Editor& ed);

// The marked block follows the cursor while it is marked from a dropped anchor.
void ExtendBlockToCursor(Editor& ed);

// The ring of files: a new record (left current); its file id, or 0.
std::uint16_t AddRecord(Editor& ed, std::string_view name, RecordKind kind);
// The loader: the words of a file list (names and options), each one word.
// From the command line they are the arguments as given: only "-" starts an
// option, and a word "--" ends the options (every later word is a name).
int AddFilesByName(Editor& ed, const std::vector<std::string>& words, std::uint8_t flags);
// The name of the temporary file of a save, made from this moment.
void MakeTempName(Editor& ed);

// Tab stops: back to the previous one and on to the next (the TabLeft and
// TabRight handlers, handlers.h).

// Word wrap while typing: the wrap indent of the cursor line, then the wrap.
void wrapWhileTyping(Editor& ed);

// The marked block: the cursor lies inside it (the block is marked in this
// file, the line is one of its lines and the column one of its columns).
bool cursorInBlock(const Editor& ed);
// The columns of the block on the cursor line by the text rule (the part of
// the line's text that lies in the block); right < left when there is none.
void blockTextColumns(const Editor& ed, std::int32_t& left, std::int32_t& right);

// Box drawing: whether the cursor keys draw, and one drawing step (directions
// 1 left, 2 up, 3 down, 4 right).
bool BoxDrawModeOn(const Editor& ed);
std::uint16_t BoxStep(Editor& ed, int direction);

}  // namespace tovik
