/*
 * Connects a text to its document: changes go out to the block marks and the ring's observers, and
 * settings are combined from record and configuration at each request.
 */
#include "doc/file_record.h"

#include <algorithm>

#include "doc/doc_state.h"

namespace tovik {

FileRecord::FileRecord(DocState& d) : doc(&d), history(d.undoClock), text(d.heap) { text.setOwner(this); }

void FileRecord::textChanged(const TextChange& change) {
    // The marks move first, so observers find the block already adjusted to the change.
    followBlock(*doc, *this, change);
    for (RecordObserver* o : doc->ring.observers) o->recordChanged(*this, change);
}

bool FileRecord::removesTrailingBlanks() const {
    return removeTrailingBlanks && doc->cfg.flag(cfg::RemoveTrailingBlanks);
}

TextSettings FileRecord::textSettings() const {
    TextSettings s;
    s.expandTabs = doc->cfg.flag(cfg::TabsExpand);
    // A width of 0 is passed on as 1.
    s.tabWidth = std::max<int>(1, tabWidth);
    s.removeTrailingBlanks = removesTrailingBlanks();
    s.utf8 = doc->cfg.byte(cfg::Utf8View) == 1;
    s.keepTabs = realTabs;
    return s;
}

void FileRecord::memoryRanOut() { doc->ring.outOfMemory = true; }

}  // namespace tovik
