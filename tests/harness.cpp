/*
 * Drives a whole editor from a queue of scripted keys over an in-memory screen and reads the
 * result back as text. Key names and characters become 16-bit key words that wait in ScriptedKeys
 * until the editor reads them; the grid it draws arrives through present(), and row(), text() and
 * contains() turn that copy into strings. An empty queue makes readKeyWord() throw KeyScriptEnded,
 * which run(), runLoop(), runCommand() and commands() catch, so a script needs no key that quits.
 * Bindings and macros go straight into the editor's tables and must be there before the keys that
 * use them are read.
 */
#include "harness.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "base/cp437.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "base/key_names.h"
#include "ui/key_reader.h"
#include "text/unicode.h"
#include "ui/macro_state.h"

namespace tovik::test {

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    // tolower() is undefined for negative values, which a plain char above 7Fh may have, hence the
    // cast.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

std::uint16_t keyWordOfChar(std::uint8_t ch) {
    switch (ch) {
    case '\n': return 0x1C0D;
    case '\t': return 0x0F09;
    case '\b': return 0x0E08;
    case 0x1B: return 0x011B;
    default: break;
    }
    if (ch >= 0x20 && ch < 0x7F) {
        char c = static_cast<char>(ch);
        // A printable character is looked up as a one-letter key name; one the table lacks falls
        // through to the word with scan code 0.
        if (auto word = keyWordByName(std::string_view(&c, 1))) return *word;
    }
    return ch;  // scan code 0
}

std::uint16_t keyWordOf(std::string_view name) {
    if (auto word = keyWordByName(name)) return *word;
    throw std::invalid_argument("unknown key name: " + std::string(name));
}

// --- Cells

char glyphChar(Cell cell) {
    const int byte = (cell & kCellFlags) == 0 ? unicodeToCp437(static_cast<char32_t>(cellCode(cell))) : -1;
    return byte < 0 ? '?' : static_cast<char>(byte);
}

// The string can be shorter than n, since a right half is skipped: 'a', a wide character and its
// right half give "a?". GridText() skips nothing, so there an offset in the string is still a
// column offset.
std::string glyphString(const Cell* cells, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        if (!isRightHalf(cells[i])) s += glyphChar(cells[i]);
    return s;
}

Cell GridCell(const Editor& ed, int col, int row) {
    // No bounds check: col and row must lie on the screen. At 80 columns, col 3 of row 2 is index
    // 80 + 3 - 1 = 82.
    return ed.video.cells[static_cast<std::size_t>((row - 1) * ed.video.screenCols + col - 1)];
}

std::string GridText(const Editor& ed, int row, int col, int n) {
    // `end` is inclusive. On 80 columns, col 78 with n = 5 is cut from 82 to 80 and gives three
    // characters; n = 0 gives none.
    const int end = n < 0 ? ed.video.screenCols : std::min(col + n - 1, ed.video.screenCols);
    std::string s;
    for (int c = col; c <= end; ++c) s += glyphChar(GridCell(ed, c, row));
    return s;
}

bool GridShows(const Editor& ed, std::string_view text) {
    for (int r = 1; r <= ed.video.screenRows; ++r)
        if (GridText(ed, r).find(text) != std::string::npos) return true;
    return false;
}

std::string utf8String(const Cell* cells, int n, const ClusterTable* clusters) {
    std::string s;
    const ClusterTable none;
    for (int i = 0; i < n; ++i) {
        char32_t one;
        for (char32_t cp : (clusters != nullptr ? *clusters : none).codePoints(cells[i], one)) {
            std::uint8_t b[4];
            s.append(reinterpret_cast<const char*>(b), static_cast<std::size_t>(unicode::encode(cp, b)));
        }
    }
    return s;
}

// --- MemoryDisplay

MemoryDisplay::MemoryDisplay(int c, int r) : cols(c), rows(r) {}

void MemoryDisplay::present(const Cell* cells, int c, int r, const CursorState& cur, const ClusterTable& clusters,
                            const std::uint8_t* touched) {
    // The marks say what changed since the last present, which is what `shown` holds unless that one was
    // not taken.
    const bool told = tookLast_;
    // Cleared before the early return, so a present skipped under the user's screen leaves it
    // false and the next one is not compared with a stale `shown`.
    tookLast_ = false;
    if (showingUserScreen) return;
    if (touched != nullptr && told && c == shownCols && r == shownRows) {
        const std::size_t width = static_cast<std::size_t>(c);
        for (int y = 0; y < r; ++y) {
            const Cell* row = cells + static_cast<std::size_t>(y) * width;
            const Cell* was = shown.data() + static_cast<std::size_t>(y) * width;
            // Adds 1 only for a row marked untouched whose cells differ; a row marked touched
            // without a change costs nothing.
            untoldRows += !touched[y] && !std::equal(row, row + width, was);
        }
    }
    tookLast_ = true;
    shown.assign(cells, cells + static_cast<std::size_t>(c) * static_cast<std::size_t>(r));
    if (clusters.size() != shownClusters.size()) shownClusters = clusters;  // the table only grows
    shownCols = c;
    shownRows = r;
    cursor = cur;
    ++presents;
}

// A refused request is still counted. An accepted one does not set resized_, so takeResize()
// reports only sizes set through resize().
void MemoryDisplay::requestSize(int c, int r) {
    ++requests;
    if (!acceptResize) return;
    cols = c;
    rows = r;
}

// Reading clears the flag: two resizes before one call are reported once.
bool MemoryDisplay::takeResize() {
    bool r = resized_;
    resized_ = false;
    return r;
}

void MemoryDisplay::resize(int c, int r) {
    cols = c;
    rows = r;
    resized_ = true;
}

Cell MemoryDisplay::cell(int col, int row) const {
    // The bounds are those of the last present, not cols and rows, which may already hold a newer
    // size.
    if (col < 1 || row < 1 || col > shownCols || row > shownRows) return kBlankCell;
    return shown[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(shownCols) +
                 static_cast<std::size_t>(col - 1)];
}

char32_t MemoryDisplay::codePoint(int col, int row) const {
    char32_t one;
    const std::u32string_view points = shownClusters.codePoints(cell(col, row), one);
    return points.empty() ? 0 : points[0];
}

namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// A row off the screen and a blank row both give "". After a wide character, an offset in the
// string falls behind the column, as right halves add nothing.
std::string MemoryDisplay::row(int r) const {
    if (r < 1 || r > shownRows) return {};
    return trimmed(glyphString(shown.data() + static_cast<std::size_t>(r - 1) * shownCols, shownCols));
}

std::string MemoryDisplay::utf8Row(int r) const {
    if (r < 1 || r > shownRows) return {};
    return trimmed(utf8String(shown.data() + static_cast<std::size_t>(r - 1) * shownCols, shownCols, &shownClusters));
}

std::string MemoryDisplay::text() const {
    std::string s;
    for (int r = 1; r <= shownRows; ++r) s += row(r) + '\n';
    return s;
}

std::string MemoryDisplay::utf8Text() const {
    std::string s;
    for (int r = 1; r <= shownRows; ++r) s += utf8Row(r) + '\n';
    return s;
}

// Rows are searched with trailing blanks removed, so "abc " is not found where "abc" ends its row.
bool MemoryDisplay::contains(std::string_view s) const {
    for (int r = 1; r <= shownRows; ++r)
        if (row(r).find(s) != std::string::npos) return true;
    return false;
}

// --- ScriptedKeys

void ScriptedKeys::keys(std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c != '<') {
            word(keyWordOfChar(static_cast<std::uint8_t>(c)));
            continue;
        }
        if (i + 1 < script.size() && script[i + 1] == '<') {
            word(keyWordOfChar('<'));
            ++i;
            continue;
        }
        std::size_t close = script.find('>', i + 2);  // a name is never empty: "<>>" is '>'
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed key name in script: " + std::string(script));
        // In "<F7>x" with i = 0, close is 3 and the name is the 2 characters from 1; setting i to
        // 3 lets the loop go on at 'x'.
        std::string_view name = script.substr(i + 1, close - i - 1);
        if (lower(name) == "break")
            breakKey();
        else
            press(name);
        i = close;
    }
}

