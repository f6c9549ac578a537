/*
 * Keeps a directory tree in memory and serves the editor's file operations from it, with switches
 * that make chosen steps fail on demand. nodes_ maps each full path to a shared inode, so two
 * paths holding the same inode are hard links, and a handle keeps its inode alive after the last
 * name is gone. An operation turns its name into such a path with resolve, checks kinds and
 * permissions, and only then alters the map. Operations run their bodies through noted, and note
 * supplies the reason for a failure that has not recorded one itself.
 */
#include "os/memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include "os/wildcard.h"

namespace tovik {

namespace {

// Shared by resolve and resolveLink: 40 links in a row are followed, the 41st is taken for a loop
// and fails with ELOOP.
constexpr int kMaxLinkHops = 40;

// The errno behind a code on the POSIX file system, for its reason.
int ErrnoFor(DosResult code) {
    switch (code) {
        case kDosInvalidFunction: return EINVAL;
        case kDosFileNotFound:
        case kDosPathNotFound: return ENOENT;
        case kDosTooManyOpenFiles: return EMFILE;
        case kDosAccessDenied: return EACCES;
        case kDosInvalidHandle: return EBADF;
        case kDosNotEnoughMemory: return ENOMEM;
        case kDosNotSameDevice: return EXDEV;
        case kDosNoMoreFiles: return 0;  // the end of a search, no failure of the system
        case kDosDiskFull: return ENOSPC;
        case kDosNotSupported: return EPERM;
        case kDosFileExists: return EEXIST;
        case kDosFileTooLarge: return EFBIG;
        case kDosDeviceNotReady: return ENXIO;
        // A code with no errno of its own still gets one, so a failure is not left without a
        // reason.
        default: return EIO;
    }
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and "/" gives nothing. "." and ".." are
// kept for resolve to interpret; a trailing slash is lost here, so callers that care must look at
// the name itself.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

// The root is the one path that ends in a slash. Without its own case its children would be
// "//name", which matches no key in nodes_.
std::string Child(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

}  // namespace

// The root must be there from the start: resolve begins at it and parentOf ends at it, and the
// results are looked up without a null check. remove and rename both refuse to take it away.
MemoryFileSystem::MemoryFileSystem() { nodes_["/"] = newInode(Kind::Directory); }

// The modes are defaults; open, createExclusive and makeDirectory set their own afterwards. The id
// comes from a counter, so two inodes can be told apart by FileInfo::inode even after one has lost
// its names.
MemoryFileSystem::InodePtr MemoryFileSystem::newInode(Kind kind) {
    auto node = std::make_shared<Inode>();
    node->kind = kind;
    node->mode = kind == Kind::Directory ? 0755 : 0644;
    node->id = nextInode_++;
    return node;
}

// Passes the code through unchanged and fills in a reason only if none is recorded, so a more
// exact one set by failWith or setErrorText survives. loopMet_, raised by resolve, turns a plain
// "path not found" into ELOOP.
DosResult MemoryFileSystem::note(DosResult code) {
    if (code != kDosOk && lastErrorText().empty()) failWith(code, loopMet_ ? ELOOP : ErrnoFor(code));
    return code;
}

// Resolves twice: without following, to see that the name itself is a link, then following it, to
// see that it leads nowhere. A loop also fails the second time but is left out, as it has its own
// reason.
bool MemoryFileSystem::danglingLink(const std::string& name) const {
    std::string path;
    if (resolve(name, false, path) != kDosOk || find(path)->kind != Kind::Link) return false;
    return resolve(name, true, path) != kDosOk && !loopMet_;
}

// A file's names; a directory's are its entry in its parent, its own ".", and
// the ".." of each directory in it.
std::uint64_t MemoryFileSystem::linksOf(const std::string& path, const InodePtr& node) const {
    // A directory holding two directories and a file has 2 + 2 = 4 links. Symbolic links to
    // directories do not count, since find does not follow them.
    if (node->kind == Kind::Directory) {
        std::uint64_t n = 2;
        const std::string prefix = path == "/" ? "" : path;
        for (const std::string& name : list(path)) {
            if (find(prefix + "/" + name)->kind == Kind::Directory) ++n;
        }
        return n;
    }
    // Any other node has as many links as there are paths sharing its inode. That is 0 for a file
    // removed while a handle still holds it.
    std::uint64_t n = 0;
    for (const auto& [name, other] : nodes_) n += other == node ? 1 : 0;
    return n;
}

// Works on the text alone and expects a full path as resolve gives it. Both "/" and "/a" have "/"
// as parent, so ".." at the root stays at the root.
std::string MemoryFileSystem::parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == 0 || slash == std::string::npos) return "/";
    return path.substr(0, slash);
}

// An exact lookup: no links, no current directory, no "..". Names from a caller have to go through
// resolve first.
MemoryFileSystem::InodePtr MemoryFileSystem::find(const std::string& path) const {
    auto it = nodes_.find(path);
    return it == nodes_.end() ? nullptr : it->second;
}

// Null for a missing name, a dangling link or a loop; the setters below then quietly do nothing.
MemoryFileSystem::InodePtr MemoryFileSystem::findFollowing(const std::string& name) const {
    std::string path;
    return resolve(name, true, path) == kDosOk ? find(path) : nullptr;
}

// Turns a name into a key of nodes_. On kDosOk `path` exists. On kDosFileNotFound only the last
// part is missing and `path` is where it would be, which is what the creating operations build on.
// On kDosPathNotFound `path` is left alone. The last part, if a link, is followed only when
// followLast is set or the name ends in a slash.
DosResult MemoryFileSystem::resolve(const std::string& name, bool followLast,
                                    std::string& path) const {
    if (name.empty()) return kDosPathNotFound;
    const bool trailingSlash = name.back() == '/';
    std::string current = name[0] == '/' ? "/" : cwd_;
    // The parts are kept reversed, as a stack with the next one at the back, so that a link's
    // target can be put in front of what remains without shifting it.
    std::vector<std::string> todo = Components(name);
    std::reverse(todo.begin(), todo.end());
    int hops = 0;
    while (!todo.empty()) {
        std::string part = std::move(todo.back());
        todo.pop_back();
        // A "." or ".." still waiting counts as a further part, so "file/." fails like "file/x",
        // and a link before "/." is followed.
        const bool last = todo.empty();
        if (part == ".") continue;
        // `current` has its links resolved already, so ".." after a link leads to the parent of
        // the link's target, not to the directory holding the link.
        if (part == "..") {
            current = parentOf(current);
            continue;
        }
        std::string child = Child(current, part);
        InodePtr node = find(child);
        if (!node) {
            // A missing part in the middle is a different error from a missing last part: nothing
            // could be created under this name.
            if (!last) return kDosPathNotFound;
            path = child;
            return kDosFileNotFound;
        }
        // `current` still names the directory holding the link, the right base for a relative
        // target. With "/l/x" and l leading to "a/b", the stack holds x, then b and a are pushed
        // on top, and the walk goes on as "/a/b/x".
        if (node->kind == Kind::Link && (!last || followLast || trailingSlash)) {
            if (++hops > kMaxLinkHops) {
                // Lets note and danglingLink tell a loop from an ordinary missing path, as both
                // return the same code.
                loopMet_ = true;
                return kDosPathNotFound;
            }
            if (!node->target.empty() && node->target[0] == '/') current = "/";
            std::vector<std::string> more = Components(node->target);
            todo.insert(todo.end(), more.rbegin(), more.rend());
            continue;
        }
        // Nothing can lie below a regular file, so "file/x" is a path not found rather than a file
        // not found.
        if (node->kind == Kind::File && !last) return kDosPathNotFound;
        current = std::move(child);
    }
    // A trailing slash demands a directory: "f/" fails for a regular file f.
    if (trailingSlash && find(current)->kind != Kind::Directory) return kDosPathNotFound;
    path = current;
    return kDosOk;
}

// Creates `name` (which must not exist) in a writable directory.
DosResult MemoryFileSystem::makeEntry(const std::string& name, Kind kind, InodePtr& made) {
    // The last name is not followed, so a link in that place counts as existing even when it
    // dangles.
    std::string path;
    DosResult r = resolve(name, false, path);
    if (r == kDosOk) return kDosFileExists;
    if (r != kDosFileNotFound) return r;
    // resolve accepts a missing "name/", but only a directory may be created under such a name. An
    // empty name has already failed above, so back() has a character to look at.
    if (name.back() == '/' && kind != Kind::Directory) return kDosAccessDenied;
    // Creating an entry changes the parent, so it is the parent's write permission that counts.
    if (!writable(*find(parentOf(path)))) return kDosAccessDenied;
    made = newInode(kind);
    nodes_[path] = made;
    return kDosOk;
}

// Sets up the tree directly, without permission checks and without resolve: links on the way are
// not followed, and "." or ".." would become ordinary names, so plain paths are needed. Missing
// parents are made as directories.
void MemoryFileSystem::addPath(const std::string& name, Kind kind, const std::string& contents) {
    std::string full = name[0] == '/' ? name : Child(cwd_, name);
    std::vector<std::string> parts = Components(full);
    std::string current = "/";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        current = Child(current, parts[i]);
        const bool last = i + 1 == parts.size();
        InodePtr node = find(current);
        // A parent that exists keeps its kind and mode.
        if (node && !last) continue;
        if (!node) {
            node = newInode(Kind::File);
            nodes_[current] = node;
        }
        // An existing last node is altered in place, so its id, open handles and other hard links
        // stay attached to it.
        node->kind = last ? kind : Kind::Directory;
        node->mode = node->kind == Kind::Directory ? 0755 : 0644;
        if (last && kind == Kind::File) node->bytes = contents;
        if (last && kind == Kind::Link) node->target = contents;
        if (last) changed(*node);
    }
}

