// The module-wide values of a match come from its own records only: two matches in a row, of
// different game types and display settings, and a damaged or fresh display record.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/match/MatchFixture.h"
#include "game/match/HeadlessMatch.h"
#include "game/play/MatchSetup.h"
#include "media/Animation.h"
#include "media/CImage.h"
#include "records/GameRelatedMod.h"
#include "records/Settings.h"

namespace kelvo::match::testing {
namespace {

namespace mod = records::GameRelatedMod;
using play::MatchDisplayDefaults;
using play::setUpMatch;
using play::setUpMatchSprites;

struct Values {
    int type;
    bool safeMode, simpleHud, hudAdditive;
    int logFont, centreFont, logs, logMs, centreMs, hudAlpha, gridR, gridG, gridB, sprite;
    bool operator==(const Values&) const = default;
};

Values current() {
    return {records::GameTypes::currentGameType, media::CImageMod::safeMode, mod::simpleHud, mod::hudAdditive,
            mod::logFontSize, mod::centerDisplayFontSize, mod::numberOfLogs, mod::logDisplayTimeMs,
            mod::centerDisplayTimeMs, mod::hudAlpha, mod::gridColorR, mod::gridColorG, mod::gridColorB,
            media::Sprite3DGlobals::maxSprite3DSize};
}

std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "type " << v.type << " safe " << v.safeMode << " simple " << v.simpleHud << " additive "
              << v.hudAdditive << " fonts " << v.logFont << "/" << v.centreFont << " logs " << v.logs << " times "
              << v.logMs << "/" << v.centreMs << " alpha " << v.hudAlpha << " grid " << v.gridR << "," << v.gridG
              << "," << v.gridB << " sprite " << v.sprite;
}

bool hasFlagBlock(const PlayersCls& players) {
    const auto& cells = players.grid().cells();
    return std::any_of(cells.begin(), cells.end(), [](const ColInfo& c) {
        return c.kind == CellKind::Flag || c.kind == CellKind::FlagAnchor;
    });
}

// Sets up a match from the records and plays a few hundred steps of it.
void play(const records::GameSettings& game, const records::DisplaySettings* display, bool& flagBlock) {
    setUpMatch(game, display);
    MatchFixture f;
    f.build(bots(6, game.gType() == records::gtDeathmatch ? 1 : 2), game.gType());
    HeadlessMatch::Settings s;
    s.gameLimit = game.gameLimit();
    HeadlessMatch match(f.players, f.sentences, s);
    ASSERT_TRUE(match.load());
    for (int k = 0; k < 300; ++k) match.step();
    flagBlock = hasFlagBlock(f.players);
}

TEST(MatchSetup, NothingOfOneMatchLeaksIntoTheNext) {
    records::GameSettings ctf;
    ctf.setGType(records::gtCaptureTheFlag);
    records::DisplaySettings rich;
    rich.setSafeMode(false);
    rich.setSimpleHud(true);
    rich.setLogFontSize(20);
    rich.setCenterDisplayFontSize(50);
    rich.setNumberOfLogs(10);
    rich.setLogDisplayTime(10);
    rich.setCenterDisplayDisplayTime(20);
    bool flag = false;
    play(ctf, &rich, flag);
    setUpMatchSprites(platform::Picture(800, 600));
    EXPECT_TRUE(flag);
    EXPECT_EQ(current(), (Values{3, false, true, true, 20, 50, 10, 10000, 20000, 255, 0, 90, 0, 125}));
    // Whatever else ran in between (a window that tinted the grid, a translucent HUD).
    mod::hudAlpha = 90;
    mod::hudAdditive = false;
    mod::gridColorR = 200;

    records::GameSettings dm;
    dm.setGType(records::gtDeathmatch);
    play(dm, nullptr, flag);
    EXPECT_FALSE(flag) << "the second match is a deathmatch: no flag block";
    EXPECT_EQ(current(), (Values{1, true, false, true, 12, 36, 6, 6000, 4000, 255, 0, 90, 0, 0}));
}

TEST(MatchSetup, DisplayValuesOutsideTheirOptionsRangeTakeTheDefaultOrTheTop) {
    struct Case {
        int16_t given;
        int16_t logFont, centreFont, logs;
        int32_t logMs, centreMs;
    } const cases[] = {
        {0, 12, 36, 6, 6000, 4000},       // a fresh install: nothing set
        {-5, 12, 36, 6, 6000, 4000},      // a damaged file
        {1, 12, 36, 1, 1000, 1000},       // the font sizes start at 4
        {4, 4, 4, 4, 4000, 4000},
        {30, 30, 30, 30, 30000, 30000},
        {32, 30, 32, 30, 32000, 32000},     // display times have no top
        {72, 30, 72, 30, 72000, 72000},
        {32000, 30, 72, 30, 32000000, 32000000},  // milliseconds that 16 bits could not hold
    };
    for (const Case& c : cases) {
        records::DisplaySettings d;
        d.setLogFontSize(c.given);
        d.setCenterDisplayFontSize(c.given);
        d.setNumberOfLogs(c.given);
        d.setLogDisplayTime(c.given);
        d.setCenterDisplayDisplayTime(c.given);
        setUpMatch(records::GameSettings{}, &d);
        EXPECT_EQ(mod::logFontSize, c.logFont) << c.given;
        EXPECT_EQ(mod::centerDisplayFontSize, c.centreFont) << c.given;
        EXPECT_EQ(mod::numberOfLogs, c.logs) << c.given;
        EXPECT_EQ(mod::logDisplayTimeMs, c.logMs) << c.given;
        EXPECT_EQ(mod::centerDisplayTimeMs, c.centreMs) << c.given;
    }
}

}  // namespace
}  // namespace kelvo::match::testing
