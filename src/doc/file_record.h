// One file or hidden buffer of the ring: its text, its name, its settings and
// the position it remembers.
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

// Where the cursor stands in the window that shows a text: its column, the
// window row of its line, its column on the screen and how far the view is
// scrolled sideways. A record holds the view of the window showing it while
// it is current; every other window keeps its own (SavedView).
struct CursorView {
    std::int32_t screenCol = 1;
    std::int32_t cursorRow = 1;
    std::int32_t column = 1;
    std::int32_t leftOffset = 0;
};

// Where the cursor stood before the last command that moved it far: what
// GotoPrevPos goes back to (a line of 0: nowhere yet).
struct PreviousPlace {
    std::int32_t prevLineNo = 0;
    std::int32_t prevColumn = 0;
    std::int32_t prevCursorRow = 0;
};

// How a record's text is read, shown and written: what its name gives it
// (tab widths, C mode, real tabs) and how its file ended its lines.
struct TextShape {
    std::uint16_t tabWidth = 4;
    std::uint16_t cursorTabWidth = 4;
    bool cMode = false;
    bool realTabs = false;  // tabs stay tab characters: the file's tools need them (makefiles, Go)
    bool makeBackups = true;  // a save keeps the previous text as a backup
    // Edits take trailing blanks off (while RemoveTrailingBlanks is on as well).
    bool removeTrailingBlanks = true;
    bool crlf = false;      // the file's first line ended with CR LF: saved that way
};

// What a hidden buffer knows of the block its text came from, to insert it
// in the same shape: its type, its width (a column block's) and how it ended.
struct HeldBlock {
    std::uint8_t type = 4;  // kNoBlock
    std::uint16_t width = 0;
    std::uint8_t endKind = 0;
};

// The file on disk as this editor last read, wrote or was told to overwrite
// it: a save tells from it whether another program changed it since. Its
// stamp is the file's device, inode, size, modification and status-change
// times (SameStamp); `symlink` tells whether the name was a symbolic link
// then, the only case in which a save follows one. The stamp is there only
// while the copy is present.
class DiskRecord {
public:
    DiskCopy state() const { return state_; }
    bool present() const { return state_ == DiskCopy::Present; }
    // With present() only.
    const FileInfo& info() const { return info_; }
    void setPresent(const FileInfo& info) {
        state_ = DiskCopy::Present;
        info_ = info;
    }
    void setAbsent() { state_ = DiskCopy::Absent; }

private:
    DiskCopy state_ = DiskCopy::Unknown;
    FileInfo info_;
};

struct FileRecord final : TextOwner, CursorView, PreviousPlace, TextShape {
    explicit FileRecord(DocState& doc);
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;

    // The text reports its changes and reads its settings here.
    void textChanged(const TextChange& change) override;
    TextSettings textSettings() const override;
    // Whether edits take this text's trailing blanks off: its own value (from
    // its kind of file) while the configuration's is on (a block transfer
    // turns that off for a while).
    bool removesTrailingBlanks() const;
    void memoryRanOut() override;

    std::int32_t lineNo() const { return text.lineNo(); }
    std::int32_t lineCount() const { return text.lineCount(); }
    HeapAddr currentNode() const { return text.currentNode(); }
    HeapAddr headNode() const { return text.head(); }
    bool modified() const { return text.modified(); }
    void setModified(bool on) { text.setModified(on); }

    DocState* doc;
    // The ring (FileRing::Links keeps them).
    FileRecord* nextRecord = nullptr;
    FileRecord* prevRecord = nullptr;
    FileRecord* killBuffer = nullptr;  // a file's deleted-text buffer
    std::uint16_t fileId = 0;
    RecordKind kind = RecordKind::File;
    std::string name;

    UndoHistory history;  // a file's (buffers keep none)
    TextBuffer text;

    bool loaded = false;   // its text was read (files never shown are read when first shown)
    bool partial = false;  // not all of the file could be read: it cannot be saved
    bool newFile = false;  // no file of its name yet: the first save makes it
    std::uint16_t attributes = 0;
    bool listed = false;  // a named scratch buffer (the scratch list shows it)
    HeldBlock held;       // a hidden buffer's
    DiskRecord disk;      // a file's

    HeapAddr recordCharge = kNullAddr;  // the heap bytes this record stands for
};

}  // namespace tovik
