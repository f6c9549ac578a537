// The key reader's state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/key_record.h"

namespace tovik {

struct KeyboardState {
    // The key being read: filled by the reader for every key, and the command
    // queued for it with its key.
    KeyRecord key;
    // A command is queued for the reader (a menu chose it, a typed character
    // gave back the key after it, a macro's repetition goes on): `key` holds it.
    bool commandQueued = false;
    std::uint8_t literalScanCode = 0;
    std::uint16_t prefixKey = 0;
    std::uint16_t savedPrefixKey = 0;
    std::array<std::uint8_t, 80> typeAhead{};
    int typeAheadLength = 0;
    int typeAheadPos = 0;
    bool scrapAtStart = false;
    // The command being read came from text pasted into the terminal: it is
    // typed as it stands, without indentation, wrapping or bracket pairs.
    bool pastedKey = false;
    // The text of the paste the key came from, taken whole by the key reader
    // in the editing loop: TypeChar puts it in as one edit. `pasteGoesOn`:
    // the paste came in parts, and more of it follows.
    std::string paste;
    bool pasteGoesOn = false;
    // The main loop itself waits for a key (no dialogue is open): the screen
    // may be laid out again during the wait.
    bool waitingInEditingMode = false;
};

}  // namespace tovik
