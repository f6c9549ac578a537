// A small in-memory file system for tests: files by full name, a current
// directory and an environment.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace tovik::test {

// Directories exist only as the leading part of file names, so none has to be created and
// changeDir takes any path. An open handle keeps a name and a position, not the data, so reads and
// writes act on the contents in `files` at that moment.
class FakeFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;          // full name -> contents
    std::map<std::string, std::uint16_t> attributes;   // full name -> attribute bits
    std::map<std::string, std::string> environment;
    std::string currentDir = "/home/user/";

    // Mode w creates the file or empties it; any other mode needs an existing file, and any but r
    // is refused on a read-only one. Mode a starts at the end, the others at 0.
    DosResult open(const std::string& name, char mode, FileHandle& handle) override {
        std::string full = qualify(name);
        // Setting bit 0x20 makes an ASCII capital small: 'W' (0x57) becomes 'w' (0x77).
        char m = static_cast<char>(mode | 0x20);
        auto it = files.find(full);
        if (m == 'w') {
            if (attributes[full] & kAttrReadOnly) return kDosAccessDenied;
            files[full].clear();
        } else if (it == files.end()) {
            return kDosFileNotFound;
        } else if (m != 'r' && (attributes[full] & kAttrReadOnly)) {
            return kDosAccessDenied;
        }
        Open o{full, 0, m != 'r'};
        if (m == 'a') o.pos = files[full].size();
        handles_.push_back(o);
        // The first handle is 5, and find() takes the 5 off again to get the index.
        handle = static_cast<FileHandle>(handles_.size() - 1) + 5;
        return kDosOk;
    }
    DosResult read(FileHandle h, void* buffer, std::uint32_t count, std::uint32_t& done) override {
        Open* o = find(h);
        if (!o) return 6;
        const std::string& data = files[o->name];
        // At or past the end this gives 0 bytes with kDosOk, so the caller sees the end of the
        // file in `done`. With 10 bytes and position 8, a request for 4 gives 2.
        std::size_t n = o->pos < data.size() ? std::min<std::size_t>(count, data.size() - o->pos) : 0;
        std::memcpy(buffer, data.data() + o->pos, n);
        o->pos += n;
        done = static_cast<std::uint32_t>(n);
        return kDosOk;
    }
    DosResult write(FileHandle h, const void* buffer, std::uint32_t count,
                    std::uint32_t& done) override {
        Open* o = find(h);
        if (!o || !o->writable) return kDosAccessDenied;
        std::string& data = files[o->name];
        // The file grows only when the write passes its end: 4 bytes at position 8 of a 10-byte
        // file make it 12, while a write inside it keeps the rest.
        if (data.size() < o->pos + count) data.resize(o->pos + count);
        std::memcpy(data.data() + o->pos, buffer, count);
        o->pos += count;
        done = count;
        return kDosOk;
    }
    DosResult close(FileHandle h) override {
        Open* o = find(h);
        if (!o) return 6;
        // An empty name marks the slot as closed. The slot itself stays, because removing it would
        // shift the indexes of later handles.
        o->name.clear();
        return kDosOk;
    }
    DosResult remove(const std::string& name) override {
        return files.erase(qualify(name)) ? kDosOk : kDosFileNotFound;
    }
    DosResult rename(const std::string& from, const std::string& to) override {
        std::string f = qualify(from), t = qualify(to);
        if (!files.count(f)) return kDosFileNotFound;
        // An existing target is never replaced, so renaming a file to its own name is refused too.
        if (files.count(t)) return kDosAccessDenied;
        files[t] = files[f];
        files.erase(f);
        return kDosOk;
    }
    DosResult getAttributes(const std::string& name, std::uint16_t& attr) override {
        std::string full = qualify(name);
        if (!files.count(full)) return kDosFileNotFound;
        attr = attributes.count(full) ? attributes[full] : 0;
        return kDosOk;
    }
    // Collects all matches at once, in the map's name order, so files added or removed between
    // findNext calls do not disturb the search.
    DosResult findFirst(const std::string& spec, std::uint16_t, FoundEntry& found) override {
        found_.clear();
        std::string full = qualify(spec);
        std::size_t slash = full.rfind('/');
        std::string dir = full.substr(0, slash + 1), pattern = full.substr(slash + 1);
        for (const auto& [name, data] : files) {
            if (name.compare(0, dir.size(), dir) != 0) continue;
            std::string rest = name.substr(dir.size());
            if (rest.find('/') == std::string::npos && matches(pattern, rest)) found_.push_back(rest);
        }
        next_ = 0;
        return findNext(found);
    }
    DosResult findNext(FoundEntry& found) override {
        if (next_ >= found_.size()) return kDosNoMoreFiles;
        found.name = found_[next_++];
        found.attributes = 0;
        return kDosOk;
    }
    DosResult getCurrentDir(std::string& dir) override {
        dir = currentDir;
        return kDosOk;
    }
    DosResult changeDir(const std::string& path) override {
        currentDir = qualify(path);
        // qualify() simply joins the two strings, so the directory must end in a slash.
        if (currentDir.empty() || currentDir.back() != '/') currentDir += '/';
        return kDosOk;
    }
    std::string getEnv(const std::string& name) override {
        auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    }

    std::string qualify(const std::string& name) const {
        return !name.empty() && name[0] == '/' ? name : currentDir + name;
    }

private:
    struct Open {
        std::string name;
        std::size_t pos = 0;
        bool writable = false;
    };
    // The pointer goes into a vector that open() appends to, so it must not be kept across an
    // open.
    Open* find(FileHandle h) {
        std::size_t i = static_cast<std::size_t>(h - 5);
        if (h < 5 || i >= handles_.size() || handles_[i].name.empty()) return nullptr;
        return &handles_[i];
    }
    static bool matches(const std::string& p, const std::string& s) {
        if (p == "*.*") return true;
        // `star` is the place of the last * in the pattern and `mark` the place in the name where
        // its retry begins. On a mismatch the * takes one more character: for "*.txt" and
        // "a.b.txt" it grows until it covers "a.b".
        std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
        while (j < s.size()) {
            if (i < p.size() && (p[i] == '?' || p[i] == s[j])) { ++i; ++j; }
            else if (i < p.size() && p[i] == '*') { star = i++; mark = j; }
            else if (star != std::string::npos) { i = star + 1; j = ++mark; }
            else return false;
        }
        while (i < p.size() && p[i] == '*') ++i;
        // The name is used up here, so the pattern matches only if nothing but stars was left of
        // it.
        return i == p.size();
    }
    std::vector<Open> handles_;
    std::vector<std::string> found_;
    std::size_t next_ = 0;
};

}  // namespace tovik::test
