#pragma once
// Runs one match for the program's entry procedure: creates the game window, binds to its two
// events, hands it the screen size and the seven menu objects, shows it modally and drops it.
// Afterwards it answers what the match asked for and hands back what came with the return.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/play/GameWindow.h"
#include "game/play/MenuDatum.h"

namespace kelvo::play {

class GameLoader {
public:
    using WindowFactory = std::function<std::unique_ptr<GameWindow>()>;

    // Matches run in the game window Form1.
    GameLoader();
    // Matches run in the windows `makeWindow` creates.
    explicit GameLoader(WindowFactory makeWindow);

    // One match. A failing step (a missing object, an error out of the window's load) is
    // skipped and the next one runs, as the entry procedure expects of its loaders.
    void loadMenu(int32_t screenWidth, int32_t screenHeight, const MenuDatum& datum);

    // What the last return request handed back: the riders' results and the seven objects.
    const GameDatum& gameDatum() const { return datum_; }

    bool doTerminate() const { return doTerminate_; }
    bool doReturnToMenu() const { return doReturnToMenu_; }
    bool hasFinishedGame() const { return hasFinishedGame_; }

    // The handlers of the window's two events.
    void frmMain_gameExitToSystemRequest();
    void frmMain_gameReturnToMenuRequest(bool gameHasEnded, const GamePlayersRef& gamePlayers,
                                         const MenuDatum& datum);

private:
    WindowFactory makeWindow_;
    bool doTerminate_ = false;
    bool doReturnToMenu_ = false;
    bool hasFinishedGame_ = false;
    GameDatum datum_;
};

}  // namespace kelvo::play
