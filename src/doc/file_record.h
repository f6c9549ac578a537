// One file or hidden buffer of the ring: its text, its name, its settings and
// the position it remembers (the view fields are those of the window showing
// it while it is current).
#pragma once

#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "text/text_buffer.h"
#include "text/undo_history.h"

namespace tovik {

struct DocState;

enum class RecordKind : std::uint8_t { File = 0, Buffer = 1, KillBuffer = 2 };

// What the editor last knew of a file's copy on disk.
enum class DiskCopy : std::uint8_t {
    Unknown,  // not looked at yet
    Absent,   // there was none (a new file, an erased one)
    Present,  // as described by its FileInfo
};

struct FileRecord final : TextOwner {
    explicit FileRecord(DocState& doc);
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    // The text reports its changes and reads its settings here.
    void textChanged(const TextChange& change) override;
    TextSettings textSettings() const override;
    void memoryRanOut() override;

    std::int32_t lineNo() const { return text.lineNo(); }
    std::int32_t lineCount() const { return text.lineCount(); }
    HeapAddr currentNode() const { return text.currentNode(); }
    HeapAddr headNode() const { return text.head(); }
    bool modified() const { return text.modified(); }
    void setModified(bool on) { text.setModified(on); }

    DocState* doc;
    FileRecord* nextRecord = nullptr;
    FileRecord* prevRecord = nullptr;
    FileRecord* killBuffer = nullptr;  // a file's deleted-text buffer
    std::uint16_t fileId = 0;

    UndoHistory history;  // a file's (buffers keep none)
    TextBuffer text;

    // View fields: a window on this file keeps its own copy of these.
    std::int32_t screenCol = 1;
    std::int32_t cursorRow = 1;
    std::int32_t column = 1;
    std::int32_t leftOffset = 0;

    std::uint16_t tabWidth = 4;
    std::uint16_t cursorTabWidth = 4;
    std::int32_t prevLineNo = 0;
    std::int32_t prevColumn = 0;
    std::int32_t prevCursorRow = 0;
    std::uint16_t heldBlockWidth = 0;
    RecordKind kind = RecordKind::File;
    std::uint8_t heldBlockType = 4;
    std::uint8_t heldBlockFlag = 0;
    std::string name;
    bool loaded = false;
    bool partial = false;
    bool newFile = false;
    bool cMode = false;
    bool realTabs = false;  // tabs stay tab characters: the file's tools need them (makefiles, Go)
    std::uint16_t attributes = 0;
    bool listed = false;
    bool crlf = false;  // the file's first line ended with CR LF: saved that way

    HeapAddr recordCharge = kNullAddr;  // the heap bytes this record stands for

    // The file on disk as this editor last read, wrote or was told to
    // overwrite it: a save tells from it whether another program changed it
    // since. Its stamp is the file's device, inode, size, modification and
    // status-change times (SameStamp); `symlink` tells whether the name was
    // a symbolic link then, the only case in which a save follows one.
    DiskCopy diskCopy = DiskCopy::Unknown;
    FileInfo diskInfo;  // with DiskCopy::Present
};

}  // namespace tovik
