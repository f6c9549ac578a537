// The file-system seam under the service layer: the operations the editor
// needs of files and directories, with results as service codes (0 success,
// 1..255 an error code such as 2 file not found, 3 path not found, 5 access
// denied, 18 no more files; 0x100 + n a device failure n). A POSIX
// implementation serves the real editor, a memory one the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// The DOS error codes of the design; on Linux the POSIX file system turns errno into them.
using DosResult = std::uint16_t;
inline constexpr DosResult kDosOk = 0;
inline constexpr DosResult kDosInvalidFunction = 1;
inline constexpr DosResult kDosFileNotFound = 2;
inline constexpr DosResult kDosPathNotFound = 3;
inline constexpr DosResult kDosTooManyOpenFiles = 4;
inline constexpr DosResult kDosAccessDenied = 5;
inline constexpr DosResult kDosInvalidHandle = 6;
inline constexpr DosResult kDosNotEnoughMemory = 8;
inline constexpr DosResult kDosNotSameDevice = 17;
inline constexpr DosResult kDosNoMoreFiles = 18;
// The disk (or the user's quota) has no room left.
inline constexpr DosResult kDosDiskFull = 39;
// This file system, or this file, cannot have what was asked (another hard link).
inline constexpr DosResult kDosNotSupported = 50;
inline constexpr DosResult kDosFileExists = 80;
// The file would grow past the size limit of the process or of the file system;
// the disk itself may have room.
inline constexpr DosResult kDosFileTooLarge = 223;
// A device failure: 0x100 plus the failure number (2 not ready, 12 general failure).
inline constexpr DosResult kDosDeviceError = 0x100;
inline constexpr DosResult kDosDeviceNotReady = kDosDeviceError + 2;
inline constexpr DosResult kDosGeneralFailure = kDosDeviceError + 12;

// The reason given when a name is a symbolic link that leads to nothing (the
// system's own text, "No such file or directory", would not tell it from a
// missing directory).
inline constexpr char kDanglingLinkText[] = "Dangling symbolic link";
// The reason given when a name must be a regular file and is not.
inline constexpr char kNotRegularText[] = "Not a regular file";

inline constexpr std::uint16_t kAttrReadOnly = 0x01;
inline constexpr std::uint16_t kAttrDirectory = 0x10;
// The search mask that also finds directories.
inline constexpr std::uint16_t kFindWithDirectories = 0x30;

using FileHandle = int;

struct FoundEntry {
    std::string name;  // the name only, case kept
    std::uint16_t attributes = 0;
};

// What a name stands for.
enum class NodeKind : std::uint8_t {
    Regular,
    Directory,
    Fifo,
    CharDevice,
    BlockDevice,
    Socket,
    Other,
};

// What a safe save needs to know about the file it replaces.
struct FileInfo {
    std::uint64_t size = 0;
    std::uint32_t mode = 0644;  // permission bits (07777)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool directory = false;  // kind == NodeKind::Directory
    bool symlink = false;    // the name itself is a symbolic link
    NodeKind kind = NodeKind::Regular;
    std::uint64_t links = 1;  // the number of names (hard links) of the node
    // Together the node's identity: two names with equal (device, inode) are
    // the same file. 0 and 0 where the file system cannot tell.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // When the contents last changed, in nanoseconds of the file system's
    // clock (0 where it keeps none). Any program may set it back (touch -r).
    std::int64_t modifiedNs = 0;
    // When the node last changed in any way (its contents, times, permission
    // bits, owner or names), in the same nanoseconds: no program can set it
    // back, so with the identity and the size it tells that another program
    // wrote, touched or chmodded the file.
    std::int64_t statusChangedNs = 0;
};

inline bool SameNode(const FileInfo& a, const FileInfo& b) {
    return a.inode != 0 && a.device == b.device && a.inode == b.inode;
}

// The same file, untouched since, as far as the file system tells: its
// identity (where known), kind, size, modification time and status-change
// time are all unchanged.
inline bool SameStamp(const FileInfo& a, const FileInfo& b) {
    const bool sameIdentity = (a.inode == 0 && b.inode == 0) || SameNode(a, b);
    return sameIdentity && a.kind == b.kind && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.statusChangedNs == b.statusChangedNs;
}

// A file written under a temporary name first has the name
// ".NAME.tovik-PID-XXXXXX" in the directory of its target: NAME is the
// target's own name (its start only, where the whole would pass
// kMaxNameBytes), PID the writing process, XXXXXX random letters and digits.
inline constexpr char kTemporaryTag[] = ".tovik-";
inline constexpr std::size_t kTemporaryRandomChars = 6;
inline constexpr std::string_view kTemporaryChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The longest name of one directory entry.
inline constexpr std::size_t kMaxNameBytes = 255;
// The temporary name of `target` for process `pid` with the random part `random`.
std::string TemporaryName(std::string_view target, int pid, std::string_view random);
// The process that wrote the temporary file `entry` (a name in the directory
// of `target`, no path) for `target`; 0 when `entry` is no such name.
int TemporaryNameWriter(std::string_view target, std::string_view entry);

