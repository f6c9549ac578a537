// The test harness: a whole editor over a memory screen, a scripted keyboard, a
// fixed clock, a do-nothing program runner (the small doubles are in
// quiet_parts.h) and an in-memory file system. Tests
// feed keys (by name or as typed text), run the real main loop and key reader
// until the script runs out, and inspect the editor, the screen and the files.
//
//   TestEditor t;
//   t.file("a.txt", "one\ntwo\n");     // /home/user/a.txt
//   t.keys("<Ctrl-K>b" "hello<Enter>");
//   t.run({"a.txt"});                 // start-up, then the loop until the keys run out
//   EXPECT_EQ(t.row(1).substr(0, 5), "hello");
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "core/editor.h"
#include "base/platform.h"
#include "os/memory_file_system.h"
#include "os/memory_print_devices.h"
#include "quiet_parts.h"

namespace tovik {

// The key the reader read last, the command the main loop is at, and how the
// last command ended (1 done, 0 failed). Tests read and set them only here, so
// that where the reader and the loop keep them matters to the harness alone.
inline const KeyRecord& LastKey(const Editor& ed) { return ed.keyboard.key; }
inline CommandCode LastCommand(const Editor& ed) { return ed.loop.current.command; }
inline std::uint16_t CommandResult(const Editor& ed) { return ed.loop.commandResult; }
// The command of the key at hand, as a menu hands one to the loop.
inline void SetKeyCommand(Editor& ed, CommandCode c) { ed.keyboard.key.command = c; }
inline void SetLastCommand(Editor& ed, CommandCode c) { ed.loop.current.command = c; }
inline void SetCommandResult(Editor& ed, std::uint16_t result) { ed.loop.commandResult = result; }
// A command is waiting to run (a menu chose it, or a repeat is under way).
inline bool PendingCommand(const Editor& ed) { return ed.keyboard.commandQueued; }
inline void SetPendingCommand(Editor& ed, bool pending) { ed.keyboard.commandQueued = pending; }

}  // namespace tovik

namespace tovik::test {

// The PC key word of a named key, by the key-name table (ui/key_names.h):
// "a", "%", "Space", "Enter", "Esc", "Tab", "Shift-Tab", "Backspace", "Ctrl-K",
// "Alt-L", "Ctrl-]", "F7", "Shift-F1", "Ctrl-PgUp", "Del", "grey +",
// "grey Enter", "keypad 0" ... Throws std::invalid_argument for an unknown name.
std::uint16_t keyWordOf(std::string_view name);

// The key word that types one character: printable characters as their key,
// '\n' Enter, '\t' Tab, '\b' Backspace, '\x1b' Esc, anything else as a
// character with scan code 0 (as typed with Alt + keypad digits, or UTF-8 text).
std::uint16_t keyWordOfChar(std::uint8_t ch);

// The code page 437 byte of the glyph a cell shows, as a character: '?' for
// a glyph no byte has (a cluster, a right half, most of Unicode).
char glyphChar(Cell cell);

// The cells of a grid row as the tests read them: each its code page 437
// byte (as glyphChar), a right half adding nothing; and as UTF-8, a cluster
// whole (`clusters` may be null when there is none).
std::string glyphString(const Cell* cells, int n);
std::string utf8String(const Cell* cells, int n, const ClusterTable* clusters);

// The editor's own cell grid as drawn, before the screen update presents it
// (1-based, as the display's): a cell, `n` cells of a row from `col` (to the
// row's end when n < 0, never past it) a glyphChar each, and whether a text
// stands on one row.
Cell GridCell(const Editor& ed, int col, int row);
std::string GridText(const Editor& ed, int row, int col = 1, int n = -1);
bool GridShows(const Editor& ed, std::string_view text);

// A display that keeps what was last presented.
class MemoryDisplay : public DisplayBackend {
public:
    MemoryDisplay(int cols = 80, int rows = 25);

