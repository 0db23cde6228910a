#pragma once
// How a match looks: one value made from the match's own records when the game window loads
// and handed to the window, its HUDs, minimaps and sprites. Every match starts from the load
// defaults; the menu keeps its own values and never writes these.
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

struct MatchLook {
    uint8_t gameType = 0;
    bool safeMode = true;
    int16_t logFontSize = MatchDisplayDefaults::logFontSize;
    int16_t centerDisplayFontSize = MatchDisplayDefaults::centerDisplayFontSize;
    int16_t numberOfLogs = MatchDisplayDefaults::numberOfLogs;
    int32_t logDisplayTimeMs = MatchDisplayDefaults::logDisplayTimeMs;
    int32_t centerDisplayTimeMs = MatchDisplayDefaults::centerDisplayTimeMs;
    bool simpleHud = false;
    bool hudAdditive = true;  // HUD pictures drawn additively rather than alpha-blended
    uint8_t hudAlpha = 255;
    int32_t gridColorR = 0, gridColorG = 90, gridColorB = 0;
    // The largest on-screen sprite side in pixels, and its half; 0 until the viewports exist.
    int32_t maxSprite3DSize = 0, halfMaxSprite3DSize = 0;

    bool operator==(const MatchLook&) const = default;
};

// The load defaults, then from the records: the game type, and the display settings when
// given. A display value below its option's range (0 on a fresh install) takes its load
// default, one above it the range's top; times become milliseconds in 32 bits. The game
// window hands the game type on to the match step's settings.
MatchLook setUpMatch(const records::GameSettings& game, const records::DisplaySettings* display);

// The largest sprite side, from viewport 0 once the viewports exist.
void setUpMatchSprites(MatchLook& look, const platform::Picture& viewport0);

}  // namespace kelvo::play
