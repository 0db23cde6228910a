#include "game/play/MatchSetup.h"

#include <cstdint>

#include "media/Animation.h"
#include "media/CImage.h"
#include "records/GameRelatedMod.h"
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

void setUpMatch(const records::GameSettings& game, const records::DisplaySettings* display) {
    namespace mod = records::GameRelatedMod;
    using D = MatchDisplayDefaults;
    media::CImageMod::safeMode = true;
    mod::logFontSize = D::logFontSize;
    mod::centerDisplayFontSize = D::centerDisplayFontSize;
    mod::numberOfLogs = D::numberOfLogs;
    mod::logDisplayTimeMs = D::logDisplayTimeMs;
    mod::centerDisplayTimeMs = D::centerDisplayTimeMs;
    mod::simpleHud = false;
    mod::hudAdditive = true;
    mod::hudAlpha = 255;
    mod::gridColorR = 0;
    mod::gridColorG = 90;
    mod::gridColorB = 0;
    media::Sprite3DGlobals::maxSprite3DSize = 0;
    media::Sprite3DGlobals::halfMaxSprite3DSize = 0;

    if (display) {
        mod::logFontSize = static_cast<int16_t>(fromOption(display->logFontSize(), 4, 30, D::logFontSize));
        mod::centerDisplayFontSize =
            static_cast<int16_t>(fromOption(display->centerDisplayFontSize(), 4, 72, D::centerDisplayFontSize));
        mod::numberOfLogs = static_cast<int16_t>(fromOption(display->numberOfLogs(), 1, 30, D::numberOfLogs));
        // Seconds to milliseconds, without a top: 32 seconds are 32,000 ms (16 bits could not
        // hold the product of a longer time; 32 bits hold every 16-bit setting).
        mod::logDisplayTimeMs = fromOption(display->logDisplayTime(), 1, INT32_MAX, D::logDisplayTimeMs / 1000) * 1000;
        mod::centerDisplayTimeMs =
            fromOption(display->centerDisplayDisplayTime(), 1, INT32_MAX, D::centerDisplayTimeMs / 1000) * 1000;
        mod::simpleHud = display->simpleHud();
        media::CImageMod::safeMode = display->safeMode();
    }
    records::GameTypes::currentGameType = game.gType();
}

void setUpMatchSprites(const platform::Picture& viewport0) { media::Sprite3DGlobals::setMaxSprite3DSize(viewport0); }

}  // namespace kelvo::play
