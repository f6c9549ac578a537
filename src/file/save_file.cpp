// Saving the current file: the text goes into a new temporary file in the
// file's directory (created exclusively, given the original's permissions,
// flushed to the disk), then the old file becomes the backup (or goes) and the
// temporary file takes the file's name.
#include <string>

#include "edit/tab_compress.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "file/file_saver.h"
#include "os/name_parts.h"
#include "os/dos_services.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

constexpr int kTempNameTries = 26;

// The temporary name in `directory`: TempName, or when that is taken, the
// same stem with a letter added.
std::string tempCandidate(const std::string& directory, const std::string& tempName, int attempt) {
    if (attempt == 0) return directory + tempName;
    const std::size_t dot = tempName.rfind('.');
    std::string stem = tempName.substr(0, dot);
    stem += static_cast<char>('a' + attempt - 1);
    return directory + stem + (dot == std::string::npos ? std::string() : tempName.substr(dot));
}

}  // namespace

void MakeTempName(FileState& ed) {
    const DateTime t = GetDateTime(ed);
    ed.ring.tempName = std::to_string(t.hour) + std::to_string(t.minute) + std::to_string(t.second) +
                       std::to_string(t.hundredths) + ".ttt";
}

bool SaveCurrentFile(FileState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return false;
    FileRecord& f = ring.cur();
    if (f.partial) return ErrorBox(ed, "Cannot save partial files") != 0;
    if ((f.attributes & kAttrReadOnly) != 0) return ErrorBox(ed, "Cannot save READONLY files") != 0;
    storeLine(ed);
    if (ed.cfg.flag(cfg::TabsOut)) rewriteTabs(ed, true, TabRange::WholeFile);

    FileSystem& fs = ed.platform.fs;
    // A symbolic link is saved into the file it stands for; the link stays.
    std::string target = f.name;
    if (fs.resolveLink(f.name, target) != kDosOk) target = f.name;
    const std::string directory = DirectoryPart(target);
    if (ring.tempName.empty()) MakeTempName(ed);
    ShowMessage(ed, JoinTexts({"Writing: ", f.name}));

    FileInfo original;
    const bool existed = fs.getInfo(target, original) == kDosOk && !original.directory;

    std::string temp;
    FileHandle handle = 0;
    DosResult created = kDosFileExists;
    for (int attempt = 0; attempt < kTempNameTries && created == kDosFileExists; ++attempt) {
        temp = tempCandidate(directory, ring.tempName, attempt);
        created = fs.createExclusive(temp, handle);
    }
    if (created != kDosOk) {
        ErrorBox(ed, "Open error.");
        return false;
    }
    if (existed) fs.copyPermissions(handle, original);
    bool written = WriteLinesTo(ed, handle, false);
    if (written && fs.sync(handle) != kDosOk) {
        ErrorBox(ed, "Write error.");
        written = false;
    }
    if (FileClose(ed, handle) != kDosOk && written) {
        ErrorBox(ed, "Write error.");
        written = false;
    }
    if (!written) {
        FileDelete(ed, temp);
        return false;
    }

    // Only now that the new text is safely on disk does the old backup go.
    const bool backups = ed.cfg.flag(cfg::MakeBackups);
    std::string backup;
    if (backups) {
        backup = ChangeExtension(target, ed.cfg.text(cfg::BackupExtension));
        FileDelete(ed, backup);
    }
    const bool oldMoved = backups ? FileRename(ed, target, backup) == kDosOk : FileDelete(ed, target) == kDosOk;
    if (FileRename(ed, temp, target) != kDosOk) {
        ErrorBox(ed, oldMoved ? "Rename error." : "Cannot erase or rename original file");
        return false;
    }
    fs.syncDirectory(directory);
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
    FileRecord* const start = ring.currentRecord;
    do {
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
    ring.cur().setModified(true);
    return 1;
}

std::uint16_t ToggleBackups(FileState& ed) {
    ed.cfg.setFlag(cfg::MakeBackups, !ed.cfg.flag(cfg::MakeBackups));
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
