/*
 * Starts a match from the menu. execute checks that there are at least two riders, that each human
 * owns a cycle, and that each player's team fits the game type's cut-off range and team count. It
 * then builds the bots into a separate list, corrects the settings, closes the menu and asks the
 * window to hand the match over. The bots join the roster only after that handover succeeds; if it
 * throws, both start flags are cleared and the error is shown. Every refusal shows a message and
 * still returns true.
 */
#include "game/shell/ActionPlay.h"

#include <algorithm>

#include "engine3d/Scenery.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/frmMsgBox.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/GameRelatedMod.h"
#include "records/Tokens.h"
#include "records/Upgrades.h"

namespace kelvo::shell {

namespace {

using records::GameRelatedMod::randomLong;

void tell(const std::string& message) { menuMessageBox().showMessage(message, 0); }

// Runs one step of the match start; a failure gives up that step only.
template <class Step>
void tryStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

bool ActionPlay::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    ActionCloseMenu closing;
    const int32_t humans = players ? players->count() : 0;
    auto settingsNow = frmMain.getGameInfo();
    // A negative bot count counts as none, so one roster player with -2 bots is refused as a
    // single-player match.
    const int32_t botsWanted = settingsNow ? std::max<int32_t>(0, settingsNow->botCount()) : 0;
    // A match needs two riders; an empty roster is filled by the pre-game page before this.
    if (humans + botsWanted < 2) {
        tell(kOnePlayerMessage);
        return true;
    }
    for (const auto& p : *players) {
        // A meshIndex of -1 marks a human without a cycle; players that are not human are not
        // checked here.
        if (p->human() && p->meshIndex() == -1) {
            tell("Cannot start game.  Player: " + p->name() +
                 " has no kelvoer.  Please go to the garage and purchase a kelvo machine.");
            return true;
        }
    }

    records::ColorConfigIO config;
    const std::string configFile =
        platform::programFolder().string() + "\\tcbgt" + records::ColorConfigIO::getExtension();
    if (!config.openColorConfigurations(configFile))
        raise(1, {}, "Cannot open Color Configuration file.  Attempted to open: " + platform::displayPath(configFile));
    cutoffs_ = config.getCutoffs();
    if (!cutoffs_) raise(1, {}, "Cannot open Cutoff from Color configuration file: " + platform::displayPath(configFile));
    auto gameInfo = frmMain.getGameInfo();
    if (!gameInfo) raise(1, {}, "Cannot open game information in ActionPlay.execute(...)");

    std::string name;
    tryStep([&] { name = records::GameTypes::getGameTypeName(gameInfo->gType()); });
    int32_t low = 0, high = 0;
    // If the type has no cut-off, or the step throws, low and high stay 0, which allows team 1
    // only.
    tryStep([&] { getCutoffRange(*cutoffs_, name, low, high); });
    const int32_t teams = gameInfo->numberOfTeams();
    for (const auto& p : *players) {
        const int32_t t = p->teamNumber();
        // Teams count from 1 and cut-offs from 0: low 0 and high 3 with 4 teams allow teams 1 to
        // 4, and team 0 or team 5 is refused.
        if (t > high + 1 || t < low + 1 || t > teams) {
            tell("Cannot beging game.  Player: " + p->name() +
                 " is on an invalid team.  Please go to the player menu and correct his team.");
            return true;
        }
    }

    // The bots asked for need the upgrade mapping; without it the match would silently start
    // without them, a different match from the one set up.
    if (std::max<int32_t>(0, gameInfo->botCount()) > 0) {
        bool mappingReadable = false;
        // A throw while reading the mapping counts as unreadable.
        tryStep([&] { mappingReadable = records::UpgradeMapper().initialize(MenuRelatedMod::upgradeMapFile); });
        if (!mappingReadable) {
            tell("Error opening upgradeMapper file: " + platform::displayPath(MenuRelatedMod::upgradeMapFile));
            return true;
        }
    }

