// The file-system seam under the service layer: the operations the editor
// needs of files and directories, with results as service codes (0 success,
// 1..255 an error code such as 2 file not found, 3 path not found, 5 access
// denied, 18 no more files; 0x100 + n a device failure n). A POSIX
// implementation serves the real editor, a memory one the tests.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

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
inline constexpr DosResult kDosFileExists = 80;
// A device failure: 0x100 plus the failure number (2 not ready, 12 general failure).
inline constexpr DosResult kDosDeviceError = 0x100;
inline constexpr DosResult kDosGeneralFailure = kDosDeviceError + 12;

inline constexpr std::uint16_t kAttrReadOnly = 0x01;
inline constexpr std::uint16_t kAttrDirectory = 0x10;
// The search mask that also finds directories.
inline constexpr std::uint16_t kFindWithDirectories = 0x30;

using FileHandle = int;

struct FoundEntry {
    std::string name;  // the name only, case kept
    std::uint16_t attributes = 0;
};

// What a safe save needs to know about the file it replaces.
struct FileInfo {
    std::uint64_t size = 0;
    std::uint32_t mode = 0644;  // permission bits (07777)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool directory = false;
    bool symlink = false;  // the name itself is a symbolic link
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // mode: 'r' read-only; 'w' create or truncate; 'a' read/write at the end of an
    // existing file; any other letter read/write at the start. Either case.
    virtual DosResult open(const std::string& name, char mode, FileHandle& handle) = 0;
    // Reads until `count` bytes or the end of the file: fewer means the end was met.
    virtual DosResult read(FileHandle h, void* buffer, std::uint32_t count, std::uint32_t& done) = 0;
    // A full disk is no failure: `done` then stays below `count`.
    virtual DosResult write(FileHandle h, const void* buffer, std::uint32_t count,
                            std::uint32_t& done) = 0;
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

    // --- For the safe save. The defaults serve a file system without these
    // notions; both implementations here override them.

    // Facts about `name` (following a symbolic link; `symlink` tells whether
    // the name itself is one).
    virtual DosResult getInfo(const std::string& name, FileInfo& info);
    // Creates a new, empty file for reading and writing; never follows or
    // replaces anything already there: kDosFileExists when the name is taken.
    virtual DosResult createExclusive(const std::string& name, FileHandle& handle);
    // Gives an open file the permission bits of `like`, and its owner and
    // group where the user is allowed to (a refused owner change is no failure).
    virtual DosResult copyPermissions(FileHandle h, const FileInfo& like);
    // Makes the file's data durable.
    virtual DosResult sync(FileHandle h);
    // Makes the directory's entries (a rename into it) durable. Directory form or not.
    virtual DosResult syncDirectory(const std::string& dir);
    // The file a name finally stands for: follows symbolic links of the last
    // component (a relative link is taken from the link's directory). A name
    // that is no link gives itself. The target need not exist.
    virtual DosResult resolveLink(const std::string& name, std::string& target);
};

}  // namespace tovik
