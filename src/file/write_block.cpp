// WriteBlock: the marked block, or the whole file, written to a named file.
#include "block/block_validity.h"
#include "core/command_table.h"
#include "core/editor.h"
#include "core/handlers.h"
#include "file/file_names.h"
#include "file/file_saver.h"
#include "screen/messages.h"
#include "text/line_list.h"
#include "ui/pick_list.h"
#include "ui/prompt.h"

namespace tovik {

std::uint16_t WriteBlock(Editor& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    const bool blockOnly = blockIsValid(ed.block) && ed.block.blockFileId == ring.cur.fileId;
    storeLine(ed);
    const std::vector<std::uint8_t> choices = PackItems({"Overlay existing file", "Append to file"});
    for (;;) {
        std::string name;
        if (Prompt(ed, "File to write:", name, &ring.fileNameDefault, kNamePromptSize, false) <= 0)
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
            const int picked = PickList(ed, choice);
            if (picked == 0) continue;
            append = picked == 2;
        }
        ShowMessage(ed, JoinTexts({"Writing: ", name}));
        if (ed.cfg.flag(cfg::TabsOut)) commandEntry(cmd::CompressTabs).handler(ed);
        if (!WriteLines(ed, name, append, blockOnly)) continue;
        return 1;
    }
}

}  // namespace tovik