void ScriptedKeys::type(std::string_view text) {
    for (char c : text) word(keyWordOfChar(static_cast<std::uint8_t>(c)));
}

void ScriptedKeys::paste(std::string_view text) {
    for (char c : text) items_.push_back({keyWordOfChar(static_cast<std::uint8_t>(c)), false, true});
    // Only the last word ends the paste, so two pastes queued in a row stay apart. With empty text
    // nothing was queued, and back() might not exist or might belong to an earlier item.
    if (!text.empty()) items_.back().endsPaste = true;
}

// Goes on with a paste whose first word readKeyWord() has already returned; with none open it
// takes nothing and returns true.
bool ScriptedKeys::takePaste(std::string& text, std::size_t most) {
    std::size_t taken = 0;
    bool took = false;
    while (pasteOpen_ && !items_.empty() && items_.front().pasted && !items_.front().isBreak) {
        const int b = pastedByte(items_.front().word);
        // Never between the CR and the LF of a line end.
        const bool afterCr = !text.empty() && text.back() == '\r' && b == '\n';
        // `most` limits the whole of `text`, mostPerTake this call alone. Bytes from 80h up pass
        // both limits so that no UTF-8 character is split: with mostPerTake 1, "a" followed by a
        // two-byte character is taken as 3 bytes. Words without a byte are consumed and add
        // nothing.
        if ((text.size() >= most || taken >= mostPerTake) && b >= 0 && b < 0x80 && !afterCr) break;
        pasteOpen_ = !items_.front().endsPaste;
        items_.pop_front();
        if (b >= 0) text.push_back(static_cast<char>(b));
        ++taken;
        took = true;
    }
    takes += took;
    return !pasteOpen_;
}

