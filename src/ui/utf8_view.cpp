// ToggleUtf8View: every window between the UTF-8 view and the code page 437
// one, each cursor staying on its character.
#include <algorithm>
#include <vector>

#include "doc/view_switch.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "ui/unsaid.h"
#include "ui/ui_commands.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

// The screen column follows a cursor column the switch moved, within the
// window; the view scrolls where it has to.
void followColumn(std::int32_t old, std::int32_t column, std::int32_t& screenCol, std::int32_t& leftOffset,
                  int width) {
    if (column == old) return;
    screenCol = std::clamp<std::int32_t>(screenCol + column - old, 1, std::min<std::int32_t>(std::max(width, 1), column));
    leftOffset = column - screenCol;
}

}  // namespace

bool SwitchUtf8View(UiState& ed, bool on) {
    WindowRing& wr = ed.windows;
    // The windows that are not current keep their views in their records.
    std::vector<WindowRecord*> others;
    if (wr.currentWindow != nullptr)
        for (WindowRecord* w = wr.currentWindow->next; w != wr.currentWindow; w = w->next) others.push_back(w);
    std::vector<TextPlace> places;
    std::vector<std::int32_t> viewColumns;
    for (WindowRecord* w : others) {
        places.push_back({w->view.fileId, &w->view.lineNo, &w->view.column, &w->view.currentNode});
        viewColumns.push_back(w->view.column);
    }
    std::vector<std::int32_t> columns;
    for (const FileRecord& r : ed.ring.storage) columns.push_back(r.column);

    const ViewSwitch done = SwitchTextView(ed, on, places);

    const int width = wr.cur().width;
    std::size_t i = 0;
    for (FileRecord& r : ed.ring.storage) followColumn(columns[i++], r.column, r.screenCol, r.leftOffset, width);
    for (std::size_t k = 0; k < others.size(); ++k) {
        SavedView& v = others[k]->view;
        followColumn(viewColumns[k], v.column, v.screenCol, v.leftOffset, others[k]->width);
    }
    ClampCursorRow(ed);
    wr.found = FoundMark{};
    // Every window is drawn in the new view now, so that a message shown
    // afterwards stands through the next update.
    ed.redraw.forceAllWindows = true;
    ed.redraw.windowAndStatus();
    UpdateScreen(ed);
    if (!done.done) {
        NoteOutOfMemory(ed);
        return false;
    }
    if (done.filesCut > 0) ShowPassingMessage(ed, "Undo history cleared: lines were cut to fit the view");
    return true;
}

std::uint16_t ToggleUtf8View(UiState& ed) {
    return SwitchUtf8View(ed, ed.cfg.byte(cfg::Utf8View) != 1) ? 1 : 0;
}

}  // namespace tovik
