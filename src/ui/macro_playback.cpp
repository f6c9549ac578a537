/*
 * Plays, records and stores keyboard macros that share one record layout, a six-byte header and
 * then the body. FindMacro or SetScrapPlaybackSource picks a source, StartPlayback arms it, and
 * NextMacroByte hands out its body byte by byte through playPos. A recording grows in the scrap
 * record through RecordCode, RecordCommand and RecordMacroBody until StoreRecording appends it to
 * the user's table. The table's used part is its first kMacroTableSize - macroFree bytes, so code
 * that adds or removes an entry must adjust macroFree too.
 */
#include "ui/macro_playback.h"

#include <algorithm>
#include <cstring>

#include "ui/macro_entry.h"
#include "ui/message_boxes.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

std::uint16_t lengthOf(const std::uint8_t* entry) { return macro_entry::get(entry, macro_entry::Length); }

// A view into bytes that UiState holds; it owns nothing.
struct MacroArea {
    const std::uint8_t* bytes;
    int size;
};

MacroArea areaOf(const UiState& ed, MacroSource source) {
    switch (source) {
    case MacroSource::Table:
        return {ed.macros.table.data(), kMacroTableSize};
    case MacroSource::Builtin:
        return {ed.cfg.at(cfg::BuiltinMacros), static_cast<int>(cfg::BuiltinMacros.size)};
    case MacroSource::Scrap:
        return {ed.macros.scrap.data(), kScrapRecordSize};
    case MacroSource::None:
        break;
    }
    return {nullptr, 0};
}

// The offset of the first entry of key and prefix in an area, or -1. The walk
// stops at a length of FFFFh and at an entry that does not fit in the area.
int locateEntry(MacroArea area, std::uint16_t key, std::uint16_t prefix) {
    int pos = 0;
    while (pos + kMacroHeaderSize <= area.size) {
        const std::uint8_t* e = area.bytes + pos;
        std::uint16_t length = lengthOf(e);
        // The filler reads as length FFFFh, so an empty table ends the walk at offset 0. Testing
        // the fit here keeps a found body inside its area.
        if (length == kMacroTableEnd || pos + kMacroHeaderSize + length > area.size) break;
        if (macro_entry::get(e, macro_entry::Key) == key && macro_entry::get(e, macro_entry::Prefix) == prefix)
            return pos;
        // An entry at 0 with a 10-byte body puts the next one at 16.
        pos += kMacroHeaderSize + length;
    }
    return -1;
}

// The entry must be an offset that locateEntry found in the same area, since nothing is checked
// here.
void setSource(UiState& ed, MacroSource source, int entry) {
    MacroArea area = areaOf(ed, source);
    ed.macros.playSource = source;
    ed.macros.playStart = entry + kMacroHeaderSize;
    ed.macros.playLength = lengthOf(area.bytes + entry);
    ed.macros.playPos = 0;
}

// Takes the entry at `entry` out of the user's table; a playback of a later entry
// keeps its place, a playback of the removed entry itself ends.
void removeTableEntry(UiState& ed, int entry) {
    MacroState& m = ed.macros;
    int size = kMacroHeaderSize + lengthOf(m.table.data() + entry);
    int used = kMacroTableSize - m.macroFree;
    // Closes the gap; the ranges may overlap, hence memmove. With used 40, entry 10 and size 12,
    // the 18 bytes at 22 move to 10, and 28 to 39 become filler.
    std::memmove(m.table.data() + entry, m.table.data() + entry + size,
                 static_cast<std::size_t>(used - entry - size));
    // Without fresh filler the walk would run on into stale copies of the moved entries.
    std::fill(m.table.begin() + (used - size), m.table.begin() + used, 0xFF);
    m.macroFree += size;
    if (m.playSource == MacroSource::Table) {
        int playingEntry = m.playStart - kMacroHeaderSize;
        if (playingEntry == entry) {
            StopPlayback(ed);
            // The bytes at playStart now belong to another entry or to the filler.
            m.playSource = MacroSource::None;
        } else if (playingEntry > entry) {
            // playPos counts from the body's start, so only playStart has to follow the move.
            m.playStart -= size;
        }
    }
}

