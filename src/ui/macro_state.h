// Keyboard macros: the user's macro table, the scrap record that receives every
// recording, and the state of the recording and of the playback.
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

inline constexpr int kMacroTableSize = 4096;
// An entry: length (16 bits), key index (16), prefix key index (16), body.
inline constexpr int kMacroHeaderSize = 6;
inline constexpr std::uint16_t kMacroTableEnd = 0xFFFF;  // a length of FFFFh ends a table
inline constexpr int kScrapBodySize = 500;
inline constexpr int kScrapRecordSize = kMacroHeaderSize + kScrapBodySize;

// What SaveSettings keeps for RestoreSettings.
struct SavedSettings {
    bool held = false;  // SaveSettings ran: there is something to put back
    bool screenOff = false;
    bool sound = false;
    bool wordWrap = false;
    bool autoIndent = false;
    bool insertMode = false;
};

// Where the macro being played lives.
enum class MacroSource : std::uint8_t { None, Table, Builtin, Scrap };

struct MacroState {
    MacroState() { table.fill(0xFF); }

    std::array<std::uint8_t, kMacroTableSize> table;  // entries, then FFh filler
    int macroFree = kMacroTableSize;
    // Header and body of the recording (or of the scrap macro); key 7FFFh for the scrap macro.
    std::array<std::uint8_t, kScrapRecordSize> scrap{};

    // Recording and pausing are shown on the status line: their flags are
    // the screen's StatusModes (macroRecording, macroPaused).
    bool playing = false;
    bool recordSkipOnce = false;

    // The playback source, set by FindMacro or for the scrap macro: the area, the
    // offset of the entry's body in it, the body length, and the read position
    // (0 = the first body byte; the last body byte is at playLength - 1).
    MacroSource playSource = MacroSource::None;
    int playStart = 0;
    int playLength = 0;
    int playPos = 0;

    SavedSettings saved;
};

}  // namespace tovik
