// The ring of files and hidden buffers. The current record is the one the
// editing commands work on; while the ring is empty a blank record stands in.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/ring_links.h"
#include "doc/file_record.h"

namespace tovik {

// Told of every change to the text of any record (the windows follow them).
class RecordObserver {
public:
    virtual void recordChanged(const FileRecord& record, const TextChange& change) = 0;

protected:
    ~RecordObserver() = default;
};

struct FileRing {
    using Links = RingLinks<FileRecord, &FileRecord::nextRecord, &FileRecord::prevRecord>;

    explicit FileRing(DocState& doc) : none(doc) {}

    FileRecord& cur() { return currentRecord != nullptr ? *currentRecord : none; }
    const FileRecord& cur() const { return currentRecord != nullptr ? *currentRecord : none; }

    FileRecord* currentRecord = nullptr;  // null while the ring is empty
    // The file the current window shows: the last file made current (a hidden
    // buffer made current for a while leaves it as it was).
    FileRecord* shownFile = nullptr;
    std::list<FileRecord> storage;  // where the records live (stable addresses)
    FileRecord none;                // cur() while the ring is empty
    int recordCount = 0;
    int fileCount = 0;
    int bufferCount = 0;
    std::uint16_t idCounter = 0;
    FileRecord* sys1Buffer = nullptr;
    FileRecord* sys2Buffer = nullptr;
    std::string fileNameDefault;  // the last file name entered

    // The directory list: the wild-card pattern listed last and the item
    // highlighted last.
    std::string lastListPattern;
    int fileListCurrent = 1;

    std::vector<RecordObserver*> observers;
    // Memory ran out for a line or a record and nobody has said so yet.
    bool outOfMemory = false;
};

}  // namespace tovik
