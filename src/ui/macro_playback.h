// The macro services the key reader needs: finding a key's macro, starting and
// stopping a playback, reading the body, and feeding and storing a recording.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/command_codes.h"

namespace tovik {

struct UiState;

inline constexpr int kMacroFoundInTable = 0;
inline constexpr int kMacroFoundBuiltin = 1;
inline constexpr int kMacroNotFound = 2;

// Empties the user's macro table and stops any playback.
void ClearMacros(UiState& ed);

// Looks for the macro of `key` whose prefix equals the current PrefixKey, first in
// the user's table, then in the built-in macros. A found entry becomes the
// playback source (without starting the playback).
int FindMacro(UiState& ed, std::uint16_t key);

// Makes the scrap macro the playback source (without starting it).
void SetScrapPlaybackSource(UiState& ed);

// The body of the playback source, or null when there is none.
const std::uint8_t* PlaybackBody(const UiState& ed);

// Starts playing the source from its first byte; stops a playback (a pause that
// belonged to it ends too).
void StartPlayback(UiState& ed);
void StopPlayback(UiState& ed);
// A command of the macro ends its playback (a quit taken, a jump out of the
// body): the macro as a whole is then what RepeatCmd repeats, as after its
// last command.
void EndPlaybackByCommand(UiState& ed);
// Pauses a recording or a playback: false when there is none, or when it is
// paused already.
bool PauseMacro(UiState& ed);

// Takes the next body byte of the playback; false (and the playback stopped) when
// the read position lies outside the body.
bool NextMacroByte(UiState& ed, std::uint8_t& byte);

// The scrap record that receives the recording.
std::uint16_t ScrapLength(const UiState& ed);
void SetScrapLength(UiState& ed, std::uint16_t length);
std::uint16_t ScrapKey(const UiState& ed);
void SetScrapKey(UiState& ed, std::uint16_t key);
std::uint16_t ScrapPrefix(const UiState& ed);
void SetScrapPrefix(UiState& ed, std::uint16_t prefix);
std::uint8_t* ScrapBody(UiState& ed);

// Appends one byte to the recording: 1 stored (or skipped once), 0 refused (the
// recording is abandoned with "Macro too long").
std::uint16_t RecordCode(UiState& ed, std::uint8_t byte);
// Appends a command as the key reader delivers it, with the bytes that belong to
// it in a macro body; false when the recording refused it.
bool RecordCommand(UiState& ed, CommandCode code, std::uint8_t ch);
// Appends a macro's body to the recording: false when that makes it too long
// (the recording is then abandoned with "Macro too long").
bool RecordMacroBody(UiState& ed, const std::uint8_t* body, int length);
// A paste goes into the recording as the keys it was: a TypeChar a byte, a
// Return a line break (LF, CR or CR LF). False when the recording ended for it.
bool RecordPaste(UiState& ed, std::string_view text);
// Binds the finished recording to its key in the user's table: 1 stored, 0 not
// (the scrap macro, or "Macro table full").
std::uint16_t StoreRecording(UiState& ed);

// MacroRecord from the editing mode while not recording: asks for the key (a
// key, a two-key sequence, or Enter for the scrap macro) and starts the
// recording (1), or cancels (0).
std::uint16_t StartRecording(UiState& ed);
// MacroRecord while recording: ends the recording and stores it.
void EndRecording(UiState& ed);

// After each command while RepeatCmd repeats a macro: once the macro has
// stopped playing, plays it again through the pending command while
// repetitions are left, or ends the repetition when the command that ended
// the run failed.
void ContinueMacroRepeat(UiState& ed);

}  // namespace tovik
