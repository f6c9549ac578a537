// Steps of start-up, the main loop and the cursor keys that belong to parts of
// the editor still to be written. Each has a stand-in body in later_steps.cpp,
// which its owner replaces with the real one (and then moves the declaration to
// its own header).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "file/add_files.h"
#include "file/file_record.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"

namespace tovik {

struct Editor;

// The marked block follows the cursor while it is marked from a dropped anchor.
void ExtendBlockToCursor(Editor& ed);

// The ring of files (file/file_ring_ops.h), the loader (file/add_files.h)
// and the saver (file/file_saver.h) have their own headers; these are
// included here for the start-up code that still finds them through this one.

// The marked block: marked in this file (marked and valid, and the current
// file's).
bool BlockInThisFile(const Editor& ed);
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
