// Recovery files: the changed texts saved aside when the editor must end
// without the user, and the word about them when their file is read again.
#include "file/recovery.h"

#include "file/file_saver.h"
#include "file/file_state.h"
#include "os/dos_services.h"
#include "os/name_parts.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"

namespace tovik {
namespace {

constexpr std::uint32_t kOwnerOnly = 0600;

std::string numbered(std::string name, int n) {
    name += kRecoverySuffix;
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

// Writes the text of `f` into a new file of `directory` that takes the first
// free name of `nameOf` (never replacing one): that name, or "" on failure
// (nothing is left behind then).
template <typename NameOf>
std::string writeInto(FileState& ed, const FileRecord& f, const std::string& directory, NameOf nameOf) {
    FileSystem& fs = ed.platform.fs;
    std::string temp;
    FileHandle handle = 0;
    if (CreateTempFile(ed, directory, temp, handle) != kDosOk) return {};
    WriteOutcome written;
    // The text may be private: only its owner may read it.
    FileInfo own;
    if (fs.getInfo(temp, own) != kDosOk) {
        written = {"Open error.", FileErrorText(ed)};
    } else {
        own.mode = kOwnerOnly;
        if (fs.copyPermissions(handle, own) != kDosOk) written = {"Write error.", FileErrorText(ed)};
    }
    if (written.ok()) written = WriteRecordTo(ed, f, handle);
    if (FinishWrite(ed, handle, written).ok()) {
        for (int n = 1; n <= kRecoveryNames; ++n) {
            const std::string name = nameOf(n);
            const DosResult r = FileRename(ed, temp, name);
            if (r == kDosOk) {
                fs.syncDirectory(directory);
                return name;
            }
            if (r != kDosFileExists) break;
        }
    }
    FileDelete(ed, temp);
    return {};
}

}  // namespace

std::string RecoveryNameBeside(const std::string& file, int n) { return numbered(file, n); }

std::string RecoveryNameIn(const std::string& directory, const std::string& file, int n) {
    std::string flat = file;
    for (char& c : flat)
        if (c == '/') c = '%';
    return directory + numbered(flat, n);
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
        std::string name = writeInto(ed, f, DirectoryPart(f.name), [&](int n) { return RecoveryNameBeside(f.name, n); });
        if (name.empty()) {
            if (stateDir.empty()) stateDir = RecoveryDirectory(ed);
            if (!stateDir.empty() && makeDirectories(ed, stateDir))
                name = writeInto(ed, f, stateDir, [&](int n) { return RecoveryNameIn(stateDir, f.name, n); });
        }
        if (!name.empty()) written.push_back(name);
    }
    return written;
}

std::string FindRecoveryFile(FileState& ed, const std::string& file) {
    FileInfo info;
    for (int n = 1; n <= kRecoveryNames; ++n) {
        const std::string name = RecoveryNameBeside(file, n);
        if (ed.platform.fs.getInfo(name, info) == kDosOk) return name;
    }
    const std::string stateDir = RecoveryDirectory(ed);
    if (stateDir.empty()) return {};
    for (int n = 1; n <= kRecoveryNames; ++n) {
        const std::string name = RecoveryNameIn(stateDir, file, n);
        if (ed.platform.fs.getInfo(name, info) == kDosOk) return name;
    }
    return {};
}

void SayRecoveryFile(FileState& ed, const std::string& file) {
    std::string found = FindRecoveryFile(ed, file);
    if (found.empty()) return;
    // The home directory is written as "~", so that more of the name shows.
    const std::string home = GetEnvironmentValue(ed, "HOME=");
    if (home.size() > 1 && found.size() > home.size() && found.starts_with(home) && found[home.size()] == '/')
        found.replace(0, home.size(), "~");
    ErrorBox(ed, JoinTexts({"Recovery file exists: ", found}));
}

}  // namespace tovik
