// Writing over a file so that its name always holds a whole file: the new
// text goes into a temporary file beside it, which takes the name in one
// rename once it is safely on the disk.
#include <string>

#include "file/file_saver.h"
#include "file/file_state.h"
#include "os/dos_services.h"
#include "os/name_parts.h"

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

DosResult CreateTempFile(FileState& ed, const std::string& directory, std::string& name,
                         FileHandle& handle) {
    if (ed.ring.tempName.empty()) MakeTempName(ed);
    DosResult r = kDosFileExists;
    for (int attempt = 0; attempt < kTempNameTries && r == kDosFileExists; ++attempt) {
        name = tempCandidate(directory, ed.ring.tempName, attempt);
        r = ed.platform.fs.createExclusive(name, handle);
    }
    return r;
}

Replaced WriteReplacing(FileState& ed, const std::string& target, const FileInfo* original,
                        bool blockOnly, const std::string& backup) {
    if (original != nullptr && original->kind != NodeKind::Regular) {
        // A pipe or a device takes the text as it is; nothing else is touched.
        if (original->kind == NodeKind::Fifo || original->kind == NodeKind::CharDevice)
            return WriteLines(ed, target, false, blockOnly) ? Replaced::Yes : Replaced::No;
        SayFileFailure(ed, {"Open error.", kNotRegularText});
        return Replaced::No;
    }
    FileSystem& fs = ed.platform.fs;
    const std::string directory = DirectoryPart(target);
    std::string temp;
    FileHandle handle = 0;
    if (CreateTempFile(ed, directory, temp, handle) != kDosOk) {
        SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
        return Replaced::No;
    }
    WriteOutcome written;
    if (original != nullptr && fs.copyPermissions(handle, *original) != kDosOk)
        written = {"Write error.", FileErrorText(ed)};
    if (written.ok()) written = WriteLinesTo(ed, handle, blockOnly);
    written = FinishWrite(ed, handle, written);

    // Only now that the new text is on the disk is the old one given its
    // second name; the name itself keeps it until the rename.
    bool backedUp = false;
    if (written.ok() && original != nullptr && !backup.empty() && backup != target) {
        FileDelete(ed, backup);
        bool copied = false;
        if (FileLinkOrCopy(ed, target, backup, copied) == kDosOk)
            backedUp = true;
        else
            written = {"Cannot erase or rename original file", FileErrorText(ed)};
    }
    if (written.ok() && FileReplace(ed, temp, target) != kDosOk)
        written = {backedUp ? "Rename error." : "Cannot erase or rename original file", FileErrorText(ed)};
    if (!written.ok()) {
        FileDelete(ed, temp);
        SayFileFailure(ed, written);
        return Replaced::No;
    }
    if (fs.syncDirectory(directory) != kDosOk) {
        SayFileFailure(ed, {"Write error.", FileErrorText(ed)});
        return Replaced::Unsynced;
    }
    return Replaced::Yes;
}

}  // namespace tovik
