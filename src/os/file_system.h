// The file-system seam under the service layer: the operations the editor
// needs of files and directories, with results as service codes (0 success,
// 1..255 an error code such as 2 file not found, 3 path not found, 5 access
// denied, 18 no more files). A POSIX implementation serves the real editor, a
// memory one the tests.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

using DosResult = std::uint16_t;
inline constexpr DosResult kDosOk = 0;
inline constexpr DosResult kDosFileNotFound = 2;
inline constexpr DosResult kDosPathNotFound = 3;
inline constexpr DosResult kDosAccessDenied = 5;
inline constexpr DosResult kDosNoMoreFiles = 18;

inline constexpr std::uint16_t kAttrReadOnly = 0x01;
inline constexpr std::uint16_t kAttrDirectory = 0x10;

using FileHandle = int;

struct FoundEntry {
    std::string name;  // the name only, case kept
    std::uint16_t attributes = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // mode: 'r' read-only; 'w' create or truncate; 'a' read/write at the end of an
    // existing file; any other letter read/write at the start. Either case.
    virtual DosResult open(const std::string& name, char mode, FileHandle& handle) = 0;
    virtual DosResult read(FileHandle h, void* buffer, std::uint32_t count, std::uint32_t& done) = 0;
    virtual DosResult write(FileHandle h, const void* buffer, std::uint32_t count,
                            std::uint32_t& done) = 0;
    virtual DosResult close(FileHandle h) = 0;
    virtual DosResult remove(const std::string& name) = 0;
    // Fails when `to` exists.
    virtual DosResult rename(const std::string& from, const std::string& to) = 0;
    virtual DosResult getAttributes(const std::string& name, std::uint16_t& attributes) = 0;
    // Directory search: the entries of `dir` (directory form, ending in "/").
    // findFirst restarts the one search in progress.
    virtual DosResult findFirst(const std::string& spec, std::uint16_t attributes,
                                FoundEntry& found) = 0;
    virtual DosResult findNext(FoundEntry& found) = 0;
    virtual DosResult getCurrentDir(std::string& dir) = 0;  // directory form, ending in "/"
    virtual DosResult changeDir(const std::string& path) = 0;
    virtual std::string getEnv(const std::string& name) = 0;  // "" when unset
};

}  // namespace tovik