class FileSystem {
public:
    // How long one read or write may wait for a FIFO or a device.
    static constexpr int kQuietMs = 1000;

    virtual ~FileSystem() = default;
    // mode: 'r' read-only; 'w' create or truncate; 'a' read/write at the end of an
    // existing file; any other letter read/write at the start. Either case.
    // Never waits: a FIFO or a device opens at once (or fails), and its handle
    // then never waits for long either (below).
    virtual DosResult open(const std::string& name, char mode, FileHandle& handle) = 0;
    // Reads until `count` bytes or the end of the file: fewer means the end was
    // met. `done` is what was read, also when the read then failed. A FIFO or
    // a device that keeps a read waiting ends it after kQuietMs in all: what
    // came is what it held. A write that it keeps waiting that long fails
    // (kDosDeviceNotReady).
    virtual DosResult read(FileHandle h, void* buffer, std::uint32_t count, std::uint32_t& done) = 0;
    // `done` is what was written, also when the write then failed. A full disk
    // is no failure: `done` then stays below `count` (and lastErrorText says
    // why). The file-size limit is one: kDosFileTooLarge.
    virtual DosResult write(FileHandle h, const void* buffer, std::uint32_t count,
                            std::uint32_t& done) = 0;
    // The handle is gone in any case; a failure says that data written may be lost.
    virtual DosResult close(FileHandle h) = 0;
    virtual DosResult remove(const std::string& name) = 0;
    // Fails when `to` exists.
    virtual DosResult rename(const std::string& from, const std::string& to) = 0;
    virtual DosResult getAttributes(const std::string& name, std::uint16_t& attributes) = 0;
    // Directory search. `spec` is a directory part (may be empty: the current
    // directory) followed by a name that may hold the wild cards * and ?.
    // `attributes` 0 finds files only; with kAttrDirectory set, directories too
    // (".", and ".." except at the root). Entries come in byte order of their
    // names. findFirst restarts the one search in progress; both give
    // kDosNoMoreFiles when nothing (more) matches.
    virtual DosResult findFirst(const std::string& spec, std::uint16_t attributes,
                                FoundEntry& found) = 0;
    virtual DosResult findNext(FoundEntry& found) = 0;
    virtual DosResult getCurrentDir(std::string& dir) = 0;  // directory form, ending in "/"
    virtual DosResult changeDir(const std::string& path) = 0;
    virtual std::string getEnv(const std::string& name) = 0;  // "" when unset

    // The system's reason for the last operation that failed or came up short
    // (a write that stopped at a full disk), in its own words ("No space left
    // on device"); "" after an operation that succeeded in full, or when there
    // is no reason to give.
    std::string lastErrorText() const { return lastError_; }

    // --- For the safe save. The defaults serve a file system without these
    // notions; both implementations here override them.

    // Facts about `name` (following a symbolic link; `symlink` tells whether
    // the name itself is one).
    virtual DosResult getInfo(const std::string& name, FileInfo& info);
    // Creates a new, empty file for reading and writing, readable and
    // writable by the user alone from the first moment (mode 0600); never
    // follows or replaces anything already there: kDosFileExists when the
    // name is taken.
    virtual DosResult createExclusive(const std::string& name, FileHandle& handle);
    // Facts about the file open as `h` (symlink is false).
    virtual DosResult getHandleInfo(FileHandle h, FileInfo& info);
    // Opens `name` for reading as `open` does with 'r', except that a name
    // that is a symbolic link is not followed but refused (kDosPathNotFound,
    // "Too many levels of symbolic links").
    virtual DosResult openNoFollow(const std::string& name, FileHandle& handle);
    // What the symbolic link `name` holds (`text`, as it stands: absolute or
    // relative to its directory). kDosInvalidFunction when `name` is no link.
    virtual DosResult readLink(const std::string& name, std::string& text);
    // The permission bits a file made by `open` with 'w' gets: 0666 less the
    // umask.
    virtual std::uint32_t newFileMode();
    // Gives an open file the permission bits of `like`, and its owner and
    // group where the user is allowed to: for a file made to take another's
    // place, once its text is in (until then it is the user's alone). A
    // refused owner or group change is no failure: the file then keeps the
    // user's own, and loses the set-user-id (set-group-id) bit that was meant
    // for the other. A failure to set the bits is one, as is any other
    // failure of the owner change.
    virtual DosResult copyPermissions(FileHandle h, const FileInfo& like);
    // Makes the file's data durable.
    virtual DosResult sync(FileHandle h);
    // Makes the directory's entries (a rename into it) durable. Directory form or not.
    virtual DosResult syncDirectory(const std::string& dir);
    // The file a name finally stands for: follows symbolic links of the last
    // component (a relative link is taken from the link's directory). A name
    // that is no link gives itself. The target need not exist. The system
    // must agree: a link that it would not follow for this user (the
    // protection of links in sticky directories) is refused with its reason,
    // and so is one that changed while it was followed.
    virtual DosResult resolveLink(const std::string& name, std::string& target);