void MemoryFileSystem::addFile(const std::string& name, const std::string& contents) {
    addPath(name, Kind::File, contents);
}

void MemoryFileSystem::addDirectory(const std::string& name) {
    addPath(name, Kind::Directory, {});
}

// The target is stored as text and not checked, so a dangling link or a loop can be set up as
// well.
void MemoryFileSystem::addSymlink(const std::string& name, const std::string& target) {
    addPath(name, Kind::Link, target);
}

// Kind::Special covers everything that is neither file, directory nor link; `special` holds the
// exact kind. `endless` is the text that read repeats without end; when it is empty, reads find
// the end of the file at once.
void MemoryFileSystem::addSpecial(const std::string& name, NodeKind kind, const std::string& endless) {
    addPath(name, Kind::Special, {});
    InodePtr node = findFollowing(name);
    node->special = kind;
    node->bytes = endless;
}

void MemoryFileSystem::setModifiedTime(const std::string& name, std::int64_t ns) {
    if (InodePtr node = findFollowing(name)) {
        // touched goes with changes to the inode that leave the text alone, changed with those to
        // the text. The given time is stored after it, and fillInfo reports it as modifiedNs.
        touched(*node);
        node->changedAt = ns;
    }
}

void MemoryFileSystem::setProcessRunning(int pid, bool running) {
    if (running)
        running_.insert(pid);
    else
        running_.erase(pid);
}

