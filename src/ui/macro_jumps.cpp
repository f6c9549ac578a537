// The jumps and quits of a macro: each looks at the result of the command
// before it and passes that result on.
#include "ui/macro_commands.h"
#include "ui/macro_entry.h"
#include "ui/macro_playback.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

constexpr int kDistanceSize = 2;

// The read position points at the jump's distance (a signed 16-bit count
// from that field). Taken, the distance is added to it; otherwise the field is
// stepped over. Landing outside the body (or on a distance cut off by the
// body's end) ends the playback.
std::uint16_t jump(UiState& ed, bool taken) {
    const std::uint16_t result = ed.loop.commandResult;
    MacroState& m = ed.macros;
    if (!m.playing) return result;
    int to = m.playPos + kDistanceSize;
    if (taken) {
        const bool whole = m.playPos >= 0 && m.playPos + kDistanceSize <= m.playLength;
        const Field distance{static_cast<std::size_t>(m.playPos), kDistanceSize};
        to = whole ? m.playPos + static_cast<std::int16_t>(macro_entry::get(PlaybackBody(ed), distance)) : -1;
    }
    if (to < 0 || to >= m.playLength)
        EndPlaybackByCommand(ed);
    else
        m.playPos = to;
    return result;
}

std::uint16_t quitWhen(UiState& ed, bool quit) {
    if (quit && ed.macros.playing) EndPlaybackByCommand(ed);
    return ed.loop.commandResult;
}

}  // namespace

std::uint16_t MacroJumpFalse(UiState& ed) { return jump(ed, ed.loop.commandResult == 0); }
std::uint16_t MacroJumpTrue(UiState& ed) { return jump(ed, ed.loop.commandResult != 0); }
std::uint16_t MacroJump(UiState& ed) { return jump(ed, true); }

std::uint16_t MacroQuitTrue(UiState& ed) { return quitWhen(ed, ed.loop.commandResult == 1); }
std::uint16_t MacroQuitFalse(UiState& ed) { return quitWhen(ed, ed.loop.commandResult == 0); }

}  // namespace tovik
