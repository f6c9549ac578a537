// The soak: long pseudo-random key scripts from fixed seeds over a fresh
// editor, with the editor's invariants checked after every stretch and the
// files saved and compared from time to time. A failure prints the seed and a
// shrunk script in the harness's key syntax.
//
// TOVIK_SOAK_SEEDS=n runs n more seeds after the table (for long local runs),
// each of TOVIK_SOAK_STRETCHES stretches when that is set;
// TOVIK_SOAK_REPLAY=file replays one script (one token a line) and checks it,
// over the settings TOVIK_SOAK_SETTINGS (a variant of soakConfig, 0 by default);
// TOVIK_SOAK_DUMP=file keeps there the script that replays a failing seed
// (what TOVIK_SOAK_REPLAY takes);
// TOVIK_SOAK_FROM=n starts the further seeds at n (1000 unless set);
// TOVIK_SOAK_SCREEN=1 shows the screen a failing replay leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "core/editor.h"
#include "soak/soak_invariants.h"
#include "soak/soak_run.h"
#include "soak/soak_script.h"

namespace tovik::soak {
namespace {

constexpr std::uint64_t kSeeds[] = {1,  2,    3,     0x5eed, 0xC0FFEE, 20240309, 77,   4242,
                                    99, 1280, 0xABCD, 31337,  8086,     6502,     1977, 2026};
constexpr int kStretches = 40;
constexpr int kActionsPerStretch = 20;
constexpr int kSaveEvery = 6;

// The kind of a fault: its text without figures and quoted names, so that
// a shrunk script counts as failing when it fails the same way in another
// record or at another byte.
std::string kindOf(const std::string& fault) {
    std::string kind;
    bool quoted = false;
    for (char c : fault) {
        if (c == '\'') quoted = !quoted;
        else if (!quoted && (c < '0' || c > '9')) kind += c;
    }
    return kind;
}

// `script` is what a replay feeds to see the faults again: the whole script
// fed, or with `saves` the script before the save pass that found them (the
// replay saves as the run did).
std::string report(std::uint64_t seed, int variant, SoakRun& run, const Script& script, const Script& last,
                   const std::vector<std::string>& faults, bool saves) {
    if (const char* dump = std::getenv("TOVIK_SOAK_DUMP")) {
        std::ofstream out(dump);
        for (const Token& token : script) out << token << "\n";
    }
    std::string first = faults.front();
    std::string where = "the last stretch: " + scriptText(last) + "\nthe screen:\n" + run.editor().screen();
    // A script cut short ends inside a box: such a fault cannot be shrunk.
    if (first.find("boxes left open") != std::string::npos)
        return "seed " + std::to_string(seed) + ": " + first + "\n" + where;
    const std::string kind = kindOf(first);
    const Script small = shrink(script, [&](const Script& s) {
        std::vector<std::string> f = replayFaults(s, saves, variant);
        return !f.empty() && kindOf(f.front()) == kind;
    });
    std::string out = "seed " + std::to_string(seed) + " (settings " + std::to_string(variant) + "): ";
    for (const std::string& f : faults) out += f + "\n";
    const std::vector<std::string> again = replayFaults(small, saves, variant);
    out += again.empty() ? "(does not reproduce in one replay; the whole script follows)\n  " + scriptText(script)
                         : "shrunk to (" + again.front() + "):\n  " + scriptText(small);
    out += "\n" + where;
    return out;
}

// One seed: stretches of random actions, each followed by the checks.
void soak(std::uint64_t seed, int stretches = kStretches) {
    Rng rng(seed);
    const int variant = static_cast<int>(seed % kConfigVariants);
    SoakRun run(variant);
    for (int stretch = 1; stretch <= stretches; ++stretch) {
        const Script s = randomStretch(rng, run.shape(), kActionsPerStretch);
        if (!run.feed(s)) FAIL() << "seed " << seed << ": the editor ended\n  " << scriptText(run.fed());
        std::vector<std::string> faults = run.check();
        if (!faults.empty()) FAIL() << report(seed, variant, run, run.fed(), s, faults, false);
        if (stretch % kSaveEvery == 0 || stretch == stretches) {
            const Script beforeSaving = run.fed();
            if (!run.saveAll())
                FAIL() << "seed " << seed << ": the editor ended while saving\n  " << scriptText(run.fed());
            faults = checkSavedFiles(run.editor(), run.beforeSaving());
            if (!faults.empty()) FAIL() << report(seed, variant, run, beforeSaving, s, faults, true);
            faults = run.undoRoundTrip();
            if (faults.empty()) faults = run.check();
            if (!faults.empty()) FAIL() << report(seed, variant, run, run.fed(), s, faults, false);
        }
    }
    // Everything is saved that can be: Alt-X ends the editor, asking only
    // about files whose save failed (their names lie in no directory).
    test::TestEditor& t = run.editor();
    t.keys("<Alt-X>");
    for (int i = 0; i < t.ed.ring.fileCount; ++i) t.keys("n");
    if (!t.runLoop()) {
        // A heap too full for the cells under the question's box says "Out of
        // memory" in its place; the files then close without the question.
        ASSERT_NE(t.screen().find("Out of memory"), std::string::npos)
            << "seed " << seed << ": Alt-X left the editor running\n" << t.screen();
        t.bind("Shift-F12", cmd::QuitNoPrompt);
        t.keys("<Esc>");
        for (int i = 0; i < t.ed.ring.fileCount; ++i) t.keys("<Shift-F12>");
        EXPECT_TRUE(t.runLoop()) << "seed " << seed << ": the files would not close\n" << t.screen();
    }
    EXPECT_EQ(t.ed.ring.fileCount, 0);
}

TEST(Soak, RandomScriptsKeepTheEditorWhole) {
    for (std::uint64_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        soak(seed);
        if (HasFatalFailure()) return;
    }
    if (const char* more = std::getenv("TOVIK_SOAK_SEEDS")) {
        const int n = std::atoi(more);
        const char* length = std::getenv("TOVIK_SOAK_STRETCHES");
        const int stretches = length != nullptr ? std::max(std::atoi(length), 1) : kStretches;
        // TOVIK_SOAK_FROM: the first of the further seeds (1000 unless set).
        const char* from = std::getenv("TOVIK_SOAK_FROM");
        const std::uint64_t first = from != nullptr ? std::strtoull(from, nullptr, 10) : 1000;
        for (int i = 0; i < n; ++i) {
            soak(first + static_cast<std::uint64_t>(i), stretches);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(Soak, ReplayOneScript) {
    const char* path = std::getenv("TOVIK_SOAK_REPLAY");
    if (path == nullptr) GTEST_SKIP() << "set TOVIK_SOAK_REPLAY to a script file";
    std::ifstream in(path);
    Script s;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) s.push_back(line);
    const char* variant = std::getenv("TOVIK_SOAK_SETTINGS");
    const std::vector<std::string> faults = replayFaults(s, true, variant ? std::atoi(variant) : 0);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    if (!faults.empty() && std::getenv("TOVIK_SOAK_SCREEN") != nullptr) {
        // The screen where the script leaves it.
        SoakRun run(variant ? std::atoi(variant) : 0);
        run.feed(s);
        std::cerr << run.editor().screen() << "\n";
    }
}

}  // namespace
}  // namespace tovik::soak