    void querySize(int& c, int& r) override { c = cols; r = rows; }
    // Keeps the whole grid, whatever `touched` says; counts in `untoldRows`
    // the rows that changed though `touched` said they had not.
    void present(const Cell* cells, int cols, int rows, const CursorState& cursor, const ClusterTable& clusters,
                 const std::uint8_t* touched = nullptr) override;
    void requestSize(int c, int r) override;
    void bell() override { ++bells; }
    void suspend() override { ++suspends; suspended = true; }
    void resume() override { ++resumes; suspended = false; }
    // Kept (only while suspended, as a terminal shows them) in `userScreen`.
    void showOnUserScreen(const std::string& text) override {
        if (suspended) userScreen.push_back(text);
    }
    bool takeResize() override;
    // The user's screen is shown in place of the grid (nothing is presented meanwhile).
    void showUserScreen(bool on) override {
        userScreenShows += on && !showingUserScreen;
        showingUserScreen = on;
    }

    // The user resizes the terminal: the next takeResize() reports it.
    void resize(int c, int r);

    // What was last presented (blank cells before the first present).
    Cell cell(int col, int row) const;           // 1-based
    // The code page 437 byte of the cell's glyph ('?' when it has none).
    std::uint8_t ch(int col, int row) const { return static_cast<std::uint8_t>(glyphChar(cell(col, row))); }
    std::uint8_t attr(int col, int row) const { return cellAttr(cell(col, row)); }
    // The cell's code point: of a cluster the first, of a right half 0.
    char32_t codePoint(int col, int row) const;
    std::string row(int r) const;                // as code page 437 bytes (glyphText), trailing blanks removed
    std::string text() const;                    // every row, '\n' after each
    std::string utf8Row(int r) const;            // as UTF-8 (utf8String), trailing blanks removed
    std::string utf8Text() const;                // every row, '\n' after each
    bool contains(std::string_view s) const;     // somewhere on one row

    int cols, rows;
    bool acceptResize = true;  // requestSize() takes effect
    std::vector<Cell> shown;
    ClusterTable shownClusters;  // the clusters of `shown`, copied at each present
    int shownCols = 0, shownRows = 0;
    CursorState cursor;
    int presents = 0, bells = 0, suspends = 0, resumes = 0, requests = 0;
    int untoldRows = 0;
    bool suspended = false;
    std::vector<std::string> userScreen;  // the texts shown on the user's screen, in order
    bool showingUserScreen = false;       // the user's screen stands in place of the grid
    int userScreenShows = 0;

private:
    bool resized_ = false;
    bool tookLast_ = false;  // the last present was kept in `shown`
};

// Keys from a script. When the script has run out, keyAvailable() is false and
// readKeyWord() throws KeyScriptEnded, which ends a test run at once.
class ScriptedKeys : public KeySource {
public:
    // Script text: characters are typed; <name> is a named key (see keyWordOf);
    // "<<" types '<'; <Break> presses the Break key.
    void keys(std::string_view script);
    void press(std::string_view name) { word(keyWordOf(name)); }
    void type(std::string_view text);
    void word(std::uint16_t w) { items_.push_back({w, false, false}); }
    // A word of a paste of its own (one word long).
    void pastedWord(std::uint16_t w) { items_.push_back({w, false, true, true}); }
    void clear() { items_.clear(); }
    // The Break key: noticed by the next pollBreak(), or remembered when the
    // reader reaches it first.
    void breakKey() { items_.push_back({0, true, false}); }
    // Break is noticed at the n-th pollBreak() from now (1 = the next one).
    void breakAtPoll(int n) { breakAtPoll_ = n; }
    // Text that arrives as a paste (pasting() is true while it is read), a
    // word a byte as a terminal's decoder gives it, but for '\r': a CR of its
    // own (word 000Dh), so that line ends stay as the text had them.
    void paste(std::string_view text);

    bool keyAvailable() override;
    std::uint16_t readKeyWord() override;
    bool pasting() const override { return pasting_; }
    // The rest of the paste, at most `mostPerTake` bytes a call (the paste
    // then goes on in further words); `most` is kept as a terminal keeps it.
    bool takePaste(std::string& text, std::size_t most) override;
    bool pollBreak() override;

    std::size_t mostPerTake = SIZE_MAX;
    int takes = 0;  // takePaste calls that handed text over

