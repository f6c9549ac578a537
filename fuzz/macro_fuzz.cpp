// Fuzz target: the readers of macro files, and the playback of what they
// read. The input is a macro file; its first byte chooses:
//   bit 0  the right seven-byte header goes in front of the rest, so that the
//          fuzzer spends its time past the header check
//   bits 1-7  seed the results the played commands report (a jump or quit
//          then follows them) and the reader modes the playback runs in
// Besides the sanitizers' faults it checks that
//  - the table reader keeps only whole entries: they fill the table's used
//    part exactly, the rest is FFh, at least two free bytes stay, and the
//    configuration changes only in the key table and the two-key table, which
//    stays well formed;
//  - a table read is the file's bytes: written out it gives the header and
//    those bytes, and read back it gives the same table and bindings;
//  - the first-entry reader (-E) arms the scrap macro only with an entry whose
//    body came whole;
//  - playing any entry read, or the scrap macro, stays inside its body and
//    ends (a macro that loops is cut off after a bounded number of commands).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "edit/hand_built_file.h"
#include "harness.h"
#include "ui/key_reader.h"
#include "ui/macro_commands.h"
#include "ui/macro_entry.h"
#include "ui/macro_files.h"
#include "ui/macro_playback.h"

namespace {

using tovik::CommandCode;
using tovik::Editor;
namespace cmd = tovik::cmd;
namespace cfg = tovik::cfg;
namespace me = tovik::macro_entry;

constexpr std::uint8_t kAddHeader = 0x01;
constexpr int kCommandsPerPlayback = 3000;
constexpr int kEntriesPlayed = 16;
constexpr int kEscapesQueued = 4;  // for the boxes a read or a playback may open

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "macro fuzz: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// One editor for every input, put back to its start before each.
struct Bench {
    tovik::test::TestEditor t;
    tovik::ConfigBlock shipped = tovik::ConfigBlock::defaults();

    Bench() { tovik::test::openHandBuiltFile(t.ed, 80, 24); }

