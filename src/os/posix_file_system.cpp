#include "os/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "os/wildcard.h"

namespace tovik {

namespace {

constexpr int kMaxLinkHops = 40;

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
DosResult CodeFor(int error, const std::string& name) {
    if (error == ENOENT) {
        return !name.empty() && IsDirectory(ParentOf(name)) ? kDosFileNotFound : kDosPathNotFound;
    }
    return DosCodeForErrno(error);
}

// EBADF from a read or write: a handle open the other way only is "access
// denied"; one that is not open at all is an invalid handle.
DosResult TransferCode(int error, FileHandle h) {
    if (error == EBADF && ::fcntl(h, F_GETFL) != -1) return kDosAccessDenied;
    return DosCodeForErrno(error);
}

// A symbolic link whose target is missing.
bool IsDanglingLink(const std::string& name) {
    struct stat st {};
    if (name.empty() || ::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    return ::stat(name.c_str(), &st) != 0 && errno == ENOENT;
}

// The time one read or write may wait for a FIFO or device that says "not
// now" (EAGAIN): FileSystem::kQuietMs in all, from its first wait.
class WaitBudget {
public:
    // Waits until the descriptor may go on: false when the time is used up.
    bool wait(int fd, short events) {
        using namespace std::chrono;
        const auto now = steady_clock::now();
        if (!started_) {
            deadline_ = now + milliseconds(FileSystem::kQuietMs);
            started_ = true;
        }
        const auto left = duration_cast<milliseconds>(deadline_ - now).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, static_cast<int>(left));
        } while (rc < 0 && errno == EINTR);
        return rc > 0;
    }

private:
    std::chrono::steady_clock::time_point deadline_;
    bool started_ = false;
};

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

NodeKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return NodeKind::Regular;
    if (S_ISDIR(mode)) return NodeKind::Directory;
    if (S_ISFIFO(mode)) return NodeKind::Fifo;
    if (S_ISCHR(mode)) return NodeKind::CharDevice;
    if (S_ISBLK(mode)) return NodeKind::BlockDevice;
    if (S_ISSOCK(mode)) return NodeKind::Socket;
    return NodeKind::Other;
}

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What a safe save needs of a node, from its stat.
void FillInfo(const struct stat& st, FileInfo& info) {
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.mode = st.st_mode & 07777;
    info.owner = st.st_uid;
    info.group = st.st_gid;
    info.kind = KindOf(st.st_mode);
    info.directory = info.kind == NodeKind::Directory;
    info.links = static_cast<std::uint64_t>(st.st_nlink);
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.inode = static_cast<std::uint64_t>(st.st_ino);
    info.modifiedNs = Nanoseconds(st.st_mtim);
    info.statusChangedNs = Nanoseconds(st.st_ctim);
}

// link() refusals that say "no further name here", not "not allowed at all":
// no hard links on this file system, too many links, another device, or the
// kernel's protection of files the user does not own (EPERM).
bool LinkUnsupported(int error) {
    return error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EXDEV || error == ENOSYS;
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
        case EDQUOT: return kDosDiskFull;
        case EFBIG: return kDosFileTooLarge;
        case ENXIO:
        case ENODEV:
        case EAGAIN: return kDosDeviceNotReady;
        case EINVAL: return kDosInvalidFunction;
        default: return kDosGeneralFailure;  // EIO and the like: the device failed
    }
}

DosResult PosixFileSystem::fail(int error, const std::string& name) {
    const DosResult code = failWith(CodeFor(error, name), error);
    if (error == ENOENT && IsDanglingLink(name)) setErrorText(kDanglingLinkText);
    return code;
}

DosResult PosixFileSystem::open(const std::string& name, char mode, FileHandle& handle) {
    return openWith(name, mode, 0, handle);
}

DosResult PosixFileSystem::openNoFollow(const std::string& name, FileHandle& handle) {
    return openWith(name, 'r', O_NOFOLLOW, handle);
}

