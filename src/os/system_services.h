// The service layer: every file, directory, clock and environment request of
// the editor goes through these operations over ed.platform.fs and
// ed.platform.clock. They show no message: a DosResult is 0 on success or an
// error code, and each caller turns a failure into its own fixed message.
// The names (FileOpen, FindFirst, GetCurrentDir...) are those of the DOS calls
// the editor was designed on; on Linux each is a POSIX call or two behind
// FileSystem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "base/file_system.h"

namespace tovik {

struct OsState;

// The first-word rule for typed names: leading blanks and tabs are skipped and
// the word ends at the next blank or tab. A word that starts with a double
// quote runs to the closing quote (blanks included); elsewhere a backslash
// makes the blank, tab, double quote or backslash after it part of the word. Returns the
// word as a name (quotes and escapes removed, "" when there is none) and cuts
// `text` right after the word.
std::string TakeFirstWord(std::string& text);
// The form of `name` that TakeFirstWord takes back whole: the name itself when
// nothing in it needs protecting, else the name in double quotes, or with
// backslashes when it holds a double quote itself.
std::string QuoteFileName(std::string_view name);

// mode: 'r' read-only; 'w' create or empty; 'a' read/write at the end of an
// existing file; any other letter read/write at the start. Either case. Only
// the first word of `name` is used, and `name` is cut after it.
DosResult FileOpen(OsState& ed, std::string& name, char mode, FileHandle& handle);
// Reads up to `count` bytes; fewer means the end of the file. `done` is stored
// only on success.
DosResult FileRead(OsState& ed, FileHandle handle, void* buffer, std::uint32_t count,
                   std::uint32_t& done);
// A stored count below `count` means the disk is full. `done` is stored only on success.
DosResult FileWrite(OsState& ed, FileHandle handle, const void* buffer, std::uint32_t count,
                    std::uint32_t& done);
DosResult FileClose(OsState& ed, FileHandle handle);
DosResult FileDelete(OsState& ed, const std::string& name);
DosResult FileRename(OsState& ed, const std::string& from, const std::string& to);  // never replaces
// `from` takes the place of `to` in one step (FileSystem::replace): both must
// be regular files (`to` may be missing), names not followed.
DosResult FileReplace(OsState& ed, const std::string& from, const std::string& to);
// `newName` becomes a further name of the regular file `existing`: a hard
// link, or a copy where there can be none (`copied` tells which). Never
// replaces what is at `newName` (FileSystem::linkOrCopy).
DosResult FileLinkOrCopy(OsState& ed, const std::string& existing, const std::string& newName,
                         bool& copied);
// The system's reason for the last file operation that failed or came up
// short ("No space left on device"), "" when there is none: for the line
// after a fixed message such as "Write error.".
std::string FileErrorText(const OsState& ed);
// Bit 0 (kAttrReadOnly) when the user may not write the file, bit 4 (kAttrDirectory).
DosResult FileGetAttributes(OsState& ed, const std::string& name, std::uint16_t& attributes);

// Directory search (on Linux, readdir filtered by the wild cards): `spec` is a directory part and a name with wild cards;
// attributes 0 finds files only, kFindWithDirectories directories too. True
// when an entry was found: FoundName and FoundAttributes then describe it;
// otherwise they are left as they were.
bool FindFirst(OsState& ed, const std::string& spec, std::uint16_t attributes);
bool FindNext(OsState& ed);
const std::string& FoundName(const OsState& ed);
std::uint16_t FoundAttributes(const OsState& ed);

// The current directory in directory form (absolute, ending in "/"); `dir` is
// stored only on success.
DosResult GetCurrentDir(OsState& ed, std::string& dir);
// A trailing "/" (other than the root's) is left out of the request.
DosResult ChangeDir(OsState& ed, const std::string& path);

DateTime GetDateTime(OsState& ed);
// The value of the environment entry named by `prefix` ("SHELL=": the name and
// its "="), compared case-sensitively; "" when there is none.
std::string GetEnvironmentValue(OsState& ed, std::string_view prefix);

}  // namespace tovik
