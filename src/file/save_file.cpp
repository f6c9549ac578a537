// Saving the current file (SaveFile, GlobalSave), erasing its disk copy
// and the backup switch.
#include <algorithm>
#include <string>
#include <string_view>

#include "edit/tab_compress.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"
#include "os/name_parts.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {
namespace {

constexpr char kChangedOnDisk[] = "File changed on disk. Overwrite it?";

// Where a save writes, and what it asks first.
struct SaveTarget {
    std::string name;      // the record's name, or the file its link stands for
    bool exists = false;   // `original` describes the file there
    FileInfo original;
    bool overLink = false; // the name is a link, which the file is to replace
    std::string question;  // asked first when not empty
};

// The question for a link that the save does not follow: where it points,
// its start dropped where the screen is too narrow.
std::string linkQuestion(FileState& ed, std::string points) {
    constexpr std::string_view start = "File changed on disk: now a link to ";
    constexpr std::string_view end = ". Overwrite it?";
    const std::size_t room = static_cast<std::size_t>(std::max(ed.video.screenCols - 6, 0));
    const std::size_t fixed = start.size() + end.size() + 3;
    if (fixed + points.size() > room && points.size() > 3) {
        const std::size_t keep = room > fixed ? room - fixed : 0;
        points = "..." + points.substr(points.size() - std::min(keep, points.size()));
    }
    return JoinTexts({start, points, end});
}

// The name is no link: the file there, opened without following (a link
// swapped in meanwhile is refused, not followed).
void findFile(FileState& ed, const FileRecord& f, SaveTarget& t) {
    FileSystem& fs = ed.platform.fs;
    t.exists = fs.getInfo(f.name, t.original) == kDosOk;
    FileHandle h = 0;
    // Where it cannot be opened (no longer readable, or a link just swapped
    // in, which the replace then refuses), what the name showed stands.
    if (t.exists && t.original.kind == NodeKind::Regular && fs.openNoFollow(f.name, h) == kDosOk) {
        FileInfo opened;
        if (fs.getHandleInfo(h, opened) == kDosOk) t.original = opened;
        fs.close(h);  // only read from
    }
    // A file another program wrote (or made) since this editor last read or
    // wrote it is overwritten only when the user says so.
    const bool changed =
        f.disk.state() == DiskCopy::Absent || (f.disk.present() && !SameStamp(f.disk.info(), t.original));
    if (t.exists && changed) t.question = kChangedOnDisk;
}

// Where the save of `f` goes. A link is followed only where the name was a
// link when the file was read, and only to the very file read; any other
// link is the user's to replace or not.
SaveTarget findTarget(FileState& ed, const FileRecord& f) {
    FileSystem& fs = ed.platform.fs;
    SaveTarget t;
    t.name = f.name;
    std::string points;
    if (fs.readLink(f.name, points) != kDosOk) {
        findFile(ed, f, t);
        return t;
    }
    // A link the system would not follow for this user is not followed either.
    std::string target;
    if (f.disk.present() && f.disk.info().symlink && fs.resolveLink(f.name, target) == kDosOk) {
        FileInfo now;
        if (fs.getInfo(target, now) == kDosOk && SameNode(now, f.disk.info())) {
            t.name = target;
            t.exists = true;
            t.original = now;
            if (!SameStamp(f.disk.info(), now)) t.question = kChangedOnDisk;
            return t;
        }
    }
    // The file written in the link's place keeps the permissions of the one read.
    t.overLink = true;
    t.exists = f.disk.present();
    if (t.exists) t.original = f.disk.info();
    t.question = linkQuestion(ed, points);
    return t;
}

}  // namespace

void NoteDiskCopy(FileState& ed, FileRecord& record) {
    FileInfo info;
    if (ed.platform.fs.getInfo(record.name, info) == kDosOk)
        record.disk.setPresent(info);
    else
        record.disk.setAbsent();
}

void NoteOwnWrite(FileState& ed, const std::string& target) {
    FileSystem& fs = ed.platform.fs;
    FileInfo written;
    if (fs.getInfo(target, written) != kDosOk) return;
    for (FileRecord& r : ed.ring.storage) {
        FileInfo now;
        if (r.kind == RecordKind::File && r.disk.state() != DiskCopy::Unknown && fs.getInfo(r.name, now) == kDosOk &&
            SameNode(now, written))
            r.disk.setPresent(now);
    }
}

bool SaveCurrentFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return false;
    FileRecord& f = ring.cur();
    if (f.partial) return KeepUnsaid(ed, "Cannot save partial files") != 0;
    if ((f.attributes & kAttrReadOnly) != 0) return KeepUnsaid(ed, "Cannot save READONLY files") != 0;
    // Written without the cursor line's edit, the file would be called saved
    // (and closed, by File) while the edit is only on the screen.
    if (!storeLine(ed).ok()) return false;
    if (ed.cfg.flag(cfg::TabsOut)) rewriteTabs(ed, true, TabRange::WholeFile);

    const SaveTarget t = findTarget(ed, f);
    ShowMessage(ed, JoinTexts({"Writing: ", f.name}));
    if (!t.question.empty()) {
        UpdateScreen(ed);
        if (AskYesNoCancel(ed, t.question) != 1) return false;
    }
    const std::string backup = f.makeBackups && !t.overLink
                                   ? ChangeExtension(t.name, ed.cfg.text(cfg::BackupExtension))
                                   : std::string();
    const Replaced replaced = WriteReplacing(ed, t.name, t.exists ? &t.original : nullptr, false, backup, t.overLink);
    if (replaced == Replaced::No) {
        // A save that failed after the backup link changed the file's stamp
        // itself; a file that was changed by another program is asked about
        // again.
        if (t.question.empty()) NoteDiskCopy(ed, f);
        return false;
    }
    // What is on the disk now is this editor's own text.
    NoteDiskCopy(ed, f);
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
    storeLineAndGoOn(ed);
    ed.globalCommandRunning = true;
    FileRecord* const start = ring.currentRecord;
    do {
        if (ring.cur().modified() && !SaveCurrentFile(ed)) {
            ed.globalCommandRunning = false;
            return 0;
        }
        StepFile(ed, false);
    } while (ring.currentRecord != start);
    ed.globalCommandRunning = false;
    return 1;
}

std::uint16_t EraseFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    if (FileDelete(ed, ring.cur().name) != kDosOk) return 0;
    ShowMessage(ed, "Current file erased.");
    ring.cur().setModified(true);
    ring.cur().disk.setAbsent();
    return 1;
}

std::uint16_t ToggleBackups(FileState& ed) {
    // The current file's value; files made from now on take it too.
    const bool on = !ed.ring.cur().makeBackups;
    ed.ring.cur().makeBackups = on;
    ed.cfg.setFlag(cfg::MakeBackups, on);
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
