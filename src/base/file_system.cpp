// The fallbacks of the safe-save operations, built on the basic ones.
#include "base/file_system.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

namespace tovik {

namespace {

// How many random names a temporary file tries before it gives up.
constexpr int kTemporaryTries = 100;

// Where the last component of `path` starts.
std::size_t NameStart(std::string_view path) {
    // For "docs/a.txt" the slash is at 4 and the name starts at 5.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

// Keeps the target's directory and puts a dot before its name: "docs/a.txt" with pid 42 and
// "abcdef" gives "docs/.a.txt.tovik-42-abcdef". TemporaryNameWriter reads this form back, so the
// two have to change together.
std::string TemporaryName(std::string_view target, int pid, std::string_view random) {
    const std::size_t start = NameStart(target);
    std::string tail = kTemporaryTag;
    tail += std::to_string(pid);
    tail += '-';
    tail += random;
    std::string_view own = target.substr(start);
    // One byte goes to the leading dot. The min keeps the unsigned subtraction from wrapping when
    // the tail alone fills the name; room is then 0.
    const std::size_t room = kMaxNameBytes - 1 - std::min(tail.size(), kMaxNameBytes - 1);
    if (own.size() > room) own = own.substr(0, room);
    std::string name(target.substr(0, start));
    name += '.';
    name += own;
    return name + tail;
}

// Gives the process id held in an entry made for this target, or 0 for any other entry. The parts
// are peeled off from the end because NAME may itself hold dots, dashes and digits.
int TemporaryNameWriter(std::string_view target, std::string_view entry) {
    // "." NAME ".tovik-" PID "-" XXXXXX, read from its end.
    const std::size_t fixed = 1 + std::strlen(kTemporaryTag) + 2 + kTemporaryRandomChars;
    // The 2 covers one digit and the dash. An entry of exactly this length would have an empty
    // NAME, hence <= and not <.
    if (entry.size() <= fixed || entry[0] != '.') return 0;
    const std::string_view random = entry.substr(entry.size() - kTemporaryRandomChars);
    for (char c : random)
        if (kTemporaryChars.find(c) == std::string_view::npos) return 0;
    std::string_view rest = entry.substr(0, entry.size() - kTemporaryRandomChars);
    if (!rest.ends_with('-')) return 0;
    rest.remove_suffix(1);
    std::size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[rest.size() - 1 - digits]))) ++digits;
    // Nine digits at most keep the sum below within a 32-bit int: 999,999,999 is under
    // 2,147,483,647.
    if (digits == 0 || digits > 9) return 0;
    int pid = 0;
    for (char c : rest.substr(rest.size() - digits)) pid = pid * 10 + (c - '0');
    rest.remove_suffix(digits);
    if (pid <= 0 || !rest.ends_with(kTemporaryTag)) return 0;
    rest.remove_suffix(std::strlen(kTemporaryTag));
    const std::string_view name = rest.substr(1);
    const std::string_view own = target.substr(NameStart(target));
    // A name too long to fit was cut: then the entry is as long as a name may be.
    const bool cut = entry.size() == kMaxNameBytes && name.size() < own.size() && own.starts_with(name);
    return name == own || cut ? pid : 0;
}

namespace {

// The first failure of a run of steps, with the reason given for it.
class FirstFailure {
public:
    explicit FirstFailure(const FileSystem& fs) : fs_(fs) {}
    // Notes the result of a step: true while nothing has failed.
    bool operator()(DosResult result) {
        // The reason is copied at once, as later steps such as close or remove may replace the
        // file system's own text.
        if (code_ == kDosOk && result != kDosOk) {
            code_ = result;
            reason_ = fs_.lastErrorText();
        }
        // This lets step(kDosOk) note nothing and just ask whether to go on.
        return code_ == kDosOk;
    }
    DosResult code() const { return code_; }
    const std::string& reason() const { return reason_; }

private:
    const FileSystem& fs_;
    DosResult code_ = kDosOk;
    std::string reason_;
};

}  // namespace

DosResult FileSystem::failWith(DosResult code, int error) {
    lastError_ = error != 0 ? std::strerror(error) : "";
    return code;
}

