// The choice of the colour set at screen start-up.
#include <gtest/gtest.h>

#include <cstring>

#include "screen/color_setup.h"
#include "base/config_block.h"

namespace tovik {
namespace {

// Compares the whole run of colours that starts at BlockColor, as many bytes as the stored colour
// set has, so one differing byte makes it false.
bool activeColorsAre(const ConfigBlock& c, const std::uint8_t* colors) {
    return std::memcmp(c.at(cfg::BlockColor), colors, cfg::ColorSetColors.size) == 0;
}

TEST(ColorSetup, ChoosesTheSetByColorSetAndScreen) {
    const ConfigBlock shipped = ConfigBlock::defaults();
    // As shipped, the active colours are the monochrome set. Both pointers point into shipped,
    // which therefore stays unchanged while each case works on a copy.
    const std::uint8_t* mono = shipped.at(cfg::BlockColor);
    const std::uint8_t* colour = shipped.at(cfg::ColorSetColors);
    struct Case {
        std::uint8_t colorSet;
        bool monochromeScreen;
        bool colourSet;
    };
    // Setting 2 gives colour and 1 monochrome on either screen; 0 goes by the screen.
    const Case cases[] = {
        {2, false, true}, {2, true, true},   {1, false, false},
        {1, true, false}, {0, false, true},  {0, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.colorSet) << " mono " << k.monochromeScreen);
        ConfigBlock c = shipped;
        c.setByte(cfg::ColorSet, k.colorSet);
        applyColorSet(c, k.monochromeScreen);
        EXPECT_TRUE(activeColorsAre(c, k.colourSet ? colour : mono));
        EXPECT_EQ(c.word(cfg::TextColor), k.colourSet ? 0x17 : 0x07);
    }
}

}  // namespace
}  // namespace tovik
