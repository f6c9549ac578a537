// Turns the cell grid into the bytes a terminal needs to show it: only the
// cells that differ from what the terminal shows, the cheapest cursor moves,
// colours as SGR, then the cursor's place, visibility and shape. Where the
// terminal can do it, a band of rows that moved up or down is scrolled in a
// scroll region (DECSTBM with IL/DL), and characters put into or taken out of
// a row are shifted by ICH/DCH, so that only what is really new is sent. The
// encoder writes nothing itself and reads no environment; it only remembers
// what it has told the terminal so far.
//
// A cell's code point goes out as UTF-8, a cluster cell's code points in
// order, and a right half nothing: the wide character before it covers it.
// The encoder knows a character is wide only by the right half beside it.
// A wide character is drawn as a unit, and a cell the terminal blanks when
// one half of a wide character is written over is drawn again. Controls
// never go out as text: a C0 or C1 control or DEL shows as U+FFFD (and among
// a cluster's marks is left out). Rows that hold wide or cluster cells are
// shifted with ICH and DCH only where every terminal is known to leave the
// same: never from inside a wide character, nor taking half of one away.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/platform.h"

namespace tovik {

struct EncoderOptions {
    bool truecolor = false;           // send the VGA palette as RGB instead of the 16 ANSI colours
    bool blink = true;                // attribute bit 7 blinks; off: it selects a bright background
    bool shapeControl = true;         // send cursor shapes (DECSCUSR); off: never
    bool synchronizedOutput = false;  // wrap each update in CSI ?2026h ... CSI ?2026l
    bool insertDelete = true;         // shift rows (DECSTBM, IL, DL) and characters (ICH, DCH); off: rewrite them
    // The screen keeps no scrollback (the alternate screen): lines may be
    // deleted at its top row. On the normal screen some terminals would keep
    // such lines in the user's scrollback, so rows never move up from the top row.
    bool alternateScreen = false;