// Works from the DOS attributes alone: read-only gives mode 0444, anything else 0644, and a link
// is not told apart from its file.
DosResult FileSystem::getInfo(const std::string& name, FileInfo& info) {
    std::uint16_t attributes = 0;
    if (DosResult r = getAttributes(name, attributes)) return r;
    info = FileInfo{};
    info.directory = (attributes & kAttrDirectory) != 0;
    info.kind = info.directory ? NodeKind::Directory : NodeKind::Regular;
    info.mode = (attributes & kAttrReadOnly) ? 0444 : 0644;
    return kDosOk;
}

// A successful look means the name is taken. Just a clear not-found leads on to open; any other
// failure is passed on, as it leaves the question unanswered.
DosResult FileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    std::uint16_t attributes = 0;
    DosResult r = getAttributes(name, attributes);
    if (r == kDosOk) return kDosFileExists;
    if (r != kDosFileNotFound) return r;
    return open(name, 'w', handle);
}

DosResult FileSystem::copyPermissions(FileHandle, const FileInfo&) { return kDosOk; }

// copyFile takes this failure to mean that the nodes cannot be compared, and goes on without that
// check.
DosResult FileSystem::getHandleInfo(FileHandle, FileInfo&) {
    clearErrorText();
    return kDosInvalidFunction;
}

DosResult FileSystem::openNoFollow(const std::string& name, FileHandle& handle) {
    FileInfo info;
    if (DosResult r = getInfo(name, info)) return r;
    if (info.symlink) return failWith(kDosPathNotFound, ELOOP);
    return open(name, 'r', handle);
}

DosResult FileSystem::readLink(const std::string&, std::string&) { return failWith(kDosInvalidFunction, EINVAL); }

std::uint32_t FileSystem::newFileMode() { return 0644; }

DosResult FileSystem::sync(FileHandle) { return kDosOk; }

DosResult FileSystem::syncDirectory(const std::string&) { return kDosOk; }

DosResult FileSystem::resolveLink(const std::string& name, std::string& target) {
    target = name;
    return kDosOk;
}

// linkOrCopy falls back to copying on this code alone, so a file system without links has to
// answer with it and not with kDosInvalidFunction.
DosResult FileSystem::link(const std::string&, const std::string&) {
    clearErrorText();
    return kDosNotSupported;
}

DosResult FileSystem::replace(const std::string&, const std::string&) {
    clearErrorText();
    return kDosInvalidFunction;
}

DosResult FileSystem::replaceLink(const std::string&, const std::string&) {
    clearErrorText();
    return kDosInvalidFunction;
}

DosResult FileSystem::makeDirectory(const std::string&) {
    clearErrorText();
    return kDosInvalidFunction;
}

DosResult FileSystem::listDirectory(const std::string&, std::vector<std::string>&) {
    clearErrorText();
    return kDosInvalidFunction;
}

int FileSystem::processId() { return 0; }

// With every process counted as running, unfinishedWrites reports nothing until this is
// overridden.
bool FileSystem::processRunning(int) { return true; }

std::string FileSystem::randomChars(std::size_t count) {
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryChars.size() - 1);
    std::string chars;
    while (chars.size() < count) chars += kTemporaryChars[pick(source)];
    return chars;
}

std::int64_t FileSystem::steadyMs() { return 0; }

// A taken name is the one failure worth another try; any other result ends the loop at once. After
// 100 taken names the caller gets kDosFileExists, and temp holds the last name tried.
DosResult FileSystem::createTemporary(const std::string& target, std::string& temp, FileHandle& handle) {
    DosResult r = kDosFileExists;
    for (int attempt = 0; attempt < kTemporaryTries && r == kDosFileExists; ++attempt) {
        temp = TemporaryName(target, processId(), randomChars(kTemporaryRandomChars));
        r = createExclusive(temp, handle);
    }
    return r;
}