// A xorshift generator whose state runs on from call to call, so successive names differ while a
// given starting state always yields the same series. The state must not be 0, since the shifts
// and xors would keep it 0 and repeat one character.
std::string MemoryFileSystem::randomChars(std::size_t count) {
    std::string chars;
    while (chars.size() < count) {
        randomState_ ^= randomState_ << 13;
        randomState_ ^= randomState_ >> 7;
        randomState_ ^= randomState_ << 17;
        chars += kTemporaryChars[randomState_ % kTemporaryChars.size()];
    }
    return chars;
}

void MemoryFileSystem::setReadOnly(const std::string& name, bool readOnly) {
    if (InodePtr node = findFollowing(name)) {
        if (readOnly) {
            // Takes write permission from owner, group and others alike; turning it off again
            // gives back the owner's only. So 0666 becomes 0444 and then 0644.
            node->mode &= ~0222u;
        } else {
            node->mode |= 0200;
        }
        touched(*node);
    }
}

void MemoryFileSystem::setMode(const std::string& name, std::uint32_t mode) {
    if (InodePtr node = findFollowing(name)) {
        // Keeps the permission, set-id and sticky bits; the kind of a node is held in `kind`, not
        // in the mode.
        node->mode = mode & 07777;
        touched(*node);
    }
}

void MemoryFileSystem::setOwner(const std::string& name, std::uint32_t owner,
                                std::uint32_t group) {
    // Applies whatever ownerChangeAllowed_ says; that switch governs copyPermissions only.
    if (InodePtr node = findFollowing(name)) {
        node->owner = owner;
        node->group = group;
        touched(*node);
    }
}

// Follows links. Nothing is returned for a missing name or a node that is not a regular file,
// which keeps those apart from an empty file and its "".
std::optional<std::string> MemoryFileSystem::contents(const std::string& name) const {
    InodePtr node = findFollowing(name);
    if (!node || node->kind != Kind::File) return std::nullopt;
    return node->bytes;
}

// Asks about the name itself, so a dangling link exists.
bool MemoryFileSystem::exists(const std::string& name) const {
    std::string path;
    return resolve(name, false, path) == kDosOk;
}

std::vector<std::string> MemoryFileSystem::list(const std::string& dir) const {
    std::vector<std::string> names;
    std::string path;
    if (resolve(dir, true, path) != kDosOk) return names;
    const std::string prefix = path == "/" ? "/" : path + "/";
    // Everything below a directory stands together in the ordered map, beginning at its prefix, so
    // the walk can stop at the first key without it. For "/a/" the key "/a/b" gives "b", while
    // "/a/b/c" is passed over as belonging to a deeper level.
    for (auto it = nodes_.lower_bound(prefix); it != nodes_.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, prefix.size(), prefix) != 0) break;
        // The size check matters for the root, whose own key "/" equals the prefix and would
        // otherwise be listed as an empty name.
        if (key.size() > prefix.size() && key.find('/', prefix.size()) == std::string::npos) {
            names.push_back(key.substr(prefix.size()));
        }
    }
    return names;
}

void MemoryFileSystem::setEnv(const std::string& name, const std::string& value) {
    env_[name] = value;
}

