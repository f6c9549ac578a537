// Stand-ins for the steps of later_steps.h until their owners build them.
#include "core/later_steps.h"

#include "core/editor.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"

namespace tovik {

void StoreCurrent(Editor& ed) {
    FileRecord* rec = ed.ring.currentRecord;
    if (rec == nullptr) return;
    storeLine(ed);
    FileRecord* next = rec->nextRecord;
    FileRecord* prev = rec->prevRecord;
    *rec = ed.ring.cur;
    rec->nextRecord = next;
    rec->prevRecord = prev;
}

void LoadCurrent(Editor& ed) {
    FileRecord* rec = ed.ring.currentRecord;
    if (rec == nullptr) return;
    ed.ring.cur = *rec;
    loadLine(ed);
    if (rec->kind == RecordKind::File && ed.windows.currentWindow != nullptr) StoreWindow(ed);
}

void ExtendBlockToCursor(Editor&) {}

std::uint16_t AddRecord(Editor& ed, std::string_view, RecordKind) { return ++ed.ring.idCounter; }
int AddFilesByName(Editor&, const std::vector<std::string>&, std::uint8_t) { return -1; }
void MakeTempName(Editor&) {}

bool BoxDrawModeOn(const Editor&) { return false; }
std::uint16_t BoxStep(Editor&, int) { return 0; }

}  // namespace tovik
