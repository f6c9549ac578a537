// What the seed writers share: each seed goes into the directory named on the
// command line, in a file named by a hash of its bytes (a seed given twice is
// written once).
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace tovik::fuzz {

inline std::string seedName(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A seed writer's main: the seeds into argv[1]; the exit code.
inline int writeSeeds(int argc, char** argv, const std::vector<std::string>& seeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::set<std::string> names;
    for (const std::string& seed : seeds) {
        const std::string name = seedName(seed);
        if (!names.insert(name).second) continue;
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream f(path, std::ios::binary);
        f.write(seed.data(), static_cast<std::streamsize>(seed.size()));
        f.close();
        if (!f) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    std::printf("%zu seeds in %s\n", names.size(), argv[1]);
    return 0;
}

}  // namespace tovik::fuzz
