// Reading the settings at start: a 300-line user file (values, colours,
// sections, bindings, comments) must add at most 1 ms to the start, the median
// of 20 reads against the built-in text alone, measured inside the process.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/config_block.h"
#include "core/settings_files.h"
#include "os/memory_file_system.h"

using namespace tovik;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 300;
constexpr int kRounds = 20;
constexpr double kBudgetMs = 1.0;
constexpr char kUserFile[] = "/home/user/.config/tovik/settings";

std::string settingsText() {
    static const char* const kLinesCycle[] = {
        "RightMargin = 72", "TextColor = yellow on blue", "# a comment line", "WordWrap = on",
        "HelpColor = 4Fh", "bind grey + Cut", "VarTabStops = 4 8 12", "bind Ctrl-K Z Undo", "EscOpensMenu = yes", "BackupExtension = .old",
    };
    // A section runs to the next one or the end: the sections come last.
    constexpr int kSectionLines = 60;
    std::string text;
    for (int i = 0; i < kLines - kSectionLines; ++i) (text += kLinesCycle[i % std::size(kLinesCycle)]) += '\n';
    for (int i = 0; i < kSectionLines / 3; ++i)
        text += "[*.x" + std::to_string(i) + "]\nRemoveTrailingBlanks = off\nPhysTabWidth = 8\n";
    return text;
}

double medianMs(MemoryFileSystem& fs) {
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        ConfigBlock config = ConfigBlock::defaults();
        const auto t = Clock::now();
        const SettingsResult r = ReadSettingsFiles(fs, config);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        if (!r.messages.empty()) std::fprintf(stderr, "unexpected: %s\n", r.messages[0].format().c_str());
    }
    std::nth_element(ms.begin(), ms.begin() + kRounds / 2, ms.end());
    return ms[kRounds / 2];
}

}  // namespace

int main() {
    MemoryFileSystem fs;
    fs.setEnv("HOME", "/home/user");
    const double without = medianMs(fs);
    fs.addFile(kUserFile, settingsText());
    const double with = medianMs(fs);
    const double added = with - without;
    std::printf("settings: built-in only %.3f ms, with a %d-line file %.3f ms: %.3f ms added (budget %.1f ms)\n",
                without, kLines, with, added, kBudgetMs);
    return added <= kBudgetMs ? 0 : 1;
}
