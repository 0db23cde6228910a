// The look of a match comes from its own records only: two matches in a row, of different
// game types and display settings, and a damaged or fresh display record.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/match/MatchFixture.h"
#include "game/match/HeadlessMatch.h"
#include "game/play/MatchSetup.h"
#include "records/Settings.h"

namespace kelvo::play {
// How a failed comparison shows a look (found beside the type).
void PrintTo(const MatchLook& v, std::ostream* os) {
    *os << "type " << int(v.gameType) << " safe " << v.safeMode << " simple " << v.simpleHud << " additive "
        << v.hudAdditive << " fonts " << v.logFontSize << "/" << v.centerDisplayFontSize << " logs "
        << v.numberOfLogs << " times " << v.logDisplayTimeMs << "/" << v.centerDisplayTimeMs << " alpha "
        << int(v.hudAlpha) << " grid " << v.gridColorR << "," << v.gridColorG << "," << v.gridColorB
        << " sprite " << v.maxSprite3DSize << "/" << v.halfMaxSprite3DSize;
}
}  // namespace kelvo::play

namespace kelvo::match::testing {
namespace {

using play::MatchDisplayDefaults;
using play::MatchLook;
using play::setUpMatch;
using play::setUpMatchSprites;

bool hasFlagBlock(const PlayersCls& players) {
    const auto& cells = players.grid().cells();
    return std::any_of(cells.begin(), cells.end(), [](const ColInfo& c) {
        return c.kind == CellKind::Flag || c.kind == CellKind::FlagAnchor;
    });
}

// Sets up a match from the records and plays a few hundred steps of it.
MatchLook play(const records::GameSettings& game, const records::DisplaySettings* display, bool& flagBlock) {
    MatchLook look = setUpMatch(game, display);
    MatchFixture f;
    f.build(bots(6, game.gType() == records::gtDeathmatch ? 1 : 2), game.gType());
    HeadlessMatch::Settings s;
    s.gameType = f.gameType;
    s.gameLimit = game.gameLimit();
    HeadlessMatch match(f.players, f.sentences, s);
    EXPECT_TRUE(match.load());
    for (int k = 0; k < 300; ++k) match.step();
    flagBlock = hasFlagBlock(f.players);
    return look;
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
    MatchLook first = play(ctf, &rich, flag);
    setUpMatchSprites(first, platform::Picture(800, 600));
    EXPECT_TRUE(flag);
    EXPECT_EQ(first, (MatchLook{.gameType = 3, .safeMode = false, .logFontSize = 20, .centerDisplayFontSize = 50,
                                .numberOfLogs = 10, .logDisplayTimeMs = 10000, .centerDisplayTimeMs = 20000,
                                .simpleHud = true, .maxSprite3DSize = 125, .halfMaxSprite3DSize = 62}));

    records::GameSettings dm;
    dm.setGType(records::gtDeathmatch);
    const MatchLook second = play(dm, nullptr, flag);
    EXPECT_FALSE(flag) << "the second match is a deathmatch: no flag block";
    EXPECT_EQ(second, (MatchLook{.gameType = 1})) << "the load defaults, whatever the first match had";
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
        const MatchLook look = setUpMatch(records::GameSettings{}, &d);
        EXPECT_EQ(look.logFontSize, c.logFont) << c.given;
        EXPECT_EQ(look.centerDisplayFontSize, c.centreFont) << c.given;
        EXPECT_EQ(look.numberOfLogs, c.logs) << c.given;
        EXPECT_EQ(look.logDisplayTimeMs, c.logMs) << c.given;
        EXPECT_EQ(look.centerDisplayTimeMs, c.centreMs) << c.given;
    }
}

}  // namespace
}  // namespace kelvo::match::testing
