// A file system held in memory, for tests: files, directories, symbolic
// links and special nodes (FIFOs, devices, sockets) under "/", hard links
// (two names of one node: a write through one shows through the other until
// one name is replaced or removed), a current directory, permission bits (a
// file without its owner-write bit is read-only), a capacity that makes writes
// come up short like a full disk, a file-size limit, injectable failures, and
// an environment. Its results follow the POSIX file system's, code for code,
// and so do its reasons (lastErrorText: the system's text for the errno the
// POSIX form would have seen).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace tovik {

class MemoryFileSystem : public FileSystem {
public:
    MemoryFileSystem();

    // --- Setting up and looking at the contents (missing parents are made).
    void addFile(const std::string& name, const std::string& contents = {});
    void addDirectory(const std::string& name);
    void addSymlink(const std::string& name, const std::string& target);
    // A FIFO, device or socket (any kind but Regular and Directory). Opening
    // never waits: a socket, and a FIFO for writing only (no reader), give
    // kDosDeviceNotReady; otherwise writes vanish, and reads find nothing,
    // or, with `endless` text, that text over and over without end.
    void addSpecial(const std::string& name, NodeKind kind, const std::string& endless = {});
    // Every read of a FIFO or device takes this long on steadyMs's clock.
    void setSpecialReadMs(std::int64_t ms) { specialReadMs_ = ms; }
    // As touch -r does: the modification time (on the clock of modifiedNs)
    // is set to `ns`, and the status-change time moves on.
    void setModifiedTime(const std::string& name, std::int64_t ns);
    // The umask that newFileMode takes from 0666.
    void setUmask(std::uint32_t mask) { umask_ = mask & 0777; }
    // This process's id (4242 unless set), and the other processes that run.
    void setProcessId(int pid) { processId_ = pid; }
    void setProcessRunning(int pid, bool running);
    // Clears (or gives back) the write bits of a file or directory.
    void setReadOnly(const std::string& name, bool readOnly = true);
    void setMode(const std::string& name, std::uint32_t mode);
    void setOwner(const std::string& name, std::uint32_t owner, std::uint32_t group);
    // The contents of a file (through links), nothing when there is no such file.
    std::optional<std::string> contents(const std::string& name) const;
    bool exists(const std::string& name) const;  // the name itself, links not followed
    // The names in a directory, sorted, without "." and "..".
    std::vector<std::string> list(const std::string& dir) const;
    void setEnv(const std::string& name, const std::string& value);

    // Total bytes all files may hold; writes beyond it store only what fits.
    void setCapacity(std::uint64_t bytes) { capacity_ = bytes; }
    std::uint64_t used() const;
    // Writes past this size of a file store what fits and fail with kDosFileTooLarge.
    void setFileSizeLimit(std::uint64_t bytes) { fileSizeLimit_ = bytes; }
    // Every later call of the operation fails with `code` (0: no more
    // failures). A failed close still releases the handle; a failed
    // copyPermissions changes nothing; failSyncs covers sync and syncDirectory.
    void failReads(DosResult code) { readFailure_ = code; }
    // Reads of a plain file deliver its bytes up to `offset`; the read that
    // reaches it delivers what lies before it and then fails with `code`
    // (0: no such failure).
    void failReadsAt(std::uint64_t offset, DosResult code) {
        readFailureAt_ = offset;
        readFailureAtCode_ = code;
    }
    // Where the read that failed so began.
    std::uint64_t failedReadFrom() const { return failedReadFrom_; }
    void failWrites(DosResult code) { writeFailure_ = code; }
    void failSyncs(DosResult code) { syncFailure_ = code; }
    // Only the directory syncs (syncDirectory) fail.
    void failDirectorySyncs(DosResult code) { directorySyncFailure_ = code; }
    void failCloses(DosResult code) { closeFailure_ = code; }
    void failPermissions(DosResult code) { permissionFailure_ = code; }
    void failReplaces(DosResult code) { replaceFailure_ = code; }
    // Whether link may give a file a further name; without, it answers
    // kDosNotSupported (as a file system without hard links), so that
    // linkOrCopy copies.
    void allowHardLinks(bool allowed) { hardLinksAllowed_ = allowed; }
    // Whether copyPermissions may give a file another owner (as root could).
    void allowOwnerChange(bool allowed) { ownerChangeAllowed_ = allowed; }
    int openHandles() const { return static_cast<int>(handles_.size()); }
    int syncCount() const { return syncs_; }
    int directorySyncCount() const { return directorySyncs_; }

