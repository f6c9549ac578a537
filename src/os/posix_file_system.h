// The real file system: the service operations over POSIX calls, with errno
// turned into service codes and kept as the reason (lastErrorText).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace tovik {

// The service code for an errno value.
DosResult DosCodeForErrno(int error);

class PosixFileSystem : public FileSystem {
public:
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
    std::uint32_t newFileMode() override;
    DosResult replaceLink(const std::string& from, const std::string& to) override;
    DosResult listDirectory(const std::string& dir, std::vector<std::string>& names) override;
    int processId() override;
    bool processRunning(int pid) override;
    std::int64_t steadyMs() override;

private:
    // Notes the reason for `error` and gives its code (see CodeFor in the source).
    DosResult fail(int error, const std::string& name = {});
    // After resolveLink followed `name` to `target` by reading the links:
    // kDosOk when the system, following `name` itself, comes to that file too.
    DosResult agreeFollowed(const std::string& name, const std::string& target);
    // kDosOk when `name` itself (not followed) is a regular file; else the
    // failure, "Not a regular file" for any other node.
    DosResult regularFile(const std::string& name);
    // open() with these extra flags (O_NOFOLLOW).
    DosResult openWith(const std::string& name, char mode, int extraFlags, FileHandle& handle);

    std::vector<FoundEntry> found_;  // the search in progress, sorted
    std::size_t nextFound_ = 0;
};

}  // namespace tovik
