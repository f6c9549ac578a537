// The narrow interfaces between the editor's logic and the machine it runs on.
// The terminal, the POSIX file system, the clock and child programs each have a
// thin real implementation; tests use in-memory ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/cell.h"

namespace tovik {

enum class CursorShape : std::uint8_t { Hidden, Block, Underline };

struct CursorState {
    int col = 1;  // absolute, 1-based
    int row = 1;
    CursorShape shape = CursorShape::Block;
};

// Presents the cell grid.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // The size of the screen in cells (VideoInit).
    virtual void querySize(int& cols, int& rows) = 0;
    // Show the grid: the backend sends only what differs from what it showed last. The
    // cluster cells of the grid are those of `clusters`, the table the screen keeps.
    // `touched`, when given, holds a flag per row: a row whose flag is 0 is as it was
    // in the grid of the last present, and need not be compared.
    virtual void present(const Cell* cells, int cols, int rows, const CursorState& cursor,
                         const ClusterTable& clusters, const std::uint8_t* touched = nullptr) = 0;
    // Ask for another size; the caller reads the size again afterwards.
    virtual void requestSize(int cols, int rows) = 0;
    virtual void bell() = 0;
    // Hand the terminal back to the user (a child program, the entry screen) and take it again.
    // After `resume` the editor's modes are all set afresh, whatever a child left behind, and
    // the next `present` draws the whole grid.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // While suspended: shows `text` on the user's screen on a line of its own, below whatever a
    // child program left there, with the cursor after it; a "\n" in `text` starts a new line.
    // Does nothing while the editor has the screen. A key pressed for such a text ("Press any
    // key to continue...") is read through the KeySource, still suspended, before `resume`.
    virtual void showOnUserScreen(const std::string& text) { (void)text; }
    // True once after the screen size changed by itself (a window resize).
    virtual bool takeResize() = 0;
    // While `on`: shows the user's own screen (the normal screen, which the
    // editor's alternate screen covers), the keyboard staying as the editor
    // set it, and presents nothing. Off again, the next `present` draws the
    // whole grid. Does nothing where the editor has no screen of its own.
    virtual void showUserScreen(bool on) { (void)on; }
};

// Delivers PC key words (scan code x 256 + character).
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual bool keyAvailable() = 0;
    // Waits (without spinning) for the next key word.
    virtual std::uint16_t readKeyWord() = 0;
    // True while the words delivered come from a paste rather than typed keys.
    virtual bool pasting() const { return false; }
    // After a word of a paste (pasting() true): the rest of that paste, up to
    // its end, appended to `text` as its bytes (see pastedByte), waiting for
    // them as they come. It stops early, between characters (never inside a
    // UTF-8 sequence or a CR LF), once `text` holds `most` bytes, or when the
    // paste's bytes stop coming for a while: the rest then comes as further
    // words of the paste. True when the paste has ended. A source that has
    // no pastes has nothing to add.
    virtual bool takePaste(std::string& text, std::size_t most) {
        (void)text;
        (void)most;
        return true;
    }
    // Lets long work notice the Break key: reads pending input, true when Break was pressed.
    virtual bool pollBreak() { return false; }
};

// The byte a key word of a paste stands for: Enter a line break ('\n'),
// every other word its character (Tab 09h, a control byte itself); -1 for
// none (a NUL, which is no text).
inline int pastedByte(std::uint16_t word) {
    if (word == 0x1C0D) return '\n';
    const int c = word & 0xFF;
    return c != 0 ? c : -1;
}

// Thrown by a scripted key source when its script has run out: it ends a test run.
struct KeyScriptEnded : std::runtime_error {
    KeyScriptEnded() : std::runtime_error("key script ended") {}
};

struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int weekday = 0;  // 0 Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;  // local time
};

// How a child program ended.
struct ChildResult {
    enum class End : std::uint8_t {
        NotStarted,  // it never ran: `code` is the errno of the failure (0 when not known)
        Exited,      // it ended by itself: `code` is its exit status, 0..255
        Killed,      // a signal ended it: `code` is the signal's number
    };
    End end = End::NotStarted;
    int code = 0;

    bool started() const { return end != End::NotStarted; }
    friend bool operator==(const ChildResult&, const ChildResult&) = default;
};

// Runs child programs. The caller hands the terminal over first
// (DisplayBackend::suspend) and takes it back afterwards (resume); the editor
// stays in memory meanwhile.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs `command` with the user's shell (`shell -c command`), or with an empty command the
    // shell itself interactively, and waits for it to end.
    virtual ChildResult execute(const std::string& command) {
        const int status = command.empty() ? runShell() : runCommand(command);
        return status < 0 ? ChildResult{} : ChildResult{ChildResult::End::Exited, status};
    }
    // The older form of `execute`, which the simple doubles implement: the exit status, or -1
    // when the program could not start.
    virtual int runCommand(const std::string& command) = 0;
    virtual int runShell() = 0;
};

// One print job: an open print destination that takes the printed bytes.
class PrintJob {
public:
    // Ends the job as `finish` does when that was not called.
    virtual ~PrintJob() = default;
    // Sends all `n` bytes; false when they could not all be sent. After a
    // failure the job sends nothing more and every write fails.
    virtual bool write(const char* bytes, std::size_t n) = 0;
    // Ends the job: closes the destination and, for the printer queue, waits
    // for the queue program. False when a write failed or the job could not
    // be completed (a queue program that failed or was killed). Once only:
    // later calls give the same answer.
    virtual bool finish() = 0;
    // What went wrong, in words (for a log or a test), empty while nothing did.
    virtual std::string failure() const = 0;
};

// The answer to PrintDevices::open.
struct PrintOpening {
    std::unique_ptr<PrintJob> job;  // null when the destination could not be opened
    std::string failure;            // why not, in words
};

// The print destinations, by the names the editor uses for them: "PRN" is
// the printer queue, "LPT1" to "LPT3" the parallel ports (each in any case);
// every other name is a file, created or written from the start. A name is
// never interpreted any further.
class PrintDevices {
public:
    virtual ~PrintDevices() = default;
    virtual PrintOpening open(const std::string& name) = 0;
};

class FileSystem;  // the service layer's seam over files and directories

struct Platform {
    DisplayBackend& display;
    KeySource& keys;
    FileSystem& fs;
    Clock& clock;
    ProcessRunner& processes;
    PrintDevices* printers = nullptr;  // none: every print destination fails to open
};

}  // namespace tovik
