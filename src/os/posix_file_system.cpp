#include "os/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "os/wildcard.h"

namespace tovik {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr DosResult kDosDiskFull = 39;
constexpr DosResult kDosDeviceNotReady = kDosDeviceError + 2;

// The directory that holds the last component of `name`.
std::string ParentOf(const std::string& name) {
    std::size_t end = name.find_last_not_of('/');
    if (end == std::string::npos) return "/";
    std::size_t slash = name.rfind('/', end);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The code of a failed call on `name`: a missing name counts as "file not
// found" only when its directory is there, else as "path not found".
DosResult Failure(int error, const std::string& name) {
    if (error == ENOENT) {
        return !name.empty() && IsDirectory(ParentOf(name)) ? kDosFileNotFound : kDosPathNotFound;
    }
    return DosCodeForErrno(error);
}

// EBADF from a read or write: a handle open the other way only is "access
// denied"; one that is not open at all is an invalid handle.
DosResult TransferFailure(int error, FileHandle h) {
    if (error == EBADF && ::fcntl(h, F_GETFL) != -1) return kDosAccessDenied;
    return DosCodeForErrno(error);
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

DosResult DosCodeForErrno(int error) {
    switch (error) {
        case 0: return kDosOk;
        case ENOENT: return kDosFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return kDosPathNotFound;
        case EMFILE:
        case ENFILE: return kDosTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
        case ENOTEMPTY: return kDosAccessDenied;
        case EBADF: return kDosInvalidHandle;
        case ENOMEM: return kDosNotEnoughMemory;
        case EXDEV: return kDosNotSameDevice;
        case EEXIST: return kDosFileExists;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDosDiskFull;
        case ENXIO:
        case ENODEV: return kDosDeviceNotReady;
        case EINVAL: return kDosInvalidFunction;
        default: return kDosGeneralFailure;  // EIO and the like: the device failed
    }
}

DosResult PosixFileSystem::open(const std::string& name, char mode, FileHandle& handle) {
    const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(mode)));
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (m) {
        case 'r': flags |= O_RDONLY; break;
        case 'w': flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        default: flags |= O_RDWR; break;
    }
    int fd = OpenRetrying(name.c_str(), flags, 0666);
    if (fd < 0) return Failure(errno, name);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kDosAccessDenied;
    }
    if (m == 'a' && ::lseek(fd, 0, SEEK_END) < 0) {
        DosResult r = DosCodeForErrno(errno);
        ::close(fd);
        return r;
    }
    handle = fd;
    return kDosOk;
}

DosResult PosixFileSystem::read(FileHandle h, void* buffer, std::uint32_t count,
                                std::uint32_t& done) {
    auto* out = static_cast<char*>(buffer);
    std::uint32_t got = 0;
    while (got < count) {
        ssize_t n = ::read(h, out + got, count - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return TransferFailure(errno, h);
        }
        if (n == 0) break;
        got += static_cast<std::uint32_t>(n);
    }
    done = got;
    return kDosOk;
}

DosResult PosixFileSystem::write(FileHandle h, const void* buffer, std::uint32_t count,
                                 std::uint32_t& done) {
    const auto* in = static_cast<const char*>(buffer);
    std::uint32_t put = 0;
    while (put < count) {
        ssize_t n = ::write(h, in + put, count - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk or quota: report what was stored.
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;
            return TransferFailure(errno, h);
        }
        if (n == 0) break;
        put += static_cast<std::uint32_t>(n);
    }
    done = put;
    return kDosOk;
}

DosResult PosixFileSystem::close(FileHandle h) {
    // After EINTR the descriptor is gone on Linux: no retry.
    if (::close(h) != 0 && errno != EINTR) return DosCodeForErrno(errno);
    return kDosOk;
}

DosResult PosixFileSystem::remove(const std::string& name) {
    if (::unlink(name.c_str()) != 0) return Failure(errno, name);
    return kDosOk;
}

DosResult PosixFileSystem::rename(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return Failure(errno, from);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return kDosOk;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Failure(errno, to);
    // The file system cannot refuse to replace by itself: a hard link can.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) {
            DosResult r = Failure(errno, from);
            ::unlink(to.c_str());
            return r;
        }
        return kDosOk;
    }
    if (errno != EPERM && errno != EMLINK && errno != ENOTSUP) return Failure(errno, to);
    // No hard links here (or a directory): check, then move.
    if (::lstat(to.c_str(), &st) == 0) return kDosFileExists;
    if (::rename(from.c_str(), to.c_str()) != 0) return Failure(errno, to);
    return kDosOk;
}

DosResult PosixFileSystem::getAttributes(const std::string& name, std::uint16_t& attributes) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return Failure(errno, name);
    std::uint16_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : 0;
    if (::access(name.c_str(), W_OK) != 0) a |= kAttrReadOnly;
    attributes = a;
    return kDosOk;
}

