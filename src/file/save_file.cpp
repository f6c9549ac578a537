// Saving the current file (SaveFile, GlobalSave), erasing its disk copy
// and the backup switch.
#include <string>

#include "edit/tab_compress.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"
#include "os/name_parts.h"
#include "os/dos_services.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

// A file another program wrote (or made) since this editor last read or
// wrote it is overwritten only when the user says so.
bool mayOverwrite(FileState& ed, const FileRecord& f, const FileInfo& now) {
    // With DiskCopy::Unknown there is no earlier state to compare with, so nothing is asked.
    // Absent counts as changed because the caller comes here only when the file exists now.
    const bool changed = f.diskCopy == DiskCopy::Absent ||
                         (f.diskCopy == DiskCopy::Present && !SameContentsStamp(f.diskInfo, now));
    if (!changed) return true;
    UpdateScreen(ed);
    return AskYesNoCancel(ed, "File changed on disk. Overwrite it?") == 1;
}

}  // namespace

// Records what the disk holds under the record's name, for mayOverwrite to compare with at the
// next save. When there is no information to be had, the old `diskInfo` stays but is not looked
// at, since Absent alone decides there.
void NoteDiskCopy(FileState& ed, FileRecord& record) {
    FileInfo info;
    if (ed.platform.fs.getInfo(record.name, info) == kDosOk) {
        record.diskCopy = DiskCopy::Present;
        record.diskInfo = info;
    } else {
        record.diskCopy = DiskCopy::Absent;
    }
}

// After a block is written to `target`, a loaded file may turn out to be that same file, perhaps
// under another name. Its stamp is renewed here, or its next save would ask about a change this
// editor made itself. Records whose disk copy is Unknown stay so.
void NoteOwnWrite(FileState& ed, const std::string& target) {
    FileSystem& fs = ed.platform.fs;
    FileInfo written;
    if (fs.getInfo(target, written) != kDosOk) return;
    for (FileRecord& r : ed.ring.storage) {
        FileInfo now;
        if (r.kind == RecordKind::File && r.diskCopy != DiskCopy::Unknown && fs.getInfo(r.name, now) == kDosOk &&
            SameNode(now, written)) {
            r.diskCopy = DiskCopy::Present;
            r.diskInfo = now;
        }
    }
}

bool SaveCurrentFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return false;
    FileRecord& f = ring.cur();
    if (f.partial) return ErrorBox(ed, "Cannot save partial files") != 0;
    if ((f.attributes & kAttrReadOnly) != 0) return ErrorBox(ed, "Cannot save READONLY files") != 0;
    // The cursor line must be stored before the tabs are rewritten and the text is written, as
    // both work on the stored lines.
    storeLine(ed);
    if (ed.cfg.flag(cfg::TabsOut)) rewriteTabs(ed, true, TabRange::WholeFile);

    FileSystem& fs = ed.platform.fs;
    // A symbolic link is saved into the file it stands for; the link stays.
    std::string target;
    if (fs.resolveLink(f.name, target) != kDosOk) return SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
    ShowMessage(ed, JoinTexts({"Writing: ", f.name}));

    FileInfo original;
    const bool exists = fs.getInfo(target, original) == kDosOk;
    if (exists && !mayOverwrite(ed, f, original)) return false;
    const std::string backup =
        ed.cfg.flag(cfg::MakeBackups) ? ChangeExtension(target, ed.cfg.text(cfg::BackupExtension)) : std::string();
    const Replaced replaced = WriteReplacing(ed, target, exists ? &original : nullptr, false, backup);
    if (replaced == Replaced::No) return false;
    // What is on the disk now is this editor's own text.
    NoteDiskCopy(ed, f);
    // The new text is in place but not known to have reached the disk, so the file stays modified
    // and the save counts as failed. The stamp was noted before this, so that a second try does
    // not ask about the editor's own write.
    if (replaced == Replaced::Unsynced) return false;
    f.setModified(false);
    f.history.markSaved();
    f.newFile = false;
    ed.redraw.statusRedraw = true;
    return true;
}

std::uint16_t SaveFile(FileState& ed) { return SaveCurrentFile(ed) ? 1 : 0; }

std::uint16_t GlobalSave(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    storeLine(ed);
    ring.globalCommandRunning = true;
    // The walk ends when it comes back to this record. The test stands at the end of the loop, so
    // a ring of one file is handled too.
    FileRecord* const start = ring.currentRecord;
    do {
        // A save that fails or is declined stops the walk here, with that file left as the current
        // one.
        if (ring.cur().modified() && !SaveCurrentFile(ed)) {
            ring.globalCommandRunning = false;
            return 0;
        }
        StepFile(ed, false);
    } while (ring.currentRecord != start);
    ring.globalCommandRunning = false;
    return 1;
}

std::uint16_t EraseFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    if (FileDelete(ed, ring.cur().name) != kDosOk) return 0;
    ShowMessage(ed, "Current file erased.");
    // The text now exists only in the editor, so it counts as unsaved and quitting asks about it.
    // With the disk copy Absent, a file that later appears under this name is not overwritten
    // without a question.
    ring.cur().setModified(true);
    ring.cur().diskCopy = DiskCopy::Absent;
    return 1;
}

std::uint16_t ToggleBackups(FileState& ed) {
    ed.cfg.setFlag(cfg::MakeBackups, !ed.cfg.flag(cfg::MakeBackups));
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
