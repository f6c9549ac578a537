// What must hold of the editor whenever it waits for a key at the top of its
// loop: every record's line list is whole, every window's view lies within
// its file, the screen is what a full redraw gives, and every byte of the
// heap is either free or held by something the editor can name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"

namespace tovik::soak {

// Each check returns the faults it found (empty when all is well).
std::vector<std::string> checkRing(const Editor& ed);
std::vector<std::string> checkLineLists(const Editor& ed);
std::vector<std::string> checkWindows(const Editor& ed);
std::vector<std::string> checkHeap(const Editor& ed);
// Compares what was presented with the grid, then redraws every window from
// scratch and compares again (this redraw is the only change it makes).
std::vector<std::string> checkScreen(test::TestEditor& t);
// What the memory file system held under each file's name, by name (nothing
// for a name with no file).
using DiskFiles = std::map<std::string, std::optional<std::string>>;
// Every loaded file on the memory file system holds exactly its lines (call
// after saving them all), or, when its save failed (memory ran out), still
// holds all it held before the saves (`before`) and stays modified.
std::vector<std::string> checkSavedFiles(const test::TestEditor& t, const DiskFiles& before);

// All of the above but the saved files.
std::vector<std::string> checkAll(test::TestEditor& t);

// The text of a record's lines, each ended by the file's line end.
std::string linesOf(const Editor& ed, const FileRecord& record);

}  // namespace tovik::soak