DosResult PosixFileSystem::findFirst(const std::string& spec, std::uint16_t attributes,
                                     FoundEntry& found) {
    found_.clear();
    nextFound_ = 0;
    const std::size_t slash = spec.rfind('/');
    const std::string dirPart = slash == std::string::npos ? "." : spec.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    DIR* dir = ::opendir(dirPart.c_str());
    if (!dir) return errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno);
    const int dirFd = ::dirfd(dir);
    const bool withDirs = (attributes & kAttrDirectory) != 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!WildcardMatch(pattern, name)) continue;
        // A link counts as what it leads to; a dangling one as a file.
        struct stat st {};
        const bool known = ::fstatat(dirFd, entry->d_name, &st, 0) == 0;
        const bool isDir = known && S_ISDIR(st.st_mode);
        if (isDir && !withDirs) continue;
        if (name == "..") {
            struct stat self {};
            if (::fstat(dirFd, &self) == 0 && self.st_dev == st.st_dev && self.st_ino == st.st_ino) {
                continue;  // the root has no parent entry
            }
        }
        std::uint16_t attr = isDir ? kAttrDirectory : 0;
        if (known && ::faccessat(dirFd, entry->d_name, W_OK, 0) != 0) attr |= kAttrReadOnly;
        found_.push_back(FoundEntry{name, attr});
    }
    ::closedir(dir);
    std::sort(found_.begin(), found_.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return findNext(found);
}

DosResult PosixFileSystem::findNext(FoundEntry& found) {
    if (nextFound_ >= found_.size()) return kDosNoMoreFiles;
    found = found_[nextFound_++];
    return kDosOk;
}

DosResult PosixFileSystem::getCurrentDir(std::string& dir) {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return DosCodeForErrno(errno);
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    if (buffer.back() != '/') buffer += '/';
    dir = std::move(buffer);
    return kDosOk;
}

DosResult PosixFileSystem::changeDir(const std::string& path) {
    std::string target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.empty()) return kDosPathNotFound;
    if (::chdir(target.c_str()) != 0) {
        return errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno);
    }
    return kDosOk;
}

std::string PosixFileSystem::getEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

DosResult PosixFileSystem::getInfo(const std::string& name, FileInfo& info) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return Failure(errno, name);
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(name.c_str(), &st) != 0) return Failure(errno, name);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.mode = st.st_mode & 07777;
    info.owner = st.st_uid;
    info.group = st.st_gid;
    info.directory = S_ISDIR(st.st_mode);
    info.symlink = link;
    return kDosOk;
}

DosResult PosixFileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    int fd = OpenRetrying(name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return Failure(errno, name);
    handle = fd;
    return kDosOk;
}

DosResult PosixFileSystem::copyPermissions(FileHandle h, const FileInfo& like) {
    struct stat st {};
    if (::fstat(h, &st) != 0) return DosCodeForErrno(errno);
    if (st.st_uid != like.owner || st.st_gid != like.group) {
        if (::fchown(h, like.owner, like.group) != 0) {
            [[maybe_unused]] int ignored = ::fchown(h, static_cast<uid_t>(-1), like.group);
        }
        if (::fstat(h, &st) != 0) return DosCodeForErrno(errno);
    }
    mode_t mode = like.mode & 07777;
    // Set-id bits only go with the owner or group they were meant for.
    if (st.st_uid != like.owner) mode &= ~static_cast<mode_t>(S_ISUID);
    if (st.st_gid != like.group) mode &= ~static_cast<mode_t>(S_ISGID);
    if (::fchmod(h, mode) != 0) return DosCodeForErrno(errno);
    return kDosOk;
}

DosResult PosixFileSystem::sync(FileHandle h) {
    while (::fsync(h) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) break;  // nothing to make durable (a pipe, a device)
        return DosCodeForErrno(errno);
    }
    return kDosOk;
}

DosResult PosixFileSystem::syncDirectory(const std::string& dir) {
    const std::string path = dir.empty() ? "." : dir;
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno);
    DosResult r = sync(fd);
    ::close(fd);
    return r;
}

DosResult PosixFileSystem::resolveLink(const std::string& name, std::string& target) {
    std::string current = name;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return DosCodeForErrno(errno);
            target = current;  // a name still to be created
            return kDosOk;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return kDosOk;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(current.c_str(), link.data(), link.size())) ==
               static_cast<ssize_t>(link.size())) {
            link.resize(link.size() * 2);
        }
        if (n < 0) return DosCodeForErrno(errno);
        link.resize(static_cast<std::size_t>(n));
        if (link.starts_with('/')) {
            current = std::move(link);
        } else {
            const std::size_t slash = current.rfind('/');
            current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) +
                      link;
        }
    }
    return kDosPathNotFound;
}

}  // namespace tovik