DosResult PosixFileSystem::openWith(const std::string& name, char mode, int extraFlags, FileHandle& handle) {
    clearErrorText();
    const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(mode)));
    // O_NONBLOCK: a FIFO without a writer (or reader) must not hold the editor
    // in open(); a regular file loses the flag again right after.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | extraFlags;
    switch (m) {
        case 'r': flags |= O_RDONLY; break;
        case 'w': flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        default: flags |= O_RDWR; break;
    }
    int fd = OpenRetrying(name.c_str(), flags, 0666);
    if (fd < 0) return fail(errno, name);
    auto drop = [&](DosResult code, int error) {
        ::close(fd);  // never handed out: nothing written through it
        return failWith(code, error);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return drop(DosCodeForErrno(errno), errno);
    if (S_ISDIR(st.st_mode)) return drop(kDosAccessDenied, EISDIR);
    if (S_ISREG(st.st_mode)) {
        const int now = ::fcntl(fd, F_GETFL);
        if (now == -1 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
            return drop(DosCodeForErrno(errno), errno);
        }
    }
    if (m == 'a' && ::lseek(fd, 0, SEEK_END) < 0) return drop(DosCodeForErrno(errno), errno);
    handle = fd;
    return kDosOk;
}

DosResult PosixFileSystem::read(FileHandle h, void* buffer, std::uint32_t count,
                                std::uint32_t& done) {
    clearErrorText();
    auto* out = static_cast<char*>(buffer);
    done = 0;
    WaitBudget budget;
    while (done < count) {
        ssize_t n = ::read(h, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A FIFO or device with nothing for now: a moment's wait for more,
            // then what came is all there is.
            if (errno == EAGAIN) {
                if (budget.wait(h, POLLIN)) continue;
                break;
            }
            return failWith(TransferCode(errno, h), errno);
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return kDosOk;
}

DosResult PosixFileSystem::write(FileHandle h, const void* buffer, std::uint32_t count,
                                 std::uint32_t& done) {
    clearErrorText();
    const auto* in = static_cast<const char*>(buffer);
    done = 0;
    WaitBudget budget;
    while (done < count) {
        ssize_t n = ::write(h, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                if (budget.wait(h, POLLOUT)) continue;
                return failWith(kDosDeviceNotReady, EAGAIN);
            }
            // A full disk or quota: what was stored is reported, with the reason.
            if (errno == ENOSPC || errno == EDQUOT) return failWith(kDosOk, errno);
            return failWith(TransferCode(errno, h), errno);  // EFBIG among them
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return kDosOk;
}

DosResult PosixFileSystem::close(FileHandle h) {
    clearErrorText();
    // After EINTR the descriptor is gone on Linux: no retry, but whether the
    // data reached the file is not known, so that is a failure too.
    if (::close(h) != 0) return fail(errno);
    return kDosOk;
}

DosResult PosixFileSystem::remove(const std::string& name) {
    clearErrorText();
    if (::unlink(name.c_str()) != 0) return fail(errno, name);
    return kDosOk;
}

DosResult PosixFileSystem::rename(const std::string& from, const std::string& to) {
    clearErrorText();
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return fail(errno, from);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return kDosOk;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(errno, to);
    // The file system cannot refuse to replace by itself: a hard link can.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) {
            const int error = errno;
            ::unlink(to.c_str());
            return fail(error, from);
        }
        return kDosOk;
    }
    if (errno != EPERM && errno != EMLINK && errno != ENOTSUP) return fail(errno, to);
    // No hard links here (or a directory): check, then move.
    if (::lstat(to.c_str(), &st) == 0) return failWith(kDosFileExists, EEXIST);
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno, to);
    return kDosOk;
}

DosResult PosixFileSystem::getAttributes(const std::string& name, std::uint16_t& attributes) {
    clearErrorText();
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return fail(errno, name);
    std::uint16_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : 0;
    if (::access(name.c_str(), W_OK) != 0) a |= kAttrReadOnly;
    attributes = a;
    return kDosOk;
}

DosResult PosixFileSystem::findFirst(const std::string& spec, std::uint16_t attributes,
                                     FoundEntry& found) {
    clearErrorText();
    found_.clear();
    nextFound_ = 0;
    const std::size_t slash = spec.rfind('/');
    const std::string dirPart = slash == std::string::npos ? "." : spec.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    DIR* dir = ::opendir(dirPart.c_str());
    if (!dir) return failWith(errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno), errno);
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
    ::closedir(dir);  // only read from
    std::sort(found_.begin(), found_.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return findNext(found);
}

