#pragma once
// What the menu's own actions may ask of the main menu window: everything a screen may ask
// (ScreenHost), and the pages, the match hand-over, the roster and the music. The window
// implements it; the framework knows the window only through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Mesh.h"
#include "game/shell/Actions.h"
#include "game/shell/ScreenHost.h"
#include "media/Animation.h"
#include "platform/Collection.h"
#include "platform/draw/Picture.h"
#include "records/Boxes.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

namespace kelvo::shell {

using UpgradeCategories = UpgradeCategoryList;
using UpgradeMeshes = MeshList;

// The whole window as its own actions see it; the screens see only the ScreenHost part.
class MenuHost : public ScreenHost {
public:
    // The loop runs while this is false; ActionCloseMenu sets it.
    bool exitRequested = false;
    // Set by the match start; nothing reads it.
    bool gameStartRequested = false;

    // Raises the request to end the program.
    virtual void requestApplicationTermination() = 0;
    // Reads the sound and display settings afresh and hands the seven match objects over.
    virtual void raiseGameInformationSend() = 0;
    virtual bool setMenuMusicToPlayIndex(int16_t index) = 0;
    // The largest side of the pages' sprites on the render picture, and its half.
    virtual media::SpriteSizeLimit spriteSizeLimit() const = 0;
    virtual void addQueuedAction(IActionRef i) = 0;

    // Pages. add pushes and animates; set animates without a push; both false for no page.
    virtual bool addNewMenu3D(Menu3DRef newMenu) = 0;
    virtual bool setNewMenu3D(Menu3DRef newMenu) = 0;
    virtual Menu3DRef popLastMenu3D() = 0;
    virtual Menu3DRef getCurrentMenu3D() = 0;

    // The roster; removal finds the player by identity.
    virtual bool addPlayer(records::PlayerRef p) = 0;
    virtual bool removePlayer(const records::PlayerRef& p) = 0;
    virtual int32_t getNumPlayers() = 0;
    virtual void setGameInfo(std::shared_ptr<records::GameSettings> g) = 0;

    // Music by 1-based piece; false when there is no such piece.
    virtual bool playMusic(int16_t musicIndex) = 0;
    // Keeps a screen alive while it is open inside the menu.
    virtual void holdScreen(std::shared_ptr<MenuScreen> screen) = 0;
};

}  // namespace kelvo::shell
