// ExecuteScrap: plays the scrap macro, the last recording bound to no key.
#include "ui/macro_commands.h"
#include "ui/macro_playback.h"
#include "ui/message_boxes.h"
#include "ui/ui_state.h"

namespace tovik {

std::uint16_t ExecuteScrap(UiState& ed) {
    if (ed.modes.macroRecording || ed.macros.playing)
        return ErrorBox(ed, "Macro recording on or macro already active");
    ed.loop.macroStartKey.command = cmd::ExecuteScrap;
    SetScrapPlaybackSource(ed);
    const std::uint16_t length = ScrapLength(ed);
    if (length == 0 || length > kScrapBodySize) return 0;
    StartPlayback(ed);
    return ed.macros.playing ? 1 : 0;
}

}  // namespace tovik
