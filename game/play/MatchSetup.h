#pragma once
// The one writer of the module-wide values a match reads deep inside: the game type
// (records::GameTypes::currentGameType), the display values of records::GameRelatedMod,
// media::CImageMod::safeMode and media::Sprite3DGlobals. The menu and the game alternate in
// one process, so every match sets all of them here and starts from a known state.
#include <cstdint>

namespace kelvo::platform { class Picture; }
namespace kelvo::records { class GameSettings; class DisplaySettings; }

namespace kelvo::play {

// The load defaults of the display values.
struct MatchDisplayDefaults {
    static constexpr int16_t logFontSize = 12;
    static constexpr int16_t centerDisplayFontSize = 36;
    static constexpr int16_t numberOfLogs = 6;
    static constexpr int32_t logDisplayTimeMs = 6000;
    static constexpr int32_t centerDisplayTimeMs = 4000;
};

// Sets every value to the window's load defaults (safe mode on, simple HUD off, additive HUD
// at alpha 255, grid colour 0, 90, 0, no sprite size), then from the records: the game type,
// and the display settings when given. A display value below its option's range (0 on a fresh
// install) takes its load default, one above it the range's top; times become milliseconds
// in 32 bits.
void setUpMatch(const records::GameSettings& game, const records::DisplaySettings* display);

// The largest sprite side, from viewport 0 once the viewports exist.
void setUpMatchSprites(const platform::Picture& viewport0);

}  // namespace kelvo::play
