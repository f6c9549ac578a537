#include "soak/soak_run.h"

#include <algorithm>
#include <cstdio>

#include "core/editor.h"
#include "soak/soak_invariants.h"

namespace tovik::soak {

void addSoakFiles(test::TestEditor& t) {
    std::string a;
    for (int i = 1; i <= 40; ++i) {
        if (i % 13 == 0) a += "caf\xC3\xA9 na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E e\xCC\x81 \xF0\x9F\x98\x80 "
                              "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA \xFF bad " + std::to_string(i) + "\n";
        else if (i % 7 == 0) a += "\n";
        else if (i % 5 == 0) a += "\tindented\tby tabs " + std::to_string(i) + "\n";
        else if (i % 11 == 0) a += "trailing blanks   \n";
        else a += "line " + std::to_string(i) + " of the first file, with words\n";
    }
    std::string b;
    for (int i = 1; i <= 30; ++i) b += "crlf line " + std::to_string(i) + (i % 4 == 0 ? "" : " text") + "\r\n";
    std::string c;
    c += std::string(200, 'x') + "\n";
    c += std::string(999, 'y') + "\n";
    c += "short\n";
    for (int i = 0; i < 60; ++i) c.append("word").append(std::to_string(i)).append(" ");
    c.append("\n").append(1000, 'z').append("\n");
    c += std::string(1234, 'w') + "\n";  // read as two lines
    for (int i = 0; i < 700; ++i) c += "\xE6\x97\xA5";  // 1,400 columns of wide characters
    c += "\n";
    c += "\tx\ty\tz";                     // no line end at the end
    t.file("a.txt", a);
    t.file("b.txt", b);
    t.file("c.txt", c);
    t.file("d.txt", "");
}

namespace {
constexpr std::size_t kSmallHeapUnits = (40u << 10) / FarHeap::kUnit;  // 40 KiB
}

ConfigBlock soakConfig(int variant) {
    ConfigBlock c = ConfigBlock::defaults();
    // The scripts press Esc to close whatever box may be open; in the text an
    // Esc then does nothing rather than open the menus, whose random choices
    // (the Quit menu among them) would end the run.
    c.setFlag(cfg::EscOpensMenu, false);
    switch (variant) {
    case 1:
        c.setFlag(cfg::TabsExpand, false);
        c.setFlag(cfg::RemoveTrailingBlanks, false);
        break;
    case 2:
        c.setFlag(cfg::ScreenBorder, false);
        c.setFlag(cfg::StatusAtBottom, false);
        break;
    case 3:
        c.setFlag(cfg::InsertMode, false);
        c.setFlag(cfg::AutoIndent, false);
        c.setFlag(cfg::MakeBackups, false);
        c.setFlag(cfg::WriteCtrlZ, true);
        break;
    case 4:
        c.setByte(cfg::Utf8View, 1);
        break;
    default: break;
    }
    return c;
}

// The small heap has to be in place before run() loads the files into it. The history starts are
// noted at once, before a script can change a text.
SoakRun::SoakRun(int variant) : t_(std::make_unique<test::TestEditor>(soakConfig(variant))) {
    if (variant == 3) t_->ed.heap.create(0, kSmallHeapUnits);
    addSoakFiles(*t_);
    t_->run(kSoakArgs);
    noteHistoryStarts();
}

// The script joins fed_ before a key is pressed, so fed() also holds the keys of a script that
// ends the editor.
bool SoakRun::feed(const Script& script) {
    fed_.insert(fed_.end(), script.begin(), script.end());
    test::TestEditor& t = *t_;
    std::size_t i = 0;
    while (i < script.size()) {
        // "#byte" does not end a batch: it is queued as a key, in order with the others.
        for (; i < script.size() && script[i].rfind("#resize ", 0) != 0 && script[i] != "#roundtrip" && script[i] != "#check";
             ++i) {
            if (script[i] == "Break")
                t.keyboard.breakKey();
            else if (script[i].rfind("#byte ", 0) == 0)
                t.keyboard.word(test::keyWordOfChar(static_cast<std::uint8_t>(std::stoi(script[i].substr(6)))));
            else
                t.keyboard.press(script[i]);
        }
        // Nothing is queued when two "#" steps follow each other or the script begins with one;
        // the loop is then not entered.
        if (t.keyboard.remaining() > 0 && t.runLoop()) return false;
        noteHistoryStarts();
        if (i < script.size() && (script[i] == "#roundtrip" || script[i] == "#check")) {
            std::vector<std::string> found;
            try {
                found = script[i] == "#check" ? checkAll(t) : roundTrip();
            } catch (const std::exception& e) {
                // An exception from a check becomes a fault, so the script goes on and a replay
                // can show it again.
                found.push_back(std::string("the checks ran into: ") + e.what());
            }
            for (std::string& f : found) faults_.push_back(std::move(f));
            ++i;
        } else if (i < script.size()) {
            int cols = 80, rows = 25;
            std::sscanf(script[i].c_str(), "#resize %dx%d", &cols, &rows);
            t.display.resize(cols, rows);
            ++i;
        }
    }
    return true;
}

// An incomplete history can no longer be undone to its start, so its text is forgotten. A complete
// one that holds steps keeps the text noted earlier.
void SoakRun::noteHistoryStarts() {
    for (const FileRecord& r : t_->ed.ring.storage) {
        if (r.kind != RecordKind::File || !r.loaded) continue;
        const UndoHistory& h = r.history;
        if (!h.complete()) {
            historyStart_.erase(r.fileId);
        } else if (h.stepCount() == 0 && h.redoCount() == 0 && !r.text.line().lineDirty) {
            historyStart_[r.fileId] = linesOf(t_->ed, r);
        }
    }
}

bool SoakRun::saveAll() {
    beforeSaving_.clear();
    for (const FileRecord& r : t_->ed.ring.storage)
        if (r.kind == RecordKind::File && r.loaded) beforeSaving_[r.name] = t_->fs.contents(r.name);
    Script s;
    if (t_->ed.modes.macroRecording) s = {"Alt-0", "Esc"};  // Esc: "Macro table full", if it is
    const Script save = saveAllFiles(shape().fileCount);
    s.insert(s.end(), save.begin(), save.end());
    return feed(s);
}

std::vector<std::string> SoakRun::undoRoundTrip() {
    feed({"#roundtrip"});
    return takeFaults();
}

std::vector<std::string> SoakRun::check() {
    feed({"#check"});
    return takeFaults();
}

// Returns no faults where there is nothing to compare. Its keys go straight to the editor, not
// through feed(): they stay out of fed_, and noteHistoryStarts() cannot drop the entry `start`
// points to meanwhile.
std::vector<std::string> SoakRun::roundTrip() {
    test::TestEditor& t = *t_;
    const FileRecord& f = t.ed.ring.cur();
    const auto start = historyStart_.find(f.fileId);
    if (f.kind != RecordKind::File || start == historyStart_.end() || !f.history.complete()) return {};
    // A macro being recorded would keep the keys (and its box, once it is
    // full, would take one of them).
    if (t.ed.modes.macroRecording) return {};
    // Stored first, so that the text and the step count taken next describe the same state.
    t.ed.ring.currentRecord->text.storeLine();
    const std::string now = linesOf(t.ed, f);
    const std::size_t steps = f.history.stepCount();
    std::vector<std::string> faults;
    std::string undos, redos;
    // With 3 steps this presses undo 4 times and redo 3 times. Steps that were already undone
    // before the round trip stay undone.
    for (std::size_t i = 0; i <= steps; ++i) undos += "<Alt-Backspace>";
    for (std::size_t i = 0; i < steps; ++i) redos += "<Alt-T>";  // what was undone here, no further
    // Memory running out may cut the round trip short: the file is saved as
    // it is left then, so that it is no less saved than it was.
    const auto saveAgain = [&t] {
        t.keys("<Ctrl-K>s<Esc>");
        t.runLoop();
    };
    t.keys(undos + "<Esc>");
    t.runLoop();
    if (!f.history.complete()) {
        saveAgain();
        return {};
    }
    t.ed.ring.currentRecord->text.storeLine();
    if (linesOf(t.ed, f) != start->second)
        faults.push_back("undoing all " + std::to_string(steps) + " steps of " + f.name +
                         " does not give its text as it was where its history began");
    t.keys(redos + "<Esc>");
    t.runLoop();
    if (!f.history.complete()) {
        saveAgain();
        return {};
    }
    t.ed.ring.currentRecord->text.storeLine();
    if (linesOf(t.ed, f) != now)
        faults.push_back("redoing all " + std::to_string(steps) + " steps of " + f.name + " does not give its text back");
    return faults;
}

EditorShape SoakRun::shape() const {
    return {t_->ed.ring.fileCount, t_->ed.windows.windowCount};
}

std::vector<std::string> replayFaults(const Script& script, bool checkSaves, int variant) {
    SoakRun run(variant);
    // Keys added here would change what the script does (a recording takes
    // them, a repeat reads them): a shrunk script that runs out inside a box
    // fails the check below with a fault of its own.
    if (!run.feed(script)) return {"the editor ended"};
    std::vector<std::string> faults = run.takeFaults();
    if (faults.empty()) faults = run.check();
    if (checkSaves && faults.empty()) {
        if (!run.saveAll()) return {"the editor ended"};
        faults = checkSavedFiles(run.editor(), run.beforeSaving());
    }
    return faults;
}

// Cuts out one chunk at a time and keeps the cut if the rest still fails. With 10 tokens it tries
// chunks of 5, then, if neither can go, 4 parts of at most 3 tokens, the last holding 1. The input
// itself is not tested: if no cut fails, it comes back unchanged.
Script shrink(const Script& script, const std::function<bool(const Script&)>& fails) {
    Script s = script;
    std::size_t parts = 2;
    // Each try replays the script from the start: a long session gets a
    // bounded number of tries and keeps the shortest script found by then.
    int tries = 0;
    const int budget = script.size() > 20000 ? 150 : 2000;
    // Once the budget is spent, `fails` is not called again and the rest of the pass counts as not
    // failing.
    auto failing = [&](const Script& candidate) { return ++tries <= budget && fails(candidate); };
    while (s.size() >= 2 && tries < budget) {
        const std::size_t chunk = (s.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t from = 0; from < s.size(); from += chunk) {
            Script without(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(from));
            without.insert(without.end(), s.begin() + static_cast<std::ptrdiff_t>(std::min(from + chunk, s.size())),
                           s.end());
            if (failing(without)) {
                s = std::move(without);
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // The chunks were single tokens already and none could go, so a finer split is
            // impossible.
            if (parts >= s.size()) break;
            parts = std::min(parts * 2, s.size());
        }
    }
    return s;
}

}  // namespace tovik::soak