void abandonRecording(UiState& ed) {
    ed.modes.macroRecording = false;
    // Recording and playback share the one pause flag, so it survives only while a playback still
    // runs.
    ed.modes.macroPaused = ed.modes.macroPaused && ed.macros.playing;
    ed.redraw.statusRedraw = true;
    ErrorBox(ed, "Macro too long");
}

}  // namespace

void ClearMacros(UiState& ed) {
    ed.macros.table.fill(0xFF);
    ed.macros.macroFree = kMacroTableSize;
    StopPlayback(ed);
    // The scrap record lies outside the table and keeps its contents, so it may stay the source.
    if (ed.macros.playSource != MacroSource::Scrap) ed.macros.playSource = MacroSource::None;
}

// When nothing matches, the previous playback source is left as it was.
int FindMacro(UiState& ed, std::uint16_t key) {
    std::uint16_t prefix = ed.keyboard.prefixKey;
    int entry = locateEntry(areaOf(ed, MacroSource::Table), key, prefix);
    if (entry >= 0) {
        setSource(ed, MacroSource::Table, entry);
        return kMacroFoundInTable;
    }
    entry = locateEntry(areaOf(ed, MacroSource::Builtin), key, prefix);
    if (entry >= 0) {
        setSource(ed, MacroSource::Builtin, entry);
        return kMacroFoundBuiltin;
    }
    return kMacroNotFound;
}

void SetScrapPlaybackSource(UiState& ed) {
    ed.macros.playSource = MacroSource::Scrap;
    ed.macros.playStart = kMacroHeaderSize;
    // The stored length is a 16-bit value that could exceed the body; the clamp keeps reads inside
    // the record.
    ed.macros.playLength = std::min<int>(ScrapLength(ed), kScrapBodySize);
    ed.macros.playPos = 0;
}

const std::uint8_t* PlaybackBody(const UiState& ed) {
    MacroArea area = areaOf(ed, ed.macros.playSource);
    return area.bytes ? area.bytes + ed.macros.playStart : nullptr;
}

void StartPlayback(UiState& ed) {
    ed.macros.playPos = 0;
    // An empty body never counts as playing.
    ed.macros.playing = ed.macros.playSource != MacroSource::None && ed.macros.playLength > 0;
}

void StopPlayback(UiState& ed) {
    ed.macros.playing = false;
    // While a recording runs, the pause may belong to it and is kept.
    if (!ed.modes.macroRecording) ed.modes.macroPaused = false;
}

void EndPlaybackByCommand(UiState& ed) {
    StopPlayback(ed);
    ed.loop.previousCommandKey = ed.loop.macroStartKey;
}

bool NextMacroByte(UiState& ed, std::uint8_t& byte) {
    MacroState& m = ed.macros;
    const std::uint8_t* body = PlaybackBody(ed);
    // The end is noticed one call late: with playLength 3, three calls deliver bytes and the
    // fourth stops the playback, leaving the caller's byte untouched. Until then playing stays
    // true.
    if (!m.playing || !body || m.playPos < 0 || m.playPos >= m.playLength) {
        StopPlayback(ed);
        return false;
    }
    byte = body[m.playPos++];
    return true;
}

std::uint16_t ScrapLength(const UiState& ed) { return lengthOf(ed.macros.scrap.data()); }
void SetScrapLength(UiState& ed, std::uint16_t length) {
    macro_entry::put(ed.macros.scrap.data(), macro_entry::Length, length);
}
std::uint16_t ScrapKey(const UiState& ed) { return macro_entry::get(ed.macros.scrap.data(), macro_entry::Key); }
void SetScrapKey(UiState& ed, std::uint16_t key) { macro_entry::put(ed.macros.scrap.data(), macro_entry::Key, key); }
std::uint16_t ScrapPrefix(const UiState& ed) {
    return macro_entry::get(ed.macros.scrap.data(), macro_entry::Prefix);
}
void SetScrapPrefix(UiState& ed, std::uint16_t prefix) {
    macro_entry::put(ed.macros.scrap.data(), macro_entry::Prefix, prefix);
}
std::uint8_t* ScrapBody(UiState& ed) { return ed.macros.scrap.data() + kMacroHeaderSize; }

