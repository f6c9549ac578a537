// The commands that move between files and close them.
#include "file/add_files.h"
#include "file/file_saver.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/screen_update.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

// Whether the current file holds unsaved text: the cursor line is stored
// first, so that text typed on it counts.
bool currentFileModified(FileState& ed) {
    storeLineAndGoOn(ed);
    return ed.ring.cur().modified();
}

// Runs a per-file command on the current file until no file is left.
std::uint16_t forEveryFile(FileState& ed, std::uint16_t (*perFile)(FileState&), bool endAtOnceIfClean) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 1;
    storeLineAndGoOn(ed);
    if (endAtOnceIfClean && !AnyFileModified(ed)) {
        // Nothing to ask about: the editor ends without closing the files one by one.
        ring.fileCount = 0;
        return 1;
    }
    ed.globalCommandRunning = true;
    while (ring.fileCount != 0) {
        if (perFile(ed) == 0) {
            ed.globalCommandRunning = false;
            return 0;
        }
    }
    ed.globalCommandRunning = false;
    return 1;
}

std::uint16_t saveAndClose(FileState& ed) {
    if (currentFileModified(ed) && !SaveCurrentFile(ed)) return 0;
    return CloseCurrentFile(ed);
}

std::uint16_t quitFile(FileState& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (currentFileModified(ed)) {
        UpdateScreen(ed);
        if (AskYesNoCancel(ed, "Lose changes?") != 1) return 0;
    }
    return CloseCurrentFile(ed);
}

// Asks about the changes first: saved, given up or kept (Cancel).
std::uint16_t exitFile(FileState& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (currentFileModified(ed)) {
        UpdateScreen(ed);
        switch (AskYesNoCancel(ed, "Save changes?")) {
        case 1:
            if (!SaveCurrentFile(ed)) return 0;
            break;
        case 2:
            break;
        default:
            return 0;
        }
    }
    return CloseCurrentFile(ed);
}

}  // namespace

std::uint16_t NextFile(FileState& ed) { return ShowNextFile(ed, false); }

std::uint16_t PrevFile(FileState& ed) { return ShowNextFile(ed, true); }

std::uint16_t QuitNoPrompt(FileState& ed) { return CloseCurrentFile(ed); }

std::uint16_t Quit(FileState& ed) { return quitFile(ed); }

std::uint16_t Exit(FileState& ed) { return exitFile(ed); }

std::uint16_t ExitAndEdit(FileState& ed) {
    if (exitFile(ed) == 0) return 0;
    return AskForFilesToEdit(ed);
}

std::uint16_t GlobalExit(FileState& ed) { return forEveryFile(ed, exitFile, true); }

std::uint16_t GlobalQuit(FileState& ed) { return forEveryFile(ed, quitFile, true); }

std::uint16_t GlobalFile(FileState& ed) { return forEveryFile(ed, saveAndClose, false); }

std::uint16_t File(FileState& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (!SaveCurrentFile(ed)) return 0;
    return CloseCurrentFile(ed);
}

}  // namespace tovik
