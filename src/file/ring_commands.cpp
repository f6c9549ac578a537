// The commands that move between files and close them.
#include "core/editor.h"
#include "core/handlers.h"
#include "file/file_ring_ops.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "text/line_list.h"

namespace tovik {
namespace {

std::uint16_t step(Editor& ed, bool backwards) {
    if (StepFile(ed, backwards) == 0) return 0;
    return ShowCurrentFile(ed) == 0 ? 1 : 0;
}

// Whether the current file holds unsaved text: the cursor line is stored
// first, so that text typed on it counts.
bool currentFileModified(Editor& ed) {
    storeLine(ed);
    return ed.ring.cur.modified;
}

// Runs a per-file command on the current file until no file is left.
std::uint16_t forEveryFile(Editor& ed, std::uint16_t (*perFile)(Editor&), bool endAtOnceIfClean) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 1;
    storeLine(ed);
    if (endAtOnceIfClean && !AnyFileModified(ed)) {
        // Nothing to ask about: the editor ends without closing the files one by one.
        ring.fileCount = 0;
        return 1;
    }
    ring.globalCommandRunning = true;
    while (ring.fileCount != 0) {
        if (perFile(ed) == 0) {
            ring.globalCommandRunning = false;
            return 0;
        }
    }
    ring.globalCommandRunning = false;
    return 1;
}

std::uint16_t saveAndClose(Editor& ed) {
    if (currentFileModified(ed) && SaveFile(ed) == 0) return 0;
    return CloseCurrentFile(ed);
}

}  // namespace

std::uint16_t NextFile(Editor& ed) { return step(ed, false); }

std::uint16_t PrevFile(Editor& ed) { return step(ed, true); }

std::uint16_t QuitNoPrompt(Editor& ed) { return CloseCurrentFile(ed); }

std::uint16_t Quit(Editor& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (currentFileModified(ed)) {
        UpdateScreen(ed);
        if (AskYesNoCancel(ed, "Lose changes?") != 1) return 0;
    }
    return CloseCurrentFile(ed);
}

std::uint16_t Exit(Editor& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (currentFileModified(ed)) {
        UpdateScreen(ed);
        switch (AskYesNoCancel(ed, "Save changes?")) {
        case 1:
            if (SaveFile(ed) == 0) return 0;
            break;
        case 2:
            break;
        default:
            return 0;
        }
    }
    return CloseCurrentFile(ed);
}

std::uint16_t ExitAndEdit(Editor& ed) {
    if (Exit(ed) == 0) return 0;
    return EditFile(ed);
}

std::uint16_t GlobalExit(Editor& ed) { return forEveryFile(ed, Exit, true); }

std::uint16_t GlobalQuit(Editor& ed) { return forEveryFile(ed, Quit, true); }

std::uint16_t GlobalFile(Editor& ed) { return forEveryFile(ed, saveAndClose, false); }

std::uint16_t File(Editor& ed) {
    if (ed.ring.currentRecord == nullptr) return 0;
    if (SaveFile(ed) == 0) return 0;
    return CloseCurrentFile(ed);
}

}  // namespace tovik
