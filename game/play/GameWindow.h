#pragma once
// The game window as its loader sees it: the handshake before the modal show and the two
// events it raises. Form1 is the window; a test may put a stand-in behind the loader.
#include <cstdint>
#include <functional>

#include "game/play/MenuDatum.h"

namespace kelvo::play {

class GameWindow {
public:
    using ExitToSystemHandler = std::function<void()>;
    using ReturnToMenuHandler =
        std::function<void(bool gameHasEnded, const GamePlayersRef& gamePlayers, const MenuDatum& datum)>;

    virtual ~GameWindow() = default;

    // The events; the loader binds to them before anything else.
    ExitToSystemHandler gameExitToSystemRequest;
    ReturnToMenuHandler gameReturnToMenuRequest;

    // The size the window takes when it is shown; both 0 means the whole screen.
    virtual void setScreenMetrics(int32_t screenWidth, int32_t screenHeight) = 0;
    // Stores the seven objects in their order; an empty one raises error 1 and the ones after
    // it are not stored.
    virtual void receiveMenuDatum(const MenuDatum& datum) = 0;
    // Shows the window modally; the whole match runs inside and the window has unloaded
    // itself when this returns.
    virtual void showModal() = 0;

    // Raise gameExitToSystemRequest, or gameReturnToMenuRequest with the results, and end the
    // match loop after the current pass. The pause menu calls them.
    virtual void requestExitToSystem() = 0;
    virtual void requestReturnToMenu() = 0;
};

}  // namespace kelvo::play
