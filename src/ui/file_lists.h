// Typed file names checked against the disk, and the file lists.
#pragma once

#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "doc/file_record.h"
#include "text/far_heap.h"

namespace tovik {

struct UiState;
struct PickDescriptor;

// The answer size of every file-name prompt.
inline constexpr int kNamePromptSize = 1024;

enum CheckResult : int { kNameExists = 0, kNameNew = 1, kNameNotChosen = 2 };
// Qualifies `name` and offers the file list for wild cards: kNameExists (name
// holds the full name, or the file chosen from the list), kNameNew (it does
// not exist, or cannot be qualified: name holds the full name when it could
// be qualified), kNameNotChosen (the list was left without a choice).
int CheckFileName(UiState& ed, std::string& name);
// The sorted list of the files and subdirectories matching `pattern`, through
// which the user may walk the directory tree: 1 with `chosen` the full name
// of the file chosen, 0 when nothing was chosen or nothing matched.
int FilePicker(UiState& ed, const std::string& pattern, std::string& chosen);
// The bytes of far memory a list may use now; 0 when too little is free.
std::uint32_t ItemAreaSize(UiState& ed);
// Lists the records of one kind (files, or the named scratch buffers) from the
// current one forward, in `area` (far memory of `size` bytes): the pick list's
// result, or -1 when the ring holds no such record.
int BuildRingList(UiState& ed, PickDescriptor& list, HeapAddr area, std::uint32_t size, RecordKind kind);

}  // namespace tovik
