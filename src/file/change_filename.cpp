// ChangeFilename: the current file takes a new name.
#include "file/file_state.h"
#include "file/file_commands.h"
#include "ui/file_lists.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "ui/prompt.h"

namespace tovik {

std::uint16_t ChangeFilename(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    for (;;) {
        std::string name;
        if (Prompt(ed, FileNameQuestion("New filename:", ring.fileNameDefault), name) <= 0)
            return 0;
        const int check = CheckFileName(ed, name);
        if (check == kNameNotChosen) continue;
        // A name that could not be made a full one is refused.
        if (!name.starts_with('/')) {
            ErrorBox(ed, "Open error.");
            continue;
        }
        const std::uint16_t before = ring.cur().fileId;
        if (FindRecordByName(ed, name) != 0) {
            SelectRecord(ed, before);
            ErrorBox(ed, "Filename already used.");
            continue;
        }
        std::uint16_t attributes = 0;
        if (check == kNameExists) {
            if (FileGetAttributes(ed, name, attributes) != kDosOk ||
                (attributes & kAttrReadOnly) != 0) {
                ErrorBox(ed, "Access denied");
                continue;
            }
            if (AskYesNoCancel(ed, "Overlay existing file?") != 1) continue;
        }
        ring.cur().name = name;
        StoreCurrent(ed);
        ApplyExtensionValues(ed, ring.cur());
        ring.cur().attributes = check == kNameExists ? attributes : 0;
        // The file there now is the one the user chose to overlay.
        NoteDiskCopy(ed, ring.cur());
        ring.cur().setModified(true);
        ed.redraw.statusRedraw = true;
        ed.redraw.windowRedraw = true;
        return 1;
    }
}

}  // namespace tovik
