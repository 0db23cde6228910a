/*
 * Runs one match per loadMenu call: the factory makes the window, its two events are bound to the
 * handlers here, and the three handshake steps run one by one through skipOnError. The handlers
 * only set flags and store the returned datum, which the caller reads after loadMenu returns; the
 * window is destroyed before that.
 */
#include "game/play/GameLoader.h"

#include "game/match/MatchResults.h"
#include "game/match/PlayersCls.h"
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
        // The program's end is passed on, not swallowed.
        throw;
    } catch (...) {
        // Any other exception is reported and the next step still runs.
        platform::reportException(std::current_exception());
    }
}

}  // namespace

GameLoader::GameLoader() : GameLoader([] { return std::unique_ptr<GameWindow>(std::make_unique<Form1>()); }) {}

GameLoader::GameLoader(WindowFactory makeWindow) : makeWindow_(std::move(makeWindow)) {}

void GameLoader::loadMenu(int32_t screenWidth, int32_t screenHeight, const MenuDatum& datum) {
    // Cleared each time, so a match that raises neither event leaves both false.
    doTerminate_ = false;
    doReturnToMenu_ = false;
    std::unique_ptr<GameWindow> window = makeWindow_();
    window->gameExitToSystemRequest = [this] { frmMain_gameExitToSystemRequest(); };
    window->gameReturnToMenuRequest = [this](bool ended, const GamePlayersRef& riders, const MenuDatum& back) {
        frmMain_gameReturnToMenuRequest(ended, riders, back);
    };
    skipOnError([&] { window->setScreenMetrics(screenWidth, screenHeight); });
    skipOnError([&] { window->receiveMenuDatum(datum); });
    skipOnError([&] { window->showModal(); });
    window.reset();
}

void GameLoader::frmMain_gameExitToSystemRequest() {
    doTerminate_ = true;
    doReturnToMenu_ = false;
}

void GameLoader::frmMain_gameReturnToMenuRequest(bool gameHasEnded, const GamePlayersRef& gamePlayers,
                                                 const MenuDatum& datum) {
    hasFinishedGame_ = gameHasEnded;
    // Without riders the results stay empty.
    datum_ = GameDatum{gamePlayers ? match::matchResults(gamePlayers->riders()) : records::MatchResults{}, datum};
    doTerminate_ = false;
    doReturnToMenu_ = true;
}

}  // namespace kelvo::play
