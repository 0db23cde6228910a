#pragma once
// The seam between the main menu window and the screens that open inside it (options, help,
// roster, garage, shop, statistics, score board, ...). A screen sees the menu only as a
// ScreenHost; the menu holds its opened screens only as MenuScreen. Neither includes the other.
//
// Screens are child widgets of the menu window (screenParent), placed in its coordinates, which
// are also the pixels of the render picture. A screen draws its own background: the block of the
// render picture that lies under it, framed in its colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collection.h"
#include "records/Boxes.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

class QWidget;

namespace kelvo::platform {
class Picture;
}
namespace kelvo::engine {
class Mesh;
}

namespace kelvo::shell {

class SubMenu;
class Menu3D;
class MenuScreen;

using EnvironmentList = Collection<std::shared_ptr<records::EnvironmentStr>>;
// One list of upgrades per upgrade category, in the menu's order.
using UpgradeCategoryList = Collection<std::shared_ptr<records::UpgradeList>>;
using MeshList = Collection<std::shared_ptr<engine::Mesh>>;

// What a screen may ask of the menu window.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // The window the screens are children of.
    virtual QWidget* screenParent() = 0;
    // The off-screen picture the 3D page is drawn into every frame, the size of screenParent().
    virtual platform::Picture& getRenderPicturebox() = 0;

    // From the next frame on the menu calls the screen's frameMove and draw, in registration
    // order. No test for duplicates.
    virtual void addOpenedForm(MenuScreen& screen) = 0;
    // Removes the first entry that is this screen; false when there is none.
    virtual bool removeOpenedForm(MenuScreen& screen) = 0;

    // Stops and replays one of the interface sounds: "click", "yes", "no", "type", "scroll",
    // "check", "hover", "menuAppearD", "menuCloseD". False for any other key; never raises.
    virtual bool playSound(const std::string& key) = 0;
    // The menu's own modal message box; the pressed button's code (1 OK, 2 Cancel, 4 Retry,
    // 6 Yes, 7 No). mType: 4 Yes/No, 1 OK/Cancel, 5 Retry/Cancel, 0 a lone OK.
    virtual int showMessage(const std::string& message, int32_t mType) = 0;
    // Switches the 3D page's hover and click handling off and on.
    virtual void enableClickHandler(bool doHandle) = 0;
    // After a change of display mode: re-centres the opened screens (and, when asked, minimises
    // and maximises the window). False after any failure.
    virtual bool resizeMenuMetrics(bool minimizeMaximize) = 0;
    // Recomputes the sprite size limit from the visible picture; true.
    virtual bool revalidateVisualObjects() = 0;

    // The menu's records, by reference: screens change them in place.
    virtual records::PlayerRef getCurrentPlayer() = 0;  // error 3 when there is none
    virtual void setCurrentPlayer(records::PlayerRef p) = 0;  // error 4 for an empty one
    virtual std::shared_ptr<records::PlayerList> getPlayers() = 0;
    virtual std::shared_ptr<records::GameSettings> getGameInfo() = 0;  // error 8 when there is none
    virtual std::shared_ptr<EnvironmentList> getEnvironments() = 0;
    virtual std::shared_ptr<records::CycleList> getCycleStatistics() = 0;
    virtual std::shared_ptr<UpgradeCategoryList> getUpgradeInfo() = 0;
    virtual std::shared_ptr<MeshList> getUpgradeMeshes() = 0;
    // The category names, the keys of the upgrade mapping file; same order as getUpgradeInfo.
    virtual std::vector<std::string> getUpgradeNames() = 0;

    // A new human player named `name` with the keys of key map keyMapIndex + 1 of the key-map
    // file, no cycle, 150 money, team 1. Error 1 when the file holds no map, 2 when it holds
    // none at that position.
    virtual records::PlayerRef createDefaultPlayer(const std::string& name, int32_t keyMapIndex) = 0;
};

// What the menu asks of a screen opened inside it.
class MenuScreen {
public:
    virtual ~MenuScreen() = default;

    // Makes the screen's window (its load step) and shows it without waiting; the screen takes
    // the keyboard. Run before execute.
    virtual void showScreen() = 0;
    // Keeps frmMain, registers with it, reads its data. `players` is the menu's roster, used only
    // by the screens that work on players. Errors reach the caller.
    virtual bool execute(ScreenHost& frmMain, std::shared_ptr<records::PlayerList> players) = 0;
    // Once per frame step of the menu, after the page's own; true.
    virtual bool frameMove(ScreenHost& sender) = 0;
    // Once per repaint, after the page is in the render picture; true, also when drawing failed
    // (a placeholder is drawn then, so the menu picture never freezes).
    virtual bool draw(ScreenHost& sender) = 0;
    // The menu passes its mouse to the 3D page only; screens answer false.
    virtual bool mouseMove(int button, int shift, float x, float y) = 0;
    virtual bool mouseDown(int button, int shift, float x, float y) = 0;
    virtual bool mouseUp(int button, int shift, float x, float y) = 0;
    virtual bool mouseClick() = 0;

    // The user turned to the menu (a button pressed on the 3D page): a screen that is not busy
    // unregisters and closes without saving. The menu calls it for every opened screen.
    virtual void deactivate() = 0;
    // Closes the screen whatever its state (the menu closing); it unregisters itself.
    virtual void unloadScreen() = 0;
    // The screen's window, for re-centring.
    virtual QWidget* screenWindow() = 0;
    // The menu picture under the screen changed its scale on screen (a new display mode): the
    // screen lays itself out again at it, keeping what the user entered.
    virtual void rescale() {}
};

}  // namespace kelvo::shell