// Writes a temporary file beside the target and replaces the target once all is written, synced
// and closed; a failure before that step leaves the target's content alone. The flag created turns
// true with the temporary file and stays so if a later step fails.
DosResult FileSystem::writeAtomically(const std::string& name, std::string_view bytes, bool& created) {
    created = false;
    std::string target;
    // From here on the work is done on the resolved name, so that a link stays and the file behind
    // it is replaced.
    if (DosResult r = resolveLink(name, target)) return r;
    FileInfo like;
    const DosResult known = getInfo(target, like);
    if (known == kDosOk && like.kind != NodeKind::Regular) {
        setErrorText(kNotRegularText);
        return kDosAccessDenied;
    }
    if (known != kDosOk && known != kDosFileNotFound) return known;
    std::string temp;
    FileHandle h = 0;
    if (DosResult r = createTemporary(target, temp, h)) return r;
    created = true;
    FirstFailure step(*this);
    // Parts of at most 1 MiB keep the length within 32 bits: 2,500,000 bytes go as two parts of
    // 1,048,576 and one of 402,848. A short write counts as a full disk. Empty input skips the
    // loop and yields an empty file.
    for (std::size_t at = 0; at < bytes.size() && step(kDosOk);) {
        const auto part = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
        std::uint32_t put = 0;
        if (step(write(h, bytes.data() + at, part, put)) && put < part) step(kDosDiskFull);
        at += put;
    }
    // A new file gets the bits of one made as it is, and stays the user's own.
    if (known != kDosOk && step(kDosOk) && step(getHandleInfo(h, like))) like.mode = newFileMode();
    if (step(kDosOk) && step(copyPermissions(h, like))) step(sync(h));
    // Stands outside any condition, so the handle is closed after a failure too; a close that
    // fails also stops the replace.
    step(close(h));
    if (step(kDosOk) && step(replace(temp, target))) {
        // The temporary file has become the target by now, so a failure here is returned without a
        // remove.
        step(syncDirectory(target.substr(0, NameStart(target))));
        setErrorText(step.reason());
        return step.code();
    }
    remove(temp);
    setErrorText(step.reason());
    return step.code();
}

std::vector<std::string> FileSystem::unfinishedWrites(const std::string& target) {
    std::vector<std::string> names, left;
    const std::size_t start = NameStart(target);
    if (listDirectory(start == 0 ? std::string(".") : target.substr(0, start), names) != kDosOk) return left;
    for (const std::string& entry : names) {
        const int pid = TemporaryNameWriter(target, entry);
        // Leaves out this process's own files and those of a running process, which may still be
        // writing them.
        if (pid > 0 && pid != processId() && !processRunning(pid)) left.push_back(entry);
    }
    return left;
}

namespace {

constexpr std::uint32_t kCopyBufferBytes = 32768;

}  // namespace

DosResult FileSystem::copyFile(const std::string& existing, const std::string& newName) {
    FileInfo info;
    if (DosResult r = getInfo(existing, info)) return r;
    if (info.symlink || info.kind != NodeKind::Regular) {
        setErrorText(kNotRegularText);
        return kDosAccessDenied;
    }
    // Opened without following, and still the file looked at: a link or
    // another file swapped in meanwhile is not copied.
    FileHandle in = 0;
    if (DosResult r = openNoFollow(existing, in)) return r;
    FileInfo opened;
    if (getHandleInfo(in, opened) == kDosOk && !SameNode(opened, info)) {
        close(in);  // only read from: nothing to lose
        setErrorText(kNotRegularText);
        return kDosAccessDenied;
    }
    FileHandle out = 0;
    if (DosResult r = createExclusive(newName, out)) {
        // Kept aside because the close may replace the text.
        const std::string why = lastErrorText();
        close(in);
        setErrorText(why);
        return r;
    }
    // The first failure is the one reported, with its reason; both handles
    // are closed on every path. The copy is the user's alone until it is
    // written; then it gets the original's permissions.
    FirstFailure step(*this);
    std::array<char, kCopyBufferBytes> buffer;
    // Starting got at the full size lets the first read happen; a part shorter than the buffer is
    // the last. 70,000 bytes come as 32,768, 32,768 and 4,464, while an exact multiple ends with a
    // read of 0 bytes.
    for (std::uint32_t got = kCopyBufferBytes; step(kDosOk) && got == kCopyBufferBytes;) {
        std::uint32_t put = 0;
        if (!step(read(in, buffer.data(), kCopyBufferBytes, got)) || got == 0) break;
        if (step(write(out, buffer.data(), got, put)) && put < got) step(kDosDiskFull);
    }
    if (step(kDosOk) && step(copyPermissions(out, info))) step(sync(out));
    step(close(out));
    step(close(in));
    if (step.code() == kDosOk) return kDosOk;
    // The name was created by this call, so what is removed here is its own partial copy.
    remove(newName);
    setErrorText(step.reason());
    return step.code();
}

DosResult FileSystem::linkOrCopy(const std::string& existing, const std::string& newName,
                                 bool& copied) {
    copied = false;
    DosResult r = link(existing, newName);
    if (r != kDosNotSupported) return r;
    // Set before the copy runs, so it is true even when the copy fails.
    copied = true;
    return copyFile(existing, newName);
}

}  // namespace tovik
