// One soak run: a fresh editor over the soak's files, fed scripts, checked,
// and the shrinking of a failing script to a short reproduction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "soak/soak_invariants.h"
#include "soak/soak_script.h"

namespace tovik::soak {

// The files every run starts with: LF and CR LF line ends, tabs, trailing
// blanks, UTF-8 characters of every kind and bytes that are no UTF-8, long
// lines (some longer than a line may be), an empty file.
void addSoakFiles(test::TestEditor& t);
inline const std::vector<std::string> kSoakArgs = {"a.txt", "b.txt", "c.txt", "d.txt"};

// The settings a run starts from: 0 as shipped, then variants that turn off
// tab expansion and blank removal; the border and the status line at the
// bottom; insert mode, auto-indent and backups (with Ctrl-Z written at the
// end) over a heap small enough to run out; the UTF-8 view.
inline constexpr int kConfigVariants = 5;
ConfigBlock soakConfig(int variant);

class SoakRun {
public:
    explicit SoakRun(int variant = 0);
    // Feeds the script and runs the loop until it runs out; false when the
    // editor ended on the way.
    bool feed(const Script& script);
    EditorShape shape() const;
    test::TestEditor& editor() { return *t_; }
    const Script& fed() const { return fed_; }
    // The current file undone to where its history began (which must give
    // the text it had then) and redone to where it stands (which must give
    // its text back): the faults, with the file as it stood before. It is a
    // step of the script ("#roundtrip"), so that a replay does it again.
    std::vector<std::string> undoRoundTrip();
    // The invariants checked (checkAll): a step of the script too ("#check"),
    // since the checks store the cursor line and redraw as they go.
    std::vector<std::string> check();
    // The faults of the round trips and checks fed so far, taken.
    std::vector<std::string> takeFaults() { return std::move(faults_); }
    // Every file saved (saveAllFiles), fed as one piece; false when the
    // editor ended. A recording still running is ended first: once its
    // buffer is full it refuses the next command ("Macro too long"), and
    // that would be the save.
    bool saveAll();
    // What the files held just before the last saveAll (checkSavedFiles
    // compares a failed save with it).
    const DiskFiles& beforeSaving() const { return beforeSaving_; }

private:
    std::vector<std::string> roundTrip();
    // Files whose history holds nothing yet: their text is where it begins.
    void noteHistoryStarts();

    std::unique_ptr<test::TestEditor> t_;
    Script fed_;
    std::map<std::uint16_t, std::string> historyStart_;  // by file id
    std::vector<std::string> faults_;
    DiskFiles beforeSaving_;
};

// The faults a script gives when replayed in a fresh run just as a run fed
// it, nothing added, and checked at its end; with `checkSaves` the files are
// then saved (saveAll) and compared. A script that runs out inside a box
// gives "boxes left open".
std::vector<std::string> replayFaults(const Script& script, bool checkSaves, int variant = 0);

// A shorter script that still fails `fails` (delta debugging over tokens,
// with a bounded number of tries).
Script shrink(const Script& script, const std::function<bool(const Script&)>& fails);

}  // namespace tovik::soak