    // --- FileSystem
    DosResult open(const std::string& name, char mode, FileHandle& handle) override;
    DosResult read(FileHandle h, void* buffer, std::uint32_t count, std::uint32_t& done) override;
    DosResult write(FileHandle h, const void* buffer, std::uint32_t count,
                    std::uint32_t& done) override;
    DosResult close(FileHandle h) override;
    DosResult remove(const std::string& name) override;
    DosResult rename(const std::string& from, const std::string& to) override;
    DosResult getAttributes(const std::string& name, std::uint16_t& attributes) override;
    DosResult findFirst(const std::string& spec, std::uint16_t attributes,
                        FoundEntry& found) override;
    DosResult findNext(FoundEntry& found) override;
    DosResult getCurrentDir(std::string& dir) override;
    DosResult changeDir(const std::string& path) override;
    std::string getEnv(const std::string& name) override;
    DosResult getInfo(const std::string& name, FileInfo& info) override;
    DosResult createExclusive(const std::string& name, FileHandle& handle) override;
    DosResult copyPermissions(FileHandle h, const FileInfo& like) override;
    DosResult sync(FileHandle h) override;
    DosResult syncDirectory(const std::string& dir) override;
    DosResult resolveLink(const std::string& name, std::string& target) override;
    DosResult link(const std::string& existing, const std::string& newName) override;
    DosResult replace(const std::string& from, const std::string& to) override;
    DosResult makeDirectory(const std::string& name) override;
    DosResult getHandleInfo(FileHandle h, FileInfo& info) override;
    DosResult openNoFollow(const std::string& name, FileHandle& handle) override;
    DosResult readLink(const std::string& name, std::string& text) override;
    std::uint32_t newFileMode() override { return 0666u & ~umask_; }
    DosResult replaceLink(const std::string& from, const std::string& to) override;
    DosResult listDirectory(const std::string& dir, std::vector<std::string>& names) override;
    int processId() override { return processId_; }
    bool processRunning(int pid) override { return pid == processId_ || running_.count(pid) > 0; }
    // The same sequence in every run.
    std::string randomChars(std::size_t count) override;
    std::int64_t steadyMs() override { return steadyMs_; }

private:
    enum class Kind : std::uint8_t { File, Directory, Link, Special };
    struct Inode {
        Kind kind = Kind::File;
        NodeKind special = NodeKind::Other;  // what a Special node is
        std::string bytes;   // a file's contents; a device's endless text
        std::string target;  // a link's target
        std::uint32_t mode = 0644;
        std::uint32_t owner = kUser;
        std::uint32_t group = kUser;
        std::uint64_t id = 0;  // the inode number
        std::int64_t changedAt = 0;  // the file system's change clock at its last change
        std::int64_t statusAt = 0;   // and at its last change of any kind
    };
    using InodePtr = std::shared_ptr<Inode>;
    struct OpenFile {
        InodePtr inode;
        std::uint64_t position = 0;
        bool canRead = false;
        bool canWrite = false;
    };
    static constexpr std::uint32_t kUser = 1000;

    // Finds `name`, following links on the way (and at the end with
    // `followLast`). Gives kDosOk with the canonical path, kDosFileNotFound
    // with the path the missing last component would have, or kDosPathNotFound.
    DosResult resolve(const std::string& name, bool followLast, std::string& path) const;
    InodePtr find(const std::string& path) const;
    InodePtr findFollowing(const std::string& name) const;
    DosResult makeEntry(const std::string& name, Kind kind, InodePtr& made);
    void addPath(const std::string& name, Kind kind, const std::string& contents);
    FileHandle addHandle(InodePtr inode, bool canRead, bool canWrite, std::uint64_t position);
    InodePtr newInode(Kind kind);
    std::uint64_t linksOf(const std::string& path, const InodePtr& node) const;
    // Runs an operation: the reason is cleared before and, for a failure that
    // gave none of its own, set from the code after.
    template <typename Body>
    DosResult noted(Body&& body) {
        clearErrorText();
        loopMet_ = false;
        return note(body());
    }
    // A change to a node's contents: it takes the next tick of the change clock.
    void changed(Inode& node) { node.changedAt = node.statusAt = ++changeClock_; }
    // A change to the node's permissions, owner, times or names.
    void touched(Inode& node) { node.statusAt = ++changeClock_; }
    // Makes the regular file `source` take the name `target` (a file's or
    // a link's), as rename(2) does.
    DosResult moveOver(const std::string& source, const std::string& target);
    void fillInfo(const std::string& path, const InodePtr& node, FileInfo& info) const;
    bool danglingLink(const std::string& name) const;
    DosResult note(DosResult code);
    static std::string parentOf(const std::string& path);
    static bool writable(const Inode& inode) { return (inode.mode & 0200) != 0; }
    static bool readable(const Inode& inode) { return (inode.mode & 0400) != 0; }

    std::map<std::string, InodePtr> nodes_;  // by canonical path; "/" always there
    std::map<FileHandle, OpenFile> handles_;
    std::map<std::string, std::string> env_;
    std::string cwd_ = "/";
    std::vector<FoundEntry> found_;
    std::size_t nextFound_ = 0;
    FileHandle nextHandle_ = 5;
    std::uint64_t capacity_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t fileSizeLimit_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t nextInode_ = 1;
    DosResult readFailure_ = kDosOk;
    std::uint64_t readFailureAt_ = 0;
    DosResult readFailureAtCode_ = kDosOk;
    std::uint64_t failedReadFrom_ = 0;
    DosResult writeFailure_ = kDosOk;
    DosResult syncFailure_ = kDosOk;
    DosResult closeFailure_ = kDosOk;
    DosResult permissionFailure_ = kDosOk;
    DosResult replaceFailure_ = kDosOk;
    DosResult directorySyncFailure_ = kDosOk;
    std::int64_t changeClock_ = 0;
    std::int64_t steadyMs_ = 0;
    std::int64_t specialReadMs_ = 0;
    std::uint32_t umask_ = 022;
    int processId_ = 4242;
    std::set<int> running_;
    std::uint64_t randomState_ = 0x9E3779B97F4A7C15u;
    mutable bool loopMet_ = false;  // a name went through too many links
    bool ownerChangeAllowed_ = false;
    bool hardLinksAllowed_ = true;
    int syncs_ = 0;
    int directorySyncs_ = 0;
};

}  // namespace tovik
