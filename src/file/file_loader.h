// Reading files into the ring.
#pragma once

#include <string>

namespace tovik {

struct Editor;

// Reads the file `name` and inserts its lines after the current line of the
// current record: 0, -2 when it cannot be opened ("Open error." shown), -6
// when memory ran out ("Entire file NOT loaded" shown).
int ReadFileIntoList(Editor& ed, const std::string& name);

}  // namespace tovik