DosResult PosixFileSystem::findNext(FoundEntry& found) {
    clearErrorText();
    if (nextFound_ >= found_.size()) return kDosNoMoreFiles;
    found = found_[nextFound_++];
    return kDosOk;
}

DosResult PosixFileSystem::getCurrentDir(std::string& dir) {
    clearErrorText();
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return fail(errno);
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    if (buffer.back() != '/') buffer += '/';
    dir = std::move(buffer);
    return kDosOk;
}

DosResult PosixFileSystem::changeDir(const std::string& path) {
    clearErrorText();
    std::string target = path;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.empty()) return failWith(kDosPathNotFound, ENOENT);
    if (::chdir(target.c_str()) != 0) {
        return failWith(errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno), errno);
    }
    return kDosOk;
}

std::string PosixFileSystem::getEnv(const std::string& name) {
    clearErrorText();
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

DosResult PosixFileSystem::getInfo(const std::string& name, FileInfo& info) {
    clearErrorText();
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return fail(errno, name);
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(name.c_str(), &st) != 0) return fail(errno, name);
    FillInfo(st, info);
    info.symlink = link;
    return kDosOk;
}

DosResult PosixFileSystem::getHandleInfo(FileHandle h, FileInfo& info) {
    clearErrorText();
    struct stat st {};
    if (::fstat(h, &st) != 0) return fail(errno);
    FillInfo(st, info);
    info.symlink = false;
    return kDosOk;
}

DosResult PosixFileSystem::readLink(const std::string& name, std::string& text) {
    clearErrorText();
    std::string link(256, '\0');
    ssize_t n;
    while ((n = ::readlink(name.c_str(), link.data(), link.size())) == static_cast<ssize_t>(link.size()))
        link.resize(link.size() * 2);
    if (n < 0) return fail(errno, name);
    link.resize(static_cast<std::size_t>(n));
    text = std::move(link);
    return kDosOk;
}

std::uint32_t PosixFileSystem::newFileMode() {
    clearErrorText();
    // The umask as the kernel tells it; changing it to read it would race
    // with any other thread making a file.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return 0666u & ~static_cast<std::uint32_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666u & ~static_cast<std::uint32_t>(mask);
}

DosResult PosixFileSystem::regularFile(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return fail(errno, name);
    if (S_ISREG(st.st_mode)) return kDosOk;
    setErrorText(kNotRegularText);
    return kDosAccessDenied;
}

DosResult PosixFileSystem::replaceLink(const std::string& from, const std::string& to) {
    clearErrorText();
    if (DosResult r = regularFile(from)) return r;
    struct stat st {};
    if (::lstat(to.c_str(), &st) != 0) return fail(errno, to);
    if (!S_ISLNK(st.st_mode)) return failWith(kDosAccessDenied, EINVAL);
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno, to);
    return kDosOk;
}

DosResult PosixFileSystem::listDirectory(const std::string& dir, std::vector<std::string>& names) {
    clearErrorText();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return failWith(errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno), errno);
    names.clear();
    while (dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);  // only read from
    std::sort(names.begin(), names.end());
    return kDosOk;
}

int PosixFileSystem::processId() { return static_cast<int>(::getpid()); }

