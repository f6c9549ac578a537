// Writing over a file so that its name always holds a whole file: the new
// text goes into a temporary file beside it, which takes the name in one
// rename once it is safely on the disk.
#include <string>

#include "file/file_saver.h"
#include "file/file_state.h"
#include "os/system_services.h"
#include "os/name_parts.h"

namespace tovik {
namespace {

// Once the text is in, the temporary file (the user's alone until then)
// gets the permissions and owner of the file it replaces, or those of a new
// file.
WriteOutcome givePermissions(FileState& ed, FileHandle handle, const FileInfo* original) {
    FileSystem& fs = ed.platform.fs;
    FileInfo like;
    if (original != nullptr) {
        like = *original;
    } else {
        if (fs.getHandleInfo(handle, like) != kDosOk) return {"Write error.", FileErrorText(ed)};
        like.mode = fs.newFileMode();
    }
    if (fs.copyPermissions(handle, like) != kDosOk) return {"Write error.", FileErrorText(ed)};
    return {};
}

}  // namespace

Replaced WriteReplacing(FileState& ed, const std::string& target, const FileInfo* original,
                        bool blockOnly, const std::string& backup, bool overLink) {
    if (!overLink && original != nullptr && original->kind != NodeKind::Regular) {
        // A pipe or a device takes the text as it is; nothing else is touched.
        if (original->kind == NodeKind::Fifo || original->kind == NodeKind::CharDevice)
            return WriteLines(ed, target, false, blockOnly) ? Replaced::Yes : Replaced::No;
        SayFileFailure(ed, {"Open error.", kNotRegularText});
        return Replaced::No;
    }
    FileSystem& fs = ed.platform.fs;
    std::string temp;
    FileHandle handle = 0;
    if (fs.createTemporary(target, temp, handle) != kDosOk) {
        SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
        return Replaced::No;
    }
    WriteOutcome written = WriteLinesTo(ed, handle, blockOnly);
    if (written.ok()) written = givePermissions(ed, handle, original);
    written = FinishWrite(ed, handle, written);

    // Only now that the new text is on the disk is the old one given its
    // second name; the name itself keeps it until the rename.
    bool backedUp = false;
    if (written.ok() && !overLink && original != nullptr && !backup.empty() && backup != target) {
        FileDelete(ed, backup);
        bool copied = false;
        if (FileLinkOrCopy(ed, target, backup, copied) == kDosOk)
            backedUp = true;
        else
            written = {"Cannot erase or rename original file", FileErrorText(ed)};
    }
    if (written.ok()) {
        const DosResult put = overLink ? fs.replaceLink(temp, target) : FileReplace(ed, temp, target);
        if (put != kDosOk)
            written = {backedUp || overLink ? "Rename error." : "Cannot erase or rename original file",
                       FileErrorText(ed)};
    }
    if (!written.ok()) {
        FileDelete(ed, temp);
        SayFileFailure(ed, written);
        return Replaced::No;
    }
    if (fs.syncDirectory(DirectoryPart(target)) != kDosOk) {
        SayFileFailure(ed, {"Write error.", FileErrorText(ed)});
        return Replaced::Unsynced;
    }
    return Replaced::Yes;
}

}  // namespace tovik
