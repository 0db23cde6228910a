#include "game/play/MatchSetup.h"

#include <cstdint>

#include "media/Animation.h"
#include "records/Settings.h"

namespace kelvo::play {

namespace {

// A value from the display options: below the option's range it was never set (or is
// damaged) and takes the load default; above it, the range's top.
int32_t fromOption(int32_t value, int32_t lowest, int32_t highest, int32_t fallback) {
    if (value < lowest) return fallback;
    return value > highest ? highest : value;
}

}  // namespace

MatchLook setUpMatch(const records::GameSettings& game, const records::DisplaySettings* display) {
    using D = MatchDisplayDefaults;
    MatchLook look;
    if (display) {
        look.logFontSize = static_cast<int16_t>(fromOption(display->logFontSize(), 4, 30, D::logFontSize));
        look.centerDisplayFontSize =
            static_cast<int16_t>(fromOption(display->centerDisplayFontSize(), 4, 72, D::centerDisplayFontSize));
        look.numberOfLogs = static_cast<int16_t>(fromOption(display->numberOfLogs(), 1, 30, D::numberOfLogs));
        // Seconds to milliseconds, without a top: 32 seconds are 32,000 ms (16 bits could not
        // hold the product of a longer time; 32 bits hold every 16-bit setting).
        look.logDisplayTimeMs = fromOption(display->logDisplayTime(), 1, INT32_MAX, D::logDisplayTimeMs / 1000) * 1000;
        look.centerDisplayTimeMs =
            fromOption(display->centerDisplayDisplayTime(), 1, INT32_MAX, D::centerDisplayTimeMs / 1000) * 1000;
        look.simpleHud = display->simpleHud();
        look.safeMode = display->safeMode();
    }
    look.gameType = game.gType();
    return look;
}

void setUpMatchSprites(MatchLook& look, const platform::Picture& viewport0) {
    const media::SpriteSizeLimit limit = media::spriteSizeLimit(viewport0);
    look.maxSprite3DSize = limit.side;
    look.halfMaxSprite3DSize = limit.half;
}

}  // namespace kelvo::play
