#pragma once
// The game's entry procedure: the screen mode, the font, and the alternation of the menu and
// the match until the player leaves. The menu is shown through MenuLoader, a match through
// the game window's GameLoader; between them the players are credited and the bots leave.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/play/GameWindow.h"
#include "game/play/MenuDatum.h"
#include "game/shell/MenuState.h"

namespace kelvo::shell {

class frmMainMenu;

// Shows one main menu window per menu phase and keeps what it handed over.
class MenuLoader {
public:
    // The first menu of the run: queues the first-run prompt while its flag is 0.
    void loadMenu();
    // The menu after a match: it opens on the pre-game page of the type just played, with the
    // second music piece, and the final score board queued when the match was finished. The
    // board pairs the match's results with `allPlayers`, the roster as it was before it was
    // credited; the menu gets the datum's players.
    void loadMenuWithGameDatum(int32_t screenWidth, int32_t screenHeight, bool gameHasEnded,
                               const records::MatchResults& results, const PlayersRef& allPlayers,
                               const MenuDatum& datum);
    const MenuDatum& getMenuDatum() const { return datum_; }
    // True when the window asked to end the program, or could not load.
    bool doTerminate() const { return doTerminate_; }

    // The handlers of the window's two events.
    void frmMain_sendGameInformation(const MenuDatum& datum);
    void frmMain_terminateAppRequest() { doTerminate_ = true; }

private:
    void bind(frmMainMenu& window);
    void show(frmMainMenu& window);

    bool doTerminate_ = false;
    MenuDatum datum_;
};

// The riders' results: profile i gets the money and frags of rider i; a rider that ended in
// state 9 or 10 doubles the profile's whole money. Money is computed wide and saturated.
void applyGameResults(records::PlayerList& players, const records::MatchResults& results);
// Takes the bots out of the roster; the humans keep their order.
void removeBots(records::PlayerList& players);

// How one match ended, as the game loader reports it.
struct GameOutcome {
    bool terminate = false;  // the player left the program from the match
    bool finished = false;   // the match was played to its end
    play::GameDatum datum;   // what came back with the return to the menu
};
// Plays one match with the seven objects.
using GameRunner = std::function<GameOutcome(int32_t screenWidth, int32_t screenHeight, const play::MenuDatum&)>;
// Matches in the game windows `makeWindow` creates (Form1 when empty), through the game loader.
GameRunner gameLoaderRunner(std::function<std::unique_ptr<play::GameWindow>()> makeWindow = {});

// The whole program after the application is up; the value main returns. `waitSeconds` is
// the pause, pumping messages, after each change of the screen mode.
int Main(const GameRunner& runGame = {}, double waitSeconds = 1.0);

}  // namespace kelvo::shell
