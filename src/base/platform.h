// The narrow interfaces between the editor's logic and the machine it runs on.
// The terminal, the POSIX file system, the clock and child programs each have a
// thin real implementation; tests use in-memory ones.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tovik {

using Cell = std::uint16_t;  // low byte: code page 437 character, high byte: PC attribute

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
    // Show the grid: the backend sends only what differs from what it showed last.
    virtual void present(const Cell* cells, int cols, int rows, const CursorState& cursor) = 0;
    // Ask for another size; the caller reads the size again afterwards.
    virtual void requestSize(int cols, int rows) = 0;
    virtual void bell() = 0;
    // Hand the terminal back to the user (a child program, the entry screen) and take it again.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // True once after the screen size changed by itself (a window resize).
    virtual bool takeResize() = 0;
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
    // Lets long work notice the Break key: reads pending input, true when Break was pressed.
    virtual bool pollBreak() { return false; }
};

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

// Runs child programs with the terminal handed back to the user.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs `command` with the user's shell; returns its exit status, or -1 when it could not start.
    virtual int runCommand(const std::string& command) = 0;
    // Runs the user's shell interactively.
    virtual int runShell() = 0;
};

class FileSystem;  // the service layer's seam over files and directories

struct Platform {
    DisplayBackend& display;
    KeySource& keys;
    FileSystem& fs;
    Clock& clock;
    ProcessRunner& processes;
};

}  // namespace tovik
