// Writing text back to disk.
#pragma once

#include <cstdint>
#include <string>

#include "base/file_system.h"

namespace tovik {

struct FileState;
struct FileRecord;

// The largest write the writer makes at once.
inline constexpr std::uint32_t kMaxOutputBytes = 61440;

// What a write came to: no message when it went well; otherwise the message
// to show ("Open error.", "Write error.", "Disk full.", ...) and the system's
// reason for it ("" when there is none).
struct WriteOutcome {
    std::string message;
    std::string reason;
    bool ok() const { return message.empty(); }
};

// Writes the current file's lines (or, with blockOnly, the marked block's
// text) into a file already open, showing nothing.
WriteOutcome WriteLinesTo(FileState& ed, FileHandle handle, bool blockOnly);
// Writes the whole text of `record` as it stands, the edits of its cursor
// line not stored yet included, into a file already open; changes nothing
// in the editor and shows nothing.
WriteOutcome WriteRecordTo(FileState& ed, const FileRecord& record, FileHandle handle);
// After a write into `handle`: flushes the file to the disk and closes it,
// both checked (the handle is closed in any case). The first failure is the
// outcome.
WriteOutcome FinishWrite(FileState& ed, FileHandle handle, WriteOutcome written);
// Shows a failure in an error box, its message followed by the reason: false
// for a failure, true (nothing shown) for success.
bool SayFileFailure(FileState& ed, const WriteOutcome& failure);

// Writes the current file's lines (or the block's text) into `name` as it
// is, from the start or appended, every write, the flush and the close
// checked: true on success; on failure its message has been shown.
bool WriteLines(FileState& ed, const std::string& name, bool append, bool blockOnly);

// How a write that replaces a file ended.
enum class Replaced : std::uint8_t {
    No,       // the name holds what it held (the message has been shown)
    Yes,      // the name holds the new text, on the disk
    Unsynced  // the name holds the new text, but the directory could not be
              // flushed, so it may not last a crash (the message has been shown)
};

// Writes the current file's lines (or the block's text) to `target`, a
// regular file or a name still free, so that the name holds either all of
// its old text or all of the new at every moment: a new temporary file in
// its directory (never following or replacing anything there) gets the
// permissions of `original` (when given) and the text, is flushed and
// closed; with a `backup` name the old text gets that name too (a hard
// link, or a copy), and the temporary file then takes the target's name in
// one rename, after which the directory is flushed. A failure leaves no file
// behind, and the temporary file is gone before the message shows. A FIFO
// or a character device is written into as it is (no temporary file, no
// backup); any other name that is no regular file is refused ("Open error."
// with "Not a regular file"), never renamed, removed or replaced.
Replaced WriteReplacing(FileState& ed, const std::string& target, const FileInfo* original,
                        bool blockOnly, const std::string& backup);

// The name part of the temporary file of a save, from the time of day:
// hour, minute, second and hundredths without leading zeros, then ".ttt".
void MakeTempName(FileState& ed);
// The first temporary name free in `directory` (TempName, or its stem with a
// letter added), created and open for writing: kDosOk, or the failure of the
// last try (the reason is in FileErrorText).
DosResult CreateTempFile(FileState& ed, const std::string& directory, std::string& name,
                         FileHandle& handle);

// Saves the current file through a temporary file, keeping the old version
// as the backup when backups are on: true on success (the file is then no
// longer modified); on failure the message has been shown and the file on
// disk is as it was. When the file changed on disk since the editor read or
// wrote it, asks first whether to overwrite it.
bool SaveCurrentFile(FileState& ed);

// Notes the file on disk under the record's name as the one the editor now
// knows (read or written by it): a later save compares with it.
void NoteDiskCopy(FileState& ed, FileRecord& record);
// After this editor wrote `target` otherwise than by saving a file there
// (WriteBlock): every file of the ring that `target` now is counts as known
// as it is, since no other program changed it.
void NoteOwnWrite(FileState& ed, const std::string& target);

}  // namespace tovik
