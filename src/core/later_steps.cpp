// Stand-ins for the steps of later_steps.h until their owners build them.
#include "core/later_steps.h"

#include <algorithm>

#include "core/editor.h"
#include "core/handlers.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"
#include "ui/key_reader.h"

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

// Handlers the prompt line editor runs, until their commands are built.
std::uint16_t ToggleInsert(Editor& ed) {
    ed.cfg.setFlag(cfg::InsertMode, !ed.cfg.flag(cfg::InsertMode));
    SetCursorShape(ed, kCursorEditing);
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t InsertFilename(Editor& ed) {
    if (ed.ring.currentRecord == nullptr) return 1;
    const std::string& name = ed.ring.cur.name;
    StuffKeys(ed, reinterpret_cast<const std::uint8_t*>(name.data()),
              static_cast<int>(std::min<std::size_t>(name.size(), 80)));
    return 1;
}

std::uint16_t MacroPause(Editor& ed) {
    MacroState& m = ed.macros;
    if ((!m.recording && !m.playing) || m.paused) return 0;
    ed.redraw.statusRedraw = true;
    m.paused = true;
    return 1;
}

}  // namespace tovik
