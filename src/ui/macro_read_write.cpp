// MacroRead and MacroWrite: the user's macros from and to a macro file named
// at a prompt (the default is the last file name entered).
#include "ui/file_lists.h"
#include "ui/macro_commands.h"
#include "ui/macro_files.h"
#include "ui/message_boxes.h"
#include "ui/unsaid.h"
#include "ui/prompt.h"
#include "ui/ui_state.h"

namespace tovik {

// Asks again until the prompt is left, which gives 0, or an existing file is named, whose reading
// gives the result.
std::uint16_t MacroRead(UiState& ed) {
    for (;;) {
        std::string name;
        if (Prompt(ed, FileNameQuestion("Macro file to read:", ed.ring.fileNameDefault), name) <= 0)
            return 0;
        const int check = CheckFileName(ed, name);
        if (check == kNameNew) ErrorBox(ed, "File not found.");
        // A new name has just had its error; any other result that is not an existing file returns
        // to the prompt without a message from here.
        if (check != kNameExists) continue;
        return ReadMacroFile(ed, name);
    }
}

std::uint16_t MacroWrite(UiState& ed) {
    // A wholly free table holds no entries, so no name is asked for.
    if (ed.macros.macroFree == kMacroTableSize) return KeepUnsaid(ed, "No macros defined.");
    for (;;) {
        std::string name;
        if (Prompt(ed, FileNameQuestion("Macro file to write:", ed.ring.fileNameDefault), name) <= 0)
            return 0;
        const int check = CheckFileName(ed, name);
        if (check == kNameNotChosen) continue;
        // Cancel counts like No here: both lead back to the name prompt.
        if (check == kNameExists && AskYesNoCancel(ed, "Overlay existing file?") != 1) continue;
        switch (WriteMacroFile(ed, name)) {
        case MacroWriteResult::Written: return 1;
        case MacroWriteResult::NotWritten: return 0;
        // Leaves only the switch, so the loop asks for another name.
        case MacroWriteResult::NotCreated: break;
        }
    }
}

}  // namespace tovik
