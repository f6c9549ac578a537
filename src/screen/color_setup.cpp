/*
 * Either overwrites the active colours in the configuration block or leaves them alone; ColorSetup
 * passes a fixed false for monochrome.
 */
#include "screen/color_setup.h"

#include <algorithm>

#include "base/config_block.h"
#include "screen/screen_state.h"

namespace tovik {

namespace {
constexpr std::uint8_t kByVideoMode = 0;
constexpr std::uint8_t kColorScreenSet = 2;
constexpr bool kTerminalIsMonochrome = false;
}  // namespace

void applyColorSet(ConfigBlock& cfg, bool monochromeScreen) {
    const std::uint8_t set = cfg.byte(cfg::ColorSet);
    if (set == kColorScreenSet || (set == kByVideoMode && !monochromeScreen)) {
        const std::uint8_t* from = cfg.at(cfg::ColorSetColors);
        // Copies the whole set in one run, so the active colours must lie together from BlockColor
        // on, in the same order.
        std::copy(from, from + cfg::ColorSetColors.size, cfg.at(cfg::BlockColor));
    }
}

void ColorSetup(ScreenState& ed) { applyColorSet(ed.cfg, kTerminalIsMonochrome); }

}  // namespace tovik
