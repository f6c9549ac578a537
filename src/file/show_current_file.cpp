// Making the current file ready to be shown: its text is read the first time.
#include <optional>
#include <string>
#include <vector>

#include "file/file_state.h"
#include "file/file_loader.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"
#include "file/recovery.h"
#include "base/file_system.h"
#include "base/scope_exit.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

// A save of this file that did not finish (its editor was killed while it
// wrote) left its temporary file beside it: the user hears of it.
void sayUnfinishedSave(FileState& ed, const std::string& file) {
    const std::vector<std::string> left = ed.platform.fs.unfinishedWrites(file);
    if (!left.empty()) ErrorBox(ed, JoinTexts({"Unfinished save left: ", left.front()}));
}

}  // namespace

int ShowCurrentFile(FileState& ed) {
    FileRing& ring = ed.ring;
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    if (ring.currentRecord == nullptr) return -2;
    int result = 0;
    FileRecord& f = ring.cur();
    const bool firstShown = !f.loaded;
    if (!f.loaded) {
        // Reading the file in is no change to undo: its history starts after it.
        f.history.setEnabled(false);
        FileRecord* reading = &f;  // null once the record is gone
        const OnScopeEnd historyBack([&reading] {
            if (reading == nullptr) return;
            reading->history.setEnabled(true);
            reading->history.markSaved();
        });
        if (!f.newFile) {
            // A command working through every file reads none only to close it.
            if (ed.globalCommandRunning) return 1;
            std::optional<FileInfo> readFrom;
            const int read = ReadFileIntoList(ed, f.name, &readFrom);
            if (read == -2) {
                reading = nullptr;
                CloseCurrentFile(ed);
                return -2;
            }
            if (read == -6) {
                f.partial = true;
                result = -6;
            }
            // A later save compares with the very file read.
            if (readFrom) {
                f.disk.setPresent(*readFrom);
            } else {
                NoteDiskCopy(ed, f);
            }
            if ((f.attributes & kAttrReadOnly) != 0) {
                ShowMessage(ed, "File is READONLY");
                ed.redraw.keepMessage = true;
            }
        }
        if (f.lineCount() == 0) {
            f.text.setPosition(0, f.headNode());
            if (!insertLineAfter(ed, nullptr, 0)) result = -6;
        }
        f.setModified(false);
        if (f.lineCount() > 0)
            f.text.setPosition(1, f.text.firstNode());
        else
            f.text.setPosition(0, f.headNode());
        if (f.newFile) {
            f.disk.setAbsent();
            ShowMessage(ed, JoinTexts({"Editing new file: ", f.name}));
            ed.redraw.keepMessage = true;
        }
    }
    f.loaded = true;
    loadLine(ed);
    // Text a hang-up once saved aside for this file is not forgotten.
    if (firstShown) {
        SayRecoveryFile(ed, f.name);
        sayUnfinishedSave(ed, f.name);
    }
    return result;
}

std::uint16_t ShowNextFile(FileState& ed, bool backwards) {
    if (StepFile(ed, backwards) == 0) return 0;
    return ShowCurrentFile(ed) == 0 ? 1 : 0;
}

int ShowFileByName(FileState& ed, std::string_view name) {
    FindRecordByName(ed, name);
    return ShowCurrentFile(ed);
}

}  // namespace tovik