bool PosixFileSystem::processRunning(int pid) {
    // Another user's process is there too, only not ours to signal.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

std::int64_t PosixFileSystem::steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DosResult PosixFileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    clearErrorText();
    // No one else may open it while it is being written: its final
    // permissions come once the text is in (copyPermissions).
    int fd = OpenRetrying(name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return fail(errno, name);
    handle = fd;
    return kDosOk;
}

DosResult PosixFileSystem::copyPermissions(FileHandle h, const FileInfo& like) {
    clearErrorText();
    struct stat st {};
    if (::fstat(h, &st) != 0) return fail(errno);
    if (st.st_uid != like.owner || st.st_gid != like.group) {
        // Only root may give a file away, and only a member its group to one of
        // the user's groups. Such a refusal (EPERM, or EINVAL for an id this
        // user namespace cannot name) leaves the user's own; any other failure
        // is one.
        auto refused = [](int error) { return error == EPERM || error == EINVAL; };
        if (::fchown(h, like.owner, like.group) != 0) {
            if (!refused(errno)) return fail(errno);
            if (st.st_gid != like.group && ::fchown(h, static_cast<uid_t>(-1), like.group) != 0 &&
                !refused(errno)) {
                return fail(errno);
            }
        }
        if (::fstat(h, &st) != 0) return fail(errno);
    }
    mode_t mode = like.mode & 07777;
    // Set-id bits only go with the owner or group they were meant for.
    if (st.st_uid != like.owner) mode &= ~static_cast<mode_t>(S_ISUID);
    if (st.st_gid != like.group) mode &= ~static_cast<mode_t>(S_ISGID);
    if (::fchmod(h, mode) != 0) return fail(errno);
    return kDosOk;
}

DosResult PosixFileSystem::sync(FileHandle h) {
    clearErrorText();
    while (::fsync(h) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) break;  // nothing to make durable (a pipe, a device)
        return fail(errno);
    }
    return kDosOk;
}

DosResult PosixFileSystem::syncDirectory(const std::string& dir) {
    clearErrorText();
    const std::string path = dir.empty() ? "." : dir;
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return failWith(errno == ENOENT ? kDosPathNotFound : DosCodeForErrno(errno), errno);
    DosResult r = sync(fd);
    const std::string why = lastErrorText();
    if (::close(fd) != 0 && r == kDosOk) return fail(errno);
    setErrorText(why);
    return r;
}

DosResult PosixFileSystem::resolveLink(const std::string& name, std::string& target) {
    clearErrorText();
    std::string current = name;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return fail(errno);
            target = current;  // a name still to be created
            return hops == 0 ? kDosOk : agreeFollowed(name, target);
        }
        if (!S_ISLNK(st.st_mode)) {
            target = current;
            return hops == 0 ? kDosOk : agreeFollowed(name, target);
        }
        std::string link;
        if (DosResult r = readLink(current, link)) return r;
        if (link.starts_with('/')) {
            current = std::move(link);
        } else {
            const std::size_t slash = current.rfind('/');
            current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) +
                      link;
        }
    }
    return failWith(kDosPathNotFound, ELOOP);
}

DosResult PosixFileSystem::agreeFollowed(const std::string& name, const std::string& target) {
    // The kernel follows the link itself, with its own rules (a link in a
    // sticky directory that the user may not follow is refused with EACCES,
    // even one that leads nowhere); what it finds must be the target found.
    struct stat followed {}, found {};
    if (::stat(name.c_str(), &followed) != 0) {
        const int error = errno;
        if (error == ENOENT && ::lstat(target.c_str(), &found) != 0) return kDosOk;  // it leads to nothing yet
        return fail(error, name);
    }
    if (::lstat(target.c_str(), &found) == 0 && found.st_dev == followed.st_dev && found.st_ino == followed.st_ino)
        return kDosOk;
    setErrorText("Symbolic link changed meanwhile");
    return kDosAccessDenied;
}

DosResult PosixFileSystem::link(const std::string& existing, const std::string& newName) {
    clearErrorText();
    if (DosResult r = regularFile(existing)) return r;
    // Flags 0: a link at `existing` would be linked itself, never followed.
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, newName.c_str(), 0) == 0) return kDosOk;
    if (LinkUnsupported(errno)) return failWith(kDosNotSupported, errno);
    return fail(errno, newName);
}

DosResult PosixFileSystem::replace(const std::string& from, const std::string& to) {
    clearErrorText();
    if (DosResult r = regularFile(from)) return r;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        if (DosResult r = regularFile(to)) return r;
    } else if (errno != ENOENT) {
        return fail(errno, to);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno, to);
    return kDosOk;
}

DosResult PosixFileSystem::makeDirectory(const std::string& name) {
    clearErrorText();
    if (::mkdir(name.c_str(), 0700) != 0) return fail(errno, name);
    return kDosOk;
}

}  // namespace tovik