std::uint16_t RecordCode(UiState& ed, std::uint8_t byte) {
    // The menu sets this flag after writing the chosen command into the recording itself, so that
    // the command is not recorded twice as it runs.
    if (ed.macros.recordSkipOnce) {
        ed.macros.recordSkipOnce = false;
        return 1;
    }
    std::uint16_t length = ScrapLength(ed);
    // The last byte accepted goes to index 499 and makes the length 500.
    if (length >= kScrapBodySize) {
        abandonRecording(ed);
        return 0;
    }
    ScrapBody(ed)[length] = byte;
    SetScrapLength(ed, static_cast<std::uint16_t>(length + 1));
    return 1;
}

bool RecordCommand(UiState& ed, CommandCode code, std::uint8_t ch) {
    // Clearing the flag here, before RecordCode sees it, makes the skip cover the character as
    // well as the code.
    if (ed.macros.recordSkipOnce) {  // the whole command, with its character
        ed.macros.recordSkipOnce = false;
        return true;
    }
    if (!RecordCode(ed, code)) return false;
    switch (code) {
    case cmd::TypeChar:
    case cmd::IsCursorChar:
        return RecordCode(ed, ch) != 0;
    case cmd::MacroJumpFalse:
    case cmd::MacroJumpTrue:
    case cmd::MacroJump:
        // A jump typed at the keyboard has no distance of its own: a distance of 2
        // lands on the next command, so the body stays well formed.
        return RecordCode(ed, 2) && RecordCode(ed, 0);
    default:
        return true;
    }
}

bool RecordMacroBody(UiState& ed, const std::uint8_t* body, int length) {
    const int recorded = ScrapLength(ed);
    // All or nothing: after 490 bytes a body of 10 still fits, while one of 11 abandons the
    // recording with none of it copied.
    if (recorded + length > kScrapBodySize) {
        abandonRecording(ed);
        return false;
    }
    std::copy_n(body, length, ScrapBody(ed) + recorded);
    SetScrapLength(ed, static_cast<std::uint16_t>(recorded + length));
    return true;
}

std::uint16_t StoreRecording(UiState& ed) {
    MacroState& m = ed.macros;
    std::uint16_t key = ScrapKey(ed);
    // This key marks the scrap macro, which stays in the scrap record and needs no table entry.
    if (key == kOrdinaryCharIndex) return 0;
    int old = locateEntry(areaOf(ed, MacroSource::Table), key, ScrapPrefix(ed));
    // Removing the old entry first lets its bytes count as free room and keeps one entry per key
    // and prefix.
    if (old >= 0) removeTableEntry(ed, old);
    int length = std::min<int>(ScrapLength(ed), kScrapBodySize);
    // The 2 spare bytes keep an FFFFh length behind the last entry. A 10-byte body needs 18 free
    // bytes but takes 16.
    if (length + kMacroHeaderSize + 2 > m.macroFree) {
        ErrorBox(ed, "Macro table full");
        return 0;
    }
    int end = kMacroTableSize - m.macroFree;
    std::memcpy(m.table.data() + end, m.scrap.data(), static_cast<std::size_t>(kMacroHeaderSize));
    // The copied header holds the unclamped length; the walk needs the one that matches the body
    // copied.
    macro_entry::put(m.table.data() + end, macro_entry::Length, static_cast<std::uint16_t>(length));
    std::memcpy(m.table.data() + end + kMacroHeaderSize, ScrapBody(ed),
                static_cast<std::size_t>(length));
    m.macroFree -= length + kMacroHeaderSize;
    return 1;
}

void ContinueMacroRepeat(UiState& ed) {
    LoopState& loop = ed.loop;
    // A run of the macro is judged by the command that ends it: one that
    // fails on the way (Home at the start of a line) does not stop the
    // repetition.
    if (loop.macroRepeatCount == 0 || ed.macros.playing) return;
    if (loop.commandResult == 0) {
        loop.macroRepeatCount = 0;
        return;
    }
    ed.keyboard.key = loop.macroRepeatKey;
    --loop.macroRepeatCount;
    // FindMacro matches on prefixKey, so a macro on a two-key sequence is found again only with
    // its prefix put back.
    ed.keyboard.prefixKey = ed.keyboard.savedPrefixKey;
    ed.keyboard.commandQueued = true;
}

}  // namespace tovik
