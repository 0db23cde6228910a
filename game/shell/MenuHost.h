#pragma once
// What the menu's actions and screens may ask of the main menu window: its pages, roster,
// settings, content, sounds and the screens opened inside it. The window implements it; the
// framework and the screens know the window only through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Mesh.h"
#include "game/shell/Actions.h"
#include "platform/Collection.h"
#include "platform/Picture.h"
#include "records/Boxes.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

namespace kelvo::shell {

using UpgradeCategories = Collection<std::shared_ptr<records::UpgradeList>>;
using UpgradeMeshes = Collection<std::shared_ptr<engine::Mesh>>;
using EnvironmentList = Collection<std::shared_ptr<records::EnvironmentStr>>;

class MenuHost {
public:
    virtual ~MenuHost() = default;

    // The loop runs while this is false; ActionCloseMenu sets it.
    bool exitRequested = false;
    // Set by the match start; nothing reads it.
    bool gameStartRequested = false;

    // Raises the request to end the program.
    virtual void requestApplicationTermination() = 0;
    // Reads the sound and display settings afresh and hands the seven match objects over.
    virtual void raiseGameInformationSend() = 0;
    virtual bool setMenuMusicToPlayIndex(int16_t index) = 0;
    virtual void addQueuedAction(IActionRef i) = 0;

    // Pages. add pushes and animates; set animates without a push; both false for no page.
    virtual bool addNewMenu3D(Menu3DRef newMenu) = 0;
    virtual bool setNewMenu3D(Menu3DRef newMenu) = 0;
    virtual Menu3DRef popLastMenu3D() = 0;
    virtual Menu3DRef getCurrentMenu3D() = 0;

    // The roster and the player being edited.
    virtual records::PlayerRef getCurrentPlayer() = 0;
    virtual void setCurrentPlayer(records::PlayerRef p) = 0;
    virtual bool addPlayer(records::PlayerRef p) = 0;
    virtual bool removePlayer(const records::PlayerRef& p) = 0;
    virtual int32_t getNumPlayers() = 0;
    virtual PlayersRef getPlayers() = 0;

    // The off-screen picture every frame is drawn into.
    virtual platform::Picture& getRenderPicturebox() = 0;
    // Screens opened inside the menu: stepped and drawn every frame while registered.
    virtual void addOpenedForm(std::shared_ptr<IEventAction> frm) = 0;
    virtual bool removeOpenedForm(const IEventAction* frm) = 0;

    // Music by 1-based piece, interface sounds by key; false when there is no such sound.
    virtual bool playMusic(int16_t musicIndex) = 0;
    virtual bool playSound(const std::string& key) = 0;
    virtual void enableClickHandler(bool doHandle) = 0;

    virtual std::shared_ptr<UpgradeCategories> getUpgradeInfo() = 0;
    virtual std::shared_ptr<UpgradeMeshes> getUpgradeMeshes() = 0;
    virtual std::vector<std::string> getUpgradeNames() = 0;
    virtual std::shared_ptr<records::CycleList> getCycleStatistics() = 0;
    virtual std::shared_ptr<EnvironmentList> getEnvironments() = 0;
    virtual std::shared_ptr<records::GameSettings> getGameInfo() = 0;
    virtual void setGameInfo(std::shared_ptr<records::GameSettings> g) = 0;
};

}  // namespace kelvo::shell
