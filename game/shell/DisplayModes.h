#pragma once
// modChangeRes: the display modes on offer, switching to one and back, and the screen-mode
// record "src.wsr" that keeps the player's mode between runs (read and written by records). The
// modes are the platform's virtual screen modes (platform/window/VirtualScreen.h): switching sets
// the size at which the menu and the game draw, so it sits above the window layer, here.
#include <cstdint>
#include <vector>

#include "records/ScreenModeRecord.h"

namespace kelvo::shell::modChangeRes {

using records::modChangeRes::DEVMODE;
using records::modChangeRes::openDisplayMode;
using records::modChangeRes::sanitizeFileName;
using records::modChangeRes::saveDisplayMode;

// Width, height, colour depth and refresh rate of a mode, as the module keeps them.
struct ModeValues {
    int16_t width = 0, height = 0, bits = 0, frequency = 0;
    bool operator==(const ModeValues&) const = default;
};

// The flags of the four fields a mode request sets: colour depth, width, height, refresh rate.
constexpr int32_t kModeFields = 0x5C0000;

// The modes on offer, numbered from 0: the desktop's own first, then common sizes that fit.
std::vector<DEVMODE> getDisplayModes();

// The mode in force becomes the working mode. The first call, at start-up, also captures it as
// the mode to return to, so returning always gives the desktop back.
void saveOriginalDisplayMode();
// changeDisplayMode with the four values of the mode to return to.
void restoreOriginalDisplayMode();
// Switches to a mode, by which of the four values are non-zero: width and height only,
// colour depth only, refresh rate only, or all four; the rest come from the values asked for
// before. Any other pattern re-applies the working mode; four zeros do nothing. A refusal is
// not reported.
void changeDisplayMode(int16_t width, int16_t height, int16_t bits, int16_t frequency);

// The module's state: the working mode, the mode to return to, and what was last asked for.
const DEVMODE& workingMode();
ModeValues returnMode();
ModeValues recordedMode();
// The state as at program start (nothing captured, nothing asked for).
void resetState();

}  // namespace kelvo::shell::modChangeRes
