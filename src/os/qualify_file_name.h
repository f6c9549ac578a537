// Turning a typed file name into a full name.
#pragma once

#include <string>

#include "base/file_system.h"

namespace tovik {

struct OsState;

// Makes the first word of `typed` (which is cut to that word) a full name:
// absolute, normalised, "~" at its start taken from $HOME. A directory gives
// the pattern that lists it (the directory form followed by "*.*").
// `directory` receives the directory part of `qualified`, `error` the result
// of the existence test (0 exists, 2 or 3 not found) or of the current
// directory query. False when there is no word, the name is too long, or the
// file system reports another error.
bool QualifyFileName(OsState& ed, std::string& typed, std::string& qualified, std::string& directory,
                     DosResult& error);

}  // namespace tovik