    friend bool operator==(const EncoderOptions&, const EncoderOptions&) = default;
};

// The VGA palette in PC colour order, as 0xRRGGBB.
inline constexpr std::uint32_t kVgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The ANSI colour number (0..7) of PC colour 0..7: blue and red, cyan and brown trade places.
inline constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class OutputEncoder {
public:
    explicit OutputEncoder(EncoderOptions options = {});

    const EncoderOptions& options() const { return options_; }
    // A change of options makes the next update a full redraw.
    void setOptions(const EncoderOptions& options);

    // Appends to `out` what brings the terminal from the last grid it was sent
    // to `cells` (`cols` x `rows`, row by row) with the cursor as given; the
    // cluster cells are those of `clusters`. Appends nothing when nothing
    // differs. A grid of another size than the last one, or of another
    // cluster table, is drawn in full after clearing the screen. `touched`,
    // when given, has a flag per row: a row whose flag is 0 is taken to be as
    // it was in the last grid, and is not compared.
    void encode(const Cell* cells, int cols, int rows, const CursorState& cursor, const ClusterTable& clusters,
                std::string& out, const std::uint8_t* touched = nullptr);

    // Forget what the terminal shows (after a child program, the entry screen,
    // a resize): the next update clears the screen and draws every cell.
    void invalidate() { valid_ = false; }

private:
    struct Pos {
        int row = 0, col = 0;  // 0-based
    };
    void moveTo(int row, int col, const Cell* cells, std::string& out);
    void setPen(std::uint8_t attr, std::string& out);
    // Sends a cell of a row without clusters or wide characters, and moves the cursor on.
    void putPlain(Cell cell, std::string& out);
    // Sends the character that starts at `row[c]`, narrow or wide, and moves
    // the cursor on: how many cells it covers.
    int putUnit(const Cell* row, int c, std::string& out);
    // The UTF-8 bytes a cell's character takes.
    int cellBytes(Cell cell) const;
    bool looksSame(Cell want, Cell have) const;
    // Draws what differs in row `r`, which holds wide or cluster cells (or did),
    // a wide character as a unit; `all`: every cell.
    void drawUnits(int r, const Cell* cells, bool all, std::string& out);
    // About the bytes that bring a row showing `have[from, to)` (where
    // `unknown` is not set) to `want[from, to)` cell by cell; counting stops
    // once `limit` is reached.
    int rowCost(const Cell* want, const Cell* have, const std::uint8_t* unknown, int from, int to, int limit) const;
    // Scrolls bands of rows that moved in the terminal's own scroll regions;
    // `changed` rows differ from the new grid.
    void moveRows(const Cell* cells, int changed, std::string& out);
    // A move moveRows found: rows [first, last] of the new grid show what
    // rows [first + by, last + by] showed; it saves `net` bytes.
    struct RowMove {
        int by = 0, first = 0, last = 0;
        int net = 0;
        // The scroll region, over both places.
        int top() const { return by > 0 ? first : first + by; }
        int bottom() const { return by > 0 ? last + by : last; }
    };
    // Its steps: the rows put in classes (false: no new row shows what
    // another shown row showed), the best band, sending it, and what the
    // terminal then shows.
    bool classifyRows(const Cell* cells);
    RowMove bestMove(const Cell* cells);
    void considerBand(const Cell* cells, RowMove band, int gain, RowMove& best);
    void sendMove(const RowMove& move, bool& regionSet, std::string& out);
    void applyMove(const RowMove& move);
    void copyShownRow(int from, int to);
    void forgetShownRow(int r);
    // New row i shows what shown row j showed.
    bool showsShown(int i, int j) const { return wantClass_[i] >= 0 && wantClass_[i] == shownClass_[j]; }
    std::uint64_t shownRowHash(int r);
    // Within moveRows, per row: the bytes to update it as it is shown, and to draw it anew.
    int costNow(const Cell* cells, int r);
    int fullCost(const Cell* cells, int r);
    const Cell* wantRow(const Cell* cells, int r) const { return cells + static_cast<std::size_t>(r) * cols_; }
    Cell* shownRow(int r) { return shown_.data() + static_cast<std::size_t>(r) * cols_; }
    std::uint8_t* unknownRow(int r) { return unknown_.data() + static_cast<std::size_t>(r) * cols_; }
    // Shifts the rest of row `r` by ICH or DCH where that saves resending it.
    void shiftCharacters(int r, const Cell* cells, std::string& out);

    EncoderOptions options_;
    bool valid_ = false;  // false: the screen's contents, the pen and the cursor are unknown
    int cols_ = 0, rows_ = 0;
    std::vector<Cell> shown_;
    // Within an update, the cells whose contents on the terminal are not known
    // (what a shift brought in, whose colours differ between terminals), per
    // cell and per row; each is drawn before the update ends, so that between
    // updates none is set.
    std::vector<std::uint8_t> unknown_, rowUnknown_;
    std::vector<std::uint8_t> rowChanged_;  // within an update: the row may differ from what it is to show
    std::vector<Cell> scratch_;  // a row as a candidate shift would leave it
    std::vector<std::uint8_t> scratchUnknown_;
    // For finding rows that moved: the hash of each row shown, where known
    // (kept from one update to the next), and of each row of the new grid.
    std::vector<std::uint64_t> shownHash_, wantHash_;
    std::vector<std::uint8_t> hashKnown_;
    bool wantHashed_ = false;              // wantHash_ holds this update's hashes
    std::vector<std::pair<std::uint64_t, int>> byHash_;  // the rows shown, by hash (then by class)
    std::vector<int> shownClass_, wantClass_;  // within moveRows: rows alike share a class (-1: none)
    std::vector<std::uint8_t> distanceTried_;  // within a round of moveRows: per distance a band may move
    std::vector<int> rowCost_, fullCost_;  // per row: bytes to update it, to draw it anew (-1: not yet counted)
    std::vector<std::uint8_t> allUnknown_;  // a row of which nothing is known, for fullCost_
    std::vector<std::uint8_t> need_;  // within drawUnits: the cells of the row to be drawn
    std::vector<int> needWork_;
    const ClusterTable* clusters_ = nullptr;  // the table of the grid last sent
    std::size_t clustersSeen_ = 0;            // and how many clusters it held then
    bool posKnown_ = false;  // false also after writing into the last column (pending wrap)
    Pos pos_;
    int pen_ = -1;            // the attribute the terminal draws with, -1 unknown
    int cursorVisible_ = -1;  // -1 unknown
    int shape_ = -1;          // CursorShape sent last, -1 unknown
};

}  // namespace tovik