// The bytes held against capacity_. An inode counts once however many names it has, and a removed
// file goes on counting while a handle is open, as on a real disk. Only regular files take room.
std::uint64_t MemoryFileSystem::used() const {
    std::set<const Inode*> counted;
    std::uint64_t total = 0;
    auto count = [&](const InodePtr& node) {
        if (node->kind == Kind::File && counted.insert(node.get()).second) {
            total += node->bytes.size();
        }
    };
    for (const auto& [path, node] : nodes_) count(node);
    for (const auto& [handle, file] : handles_) count(file.inode);
    return total;
}

// Handle numbers go up and are not given out again on close, so a stale handle is reported as
// invalid instead of reaching another file.
FileHandle MemoryFileSystem::addHandle(InodePtr inode, bool canRead, bool canWrite,
                                       std::uint64_t position) {
    FileHandle h = nextHandle_++;
    handles_[h] = OpenFile{std::move(inode), position, canRead, canWrite};
    return h;
}

DosResult MemoryFileSystem::open(const std::string& name, char mode, FileHandle& handle) {
    return noted([&]() -> DosResult {
        // The cast is needed because tolower is undefined for a negative char.
        const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(mode)));
        std::string path;
        DosResult r = resolve(name, true, path);
        // Explains a failure caused by a dangling link. Mode 'w' with only the last part missing
        // is left out, as that case goes on to create the file.
        if (r != kDosOk && (r != kDosFileNotFound || m != 'w') && danglingLink(name)) {
            setErrorText(kDanglingLinkText);
        }
        if (m == 'w' && r == kDosFileNotFound) {
            // Has to look at `name`, since `path` no longer shows the trailing slash.
            if (name.back() == '/') return kDosAccessDenied;
            InodePtr made;
            // Creates at the resolved path, so writing through a dangling link makes the file the
            // link points to and leaves the link alone.
            if (DosResult c = makeEntry(path, Kind::File, made)) return c;
            made->mode = newFileMode();
            // The mode just given is not checked against this handle: even a mode without write
            // permission leaves the creator able to write.
            handle = addHandle(made, false, true, 0);
            return kDosOk;
        }
        if (r != kDosOk) return r;
        InodePtr node = find(path);
        // Refused in every mode, reading included; getHandleInfo relies on no handle ever standing
        // for a directory.
        if (node->kind == Kind::Directory) return failWith(kDosAccessDenied, EISDIR);
        const bool wantRead = m != 'w';
        const bool wantWrite = m != 'r';
        if ((wantRead && !readable(*node)) || (wantWrite && !writable(*node))) return kDosAccessDenied;
        if (node->kind == Kind::Special &&
            (node->special == NodeKind::Socket || (node->special == NodeKind::Fifo && !wantRead))) {
            return kDosDeviceNotReady;  // no one at the other end, and no waiting for one
        }
        // Truncation waits until all checks have passed, so a refused open leaves the old text
        // whole.
        if (m == 'w') {
            node->bytes.clear();
            changed(*node);
        }
        // For 'a' the end is taken once, at the open. Later writes go on from the handle's own
        // position, even if the file has grown through another handle.
        handle = addHandle(node, wantRead, wantWrite, m == 'a' ? node->bytes.size() : 0);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::read(FileHandle h, void* buffer, std::uint32_t count,
                                 std::uint32_t& done) {
    return noted([&]() -> DosResult {
        auto it = handles_.find(h);
        if (it == handles_.end()) return kDosInvalidHandle;
        OpenFile& file = it->second;
        if (!file.canRead) return kDosAccessDenied;
        done = 0;
        // `done` is already 0 here, so an injected failure also reports that nothing was read.
        if (readFailure_) return readFailure_;
        const std::string& bytes = file.inode->bytes;
        if (file.inode->kind == Kind::Special) {
            // Each read of a special file moves steadyMs_ on, even one that gives no bytes.
            steadyMs_ += specialReadMs_;
            // A device's text comes round again and again.
            auto* out = static_cast<char*>(buffer);
            // With the text "ab", position 3 and count 3, the result is "bab" and the position
            // becomes 6. The test for an empty text comes first because the remainder by 0 would
            // be undefined.
            for (std::uint32_t i = 0; !bytes.empty() && i < count; ++i)
                out[i] = bytes[(file.position + i) % bytes.size()];
            done = bytes.empty() ? 0 : count;
            file.position += done;
            return kDosOk;
        }
        // Another handle may have truncated the file behind this position; the difference is
        // unsigned and would wrap around.
        std::uint64_t left = file.position < bytes.size() ? bytes.size() - file.position : 0;
        // Fails the read that reaches offset readFailureAt_, still giving the bytes before it.
        // With 100 bytes, failure at 60 and reads of 50, the first read gives 50; the second
        // starts at 50, gives 10 and returns the code with done = 10. A read ending exactly at the
        // offset fails too, with all its bytes delivered.
        const bool failing = readFailureAtCode_ != kDosOk && file.position + std::min<std::uint64_t>(count, left) >= readFailureAt_;
        if (failing) {
            failedReadFrom_ = file.position;
            left = readFailureAt_ > file.position ? std::min(left, readFailureAt_ - file.position) : 0;
        }
        auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
        if (n) std::memcpy(buffer, bytes.data() + file.position, n);
        file.position += n;
        done = n;
        return failing ? readFailureAtCode_ : kDosOk;
    });
}

DosResult MemoryFileSystem::write(FileHandle h, const void* buffer, std::uint32_t count,
                                  std::uint32_t& done) {
    return noted([&]() -> DosResult {
        auto it = handles_.find(h);
        if (it == handles_.end()) return kDosInvalidHandle;
        OpenFile& file = it->second;
        if (!file.canWrite) return kDosAccessDenied;
        done = 0;
        if (writeFailure_) return writeFailure_;
        // Nothing is stored and the position stays, and neither the size limit nor the capacity
        // applies.
        if (file.inode->kind == Kind::Special) {
            done = count;  // a device takes it all
            return kDosOk;
        }
        std::string& bytes = file.inode->bytes;
        // The size limit first (as the kernel checks it before it looks for
        // room), then the room left.
        const std::uint64_t allowed =
            file.position < fileSizeLimit_ ? fileSizeLimit_ - file.position : 0;
        // With a limit of 100, position 90 and count 20, ten bytes are written and
        // kDosFileTooLarge is returned with done = 10.
        const bool tooLarge = count > allowed;
        std::uint64_t n = std::min<std::uint64_t>(count, allowed);
        bool full = false;
        // Only bytes past the present end need room; overwriting is free. In a file of 10 bytes,
        // writing 6 at position 8 grows it by 4; with room for 1, n drops by 3 to 3 and the file
        // ends at 11.
        if (file.position + n > bytes.size()) {
            const std::uint64_t growth = file.position + n - bytes.size();
            const std::uint64_t inUse = used();
            const std::uint64_t room = capacity_ > inUse ? capacity_ - inUse : 0;
            if (growth > room) {
                n -= growth - room;
                full = true;
            }
        }
        if (file.position + n > bytes.size()) bytes.resize(file.position + n);
        if (n) std::memcpy(bytes.data() + file.position, buffer, n);
        // The file counts as changed once a write of at least one byte was asked for, even if none
        // of it fitted.
        if (count > 0) changed(*file.inode);
        file.position += n;
        done = static_cast<std::uint32_t>(n);
        // A full disk gives a success code with done below count, so callers must compare the two.
        // The reason is recorded all the same, and note leaves it because the code is kDosOk. This
        // takes precedence over the size limit.
        if (full) return failWith(kDosOk, ENOSPC);  // short, with the reason
        return tooLarge ? kDosFileTooLarge : kDosOk;
    });
}

DosResult MemoryFileSystem::close(FileHandle h) {
    return noted([&]() -> DosResult {
        // The handle is gone even when closeFailure_ is then returned, so a second close gives an
        // invalid handle.
        if (!handles_.erase(h)) return kDosInvalidHandle;
        return closeFailure_;
    });
}

DosResult MemoryFileSystem::remove(const std::string& name) {
    return noted([&]() -> DosResult {
        std::string path;
        // A link is not followed: the link itself is removed, and its target stays.
        if (DosResult r = resolve(name, false, path)) return r;
        if (find(path)->kind == Kind::Directory) return failWith(kDosAccessDenied, EISDIR);
        // The parent's permission decides, not the file's, so a read-only file can be removed from
        // a writable directory.
        if (!writable(*find(parentOf(path)))) return kDosAccessDenied;
        // Must come before the erase, while the path can still be looked up. The inode may live on
        // under another name or in a handle.
        touched(*find(path));  // one name fewer
        nodes_.erase(path);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    return noted([&]() -> DosResult {
        std::string source, target;
        if (DosResult r = resolve(from, false, source)) return r;
        DosResult r = resolve(to, false, target);
        // Never overwrites; replace is the operation that does.
        if (r == kDosOk) return kDosFileExists;
        if (r != kDosFileNotFound) return r;
        // A directory cannot move into itself, as from "/a" to "/a/b". The added slash keeps "/ab"
        // from being taken for a path inside "/a".
        if (source == "/" || target.starts_with(source + "/")) return kDosAccessDenied;
        if (!writable(*find(parentOf(source))) || !writable(*find(parentOf(target)))) {
            return kDosAccessDenied;
        }
        const std::string prefix = source + "/";
        // A directory's contents move with it, as their keys contain its path: from "/a" to "/b",
        // "/a/x" becomes "/b" + "/x". The entries are all taken out before any goes back, since a
        // new key could land ahead of the iterator and be visited again.
        std::vector<std::pair<std::string, InodePtr>> moved;
        for (auto it = nodes_.begin(); it != nodes_.end();) {
            if (it->first == source || it->first.starts_with(prefix)) {
                moved.emplace_back(target + it->first.substr(source.size()), it->second);
                it = nodes_.erase(it);
            } else {
                ++it;
            }
        }
        // The first one moved is the source itself, because its key is a prefix of the others and
        // sorts before them. Nodes further down keep their inodes as they were.
        touched(*moved.front().second);
        for (auto& [path, node] : moved) nodes_[path] = std::move(node);
        // resolve starts relative names at cwd_ and expects it to exist, so it has to follow when
        // the directory or one above it moves.
        if (cwd_ == source || cwd_.starts_with(prefix)) cwd_ = target + cwd_.substr(source.size());
        return kDosOk;
    });
}

DosResult MemoryFileSystem::getAttributes(const std::string& name, std::uint16_t& attributes) {
    return noted([&]() -> DosResult {
        std::string path;
        if (DosResult r = resolve(name, true, path)) return r;
        const Inode& node = *find(path);
        attributes = static_cast<std::uint16_t>((node.kind == Kind::Directory ? kAttrDirectory : 0) |
                                                (writable(node) ? 0 : kAttrReadOnly));
        return kDosOk;
    });
}

DosResult MemoryFileSystem::findFirst(const std::string& spec, std::uint16_t attributes,
                                      FoundEntry& found) {
    return noted([&]() -> DosResult {
        // The old search is dropped first, so it is over even when the new one fails.
        found_.clear();
        nextFound_ = 0;
        const std::size_t slash = spec.rfind('/');
        // "/a/b*.txt" splits into "/a/" and "b*.txt"; without a slash the search is in the current
        // directory. The slash stays on the directory part so that resolve refuses anything but a
        // directory.
        const std::string dirPart = slash == std::string::npos ? "" : spec.substr(0, slash + 1);
        const std::string pattern = spec.substr(dirPart.size());
        std::string dir = cwd_;
        if (!dirPart.empty()) {
            DosResult r = resolve(dirPart, true, dir);
            if (r) return r == kDosFileNotFound ? kDosPathNotFound : r;
        }
        const bool withDirs = (attributes & kAttrDirectory) != 0;
        // Directories are offered only if asked for, while read-only entries always are, with
        // their attribute set. The node is null for a link that leads nowhere.
        auto offer = [&](const std::string& name, const Inode* node) {
            const bool isDir = node && node->kind == Kind::Directory;
            if ((isDir && !withDirs) || !WildcardMatch(pattern, name)) return;
            std::uint16_t attr = isDir ? kAttrDirectory : 0;
            if (node && !writable(*node)) attr |= kAttrReadOnly;
            found_.push_back(FoundEntry{name, attr});
        };
        offer(".", find(dir).get());
        if (dir != "/") offer("..", find(parentOf(dir)).get());
        for (const std::string& name : list(dir)) {
            // A link counts as what it leads to; a dangling one as a file.
            offer(name, findFollowing(Child(dir, name)).get());
        }
        std::sort(found_.begin(), found_.end(),
                  [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
        // All matches are gathered by now, so files created or removed during the search do not
        // disturb it. With no match this gives kDosNoMoreFiles.
        return findNext(found);
    });
}

DosResult MemoryFileSystem::findNext(FoundEntry& found) {
    return noted([&]() -> DosResult {
        // `found` is left as it was at the end, and further calls keep giving the same answer.
        if (nextFound_ >= found_.size()) return kDosNoMoreFiles;
        found = found_[nextFound_++];
        return kDosOk;
    });
}

DosResult MemoryFileSystem::getCurrentDir(std::string& dir) {
    return noted([&]() -> DosResult {
        dir = cwd_ == "/" ? cwd_ : cwd_ + "/";
        return kDosOk;
    });
}

DosResult MemoryFileSystem::changeDir(const std::string& path) {
    return noted([&]() -> DosResult {
        std::string dir;
        DosResult r = resolve(path, true, dir);
        if (r == kDosFileNotFound) return kDosPathNotFound;
        if (r) return r;
        if (find(dir)->kind != Kind::Directory) return kDosPathNotFound;
        // Stored as resolved, free of links and without a trailing slash, the form that resolve
        // and rename compare and build on.
        cwd_ = dir;
        return kDosOk;
    });
}

std::string MemoryFileSystem::getEnv(const std::string& name) {
    // There is no code to return and noted is not used, so a reason left by an earlier operation
    // is cleared by hand.
    clearErrorText();
    auto it = env_.find(name);
    return it == env_.end() ? std::string() : it->second;
}

DosResult MemoryFileSystem::getInfo(const std::string& name, FileInfo& info) {
    return noted([&]() -> DosResult {
        std::string path;
        if (DosResult r = resolve(name, false, path)) return r;
        // The name is resolved twice: this pass only tells whether it is a link itself, the next
        // finds the node described. A dangling link therefore fails.
        const bool link = find(path)->kind == Kind::Link;
        if (DosResult r = resolve(name, true, path)) return r;
        fillInfo(path, find(path), info);
        // Has to follow fillInfo, which sets the flag to false.
        info.symlink = link;
        return kDosOk;
    });
}

void MemoryFileSystem::fillInfo(const std::string& path, const InodePtr& node, FileInfo& info) const {
    info.size = node->kind == Kind::File ? node->bytes.size() : 0;
    info.mode = node->mode;
    info.owner = node->owner;
    info.group = node->group;
    info.kind = node->kind == Kind::File        ? NodeKind::Regular
                : node->kind == Kind::Directory ? NodeKind::Directory
                                                : node->special;
    info.directory = info.kind == NodeKind::Directory;
    info.symlink = false;
    // The path matters only for a directory, whose entries are counted; a file's links are found
    // by its inode. That is why getHandleInfo can pass an empty one.
    info.links = linksOf(path, node);
    // The whole tree is one device, so the inode number alone tells two files apart.
    info.device = 1;
    info.inode = node->id;
    info.modifiedNs = node->changedAt;
    info.statusChangedNs = node->statusAt;
}

DosResult MemoryFileSystem::getHandleInfo(FileHandle h, FileInfo& info) {
    return noted([&]() -> DosResult {
        auto it = handles_.find(h);
        if (it == handles_.end()) return kDosInvalidHandle;
        fillInfo({}, it->second.inode, info);  // no directory is ever open
        return kDosOk;
    });
}

DosResult MemoryFileSystem::openNoFollow(const std::string& name, FileHandle& handle) {
    std::string path;
    // Only the last part is checked; links earlier in the path are followed as usual. This failure
    // arises outside noted, so the old reason is cleared here, while open looks after its own.
    if (resolve(name, false, path) == kDosOk && find(path)->kind == Kind::Link) {
        clearErrorText();
        return failWith(kDosPathNotFound, ELOOP);
    }
    return open(name, 'r', handle);
}

DosResult MemoryFileSystem::readLink(const std::string& name, std::string& text) {
    return noted([&]() -> DosResult {
        std::string path;
        if (DosResult r = resolve(name, false, path)) return r;
        const InodePtr node = find(path);
        // Becomes EINVAL in ErrnoFor, as readlink gives for something that is no link.
        if (node->kind != Kind::Link) return kDosInvalidFunction;
        text = node->target;
        return kDosOk;
    });
}

DosResult MemoryFileSystem::listDirectory(const std::string& dir, std::vector<std::string>& names) {
    return noted([&]() -> DosResult {
        std::string path;
        // An empty name stands for the current directory; resolve itself would refuse it.
        DosResult r = resolve(dir.empty() ? "." : dir, true, path);
        if (r) return r == kDosFileNotFound ? kDosPathNotFound : r;
        if (find(path)->kind != Kind::Directory) return kDosPathNotFound;
        names = list(path);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    return noted([&]() -> DosResult {
        InodePtr made;
        if (DosResult r = makeEntry(name, Kind::File, made)) return r;
        // Private to the owner until copyPermissions gives the final mode. The handle can both
        // read and write.
        made->mode = 0600;
        handle = addHandle(made, true, true, 0);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::copyPermissions(FileHandle h, const FileInfo& like) {
    return noted([&]() -> DosResult {
        auto it = handles_.find(h);
        if (it == handles_.end()) return kDosInvalidHandle;
        if (permissionFailure_) return permissionFailure_;
        Inode& node = *it->second.inode;
        // A refused change of owner is no failure; the mode below is cut down to suit instead.
        if (ownerChangeAllowed_) {
            node.owner = like.owner;
            node.group = like.group;
        }
        // Example: 06755 from a file of another user but the same group, with the change refused,
        // becomes 02755, as only the set-user-id bit is dropped.
        std::uint32_t mode = like.mode & 07777;
        // A refused owner change keeps the user's own, without the set-id bits meant for the other.
        if (node.owner != like.owner) mode &= ~04000u;
        if (node.group != like.group) mode &= ~02000u;
        node.mode = mode;
        touched(node);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::sync(FileHandle h) {
    return noted([&]() -> DosResult {
        if (!handles_.count(h)) return kDosInvalidHandle;
        if (syncFailure_) return syncFailure_;
        // Nothing needs flushing in memory; the counter records successful syncs only.
        ++syncs_;
        return kDosOk;
    });
}

DosResult MemoryFileSystem::syncDirectory(const std::string& dir) {
    return noted([&]() -> DosResult {
        std::string path;
        DosResult r = resolve(dir.empty() ? "." : dir, true, path);
        if (r) return r == kDosFileNotFound ? kDosPathNotFound : r;
        if (find(path)->kind != Kind::Directory) return kDosPathNotFound;
        // syncFailure_ strikes files and directories alike, directorySyncFailure_ directories
        // only. With the second, a replacement gets through its rename and fails just at the last
        // step, where WriteReplacing returns Unsynced.
        if (syncFailure_) return syncFailure_;
        if (directorySyncFailure_) return directorySyncFailure_;
        ++directorySyncs_;
        return kDosOk;
    });
}

DosResult MemoryFileSystem::resolveLink(const std::string& name, std::string& target) {
    return noted([&]() -> DosResult {
        std::string current = name;
        for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
            std::string path;
            DosResult r = resolve(current, false, path);
            // The other codes from resolve are success and a missing last part. The latter is a
            // valid result here: `target` is then where the file would be created.
            if (r == kDosPathNotFound) return r;
            InodePtr node = find(path);
            if (r == kDosFileNotFound || node->kind != Kind::Link) {
                target = path;
                return kDosOk;
            }
            // A relative target counts from the link's own directory: "/a/l" leading to "b/c"
            // gives "/a/b/c". Any ".." in it is dealt with by resolve on the next round.
            current = node->target.starts_with('/') ? node->target
                                                     : Child(parentOf(path), node->target);
        }
        return failWith(kDosPathNotFound, ELOOP);
    });
}

DosResult MemoryFileSystem::link(const std::string& existing, const std::string& newName) {
    return noted([&]() -> DosResult {
        std::string source, target;
        if (DosResult r = resolve(existing, false, source)) return r;
        const InodePtr node = find(source);
        // The existing name was not followed, so a symbolic link is refused here too, whatever it
        // leads to.
        if (node->kind != Kind::File) {
            setErrorText(kNotRegularText);
            return kDosAccessDenied;
        }
        DosResult r = resolve(newName, false, target);
        if (r == kDosOk) return kDosFileExists;
        if (r != kDosFileNotFound) return r;
        if (!writable(*find(parentOf(target)))) return kDosAccessDenied;
        // Checked last, so a missing directory or an existing name is reported even where hard
        // links are not supported.
        if (!hardLinksAllowed_) return kDosNotSupported;
        // Both names now share one inode: text written through either shows in both, and linksOf
        // counts them.
        nodes_[target] = node;
        touched(*node);
        return kDosOk;
    });
}

DosResult MemoryFileSystem::replace(const std::string& from, const std::string& to) {
    return noted([&]() -> DosResult {
        std::string source, target;
        if (DosResult r = resolve(from, false, source)) return r;
        const InodePtr node = find(source);
        DosResult r = resolve(to, false, target);
        // Unlike rename, both an existing and a missing target will do.
        if (r != kDosOk && r != kDosFileNotFound) return r;
        const InodePtr old = r == kDosOk ? find(target) : nullptr;
        // Links are not followed, so one in either place is refused; replaceLink is the way to put
        // a file over a link.
        if (node->kind != Kind::File || (old && old->kind != Kind::File)) {
            setErrorText(kNotRegularText);
            return kDosAccessDenied;
        }
        return moveOver(source, target);
    });
}

// The shared last step of replace and replaceLink, which have checked the kinds.
DosResult MemoryFileSystem::moveOver(const std::string& source, const std::string& target) {
    const InodePtr node = find(source);
    if (!writable(*find(parentOf(source))) || !writable(*find(parentOf(target)))) return kDosAccessDenied;
    // Fails before anything has changed, leaving both names as they were.
    if (replaceFailure_) return replaceFailure_;
    // Two names of one file: rename(2) leaves both as they are.
    if (find(target) == node) return kDosOk;
    // Only the map entry changes, so the old inode lives on in open handles and under other names,
    // such as a backup linked to it before.
    nodes_[target] = node;
    nodes_.erase(source);
    touched(*node);
    return kDosOk;
}

DosResult MemoryFileSystem::replaceLink(const std::string& from, const std::string& to) {
    return noted([&]() -> DosResult {
        std::string source, target;
        if (DosResult r = resolve(from, false, source)) return r;
        // The link must exist, where replace accepts a missing target. Not following it means that
        // its entry is what gets replaced, and the file it led to keeps its text.
        if (DosResult r = resolve(to, false, target)) return r;
        if (find(source)->kind != Kind::File) {
            setErrorText(kNotRegularText);
            return kDosAccessDenied;
        }
        if (find(target)->kind != Kind::Link) return failWith(kDosAccessDenied, EINVAL);
        return moveOver(source, target);
    });
}

DosResult MemoryFileSystem::makeDirectory(const std::string& name) {
    return noted([&]() -> DosResult {
        InodePtr made;
        if (DosResult r = makeEntry(name, Kind::Directory, made)) return r;
        // Open to the owner alone. The parent must exist already, as makeEntry adds a single
        // level.
        made->mode = 0700;
        return kDosOk;
    });
}

}  // namespace tovik