    // The bots are kept apart from the roster, so buildBots balances teams by the roster alone and
    // a failed handover leaves no bots behind.
    records::PlayerList bots;
    tryStep([&] {
        auto colors = config.getColors();
        auto cycles = frmMain.getCycleStatistics();
        auto upgrades = frmMain.getUpgradeInfo();
        // A missing cycle, colour or upgrade list becomes an empty one; bots added before a throw
        // stay in the list.
        buildBots(*gameInfo, cycles ? *cycles : records::CycleList{}, *players,
                  colors ? *colors : records::ColorList{}, upgrades ? *upgrades : UpgradeCategories{},
                  frmMain.getUpgradeNames(), platform::programFolder().string() + "\\ain.txt", &bots);
    });
    // The flag is raised before the handover and lowered again in the catch below if the handover
    // fails.
    frmMain.gameStartRequested = true;
    // The settings are corrected in place before the handover, so the match gets the corrected
    // values.
    validateGameSettings(gameInfo.get());
    closing.execute(frmMain, sender, players);
    try {
        frmMain.raiseGameInformationSend();
    } catch (const Error& e) {
        // Nothing was handed over: the menu stays, and the roster keeps its humans only.
        frmMain.exitRequested = false;
        frmMain.gameStartRequested = false;
        tell(e.description());
        return true;
    }
    for (const auto& bot : bots) players->add(bot);
    return true;
}

bool ActionPlay::buildBots(const records::GameSettings& gameInfo, const records::CycleList& cycles,
                           const records::PlayerList& players, const records::ColorList& colors,
                           const UpgradeCategories& upgradeInfo, const std::vector<std::string>& upgradeNames,
                           const std::string& botNamesFile, records::PlayerList* bots) {
    if (!bots) return false;
    const int32_t botCount = std::max<int32_t>(0, gameInfo.botCount());
    std::vector<std::string> names;
    if (!readNameLines(botNamesFile, names)) {
        // Whatever the failed read left is dropped; the fallback names are bot1 up to botN.
        names.clear();
        for (int32_t i = 1; i <= botCount; ++i) names.push_back("bot" + std::to_string(i));
    }
    // used[k - 1] marks name k as given and usedCount counts the given names, so no name from the
    // file is given twice.
    std::vector<bool> used(names.size(), false);
    size_t usedCount = 0;

    records::GameTypes::getGameTypeName(gameInfo.gType());  // an unknown type makes no bot
    records::UpgradeMapper mapper;
    // Unlike the check in execute, this one raises whatever the bot count is.
    if (!mapper.initialize(MenuRelatedMod::upgradeMapFile))
        raise(1, {}, "Error opening upgradeMapper file: " + platform::displayPath(MenuRelatedMod::upgradeMapFile));

    const int32_t N = std::max<int32_t>(0, gameInfo.numberOfTeams());
    // Index 0 is unused, and players on team 0 or on a team above N are not counted.
    std::vector<int32_t> counts(size_t(N) + 1, 0);
    for (const auto& p : players)
        if (p->teamNumber() >= 1 && p->teamNumber() <= N) ++counts[size_t(p->teamNumber())];
    std::vector<int32_t> botTeams(size_t(botCount) + 1, 0);
    // Each bot joins the team with the fewest players, the lowest team number on a tie. With two
    // teams holding 2 and 0 players, three bots get teams 2, 2 and 1. With no teams, every bot
    // gets team 0.
    for (int32_t i = 1; i <= botCount; ++i) {
        int32_t best = 0;
        for (int32_t t = 1; t <= N; ++t)
            if (best == 0 || counts[size_t(t)] < counts[size_t(best)]) best = t;
        botTeams[size_t(i)] = best;
        if (best) ++counts[size_t(best)];
    }
    // Swapping each slot with a random one mixes the order of the team assignments while keeping
    // how many bots each team gets.
    for (int32_t i = 1; i <= botCount; ++i) std::swap(botTeams[size_t(i)], botTeams[size_t(randomLong(botCount, 1))]);

    for (int32_t i = 1; i <= botCount; ++i) {
        auto bot = std::make_shared<records::CPlayerInfo>();
        bot->setHuman(false);
        if (usedCount < names.size()) {
            int32_t k;
            // Draws again until an unused name comes up; usedCount < names.size() means at least
            // one exists.
            do k = randomLong(int32_t(names.size()), 1);
            while (used[size_t(k - 1)]);
            used[size_t(k - 1)] = true;
            ++usedCount;
            bot->setName(names[size_t(k - 1)]);
        } else {
            // Every name of the file is taken: numbered names, never one already given.
            int32_t n = i;
            auto taken = [&](const std::string& s) {
                for (const auto& b : *bots)
                    if (b->name() == s) return true;
                return false;
            };
            while (taken("bot" + std::to_string(n))) ++n;
            bot->setName("bot" + std::to_string(n));
        }
        bot->setMeshIndex(randomLong(cycles.count(), 1));
        bot->setTeamNumber(botTeams[size_t(i)]);
        // The colour is the colour list's entry at the bot's team number.
        bot->setColor(colors.item(bot->teamNumber())->getLong());
        // Each of the botSkill rounds adds one random upgrade: a random category, a random entry
        // in it, and that category's name. The name sits at a - 1 because categories count from 1,
        // and at throws if there are fewer names than categories.
        for (int32_t s = 0; s < gameInfo.botSkill(); ++s) {
            const int32_t a = randomLong(upgradeInfo.count(), 1);
            const auto& category = upgradeInfo.item(a);
            const int32_t b = randomLong(category->count(), 1);
            mapper.mapFromString(bot, category->item(b), upgradeNames.at(size_t(a - 1)));
        }
        bots->add(bot);
    }
    return true;
}

void ActionPlay::getCutoffRange(const records::CutoffList& cutoffs, const std::string& gameTypeName, int32_t& low,
                                int32_t& high) {
    // Null or unreadable entries are skipped and never count as a match.
    for (const auto& cutoff : cutoffs) {
        std::string name;
        int32_t lo = 0, hi = 0;
        if (cutoff && records::ColorConfigIO::readCutoff(*cutoff, name, lo, hi) && name == gameTypeName) {
            low = lo;
            high = hi;
            return;
        }
    }
}

bool ActionPlay::readNameLines(const std::string& fileName, std::vector<std::string>& lines) {
    return records::readTextLines(fileName, lines);
}

bool ActionPlay::validateGameSettings(records::GameSettings* gameInfo) {
    if (!gameInfo) return false;
    if (gameInfo->gameLimit() == 0) gameInfo->setGameLimit(10);
    if (gameInfo->gridHeight() < 100) gameInfo->setGridHeight(100);
    if (gameInfo->gridWidth() < 100) gameInfo->setGridWidth(100);
    // Settings without an environment wrapper get a new wrapper around a static environment. A
    // wrapper that holds no environment is kept, and only the grid environment is set.
    if (!gameInfo->environmentStringanizer()) {
        auto plain = std::make_shared<records::EnvironmentStr>();
        plain->initialize(std::make_shared<engine::IStaticEnvironment>(), "No Environment - Max Performance");
        gameInfo->setEnvironmentStringanizer(plain);
    } else if (!gameInfo->environmentStringanizer()->getEnvironment()) {
        gameInfo->setGridEnvironment(std::make_shared<engine::IStaticEnvironment>());
    }
    if (gameInfo->gType() < 1 || gameInfo->gType() > 4) gameInfo->setGType(1);
    return true;
}

}  // namespace kelvo::shell
