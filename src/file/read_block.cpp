// ReadBlock: a file inserted at the cursor, marked as the block.
#include "block/block_transfer.h"
#include "doc/block_marks.h"
#include "edit/edit_ops.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/file_loader.h"
#include "ui/file_lists.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"
#include "ui/prompt.h"

namespace tovik {

// Splits the current line at the cursor, reads the file in between the halves, then returns to the
// starting line to mark what came in and join the text up again. It asks for a name until a read
// succeeds or the prompt is left.
std::uint16_t ReadBlock(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    const std::int32_t line = ring.cur().lineNo();
    for (;;) {
        std::string name;
        if (Prompt(ed, FileNameQuestion("File to insert:", ring.fileNameDefault), name) <= 0)
            return 0;
        const int check = CheckFileName(ed, name);
        if (check == kNameNew) {
            ErrorBox(ed, "File not found.");
            continue;
        }
        if (check == kNameNotChosen) continue;

        splitLine(ed);
        storeLineAndGoOn(ed);
        // Counted after the split, so that the line it adds is not taken for one of the file's.
        const std::int32_t before = ring.cur().lineCount();
        const int read = ReadFileIntoList(ed, name);
        gotoLine(ed, line);
        const std::int32_t added = ring.cur().lineCount() - before;
        if (added > 0) {
            BlockMarks& b = ed.block;
            b.blockFileId = ring.cur().fileId;
            b.blockType = kAnchoredCharBlock;
            b.blockBeginLine = line + 1;
            b.blockBeginCol = 1;
            b.blockEndLine = line + added;
            b.blockEndCol = kMaxLineLength + 1;
            b.anchorLine = b.blockBeginLine;
            b.anchorCol = 1;
            b.blockExtending = false;
            recheckBlockValidity(ed);
            ed.redraw.windowRedraw = true;
        }
        // The file's first line follows the text before the cursor, going on
        // in a piece where the two would pass the last column.
        joinLines(ed, static_cast<int>(ring.cur().column - 1));
        // After a failed read the question comes again, but lines already read stay in the text,
        // marked.
        if (read != 0) continue;
        ed.redraw.windowRedraw = true;
        return 1;
    }
}

}  // namespace tovik
