// The match start: its refusals, the bots it builds, and the hand-over of the roster.
#include <algorithm>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/ActionPlay.h"
#include "game/shell/MenuRelatedMod.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "tests/support/Roster.h"

namespace kelvo::shell::testing {
namespace {

// A human player with colour 0; tests pass meshIndex -1 for a player without a machine and team 17
// for a team beyond the 16 set below.
records::PlayerRef human(const std::string& name, int32_t meshIndex = 1, int32_t team = 1) {
    return kelvo::roster::makePlayer(
        {.name = name, .human = true, .team = team, .color = 0, .meshIndex = meshIndex});
}

class MatchStart : public ShellTest {
protected:
    // Loads the menu's statistics, upgrades and environments, which bot building reads. Game type
    // 1 and 16 teams are the baseline that each test changes.
    MatchStart() {
        menu.setPaths();
        menu.ensureDefaults();
        menu.loadCycleStatistics();
        menu.loadUpgrades();
        menu.loadEnvironments();
        settings = menu.getGameInfo();
        settings->setGType(1);
        settings->setNumberOfTeams(16);
        // Records the datum and the roster size at the moment of hand-over; rosterAtEvent stays -1
        // when no hand-over happened, and a later size shows bots appended afterwards.
        menu.sendGameInformation = [this](const MenuDatum& d) {
            sent = d;
            rosterAtEvent = d.players->count();
        };
        records::ColorConfigIO config;
        // The same colour file the action reads, so each bot's colour can be matched to its team's
        // entry.
        config.openColorConfigurations(platform::programFolder().string() + "\\tcbgt.ccf");
        colors = config.getColors();
    }
    // execute reports true even when it refuses; the outcome is read from the message box and the
    // menu's flags.
    bool play() { return action.execute(menu, nullptr, menu.getPlayers()); }

