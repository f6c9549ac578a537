// Making the current file ready to be shown: its text is read the first time.
#include "core/editor.h"
#include "file/file_loader.h"
#include "file/file_ring_ops.h"
#include "base/file_system.h"
#include "screen/messages.h"
#include "text/line_list.h"

namespace tovik {

int ShowCurrentFile(Editor& ed) {
    FileRing& ring = ed.ring;
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    if (ring.currentRecord == nullptr) return -2;
    int result = 0;
    FileRecord& f = ring.cur;
    if (!f.loaded) {
        if (!f.newFile) {
            // A command working through every file reads none only to close it.
            if (ring.globalCommandRunning) return 1;
            const int read = ReadFileIntoList(ed, f.name);
            if (read == -2) {
                CloseCurrentFile(ed);
                return -2;
            }
            if (read == -6) {
                f.partial = true;
                result = -6;
            }
            if ((f.attributes & kAttrReadOnly) != 0) {
                ShowMessage(ed, "File is READONLY");
                ed.redraw.keepMessage = true;
            }
        }
        if (f.lineCount == 0) {
            f.lineNo = 0;
            f.currentNode = f.headNode;
            if (!insertLineAfter(ed, nullptr, 0)) result = -6;
        }
        f.modified = false;
        f.lineNo = f.lineCount > 0 ? 1 : 0;
        f.currentNode = f.lineCount > 0 ? nodeNext(ed, f.headNode) : f.headNode;
        if (f.newFile) {
            ShowMessage(ed, JoinTexts({"Editing new file: ", f.name}));
            ed.redraw.keepMessage = true;
        }
    }
    f.loaded = true;
    loadLine(ed);
    return result;
}

int ShowFileByName(Editor& ed, std::string_view name) {
    FindRecordByName(ed, name);
    return ShowCurrentFile(ed);
}

}  // namespace tovik
