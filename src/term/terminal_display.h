// The display backend over a real terminal: raw mode, the screen and keyboard
// modes the editor needs, and each update sent as one write of only what changed.
#pragma once

#include <string>
#include <vector>

#include "base/platform.h"
#include "term/output_encoder.h"
#include "term/raw_mode.h"

namespace tovik {

struct TerminalOptions {
    bool alternateScreen = true;  // work on the alternate screen and leave it at the end
    bool shapeControl = true;     // send cursor shapes
    bool truecolor = false;       // exact VGA colours as RGB (see colortermWantsTruecolor)
    bool blink = true;            // attribute bit 7 blinks; off: bright backgrounds
    // Moved rows and shifted characters are sent as scroll regions with
    // insert/delete-line and insert/delete-character sequences (see insertDeleteWanted).
    bool insertDelete = true;
    int replyTimeoutMs = 500;     // the longest wait for the terminal's answers at start
};

// True when the value of COLORTERM announces 24-bit colour.
bool colortermWantsTruecolor(const char* colorterm);

// True when the terminal named by TERM is one known to carry out scroll
// regions (DECSTBM) and the insert/delete-line and -character sequences (IL,
// DL, ICH, DCH) as xterm does: the xterm, screen, tmux, rxvt and vte
// families, the Linux console, kitty, alacritty, foot and st. Anything else,
// an empty or missing TERM among them, is taken to lack them.
bool terminalHasInsertDelete(const char* term);

// Whether to use those sequences: the terminal has them, and `turnedOff`
// (the value of TOVIK_NO_INSERT_DELETE) is missing or empty.
bool insertDeleteWanted(const char* term, const char* turnedOff);

// What the terminal said it offers, from its answers at start.
struct TerminalFeatures {
    bool kittyKeyboard = false;        // answered CSI ? u
    bool synchronizedOutput = false;   // DECRQM 2026 known to it
    bool answered = false;             // its device attributes came back in time
};

// Reads the answers to the start-up queries out of `input`; every byte that
// is no answer (keys typed meanwhile) is left in `input`, in order. Returns
// true once the device attributes answer, the last one asked for, was seen.
bool parseTerminalAnswers(std::string& input, TerminalFeatures& features);

class TerminalDisplay : public DisplayBackend {
public:
    // `fd` is the terminal, open for reading and writing; nothing is sent before `start`.
    explicit TerminalDisplay(int fd, TerminalOptions options = {});
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    // Takes the terminal: raw mode, the alternate screen when asked for, the
    // application keypad, bracketed paste, then asks what the terminal offers
    // and turns on its keyboard protocol. Keys typed during the wait for the
    // answers are appended to `typedAhead` (for the key source). False when
    // `fd` is no terminal (nothing is changed then).
    bool start(std::string* typedAhead = nullptr);
    // Gives the terminal back as it was found: keyboard modes off, cursor
    // shown with the terminal's own shape, the alternate screen left, the
    // settings restored. Without the alternate screen the normal screen is
    // cleared and the cursor put home. `suspend` hands it back the same way.
    void finish();

    // The cursor shape setting may change while the editor runs.
    void setShapeControl(bool on);

    const TerminalFeatures& features() const { return features_; }
    RawMode& rawMode() { return raw_; }
    bool suspended() const { return suspended_; }

    void querySize(int& cols, int& rows) override;
    // The rows `touched` leaves out are not compared, unless the last grid
    // the encoder was given was not the last one presented (a present while
    // the terminal was away, or cut to a shrunk terminal).
    void present(const Cell* cells, int cols, int rows, const CursorState& cursor, const ClusterTable& clusters,
                 const std::uint8_t* touched = nullptr) override;
    void requestSize(int cols, int rows) override;
    void bell() override;
    // `suspend` gives the terminal back as `finish` does; `resume` sets
    // every mode of the editor again, also those a child program may have
    // changed (the alternate screen left on, the mouse reporting, the
    // scrolling region), and the next `present` draws the whole grid.
    void suspend() override;
    void resume() override;
    void showOnUserScreen(const std::string& text) override;
    // With the alternate screen: leaves it for the normal one and back.
    void showUserScreen(bool on) override;
    // Also true once after `resume` when the size changed while suspended.
    bool takeResize() override;

    // The limits of the size reported to the editor.
    static constexpr int kMinCols = 20, kMinRows = 8, kMaxCols = 1000, kMaxRows = 1000;

private:
    std::string enterBytes() const;
    std::string leaveBytes() const;
    void take();  // the modes on, the restore bytes armed
    void send(const std::string& bytes);
    void readAnswers(std::string* typedAhead);

    int fd_;
    TerminalOptions options_;
    RawMode raw_;
    OutputEncoder encoder_;
    TerminalFeatures features_;
    std::string out_;
    std::vector<Cell> clip_;  // the part of a larger grid that fits a shrunk terminal
    bool presentedWhole_ = false;  // the encoder was given the grid of the last present, all of it
    bool started_ = false;
    bool suspended_ = false;
    bool userScreen_ = false;  // the user's screen is shown (showUserScreen)
    int suspendedCols_ = 0, suspendedRows_ = 0;  // the size when the terminal was handed back
    bool resizedMeanwhile_ = false;
};

}  // namespace tovik
