// Pseudo-random key scripts for the soak test: a small deterministic generator,
// the actions a user takes (keys of the shipped bindings, prompts answered) and
// the script's text in the harness's key syntax, for reproductions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik::soak {

// SplitMix64: the same numbers on every platform and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// One step of a script: a key name ("Ctrl-K", "a", "Space"), "Break",
// "#byte N" for a character N beyond ASCII (scan code 0), "#resize CxR" for
// the terminal changing its size, "#roundtrip" for the current file undone
// and redone whole (SoakRun::undoRoundTrip), or "#check" for the invariants
// checked there (SoakRun::check).
using Token = std::string;
using Script = std::vector<Token>;

// What the generator needs to know of the editor when it writes a stretch.
struct EditorShape {
    int fileCount = 1;
    int windowCount = 1;
};

// A stretch of `actions` random actions. Keys that end the editor are left
// out; at most one file is quit per stretch, and only while three or more are
// loaded.
Script randomStretch(Rng& rng, const EditorShape& shape, int actions);

// Saves every file: Ctrl-K S then Alt-N, once per file (Esc after each).
Script saveAllFiles(int fileCount);

// The script in the harness's syntax: "ab<Ctrl-K>s<<".
std::string scriptText(const Script& script);

}  // namespace tovik::soak
