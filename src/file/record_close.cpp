// Taking records out of the ring: the windows that show a closed file move
// off it first.
#include <algorithm>

#include "doc/block_marks.h"
#include "file/file_ring_ops.h"
#include "file/file_state.h"
#include "screen/messages.h"
#include "screen/screen_commands.h"
#include "screen/windows_ops.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

// Windows that show the closed file get another one: closed when that is
// allowed and others are left, else switched to the previous file. Gives the
// record to show afterwards.
FileRecord* moveWindowsOff(FileState& ed, std::uint16_t closedId, std::uint16_t currentId) {
    FileRing& ring = ed.ring;
    WindowRing& wr = ed.windows;
    // CloseRecord has just selected the closing file, and LoadCurrent points the current window at
    // the file it loads; selecting the earlier record again gives that window its own file back
    // before the walk.
    SelectRecord(ed, currentId);
    if (wr.currentWindow == nullptr) return ring.currentRecord;
    int remembered = wr.cur().windowNumber;
    const bool closeThem = ed.cfg.flag(cfg::CloseWindowsOnQuit);
    bool stop = false;
    while (!stop) {
        int handled = 0;
        // The count is taken once for the pass because closing windows changes it. Passes repeat
        // until one meets no window on the closed file.
        const int steps = wr.windowCount;
        for (int i = 0; i < steps && !stop; ++i) {
            const FileRecord* shown = WindowFile(ed, wr.cur());
            if (shown == nullptr || shown->fileId != closedId) {
                SwitchWindow(ed, 0);
                continue;
            }
            ++handled;
            if (closeThem && wr.windowCount > 1) {
                const bool wasRemembered = wr.cur().windowNumber == remembered;
                const int before = wr.windowCount;
                CloseCurrentWindow(ed);
                if (wr.windowCount < before) {
                    if (wasRemembered) remembered = wr.cur().windowNumber;
                    // No switch here: closing has already made another window current, and that
                    // one still has to be looked at.
                    continue;
                }
            }
            // Also reached when the window could not be closed. When no other file can be shown
            // the walk ends early, and forgetRecordInWindows deals with the windows that are left.
            if (ShowNextFile(ed, true) == 0) {
                stop = true;
                break;
            }
            SwitchWindow(ed, 0);
        }
        if (handled == 0) break;
    }
    // Bounded by the window count, so the loop ends even when no window carries the remembered
    // number.
    for (int i = 0; i < wr.windowCount && wr.cur().windowNumber != remembered; ++i) SwitchWindow(ed, 0);
    return ring.currentRecord;
}

// No window may keep showing a record that leaves the ring: whichever still
// does (a walk stopped early) shows `instead`.
void forgetRecordInWindows(FileState& ed, const FileRecord* closed, FileRecord* instead) {
    auto fix = [&](WindowRecord& w) {
        if (w.file != closed) return;
        w.file = instead;
        w.view = instead != nullptr ? savedViewOf(*instead) : SavedView{};
    };
    for (WindowRecord& w : ed.windows.storage) fix(w);
    if (ed.ring.shownFile == closed) ed.ring.shownFile = instead;
}

// Whether closing the last file asks "File(s) to edit:" (else the run ends):
// PromptAfterLastQuit 0 never, 2 only when the run did not begin on files
// from the command line, any other value always.
bool asksAfterLastFile(const FileState& ed) {
    const std::uint8_t ask = ed.cfg.byte(cfg::PromptAfterLastQuit);
    return ask != 0 && !(ask == 2 && ed.loop.startedOnFiles);
}

}  // namespace

void CloseRecord(FileState& ed, std::uint16_t fileId) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    const std::uint16_t currentId = ring.cur().fileId;
    SelectRecord(ed, fileId);
    if (ring.cur().fileId != fileId) return;
    if (ed.block.blockFileId == fileId) unmarkBlock(ed);
    ring.cur().text.clear();

    FileRecord* showAfter = nullptr;
    if (ring.cur().kind == RecordKind::File && ring.fileCount > 1) {
        showAfter = moveWindowsOff(ed, fileId, currentId);
        SelectRecord(ed, fileId);
        if (showAfter == ring.currentRecord) showAfter = nullptr;
    }

    FileRecord* const rec = ring.currentRecord;
    if (showAfter == nullptr) showAfter = rec->prevRecord;
    const bool fileLeft = ring.fileCount - (rec->kind == RecordKind::File ? 1 : 0) > 0;
    forgetRecordInWindows(ed, rec, fileLeft ? showAfter : nullptr);
    RemoveRecord(ed, rec);
    // The memory the text took is the machine's again.
    ed.heap.giveBackFreeRuns();
    if (ring.recordCount == 0) return;
    ring.currentRecord = showAfter;
    LoadCurrent(ed);
    if (currentId != fileId) {
        SelectRecord(ed, currentId);
    } else if (ring.fileCount > 0) {
        ShowFileByName(ed, ring.cur().name);
    }
}

std::uint16_t CloseCurrentFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    if (ring.fileCount == 1) {
        MakeOneWindow(ed);
        if (asksAfterLastFile(ed) && !ed.globalCommandRunning) ed.loop.restartFlag = true;
    }
    ShowMessage(ed, JoinTexts({"Quitting ", ring.cur().name}));
    const std::uint16_t id = ring.cur().fileId;
    if (FileRecord* kill = ring.cur().killBuffer; kill != nullptr) CloseRecord(ed, kill->fileId);
    CloseRecord(ed, id);
    return 1;
}

}  // namespace tovik
