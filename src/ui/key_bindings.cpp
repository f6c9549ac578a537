#include "ui/key_bindings.h"

#include <cstring>

#include "base/key_record.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

constexpr int kGroupHead = 3;  // first key and count
constexpr int kPairSize = 3;   // second key and command
constexpr int kEndMark = 2;    // a first key of 0

std::uint16_t wordAt(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void putWord(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Where things are in the two-key table: the first pair of the sequence, the
// first group of its first key, and the end mark; -1 for what is not there
// (the end mark too, in a table that runs out before it).
struct TwoKeyPlaces {
    int pair = -1;
    int group = -1;
    int end = -1;
};

TwoKeyPlaces locate(const std::uint8_t* t, std::uint16_t first, std::uint16_t second) {
    const int size = static_cast<int>(cfg::TwoKeyTable.size);
    TwoKeyPlaces at;
    int pos = 0;
    while (pos + kEndMark <= size) {
        const std::uint16_t groupKey = wordAt(t + pos);
        if (groupKey == 0) {
            at.end = pos;
            break;
        }
        if (pos + kGroupHead > size) break;
        const int count = t[pos + 2];
        if (groupKey == first && at.group < 0) at.group = pos;
        pos += kGroupHead;
        for (int i = 0; i < count; ++i, pos += kPairSize) {
            if (pos + kPairSize > size) return at;
            if (groupKey == first && wordAt(t + pos) == second && at.pair < 0) at.pair = pos;
        }
    }
    return at;
}

bool bindPair(std::uint8_t* t, std::uint16_t first, std::uint16_t second, CommandCode command) {
    const int size = static_cast<int>(cfg::TwoKeyTable.size);
    const TwoKeyPlaces at = locate(t, first, second);
    if (at.pair >= 0) {
        t[at.pair + 2] = command;
        return true;
    }
    if (at.end < 0) return false;
    int pos;
    if (at.group >= 0 && t[at.group + 2] < 0xFF) {
        // Into the group, behind its last pair: what follows moves up.
        if (at.end + kEndMark + kPairSize > size) return false;
        pos = at.group + kGroupHead + t[at.group + 2] * kPairSize;
        std::memmove(t + pos + kPairSize, t + pos, static_cast<std::size_t>(at.end + kEndMark - pos));
        ++t[at.group + 2];
    } else {
        if (at.end + kGroupHead + kPairSize + kEndMark > size) return false;
        putWord(t + at.end, first);
        t[at.end + 2] = 1;
        pos = at.end + kGroupHead;
        putWord(t + pos + kPairSize, 0);
    }
    putWord(t + pos, second);
    t[pos + 2] = command;
    return true;
}

}  // namespace

bool BindPair(ConfigBlock& config, std::uint16_t prefix, std::uint16_t key, CommandCode command) {
    return bindPair(config.at(cfg::TwoKeyTable), prefix, key, command);
}

CommandCode TwoKeyCommand(const UiState& ed, std::uint16_t first, std::uint16_t second) {
    const std::uint8_t* t = ed.cfg.at(cfg::TwoKeyTable);
    const TwoKeyPlaces at = locate(t, first, second);
    if (at.pair < 0) return cmd::NoOp;
    return t[at.pair + 2];
}

CommandCode BoundCommand(const UiState& ed, std::uint16_t key, std::uint16_t prefix) {
    if (prefix != 0) return TwoKeyCommand(ed, prefix, key);
    if (key >= kKeyIndexCount) return cmd::NoOp;
    return ed.cfg.at(cfg::KeyTable)[key];
}

bool BindKey(UiState& ed, std::uint16_t key, std::uint16_t prefix, CommandCode command) {
    if (key >= kKeyIndexCount || prefix >= kKeyIndexCount) return false;
    if (prefix != 0) return BindPair(ed.cfg, prefix, key, command);
    ed.cfg.at(cfg::KeyTable)[key] = command;
    return true;
}

}  // namespace tovik
