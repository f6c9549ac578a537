// The fallbacks of the safe-save operations, built on the basic ones.
#include "base/file_system.h"

namespace tovik {

DosResult FileSystem::getInfo(const std::string& name, FileInfo& info) {
    std::uint16_t attributes = 0;
    if (DosResult r = getAttributes(name, attributes)) return r;
    info = FileInfo{};
    info.directory = (attributes & kAttrDirectory) != 0;
    info.mode = (attributes & kAttrReadOnly) ? 0444 : 0644;
    return kDosOk;
}

DosResult FileSystem::createExclusive(const std::string& name, FileHandle& handle) {
    std::uint16_t attributes = 0;
    DosResult r = getAttributes(name, attributes);
    if (r == kDosOk) return kDosFileExists;
    if (r != kDosFileNotFound) return r;
    return open(name, 'w', handle);
}

DosResult FileSystem::copyPermissions(FileHandle, const FileInfo&) { return kDosOk; }

DosResult FileSystem::sync(FileHandle) { return kDosOk; }

DosResult FileSystem::syncDirectory(const std::string&) { return kDosOk; }

DosResult FileSystem::resolveLink(const std::string& name, std::string& target) {
    target = name;
    return kDosOk;
}

}  // namespace tovik