// Moves Breaks at the head of the queue into the latch; several in a row become one.
void ScriptedKeys::skipBreaks() {
    while (!items_.empty() && items_.front().isBreak) {
        breakLatched_ = true;
        items_.pop_front();
    }
}

bool ScriptedKeys::keyAvailable() {
    // Comes before skipBreaks(), so a hidden check leaves a queued Break where it is.
    if (unseenChecks > 0) {
        --unseenChecks;
        return false;
    }
    skipBreaks();
    return !items_.empty();
}

std::uint16_t ScriptedKeys::readKeyWord() {
    skipBreaks();
    if (items_.empty()) throw KeyScriptEnded();
    Item item = items_.front();
    items_.pop_front();
    pasting_ = item.pasted;
    // For a paste of one word pasting_ is true but pasteOpen_ false: nothing is left for
    // takePaste().
    pasteOpen_ = item.pasted && !item.endsPaste;
    return item.word;
}

bool ScriptedKeys::pollBreak() {
    ++polls;
    // breakAtPoll(2) counts to 1 at the first poll and to 0 at the second, which returns true; 0
    // means off. A latched or queued Break is left for a later poll.
    if (breakAtPoll_ > 0 && --breakAtPoll_ == 0) return true;
    skipBreaks();
    bool b = breakLatched_;
    breakLatched_ = false;
    return b;
}

// --- TestEditor

namespace {
constexpr std::size_t kTestHeapUnits = (16u << 20) / 16;  // a 16 MiB arena
}

TestEditor::TestEditor(int cols, int rows) : TestEditor(ConfigBlock::defaults(), cols, rows) {}

TestEditor::TestEditor(const ConfigBlock& config, int cols, int rows)
    : display(cols, rows), ed(Platform{display, keyboard, fs, clock, processes, &printers}, config) {
    fs.addDirectory("/home/user");
    fs.changeDir("/home/user");
    // runLoop(), runCommand() and command() do not pass through RunEditor(), so the arena has to
    // exist from here on.
    ed.heap.create(0, kTestHeapUnits);  // start-up keeps an arena that exists already
    ed.keyboard.literalScanCode = ed.cfg.byte(cfg::LiteralScanCode);
}

TestEditor& TestEditor::press(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) keyboard.press(n);
    return *this;
}

TestEditor& TestEditor::file(const std::string& name, const std::string& contents) {
    fs.addFile(name, contents);
    return *this;
}

bool TestEditor::exists(const std::string& name) const { return fs.exists(name); }

std::string TestEditor::fileText(const std::string& name) const {
    return fs.contents(name).value_or(std::string());
}

std::uint16_t TestEditor::keyIndex(std::string_view keyName) const {
    return KeyIndex(ed, keyWordOf(keyName));
}

void TestEditor::bind(std::string_view keyName, CommandCode c) { bindIndex(keyIndex(keyName), c); }

void TestEditor::bindIndex(std::uint16_t index, CommandCode c) {
    if (index >= kKeyIndexCount) throw std::invalid_argument("not a key-table index");
    ed.cfg.at(cfg::KeyTable)[index] = c;
}

void TestEditor::unbindAll() {
    std::fill_n(ed.cfg.at(cfg::KeyTable), cfg::KeyTable.size, cmd::NoOp);
    // A zero index word ends the two-key table and FFh FFh the macros, so these fills leave both
    // empty for bindTwoKey() and addMacro().
    std::fill_n(ed.cfg.at(cfg::TwoKeyTable), cfg::TwoKeyTable.size, 0);
    std::fill_n(ed.cfg.at(cfg::BuiltinMacros), cfg::BuiltinMacros.size, 0xFF);
}

