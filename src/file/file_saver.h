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
// Shows a failure in an error box, its message followed by the reason
// (WithReason): false for a failure, true (nothing shown) for success.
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
// its old text or all of the new at every moment: a new temporary file
// beside it (FileSystem::createTemporary: never following or replacing
// anything there, readable by the user alone) takes the text, then the
// permissions of `original` (when given; else those of a new file), and is
// flushed and closed; with a `backup` name the old text gets that name too
// (a hard link, or a copy), and the temporary file then takes the target's
// name in one rename, after which the directory is flushed. A failure
// leaves no file behind, and the temporary file is gone before the message
// shows. A FIFO or a character device is written into as it is (no
// temporary file, no backup); any other name that is no regular file is
// refused ("Open error." with "Not a regular file"), never renamed, removed
// or replaced, except that with `overLink` the target is a symbolic link
// that the user chose to replace with the file (no backup then).
Replaced WriteReplacing(FileState& ed, const std::string& target, const FileInfo* original,
                        bool blockOnly, const std::string& backup, bool overLink = false);

// Saves the current file through a temporary file, keeping the old version
// as the backup when backups are on: true on success (the file is then no
// longer modified); on failure the message has been shown and the file on
// disk is as it was. When the file changed on disk since the editor read or
// wrote it, asks first whether to overwrite it. A symbolic link is saved
// into the file it stands for only when the name was a link when the file
// was read and it still leads to the very file read; a link found in any
// other case is not followed: the question says where it points, and Yes
// replaces the link itself with the file.
bool SaveCurrentFile(FileState& ed);

// Notes the file on disk under the record's name as the one the editor now
// knows (read or written by it): a later save compares with it. After a
// save it is taken once the rename and the backup link are done, since both
// change the stamp.
void NoteDiskCopy(FileState& ed, FileRecord& record);
// After this editor wrote `target` otherwise than by saving a file there
// (WriteBlock): every file of the ring that `target` now is counts as known
// as it is, since no other program changed it.
void NoteOwnWrite(FileState& ed, const std::string& target);

}  // namespace tovik
