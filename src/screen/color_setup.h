// Chooses the colours the screen starts with.
#pragma once

namespace tovik {

class ConfigBlock;
struct ScreenState;

// Copies the colour-screen set over the active colours when ColorSet is 2, or
// when it is 0 and the screen is not monochrome; ColorSet 1 (or 0 on a
// monochrome screen) keeps the monochrome values stored in the block.
void applyColorSet(ConfigBlock& cfg, bool monochromeScreen);

// The screen start-up's choice for the editor's screen: a terminal is never
// the monochrome text mode.
void ColorSetup(ScreenState& ed);

}  // namespace tovik