    RecordingMenu menu;
    ActionPlay action;
    std::shared_ptr<records::GameSettings> settings;
    std::shared_ptr<records::ColorList> colors;
    MenuDatum sent;
    int rosterAtEvent = -1;
};

TEST_F(MatchStart, RefusesAMatchThatCannotBePlayed) {
    struct Case {
        std::vector<records::PlayerRef> roster;
        int16_t bots;
        std::string message;
    };
    const Case cases[] = {
        {{human("Ann")}, 0, ActionPlay::kOnePlayerMessage},
        {{}, 1, ActionPlay::kOnePlayerMessage},  // one bot alone is no match either
        {{human("Ann"), human("Bob", -1)},
         3,
         "Cannot start game.  Player: Bob has no kelvoer.  Please go to the garage and purchase a kelvo machine."},
        {{human("Ann"), human("Cy", 1, 17)},
         3,
         "Cannot beging game.  Player: Cy is on an invalid team.  Please go to the player menu and correct his team."},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty roster.
        menu.getPlayers()->clear();
        for (const auto& p : c.roster) menu.addPlayer(p);
        settings->setBotCount(c.bots);
        box->shown.clear();
        // A refusal still returns true, so the single message and the untouched menu are what tell
        // the case apart.
        EXPECT_TRUE(play());
        ASSERT_EQ(box->shown.size(), 1u) << c.message;
        EXPECT_EQ(box->shown[0].message, c.message);
        EXPECT_EQ(box->shown[0].mType, 0);
        EXPECT_EQ(rosterAtEvent, -1) << "nothing was handed over";
        EXPECT_FALSE(menu.exitRequested);
        EXPECT_EQ(menu.getNumPlayers(), int(c.roster.size()));
    }
}

TEST_F(MatchStart, TwoHumansWithoutBotsMayStart) {
    menu.addPlayer(human("Ann"));
    menu.addPlayer(human("Bob"));
    settings->setBotCount(0);
    EXPECT_TRUE(play());
    EXPECT_TRUE(box->shown.empty());
    EXPECT_EQ(rosterAtEvent, 2);
    EXPECT_TRUE(menu.exitRequested);
}

TEST_F(MatchStart, BotsJoinTheSameRosterAfterItWasHandedOver) {
    auto ann = human("Ann");
    menu.addPlayer(ann);
    settings->setBotCount(4);
    // A game limit of 0 and a 50 by 60 grid are values the start corrects, checked below as 10 and
    // 100 by 100.
    settings->setGameLimit(0);
    settings->setGridWidth(50);
    settings->setGridHeight(60);
    EXPECT_TRUE(play());
    EXPECT_TRUE(menu.exitRequested);
    EXPECT_TRUE(menu.gameStartRequested);
    EXPECT_EQ(sent.players, menu.getPlayers()) << "the roster object itself travels";
    // One human at hand-over; the four bots join the same list afterwards, making 5.
    EXPECT_EQ(rosterAtEvent, 1) << "bots are appended after the event";
    ASSERT_EQ(menu.getNumPlayers(), 5);
    EXPECT_EQ(menu.getPlayers()->item(1), ann);
    std::set<std::string> names;
    for (int i = 2; i <= 5; ++i) {
        const auto& bot = menu.getPlayers()->item(i);
        EXPECT_FALSE(bot->human());
        names.insert(bot->name());
        EXPECT_GE(bot->meshIndex(), 1);
        EXPECT_LE(bot->meshIndex(), menu.getCycleStatistics()->count());
        // A bot's colour is the value of the colour entry at its team number.
        EXPECT_EQ(bot->color(), colors->item(bot->teamNumber())->getLong());
    }
    EXPECT_EQ(names.size(), 4u) << "no name twice";
    EXPECT_EQ(settings->gameLimit(), 10);
    EXPECT_EQ(settings->gridWidth(), 100);
    EXPECT_EQ(settings->gridHeight(), 100);
    ASSERT_NE(settings->environmentStringanizer(), nullptr);
}

TEST_F(MatchStart, AFailedHandOverKeepsTheMenuAndAddsNoBot) {
    menu.addPlayer(human("Ann"));
    settings->setBotCount(3);
    // The hand-over raises an error; it is shown in the box instead of escaping execute, and no
    // bots are added.
    menu.sendGameInformation = [](const MenuDatum&) { raise(1, {}, "Error opening Display Preference File"); };
    EXPECT_TRUE(play());
    EXPECT_FALSE(menu.exitRequested);
    EXPECT_EQ(menu.getNumPlayers(), 1);
    ASSERT_EQ(box->shown.size(), 1u);
    EXPECT_EQ(box->shown[0].message, "Error opening Display Preference File");
}

TEST_F(MatchStart, BotsWithoutTheUpgradeMappingAreRefusedNotDropped) {
    menu.addPlayer(human("Ann"));
    menu.addPlayer(human("Bob"));
    // The mapping file path is shared state, so it is saved and put back at the end.
    const std::string kept = MenuRelatedMod::upgradeMapFile;
    MenuRelatedMod::upgradeMapFile = platform::programFolder().string() + "\\nothere.umf";
    settings->setBotCount(3);
    EXPECT_TRUE(play());
    ASSERT_EQ(box->shown.size(), 1u);
    EXPECT_EQ(box->shown[0].message,
              "Error opening upgradeMapper file: " + (platform::programFolder() / "nothere.umf").string());
    EXPECT_EQ(rosterAtEvent, -1) << "nothing was handed over";
    EXPECT_FALSE(menu.exitRequested);
    // With no bots the mapping file is never read, so the same roster now starts.
    settings->setBotCount(0);  // humans alone need no mapping
    box->shown.clear();
    EXPECT_TRUE(play());
    EXPECT_TRUE(box->shown.empty());
    EXPECT_EQ(rosterAtEvent, 2);
    MenuRelatedMod::upgradeMapFile = kept;
}

TEST_F(MatchStart, ErrorsBeforeTheBotsReachTheCaller) {
    menu.addPlayer(human("Ann"));
    try {
        // A folder without tcbgt.ccf makes the colour configuration fail before any bot is built.
        platform::setProgramFolder("/nonexistent-folder");
        action.execute(menu, nullptr, menu.getPlayers());
        platform::setProgramFolder({});
        FAIL() << "no error for a missing colour configuration";
    } catch (const Error& e) {
        // The program folder is reset on both paths so later tests read the real folder.
        platform::setProgramFolder({});
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description().rfind("Cannot open Color Configuration file.  Attempted to open: ", 0), 0u);
    }
}

class BotBuilding : public MatchStart {
protected:
    records::PlayerList build(const records::PlayerList& roster, int16_t bots, int16_t teams,
                              const std::string& namesFile) {
        // Bot skill 0 and the given team count; buildBots fills out and returns false when out is
        // null.
        settings->setBotCount(bots);
        settings->setBotSkill(0);
        settings->setNumberOfTeams(teams);
        records::PlayerList out;
        EXPECT_TRUE(ActionPlay::buildBots(*settings, *menu.getCycleStatistics(), roster, *colors,
                                          *menu.getUpgradeInfo(), menu.getUpgradeNames(), namesFile, &out));
        return out;
    }
};

TEST_F(BotBuilding, BotsFillTheSmallestTeamsFirst) {
    records::PlayerList roster;
    for (const char* n : {"A", "B", "C"}) roster.add(human(n, 1, 1));
    // Three humans on team 1 and two teams: bots go to team 2 until it also holds 3, and the tie
    // then goes to team 1, giving 2, 2, 2, 1.
    services.random->script = {0.0f, 0.25f, 0.5f, 0.75f};  // the shuffle swaps each bot with itself
    const auto bots = build(roster, 4, 2, "/nonexistent/ain.txt");
    ASSERT_EQ(bots.count(), 4);
    std::vector<int32_t> teams;
    for (const auto& b : bots) teams.push_back(b->teamNumber());
    EXPECT_EQ(teams, (std::vector<int32_t>{2, 2, 2, 1}));
}

TEST_F(BotBuilding, NamesAreNeverGivenTwiceAndNamingAlwaysEnds) {
    const auto file = std::filesystem::temp_directory_path() / "kelvo_two_names.txt";
    // Two names with CRLF endings, fewer than the four bots asked for.
    std::ofstream(file) << "Vex\r\nNyx\r\n";
    struct Case {
        std::string namesFile;
        std::set<std::string> expected;
    } cases[] = {
        {"/nonexistent/ain.txt", {"bot1", "bot2", "bot3", "bot4"}},
        {file.string(), {"Vex", "Nyx", "bot3", "bot4"}},
    };
    for (const Case& c : cases) {
        const auto bots = build({}, 4, 16, c.namesFile);
        std::set<std::string> names;
        for (const auto& b : bots) names.insert(b->name());
        EXPECT_EQ(names, c.expected) << c.namesFile;
    }
    std::filesystem::remove(file);
}

TEST_F(BotBuilding, UpgradesComeFromTheMappingAtTheBotsSkill) {
    settings->setBotSkill(5);
    settings->setBotCount(1);
    settings->setNumberOfTeams(16);
    records::PlayerList out;
    ASSERT_TRUE(ActionPlay::buildBots(*settings, *menu.getCycleStatistics(), {}, *colors, *menu.getUpgradeInfo(),
                                      menu.getUpgradeNames(), "/nonexistent", &out));
    const auto& bot = out.item(1);
    // Counts the upgrade levels that are not zero among the eight; at skill 5 between 1 and 5 are
    // set.
    const int filled = !!bot->maxSpeedLevel() + !!bot->nitroLevel() + !!bot->speedDropLevel() + !!bot->maxNitroLevel() +
                       !!bot->nitroBoostLevel() + !!bot->nitroDropLevel() + !!bot->accelerationLevel() +
                       !!bot->framesForAccelerationLevel();
    EXPECT_GE(filled, 1);
    EXPECT_LE(filled, 5);
    // Without an output list buildBots refuses.
    EXPECT_FALSE(ActionPlay::buildBots(*settings, *menu.getCycleStatistics(), {}, *colors, *menu.getUpgradeInfo(),
                                       menu.getUpgradeNames(), "/nonexistent", nullptr));
}

TEST(ValidateGameSettings, CorrectsWhatAMatchCannotUse) {
    records::GameSettings s;
    s.setGameLimit(0);
    s.setGridWidth(50);
    s.setGridHeight(60);
    // Game type 9 is corrected to 1, as the limit and grid are corrected to 10 and 100 by 100.
    s.setGType(9);
    EXPECT_TRUE(ActionPlay::validateGameSettings(&s));
    EXPECT_EQ(s.gameLimit(), 10);
    EXPECT_EQ(s.gridWidth(), 100);
    EXPECT_EQ(s.gridHeight(), 100);
    EXPECT_EQ(s.gType(), 1);
    ASSERT_NE(s.environmentStringanizer(), nullptr);
    EXPECT_NE(s.environmentStringanizer()->getEnvironment(), nullptr);
    // A null settings pointer is refused.
    EXPECT_FALSE(ActionPlay::validateGameSettings(nullptr));
}

}  // namespace
}  // namespace kelvo::shell::testing