    std::size_t remaining() const { return items_.size(); }
    int polls = 0;
    // keyAvailable() answers false this many more times: the keys are typed
    // only once the editor waits for one (not while it looks for a key between
    // steps of long work).
    int unseenChecks = 0;

private:
    struct Item {
        std::uint16_t word;
        bool isBreak;
        bool pasted;
        bool endsPaste = false;
    };
    void skipBreaks();
    std::deque<Item> items_;
    bool breakLatched_ = false;
    bool pasting_ = false;
    bool pasteOpen_ = false;  // the last word read belongs to a paste that goes on
    int breakAtPoll_ = 0;
};

// What run() returns when the key script ran out before the editor ended.
inline constexpr int kScriptEnded = -1;

class TestEditor {
public:
    explicit TestEditor(int cols = 80, int rows = 25);
    explicit TestEditor(const ConfigBlock& config, int cols = 80, int rows = 25);
    TestEditor(const TestEditor&) = delete;
    TestEditor& operator=(const TestEditor&) = delete;

    MemoryDisplay display;
    ScriptedKeys keyboard;
    FixedClock clock;
    NullProcessRunner processes;
    MemoryFileSystem fs;  // current directory /home/user/
    MemoryPrintDevices printers;
    Editor ed;

    // --- The key script (see ScriptedKeys::keys for the syntax).
    TestEditor& keys(std::string_view script) { keyboard.keys(script); return *this; }
    TestEditor& press(std::initializer_list<std::string_view> names);
    TestEditor& type(std::string_view text) { keyboard.type(text); return *this; }

    // --- Files (names relative to the current directory /home/user/ or absolute).
    TestEditor& file(const std::string& name, const std::string& contents);
    bool exists(const std::string& name) const;
    std::string fileText(const std::string& name) const;  // "" when missing

    // --- Key bindings (in ed.cfg).
    std::uint16_t keyIndex(std::string_view keyName) const;
    void bind(std::string_view keyName, CommandCode c);
    void bindIndex(std::uint16_t keyIndex, CommandCode c);
    void unbindAll();  // every key NoOp, no two-key sequences, no built-in macros
    // Adds a group to the two-key table: first key, then (second key, command) pairs.
    void bindTwoKey(std::string_view first,
                    std::initializer_list<std::pair<std::string_view, CommandCode>> pairs);
    // Appends a macro entry to the user's table or to the built-in macros.
    void addMacro(std::uint16_t keyIndex, std::uint16_t prefix, std::vector<std::uint8_t> body,
                  bool builtin = false);

    // --- Running.
    // The whole editor: start-up with these arguments, the main loop, shut-down.
    // Returns the exit code, or kScriptEnded when the keys ran out first (the
    // editor is then left as it was, ready to be inspected or run further).
    int run(const std::vector<std::string>& args = {});
    // The main loop over the editor as it stands. True when the loop ended (no
    // file left), false when the keys ran out.
    bool runLoop();
    // One pass of the main loop with `c` as the next command, the way a menu
    // starts one. False when the keys ran out during it.
    bool runCommand(CommandCode c);
    // The key reader alone: the next command in `mode`, or every command until
    // the keys run out.
    CommandCode command(int mode = 0);
    std::vector<CommandCode> commands(int mode = 0);

    // --- The screen as last presented.
    std::string row(int r) const { return display.row(r); }
    std::string utf8Row(int r) const { return display.utf8Row(r); }
    std::string screen() const { return display.text(); }
};

// A parameterised case's name made of its description (`what`, or the
// `what` of its `edit`): its words run together, each begun with a capital
// ("a run of spaces" is ARunOfSpaces), other characters dropped.
std::string NameFromDescription(const char* what);

struct NamedByWhat {
    template <typename Info>
    std::string operator()(const Info& info) const {
        if constexpr (requires { info.param.what; })
            return NameFromDescription(info.param.what);
        else
            return NameFromDescription(info.param.edit.what);
    }
};

// A block marked by hand: `type` in file `fileId` from (bl, bc) to (el, ec),
// the end column being the one after the last marked, the anchor at its
// begin, and every other mark as a fresh editor has it.
inline void PlaceBlock(BlockMarks& b, std::uint16_t fileId, std::uint8_t type, std::int32_t bl, std::int32_t bc,
                       std::int32_t el, std::int32_t ec) {
    b = BlockMarks{};
    b.blockFileId = fileId;
    b.blockType = type;
    b.blockBeginLine = bl, b.blockBeginCol = bc;
    b.blockEndLine = el, b.blockEndCol = ec;
    b.anchorLine = bl, b.anchorCol = bc;
    b.blockMarked = true;
}

}  // namespace tovik::test
