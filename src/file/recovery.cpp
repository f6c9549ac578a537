// Recovery files: the changed texts saved aside when the editor must end
// without the user, and the word about them when their file is read again.
#include "file/recovery.h"

#include "file/file_saver.h"
#include "file/file_state.h"
#include "os/system_services.h"
#include "os/name_parts.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"

namespace tovik {
namespace {

std::string numbered(std::string name, int n, bool partial) {
    name += partial ? kPartialRecoverySuffix : kRecoverySuffix;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    return name;
}

bool isDirectory(FileState& ed, const std::string& name) {
    FileInfo info;
    return ed.platform.fs.getInfo(name, info) == kDosOk && info.kind == NodeKind::Directory;
}

// Makes the directory (directory form) and those above it that are missing:
// true when it is there in the end.
bool makeDirectories(FileState& ed, const std::string& dir) {
    for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (!isDirectory(ed, part)) ed.platform.fs.makeDirectory(part);
    }
    return isDirectory(ed, dir);
}

// The changes of a file not saved yet, those of its cursor line included.
bool holdsChanges(const FileRecord& r) {
    return r.kind == RecordKind::File && r.loaded && (r.modified() || r.text.line().lineDirty);
}

// A regular file (or one still to be made) may have its recovery file
// beside it; a FIFO's or a device's directory (/dev) is no place for one.
bool besideAllowed(FileState& ed, const FileRecord& f) {
    if (f.disk.present() && f.disk.info().kind != NodeKind::Regular) return false;
    FileInfo now;
    return ed.platform.fs.getInfo(f.name, now) != kDosOk || now.kind == NodeKind::Regular;
}

// Writes the text of `f` into a new file that takes the first free name of
// `nameOf` (never replacing one), all in one directory: that name, or "" on
// failure (nothing is left behind then). The text may be private: the file
// is made for its owner alone, and stays so.
template <typename NameOf>
std::string writeInto(FileState& ed, const FileRecord& f, NameOf nameOf) {
    FileSystem& fs = ed.platform.fs;
    std::string temp;
    FileHandle handle = 0;
    if (fs.createTemporary(nameOf(1), temp, handle) != kDosOk) return {};
    const WriteOutcome written = WriteRecordTo(ed, f, handle);
    if (FinishWrite(ed, handle, written).ok()) {
        for (int n = 1; n <= kRecoveryNames; ++n) {
            const std::string name = nameOf(n);
            const DosResult r = FileRename(ed, temp, name);
            if (r == kDosOk) {
                fs.syncDirectory(DirectoryPart(name));
                return name;
            }
            if (r != kDosFileExists) break;
        }
    }
    FileDelete(ed, temp);
    return {};
}

}  // namespace

std::string RecoveryNameBeside(const std::string& file, int n, bool partial) { return numbered(file, n, partial); }

std::string RecoveryNameIn(const std::string& directory, const std::string& file, int n, bool partial) {
    std::string flat = file;
    for (char& c : flat)
        if (c == '/') c = '%';
    return directory + numbered(flat, n, partial);
}

std::string RecoveryDirectory(FileState& ed) {
    std::string base = GetEnvironmentValue(ed, "XDG_STATE_HOME=");
    if (!base.starts_with('/')) {
        const std::string home = GetEnvironmentValue(ed, "HOME=");
        if (!home.starts_with('/')) return {};
        base = home + "/.local/state";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return NormalizePath(base + "/tovik/");
}

std::vector<std::string> WriteRecoveryFiles(FileState& ed) {
    std::vector<std::string> written;
    std::string stateDir;
    for (const FileRecord& f : ed.ring.storage) {
        if (!holdsChanges(f)) continue;
        std::string name;
        if (besideAllowed(ed, f)) name = writeInto(ed, f, [&](int n) { return RecoveryNameBeside(f.name, n, f.partial); });
        if (name.empty()) {
            if (stateDir.empty()) stateDir = RecoveryDirectory(ed);
            if (!stateDir.empty() && makeDirectories(ed, stateDir))
                name = writeInto(ed, f, [&](int n) { return RecoveryNameIn(stateDir, f.name, n, f.partial); });
        }
        if (!name.empty()) written.push_back(name);
    }
    return written;
}

std::string FindRecoveryFile(FileState& ed, const std::string& file, bool* partial) {
    const std::string stateDir = RecoveryDirectory(ed);
    for (const bool beside : {true, false}) {
        if (!beside && stateDir.empty()) break;
        for (const bool part : {false, true}) {
            for (int n = 1; n <= kRecoveryNames; ++n) {
                const std::string name = beside ? RecoveryNameBeside(file, n, part) : RecoveryNameIn(stateDir, file, n, part);
                FileInfo info;
                if (ed.platform.fs.getInfo(name, info) != kDosOk) continue;
                if (partial != nullptr) *partial = part;
                return name;
            }
        }
    }
    return {};
}

void SayRecoveryFile(FileState& ed, const std::string& file) {
    bool partial = false;
    std::string found = FindRecoveryFile(ed, file, &partial);
    if (found.empty()) return;
    // The home directory is written as "~", so that more of the name shows.
    const std::string home = GetEnvironmentValue(ed, "HOME=");
    if (home.size() > 1 && found.size() > home.size() && found.starts_with(home) && found[home.size()] == '/')
        found.replace(0, home.size(), "~");
    // A name too long for the box loses its start, as in the file list and
    // on the status line: the file's own name stays, and so does "- Press <Esc>".
    const std::string_view says = partial ? "Partial recovery file exists: " : "Recovery file exists: ";
    const std::size_t room = ErrorBoxRoom(ed) > says.size() ? ErrorBoxRoom(ed) - says.size() : 0;
    if (found.size() > room) found.erase(0, found.size() - room);
    ErrorBox(ed, JoinTexts({says, found}));
}

}  // namespace tovik
