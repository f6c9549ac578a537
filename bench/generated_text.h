// The large text file of the benchmarks: lines of 20..79 copies of one
// letter (about 50 characters on average), from a fixed seed, written to /tmp.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace tovik::bench {

// Writes about `targetBytes` bytes to /tmp/tovik-bench-<tag>-<pid>.txt; its
// name is returned and its number of lines left in `lineCount`.
inline std::string makeFile(std::uint64_t targetBytes, long& lineCount, const std::string& tag = "load") {
    const std::string name = "/tmp/tovik-bench-" + tag + "-" + std::to_string(::getpid()) + ".txt";
    std::ofstream out(name, std::ios::binary);
    std::string chunk;
    std::uint64_t written = 0;
    lineCount = 0;
    std::uint32_t seed = 12345;
    while (written < targetBytes) {
        chunk.clear();
        for (int i = 0; i < 10000 && written + chunk.size() < targetBytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            const std::size_t len = 20 + (seed >> 16) % 60;  // 20..79 characters, about 50 on average
            chunk.append(len, static_cast<char>('a' + (seed >> 8) % 26));
            chunk += '\n';
            ++lineCount;
        }
        out << chunk;
        written += chunk.size();
    }
    return name;
}

}  // namespace tovik::bench
