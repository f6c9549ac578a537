// Adding files to the ring by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

struct FileState;

// The words of a file list (names and the options -E, -L and -N), each one
// word: every name is qualified, wild cards and default extensions applied,
// names not found added as new files. Only the first file added is shown
// (read); -N's line is then centred. `flags`: bit 7 also appends each name
// to the file-name default; any other bit makes a typed wild card load every
// match instead of offering the file list. 0 when a file was added and
// shown, -6 when memory ran out, -1 when no file was added, -2 when the
// first file could not be opened.
int AddFilesByName(FileState& ed, const std::vector<std::string>& words, std::uint8_t flags);

// The record of the file `name` (found or added, left current) with the
// attributes the directory search gave; `first` takes the name when it is
// still empty. 0, or -6 when the record could not be had.
int AddFileRecord(FileState& ed, const std::string& name, std::string& first, std::uint16_t attributes);

// "File(s) to edit:" until a file was added and shown (1), or Escape (0) or
// no memory (0).
std::uint16_t AskForFilesToEdit(FileState& ed);

// A typed list of names cut into words by the first-word rule (quotes and
// backslash-escaped blanks keep a name with blanks whole).
std::vector<std::string> SplitFileWords(const std::string& text);

}  // namespace tovik
