// The mixed text of the UTF-8 benchmarks, from a fixed seed: lines of 20..79
// characters of which a third are beyond ASCII (Latin with accents, Greek,
// Cyrillic and box lines of two and three bytes), a tenth of those wide (CJK
// of three bytes, emoji of four), 2% of all characters followed by a
// combining mark, and 0.1% of them a byte that is no UTF-8.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace tovik::bench {

class MixedText {
public:
    explicit MixedText(std::uint32_t seed = 20270102) : seed_(seed) {}

    // One line of 20..79 characters, without its line end.
    std::string line() {
        std::string s;
        const int n = 20 + static_cast<int>(next() % 60);
        for (int i = 0; i < n; ++i) character(s);
        return s;
    }

private:
    std::uint32_t next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return seed_ >> 8;
    }
    static void put(std::string& s, char32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    void character(std::string& s) {
        const std::uint32_t r = next() % 3000;
        if (r < 3) {
            s += static_cast<char>(0xFF);  // 0.1%: a byte that is no UTF-8
            return;
        }
        if (r < 1000) {
            // A third beyond ASCII; a tenth of those wide.
            const std::uint32_t k = next() % 100;
            if (k < 7) put(s, 0x4E00 + next() % 0x5000);   // CJK, 3 bytes, 2 columns
            else if (k < 10) put(s, 0x1F600 + next() % 0x40);  // emoji, 4 bytes, 2 columns
            else if (k < 45) put(s, 0xC0 + next() % 0x40);  // Latin-1 letters, 2 bytes
            else if (k < 65) put(s, 0x3B1 + next() % 25);   // Greek
            else if (k < 85) put(s, 0x430 + next() % 32);   // Cyrillic
            else put(s, 0x2500 + next() % 0x50);            // box lines, 3 bytes
        } else {
            s += static_cast<char>(r % 7 == 0 ? ' ' : 'a' + next() % 26);
        }
        if (next() % 50 == 0) put(s, 0x300 + next() % 0x30);  // 2%: a combining mark
    }

    std::uint32_t seed_;
};

// Writes about `targetBytes` bytes of mixed text to /tmp/tovik-bench-<tag>-<pid>.txt;
// its name is returned and its number of lines left in `lineCount`.
inline std::string makeMixedFile(std::uint64_t targetBytes, long& lineCount, const std::string& tag = "mixed") {
    const std::string name = "/tmp/tovik-bench-" + tag + "-" + std::to_string(::getpid()) + ".txt";
    std::ofstream out(name, std::ios::binary);
    MixedText text;
    std::string chunk;
    std::uint64_t written = 0;
    lineCount = 0;
    while (written < targetBytes) {
        chunk.clear();
        for (int i = 0; i < 10000 && written + chunk.size() < targetBytes; ++i) {
            chunk += text.line();
            chunk += '\n';
            ++lineCount;
        }
        out << chunk;
        written += chunk.size();
    }
    return name;
}

}  // namespace tovik::bench
