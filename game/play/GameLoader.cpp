#include "game/play/GameLoader.h"

#include "game/play/Form1.h"
#include "platform/Error.h"
#include "platform/Services.h"
#include "platform/window/Boundary.h"

namespace kelvo::play {

namespace {

// Runs one step of the loader; a raised error skips it. Anything else thrown out of a match
// is reported first, so that no failure ends the program without its clean-up.
template <class Step>
void skipOnError(Step&& step) {
    try {
        step();
    } catch (const kelvo::Error&) {
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (...) {
        platform::reportException(std::current_exception());
    }
}

}  // namespace

GameLoader::GameLoader() : GameLoader([] { return std::unique_ptr<GameWindow>(std::make_unique<Form1>()); }) {}

GameLoader::GameLoader(WindowFactory makeWindow) : makeWindow_(std::move(makeWindow)) {}

void GameLoader::loadMenu(int32_t screenWidth, int32_t screenHeight, const PlayersRef& players,
                          const GameInfoRef& gameInfo, const DisplayInfoRef& displayInfo,
                          const SoundInfoRef& soundInfo, const CycleInfoRef& cycleInfo,
                          const UpgradeInfoRef& upgradeInfo, const EnvironmentInfoRef& environmentInfo) {
    doTerminate_ = false;
    doReturnToMenu_ = false;
    std::unique_ptr<GameWindow> window = makeWindow_();
    window->gameExitToSystemRequest = [this] { frmMain_gameExitToSystemRequest(); };
    window->gameReturnToMenuRequest = [this](bool ended, const GamePlayersRef& gp, const PlayersRef& p,
                                             const GameInfoRef& g, const DisplayInfoRef& d, const SoundInfoRef& s,
                                             const CycleInfoRef& c, const UpgradeInfoRef& u,
                                             const EnvironmentInfoRef& e) {
        frmMain_gameReturnToMenuRequest(ended, gp, p, g, d, s, c, u, e);
    };
    skipOnError([&] { window->setScreenMetrics(screenWidth, screenHeight); });
    skipOnError([&] {
        window->receiveMenuDatum(players, gameInfo, displayInfo, soundInfo, cycleInfo, upgradeInfo, environmentInfo);
    });
    skipOnError([&] { window->showModal(); });
    window.reset();
}

void GameLoader::getGameDatum(GamePlayersRef& gamePlayers, PlayersRef& players, GameInfoRef& gameInfo,
                              DisplayInfoRef& displayInfo, SoundInfoRef& soundInfo, CycleInfoRef& cycleInfo,
                              UpgradeInfoRef& upgradeInfo, EnvironmentInfoRef& environmentInfo) const {
    gamePlayers = datum_.gamePlayers;
    players = datum_.menu.players;
    gameInfo = datum_.menu.gameInfo;
    displayInfo = datum_.menu.displayInfo;
    soundInfo = datum_.menu.soundInfo;
    cycleInfo = datum_.menu.cycleInfo;
    upgradeInfo = datum_.menu.upgradeInfo;
    environmentInfo = datum_.menu.environmentInfo;
}

void GameLoader::frmMain_gameExitToSystemRequest() {
    doTerminate_ = true;
    doReturnToMenu_ = false;
}

void GameLoader::frmMain_gameReturnToMenuRequest(bool gameHasEnded, const GamePlayersRef& gamePlayers,
                                                 const PlayersRef& players, const GameInfoRef& gameInfo,
                                                 const DisplayInfoRef& displayInfo, const SoundInfoRef& soundInfo,
                                                 const CycleInfoRef& cycleInfo, const UpgradeInfoRef& upgradeInfo,
                                                 const EnvironmentInfoRef& environmentInfo) {
    hasFinishedGame_ = gameHasEnded;
    datum_ = GameDatum{gamePlayers, MenuDatum{players, gameInfo, displayInfo, soundInfo, cycleInfo, upgradeInfo,
                                              environmentInfo}};
    doTerminate_ = false;
    doReturnToMenu_ = true;
}

}  // namespace kelvo::play