    // Gives the regular file `existing` the further name `newName` (a hard
    // link: both names then stand for one file, a write through either shows
    // through both, until one of them is replaced or removed). Never follows
    // `existing` if it is a symbolic link, never replaces what is at `newName`.
    // kDosFileExists: newName is taken (a dangling link included);
    // kDosAccessDenied: existing is no regular file, or the directory refuses;
    // kDosNotSupported: this file system or this file cannot have another
    // link (the default): copyFile can stand in.
    virtual DosResult link(const std::string& existing, const std::string& newName);
    // Makes `newName` a new file holding a copy of the regular file `existing`,
    // with its permission bits (and owner where allowed, as copyPermissions),
    // flushed to the disk. Never replaces what is at `newName`; on failure
    // nothing is left there. Codes as link (but never kDosNotSupported), and
    // kDosDiskFull or kDosFileTooLarge when the copy does not fit.
    virtual DosResult copyFile(const std::string& existing, const std::string& newName);
    // A link where it can be made, else a copy (`copied` tells which).
    DosResult linkOrCopy(const std::string& existing, const std::string& newName, bool& copied);
    // Renames the regular file `from` to `to` in one step, replacing the
    // regular file there if any: `to` then names either the whole old or the
    // whole new file, never nothing; handles open on the old file keep it.
    // Names are not followed: if `to` is a symbolic link, a directory or any
    // other node that is no regular file, kDosAccessDenied and nothing
    // changes; kDosNotSameDevice when the two are on different file systems.
    // The default (a file system that cannot replace in one step) gives
    // kDosInvalidFunction.
    virtual DosResult replace(const std::string& from, const std::string& to);
    // As replace, but `to` must be a symbolic link, and the link itself is
    // replaced (never what it points to). kDosAccessDenied when `to` is no
    // link; the system's refusal as it is (EPERM: another user's link in a
    // sticky directory).
    virtual DosResult replaceLink(const std::string& from, const std::string& to);
    // Makes the directory `name` (its parent must exist), readable and
    // writable by the user alone. kDosFileExists when the name is taken. The
    // default (a file system without directories to make) gives
    // kDosInvalidFunction.
    virtual DosResult makeDirectory(const std::string& name);
    // The names in the directory `dir`, without "." and "..", in byte order.
    virtual DosResult listDirectory(const std::string& dir, std::vector<std::string>& names);

    // --- Writing through a temporary name.

    // Creates the new temporary file of `target` beside it (the name is
    // TemporaryName's, for this process) as createExclusive does, with other
    // random characters while the name is taken: `temp` is its full name.
    DosResult createTemporary(const std::string& target, std::string& temp, FileHandle& handle);
    // Writes `bytes` as the whole new text of `name`, so that the name holds
    // the whole old text or the whole new one at every moment: a temporary
    // file beside it (createTemporary) takes the text, the permission bits
    // (and owner, where allowed) of the file it replaces or those of a new
    // file, is flushed, and takes the name in one replace, after which the
    // directory is flushed. A symbolic link is written through (resolveLink);
    // any other name that is no regular file is refused. A failure leaves no
    // file behind; `created` tells whether the temporary file was made.
    DosResult writeAtomically(const std::string& name, std::string_view bytes, bool& created);
    // The temporary files of `target` in its directory that were left by a
    // process no longer running (an unfinished save): their names, no path.
    std::vector<std::string> unfinishedWrites(const std::string& target);

    // This process's id, and whether the process `pid` is running. The
    // defaults: 0, and every process runs.
    virtual int processId();
    virtual bool processRunning(int pid);
    // `count` random letters and digits for a temporary name.
    virtual std::string randomChars(std::size_t count);
    // A clock for bounding long reads: milliseconds from some fixed moment,
    // never going back (the default stands still).
    virtual std::int64_t steadyMs();

protected:
    void clearErrorText() { lastError_.clear(); }
    void setErrorText(std::string text) { lastError_ = std::move(text); }
    // Notes the reason for the system error number `error` and gives `code`.
    DosResult failWith(DosResult code, int error);

private:
    std::string lastError_;
};

}  // namespace tovik
