// The fallbacks of the safe-save operations, built on the basic ones.
#include "base/file_system.h"

#include <array>
#include <cstring>

namespace tovik {

// Records the system's text for a nonzero error number, or clears the text for 0, and hands the
// code back so a caller can fail in one return statement.
DosResult FileSystem::failWith(DosResult code, int error) {
    lastError_ = error != 0 ? std::strerror(error) : "";
    return code;
}

// Derives what it can from the attributes: the kind is Directory or Regular, the mode 0444 or
// 0644, and the other fields keep their FileInfo defaults. On failure info is left untouched.
DosResult FileSystem::getInfo(const std::string& name, FileInfo& info) {
    std::uint16_t attributes = 0;
    if (DosResult r = getAttributes(name, attributes)) return r;
    info = FileInfo{};
    info.directory = (attributes & kAttrDirectory) != 0;
    info.kind = info.directory ? NodeKind::Directory : NodeKind::Regular;
    info.mode = (attributes & kAttrReadOnly) ? 0444 : 0644;
    return kDosOk;
}

DosResult FileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    std::uint16_t attributes = 0;
    DosResult r = getAttributes(name, attributes);
    if (r == kDosOk) return kDosFileExists;
    // Only "not found" leads on to creating the file; any other error leaves open whether the name
    // exists, so it is passed on.
    if (r != kDosFileNotFound) return r;
    return open(name, 'w', handle);
}

// Success without any action lets copyFile carry on when this fallback is in use; an error here
// would make it drop the copy.
DosResult FileSystem::copyPermissions(FileHandle, const FileInfo&) { return kDosOk; }

DosResult FileSystem::sync(FileHandle) { return kDosOk; }

DosResult FileSystem::syncDirectory(const std::string&) { return kDosOk; }

DosResult FileSystem::resolveLink(const std::string& name, std::string& target) {
    target = name;
    return kDosOk;
}

// This code is the one linkOrCopy answers with a copy; any other would be returned as the final
// result.
DosResult FileSystem::link(const std::string&, const std::string&) {
    clearErrorText();
    return kDosNotSupported;
}

DosResult FileSystem::replace(const std::string&, const std::string&) {
    clearErrorText();
    return kDosInvalidFunction;
}

DosResult FileSystem::makeDirectory(const std::string&) {
    clearErrorText();
    return kDosInvalidFunction;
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
    FileHandle in = 0;
    if (DosResult r = open(existing, 'r', in)) return r;
    FileHandle out = 0;
    if (DosResult r = createExclusive(newName, out)) {
        // Saved first, since closing the input may replace the error text.
        const std::string why = lastErrorText();
        close(in);  // only read from: nothing to lose
        setErrorText(why);
        return r;
    }
    // The first failure is the one reported, with its reason; both handles
    // are closed on every path.
    DosResult r = kDosOk;
    std::string reason;
    auto note = [&](DosResult result) {
        if (r == kDosOk && result != kDosOk) {
            r = result;
            reason = lastErrorText();
        }
        return r == kDosOk;
    };
    note(copyPermissions(out, info));
    std::array<char, kCopyBufferBytes> buffer;
    // A read shorter than the buffer marks the end: 70000 bytes come as 32768, 32768 and 4464. A
    // file of exactly 65536 bytes needs a third read, which gets 0 and breaks.
    for (std::uint32_t got = kCopyBufferBytes; r == kDosOk && got == kCopyBufferBytes;) {
        std::uint32_t put = 0;
        if (!note(read(in, buffer.data(), kCopyBufferBytes, got)) || got == 0) break;
        if (note(write(out, buffer.data(), got, put)) && put < got) note(kDosDiskFull);
    }
    if (r == kDosOk) note(sync(out));
    // Closing the output can fail too, and that counts as a failed copy.
    note(close(out));
    note(close(in));
    if (r == kDosOk) return kDosOk;
    // The file was created by this call, so removing it loses no earlier one. The reason is set
    // afterwards because remove may change the text.
    remove(newName);
    setErrorText(reason);
    return r;
}

DosResult FileSystem::linkOrCopy(const std::string& existing, const std::string& newName,
                                 bool& copied) {
    copied = false;
    DosResult r = link(existing, newName);
    if (r != kDosNotSupported) return r;
    // Set before the copy is tried, so it is true even if copyFile fails.
    copied = true;
    return copyFile(existing, newName);
}

}  // namespace tovik
