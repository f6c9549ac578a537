// Faults the soak found, each shrunk to the keys that show it.
#include <gtest/gtest.h>

#include "core/editor.h"
#include "soak/soak_invariants.h"
#include "soak/soak_run.h"

namespace tovik::soak {
namespace {

using HeapTaken = std::vector<std::pair<HeapAddr, std::uint16_t>>;

// t.txt ("one", "two") in a text memory of 16 KiB, then every free byte of it taken.
void startWithAFullHeap(test::TestEditor& t, HeapTaken& taken) {
    t.ed.heap.create(0, (16u << 10) / FarHeap::kUnit);
    t.file("t.txt", "one\ntwo\n");
    ASSERT_EQ(t.run({"t.txt"}), test::kScriptEnded);
    for (std::uint16_t size = 4096; size >= 8; size /= 2)
        while (t.ed.heap.largestFree() >= size) taken.push_back({t.ed.heap.allocate(size), size});
}

void giveBack(test::TestEditor& t, const HeapTaken& taken) {
    for (auto [addr, size] : taken) t.ed.heap.release(addr, size);
}

std::string faultsOf(test::TestEditor& t) {
    std::string s;
    for (const std::string& f : checkAll(t)) s += f + "\n";
    return s;
}

// A file whose cursor stood far right in a wide window, shown after the screen
// became narrower: the view scrolls so that the cursor is inside the window.
TEST(SoakRegression, FileShownInANarrowerWindowKeepsTheCursorInside) {
    test::TestEditor t;
    addSoakFiles(t);
    // The new window shows b.txt; Alt-N reads c.txt, whose long lines come
    // in pieces.
    t.keys("<Ctrl-O>h" "0123456789012345678901234567890123456789012345<Alt-N>");
    ASSERT_EQ(t.run(kSoakArgs), test::kScriptEnded);
    t.display.resize(40, 8);
    t.keys("<Alt-N><Alt-N><Alt-N>");
    ASSERT_FALSE(t.runLoop());
    const FileRecord& f = t.ed.ring.cur();
    EXPECT_EQ(f.name, "/home/user/b.txt");
    EXPECT_EQ(f.column, 47);
    EXPECT_LE(f.screenCol, t.ed.windows.cur().width);
    EXPECT_EQ(f.leftOffset + f.screenCol, f.column);
    EXPECT_EQ(faultsOf(t), "");
}

// Joining the next line after a tab typed literally (tab expansion on) once
// measured the room with the tab as one character and then appended to the
// line with the tab as spaces: 1003 characters went into the 1000-character
// buffer. The tab takes its columns at once now, and stays a tab.
TEST(SoakRegression, JoiningAfterALiteralTabKeepsTheLineWithinItsLimit) {
    test::TestEditor t;
    t.file("t.txt", "\n" + std::string(999, 'y') + "\n");
    t.keys("<Ctrl-P><Tab><Del><Down>");
    ASSERT_EQ(t.run({"t.txt"}), test::kScriptEnded);
    EXPECT_EQ(faultsOf(t), "");
    t.keys("<Ctrl-K>s");
    ASSERT_FALSE(t.runLoop());
    // The tab is stored as a tab; what did not fit goes on in a piece of the
    // same line, saved whole.
    EXPECT_EQ(t.fileText("t.txt"), "\t" + std::string(999, 'y') + "\n");
}

// Out of memory, a changed line cannot be stored when the cursor leaves it:
// "Out of memory" is shown and the change is not kept. The window used to go
// on showing the typed text on the row left behind, text the file did not hold.
TEST(SoakRegression, ALineThatCannotBeStoredIsShownAsKept) {
    test::TestEditor t;
    t.ed.heap.create(0, (16u << 10) / FarHeap::kUnit);
    t.file("t.txt", "one\ntwo\n");
    ASSERT_EQ(t.run({"t.txt"}), test::kScriptEnded);
    // Fill the heap but for a few bytes, so that the longer line finds no node.
    std::vector<std::pair<HeapAddr, std::uint16_t>> taken;
    for (std::uint16_t size = 4096; size >= 8; size /= 2)
        while (t.ed.heap.largestFree() >= size + 32u) taken.push_back({t.ed.heap.allocate(size), size});
    t.keys("<End>" "-and-more-text-than-fits<Down><Esc>");
    ASSERT_FALSE(t.runLoop());
    EXPECT_EQ(t.row(2).substr(1, 3), "one");
    EXPECT_EQ(t.row(2).find("more"), std::string::npos) << t.screen();
    EXPECT_TRUE(checkLineLists(t.ed).empty());
    EXPECT_TRUE(checkWindows(t.ed).empty());
    EXPECT_TRUE(checkScreen(t).empty()) << checkScreen(t).front();
    for (auto [addr, size] : taken) t.ed.heap.release(addr, size);
    EXPECT_TRUE(checkHeap(t.ed).empty());
}

// A window split that finds no memory for the new window fails, so that a
// repeat of it stops at once (it went on, one "Out of memory" box after
// another), and the window has its rows back before the box waits.
TEST(SoakRegression, ASplitThatFindsNoMemoryFailsAndTheWindowKeepsItsRows) {
    test::TestEditor t;
    HeapTaken taken;
    ASSERT_NO_FATAL_FAILURE(startWithAFullHeap(t, taken));
    t.keys("<Ctrl-O>h");
    ASSERT_FALSE(t.runLoop());  // the keys run out in the box
    EXPECT_TRUE(checkWindows(t.ed).empty()) << checkWindows(t.ed).front();
    t.keys("<Esc>");
    ASSERT_FALSE(t.runLoop());
    EXPECT_EQ(CommandResult(t.ed), 0);
    EXPECT_EQ(t.ed.windows.windowCount, 1);
    for (auto [addr, size] : taken) t.ed.heap.release(addr, size);
}

// Soak seed 19953: with the text memory full, a Cut (grey -) copies nothing
// into the scrap and says "Out of memory", but reported success all the
// same, so that Ctrl-Q Q 7 cut again and again, one box after another. A
// command in which memory ran out fails: the repetition stops at the first,
// with its one box, and the line stays.
TEST(SoakRegression, ACutThatRunsOutOfMemoryFailsSoThatItsRepeatStops) {
    test::TestEditor t;
    HeapTaken taken;
    ASSERT_NO_FATAL_FAILURE(startWithAFullHeap(t, taken));
    // An Escape for the Cut's box, and one for the box of the repeat.
    t.keys("<grey -><Esc><Ctrl-Q>q7<Enter><Esc>");
    ASSERT_FALSE(t.runLoop());
    EXPECT_EQ(t.screen().find("Out of memory"), std::string::npos) << t.screen();
    EXPECT_EQ(CommandResult(t.ed), 0);
    giveBack(t, taken);
    t.keys("<Ctrl-K>s");
    ASSERT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("t.txt"), "one\ntwo\n");
    EXPECT_EQ(faultsOf(t), "");
}

// A recording left running by random keys (the Alt-0 that would end it went
// into a prompt) fills up: its full buffer refuses the next command with
// "Macro too long", and the Esc after it closes the box. The save pass ends
// such a recording first, so that its Ctrl-K S is not the command refused.
TEST(SoakRegression, TheSavePassEndsARecordingBeforeItsBufferRefusesTheSave) {
    SoakRun run;
    Script typed = {"Alt-0", "Enter"};  // into the scrap macro
    for (int i = 0; i < 250; ++i) typed.push_back("k");  // a typed letter takes two bytes of the 500
    ASSERT_TRUE(run.feed(typed));
    ASSERT_TRUE(run.editor().ed.modes.macroRecording);
    EXPECT_EQ(faultsOf(run.editor()), "");
    ASSERT_TRUE(run.saveAll());
    EXPECT_FALSE(run.editor().ed.modes.macroRecording);
    const std::vector<std::string> faults = checkSavedFiles(run.editor(), run.beforeSaving());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// Soak seed 30053: with the text memory full, the cursor line's edit cannot
// be stored, and its save fails with "Out of memory", leaving the file as it
// was and the text modified. The save check took that for a save that wrote
// too little; it holds a failed save to the file it replaced, whole, and
// still catches a file that was cut short.
TEST(SoakRegression, ASaveThatRunsOutOfMemoryLeavesTheFileWholeAndTheTextModified) {
    test::TestEditor t;
    HeapTaken taken;
    ASSERT_NO_FATAL_FAILURE(startWithAFullHeap(t, taken));
    const std::string name = t.ed.ring.cur().name;
    const DiskFiles before = {{name, t.fs.contents(name)}};
    // The first line's edit is stored in place; the second's needs memory.
    t.keys("<Del><Down>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx<Ctrl-K>s");
    ASSERT_FALSE(t.runLoop());  // the keys run out in the box
    EXPECT_NE(t.screen().find("Out of memory"), std::string::npos) << t.screen();
    t.keys("<Esc>");
    ASSERT_FALSE(t.runLoop());
    EXPECT_EQ(t.fileText("t.txt"), "one\ntwo\n");
    EXPECT_TRUE(t.ed.ring.cur().modified());
    EXPECT_EQ(checkSavedFiles(t, before), std::vector<std::string>{});
    t.file("t.txt", "ne\n");
    const std::vector<std::string> cut = checkSavedFiles(t, before);
    ASSERT_FALSE(cut.empty());
    EXPECT_NE(cut.front().find(" saved 3 bytes for 7,"), std::string::npos) << cut.front();
    giveBack(t, taken);
}

// Left to fix (soak seed 19247): a tab typed into a line too long for its
// run stays a tab character, drawn as its glyph. Split off (Alt-S, Ctrl-N),
// the line is short enough for the run, but the buffer keeps the character;
// once the cursor leaves, the stored line reads back with the run, and the
// row still shows the glyph until something redraws it.
TEST(SoakRegression, ATabKeptAsACharacterIsDrawnAsItsRunOnceTheLineIsShort) {
    test::TestEditor t;
    t.file("t.txt", std::string(998, 'd') + "\nnext\n");
    t.keys("<Ctrl-P><Tab><Right><Right><Right><Alt-S><Ctrl-X>");
    ASSERT_EQ(t.run({"t.txt"}), test::kScriptEnded);
    EXPECT_EQ(faultsOf(t), "");
}

}  // namespace
}  // namespace tovik::soak