void TestEditor::bindTwoKey(std::string_view first,
                            std::initializer_list<std::pair<std::string_view, CommandCode>> pairs) {
    std::uint8_t* t = ed.cfg.at(cfg::TwoKeyTable);
    std::size_t pos = 0;
    while (pos + 3 <= cfg::TwoKeyTable.size && (t[pos] | t[pos + 1]) != 0) pos += 3 + 3 * t[pos + 2];
    // A group takes a 2-byte index, a count byte and 3 bytes a pair, plus the 2-byte zero that
    // ends the table: 11 bytes for two pairs. The check precedes every write, so a full table
    // stays unchanged.
    if (pos + 5 + 3 * pairs.size() > cfg::TwoKeyTable.size)
        throw std::length_error("the two-key table is full");
    auto put = [&](std::uint16_t v) {
        t[pos++] = static_cast<std::uint8_t>(v & 0xFF);
        t[pos++] = static_cast<std::uint8_t>(v >> 8);
    };
    bindIndex(keyIndex(first), cmd::TwoKeyPrefix);
    put(keyIndex(first));
    t[pos++] = static_cast<std::uint8_t>(pairs.size());
    for (const auto& [second, c] : pairs) {
        // Second keys are read with letters turned into their Ctrl form.
        std::uint16_t word = keyWordOf(second);
        std::uint8_t ch = word & 0xFF;
        // The scan code stays and the letter becomes its control code: 'k' (6Bh) gives 4Bh - 41h +
        // 1 = 0Bh.
        if (std::isalpha(ch)) word = static_cast<std::uint16_t>((word & 0xFF00) | (std::toupper(ch) - 'A' + 1));
        put(KeyIndex(ed, word));
        t[pos++] = c;
    }
    // Ends the table; the next call finds this zero and puts its group over it.
    put(0);
}

void TestEditor::addMacro(std::uint16_t index, std::uint16_t prefix, std::vector<std::uint8_t> body,
                          bool builtin) {
    std::uint8_t* area = builtin ? ed.cfg.at(cfg::BuiltinMacros) : ed.macros.table.data();
    std::size_t size = builtin ? cfg::BuiltinMacros.size : kMacroTableSize;
    std::size_t pos = 0;
    // Steps over entries by their stored length, low byte first: 2Ch 01h is a body of 300 bytes.
    // The walk stops at FFh FFh.
    while (pos + kMacroHeaderSize <= size && (area[pos] & area[pos + 1]) != 0xFF)
        pos += kMacroHeaderSize + (area[pos] | (area[pos + 1] << 8));
    // The 2 spare bytes keep room for the end mark, which is not written here: the area behind the
    // last entry must already hold FFh.
    if (pos + kMacroHeaderSize + body.size() + 2 > size) throw std::length_error("macro area full");
    std::uint16_t header[3] = {static_cast<std::uint16_t>(body.size()), index, prefix};
    for (std::uint16_t v : header) {
        area[pos++] = static_cast<std::uint8_t>(v & 0xFF);
        area[pos++] = static_cast<std::uint8_t>(v >> 8);
    }
    std::copy(body.begin(), body.end(), area + pos);
    if (!builtin) ed.macros.macroFree -= static_cast<int>(kMacroHeaderSize + body.size());
}

int TestEditor::run(const std::vector<std::string>& args) {
    try {
        return RunEditor(ed, args);
    } catch (const KeyScriptEnded&) {
        return kScriptEnded;
    }
}

bool TestEditor::runLoop() {
    try {
        RunMainLoop(ed);
        return true;
    } catch (const KeyScriptEnded&) {
        return false;
    }
}

bool TestEditor::runCommand(CommandCode c) {
    // Both are needed: the command itself, and the flag that it is waiting, so the pass starts
    // with it; keys it asks for come from the script.
    SetKeyCommand(ed, c);
    SetPendingCommand(ed, true);
    try {
        MainLoopPass(ed);
        return true;
    } catch (const KeyScriptEnded&) {
        return false;
    }
}

// Does not catch KeyScriptEnded: with no command left in the script the exception reaches the
// caller.
CommandCode TestEditor::command(int mode) { return GetCommand(ed, static_cast<ReaderMode>(mode)).command; }

std::vector<CommandCode> TestEditor::commands(int mode) {
    std::vector<CommandCode> r;
    try {
        // Ends only by the exception; `r` stands outside the try, so the commands read so far are
        // kept.
        for (;;) r.push_back(GetCommand(ed, static_cast<ReaderMode>(mode)).command);
    } catch (const KeyScriptEnded&) {
    }
    return r;
}

// A digit also starts a word, so "2nd line" gives 2ndLine, and an apostrophe splits one: "line's
// end" gives LineSEnd. Descriptions that differ only in dropped characters get the same name.
std::string NameFromDescription(const char* what) {
    std::string name;
    bool wordStart = true;
    for (const char* p = what; *p != '\0'; ++p) {
        const char c = *p;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return name;
}

}  // namespace tovik::test
