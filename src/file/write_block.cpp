// WriteBlock: the marked block, or the whole file, written to a named file.
#include "doc/block_marks.h"
#include "os/system_services.h"
#include "edit/tab_compress.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "ui/file_lists.h"
#include "file/file_saver.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"
#include "ui/pick_list.h"
#include "ui/prompt.h"

namespace tovik {
namespace {

// An append adds to the file as it is; anything else replaces it as a save
// does, so that the name holds the old text or the new, never a part.
bool writeTo(FileState& ed, const std::string& name, bool append, bool blockOnly) {
    FileSystem& fs = ed.platform.fs;
    std::string target;
    if (fs.resolveLink(name, target) != kDosOk) return SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
    bool written = false;
    if (append) {
        written = WriteLines(ed, target, true, blockOnly);
    } else {
        FileInfo original;
        const bool exists = fs.getInfo(target, original) == kDosOk;
        written = WriteReplacing(ed, target, exists ? &original : nullptr, blockOnly, {}) != Replaced::No;
    }
    if (written) NoteOwnWrite(ed, target);
    return written;
}

}  // namespace

std::uint16_t WriteBlock(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    const bool blockOnly = BlockInThisFile(ed);
    storeLineAndGoOn(ed);
    const std::vector<std::uint8_t> choices = PackItems({"Overlay existing file", "Append to file"});
    for (;;) {
        std::string name;
        if (Prompt(ed, FileNameQuestion("File to write:", ring.fileNameDefault), name) <= 0)
            return 0;
        const int check = CheckFileName(ed, name);
        if (check == kNameNotChosen) continue;
        bool append = false;
        if (check == kNameExists) {
            PickDescriptor choice;
            choice.left = 10;
            choice.top = 1;
            choice.items = choices;
            choice.count = 2;
            choice.itemWidth = 21;
            choice.current = ed.writeChoice;
            const int picked = PickList(ed, choice);
            ed.writeChoice = choice.current;
            if (picked == 0) continue;
            append = picked == 2;
        }
        ShowMessage(ed, JoinTexts({"Writing: ", name}));
        if (ed.cfg.flag(cfg::TabsOut)) rewriteTabs(ed, true, TabRange::BlockOrFile);
        if (!writeTo(ed, name, append, blockOnly)) continue;
        return 1;
    }
}

}  // namespace tovik