    void reset() {
        Editor& ed = t.ed;
        ed.cfg = shipped;
        tovik::ClearMacros(ed);
        ed.macros.scrap.fill(0);
        ed.macros.recordSkipOnce = false;
        ed.modes = tovik::StatusModes{};
        ed.keyboard.scrapAtStart = false;
        ed.keyboard.prefixKey = ed.keyboard.savedPrefixKey = 0;
        ed.keyboard.typeAheadLength = ed.keyboard.typeAheadPos = 0;
        ed.keyboard.commandQueued = false;
        ed.loop.macroRepeatCount = 0;
        ed.redraw.screenOff = false;
        escapes();
    }
    void escapes() {
        t.keyboard.clear();
        for (int i = 0; i < kEscapesQueued; ++i) t.keyboard.press("Esc");
    }
};

std::string tableBytes(const Editor& ed) {
    return std::string(reinterpret_cast<const char*>(ed.macros.table.data()),
                       static_cast<std::size_t>(tovik::kMacroTableSize - ed.macros.macroFree));
}

bool sameBytes(const tovik::ConfigBlock& a, const tovik::ConfigBlock& b, std::size_t from, std::size_t to) {
    return std::equal(a.bytes().begin() + static_cast<std::ptrdiff_t>(from),
                      a.bytes().begin() + static_cast<std::ptrdiff_t>(to),
                      b.bytes().begin() + static_cast<std::ptrdiff_t>(from));
}

// The configuration differs from the shipped one only in the two binding tables.
void checkConfiguration(const Bench& b) {
    const tovik::ConfigBlock& now = b.t.ed.cfg;
    const std::size_t k0 = cfg::KeyTable.offset, k1 = cfg::KeyTable.end();
    const std::size_t t0 = cfg::TwoKeyTable.offset, t1 = cfg::TwoKeyTable.end();
    check(k1 <= t0 || t1 <= k0, "the binding tables overlap");
    const std::size_t lo0 = std::min(k0, t0), lo1 = std::min(k1, t1), hi0 = std::max(k0, t0), hi1 = std::max(k1, t1);
    check(sameBytes(now, b.shipped, 0, lo0) && sameBytes(now, b.shipped, lo1, hi0) &&
              sameBytes(now, b.shipped, hi1, tovik::ConfigBlock::kSize),
          "a read changed the configuration outside the binding tables");
    // The two-key table ends with its end mark, inside its 256 bytes.
    const std::uint8_t* t = now.at(cfg::TwoKeyTable);
    std::size_t pos = 0;
    for (;;) {
        check(pos + 2 <= cfg::TwoKeyTable.size, "the two-key table lost its end mark");
        if ((t[pos] | t[pos + 1]) == 0) break;
        pos += 3 + 3 * std::size_t{t[pos + 2]};
    }
}

// The table's used part is whole entries, the rest filler.
void checkTable(const Editor& ed) {
    const tovik::MacroState& m = ed.macros;
    const int used = tovik::kMacroTableSize - m.macroFree;
    check(used >= 0 && used <= tovik::kMacroTableSize - 2, "MacroFree out of range");
    int pos = 0;
    while (pos < used) {
        check(pos + static_cast<int>(me::Body) <= used, "an entry header past the used part");
        const std::uint16_t length = me::get(m.table.data() + pos, me::Length);
        check(length != tovik::kMacroTableEnd, "an end mark inside the used part");
        pos += static_cast<int>(me::Body) + length;
    }
    check(pos == used, "an entry runs past the used part");
    check(std::all_of(m.table.begin() + used, m.table.end(), [](std::uint8_t x) { return x == 0xFF; }),
          "the free part of the table is not filler");
}

// The playback source lies inside its area and the read position inside the body.
void checkPlayback(const Editor& ed) {
    const tovik::MacroState& m = ed.macros;
    if (!m.playing) return;
    int area = 0;
    switch (m.playSource) {
    case tovik::MacroSource::Table: area = tovik::kMacroTableSize; break;
    case tovik::MacroSource::Builtin: area = static_cast<int>(cfg::BuiltinMacros.size); break;
    case tovik::MacroSource::Scrap: area = tovik::kScrapRecordSize; break;
    case tovik::MacroSource::None: fail("playing from nowhere");
    }
    check(m.playStart >= 0 && m.playLength >= 0 && m.playStart + m.playLength <= area, "a body outside its area");
    check(m.playPos >= 0 && m.playPos <= m.playLength, "a read position outside the body");
}

// Plays what is set up as the playback source through the key reader; the
// jumps, quits and the scrap macro run their handlers, every other command
// reports the result the seed gives it.
void play(Bench& b, std::uint8_t seed) {
    Editor& ed = b.t.ed;
    b.escapes();
    tovik::StartPlayback(ed);
    std::uint32_t bits = seed * 0x9E3779B1u;
    try {
        for (int i = 0; i < kCommandsPerPlayback && ed.macros.playing; ++i) {
            bits = bits * 1103515245u + 12345u;
            const tovik::ReaderMode mode = (bits >> 16) % 3 == 0 ? tovik::kPromptMode : tovik::kEditingMode;
            const CommandCode c = tovik::GetCommand(ed, mode).command;
            checkPlayback(ed);
            const auto result = static_cast<std::uint16_t>((bits >> 24) & 1);
            switch (c) {
            case cmd::MacroJumpFalse: ed.loop.commandResult = tovik::MacroJumpFalse(ed); break;
            case cmd::MacroJumpTrue: ed.loop.commandResult = tovik::MacroJumpTrue(ed); break;
            case cmd::MacroJump: ed.loop.commandResult = tovik::MacroJump(ed); break;
            case cmd::MacroQuitTrue: ed.loop.commandResult = tovik::MacroQuitTrue(ed); break;
            case cmd::MacroQuitFalse: ed.loop.commandResult = tovik::MacroQuitFalse(ed); break;
            case cmd::ExecuteScrap: b.escapes(); ed.loop.commandResult = tovik::ExecuteScrap(ed); break;
            default: ed.loop.commandResult = result; break;
            }
            checkPlayback(ed);
        }
    } catch (const tovik::KeyScriptEnded&) {
        // A box or a pause waited for keys beyond those queued.
    }
    tovik::StopPlayback(ed);
    ed.modes = tovik::StatusModes{};
}

void readTable(Bench& b, const std::string& file, std::uint8_t seed) {
    Editor& ed = b.t.ed;
    b.t.file("/home/user/m.mac", file);
    std::uint16_t result = 0;
    try {
        result = tovik::ReadMacroFile(ed, "m.mac");
    } catch (const tovik::KeyScriptEnded&) {
        fail("a read left a box open");
    }
    checkTable(ed);
    checkConfiguration(b);
    if (result != 1) return;

    // The table is the bytes after the header, up to where its entries end.
    const std::string table = tableBytes(ed);
    check(file.compare(tovik::kMacroFileHeaderSize, table.size(), table) == 0, "the table is not the file's bytes");
    const tovik::ConfigBlock bound = ed.cfg;
    if (!table.empty()) {
        b.escapes();
        check(tovik::WriteMacroFile(ed, "/home/user/w.mac") == tovik::MacroWriteResult::Written, "write failed");
        check(b.t.fileText("/home/user/w.mac") == file.substr(0, tovik::kMacroFileHeaderSize) + table,
              "the file written is not the header and the table");
        // Read into an editor as it starts: the same bindings come of it.
        b.escapes();
        ed.cfg = b.shipped;
        check(tovik::ReadMacroFile(ed, "w.mac") == 1, "the file written does not read back");
        check(tableBytes(ed) == table, "read back, the table differs");
        check(ed.cfg.bytes() == bound.bytes(), "read back, the bindings differ");
    }

    // Play the first entries, each found as the key reader finds it.
    int pos = 0;
    const int used = static_cast<int>(table.size());
    for (int n = 0; n < kEntriesPlayed && pos < used; ++n) {
        const std::uint8_t* e = ed.macros.table.data() + pos;
        const std::uint16_t length = me::get(e, me::Length);
        ed.keyboard.prefixKey = me::get(e, me::Prefix);
        if (tovik::FindMacro(ed, me::get(e, me::Key)) != tovik::kMacroNotFound) play(b, seed);
        checkTable(ed);
        pos += static_cast<int>(me::Body) + length;
    }
}

void readFirstEntry(Bench& b, const std::string& file, std::uint8_t seed) {
    Editor& ed = b.t.ed;
    b.reset();
    b.t.file("/home/user/m.mac", file);
    try {
        tovik::ReadStartupMacro(ed, "m.mac");
    } catch (const tovik::KeyScriptEnded&) {
        fail("the first-entry reader left a box open");
    }
    checkConfiguration(b);
    if (!ed.keyboard.scrapAtStart) return;
    check(file.size() > tovik::kMacroFileHeaderSize, "the scrap macro armed from a header alone");
    const std::size_t bytes = std::min(file.size() - tovik::kMacroFileHeaderSize, std::size_t{tovik::kScrapRecordSize});
    const std::uint16_t length = tovik::ScrapLength(ed);
    check(bytes >= me::Body, "the scrap macro armed without a whole entry header");
    check(length == tovik::kMacroTableEnd || length > tovik::kScrapBodySize || me::Body + length <= bytes,
          "the scrap macro armed with a body cut short");
    ed.keyboard.scrapAtStart = false;
    b.escapes();
    if (tovik::ExecuteScrap(ed) != 0) play(b, seed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench bench;
    if (size == 0) return 0;
    const std::uint8_t settings = data[0];
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (settings & kAddHeader)
        file.insert(0, reinterpret_cast<const char*>(bench.shipped.bytes().data()), tovik::kMacroFileHeaderSize);
    bench.reset();
    readTable(bench, file, settings);
    readFirstEntry(bench, file, settings);
    return 0;
}
