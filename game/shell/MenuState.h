#pragma once
// Everything of the main menu window that needs no window: its content (settings, music and
// interface sounds, cycles, upgrades, surroundings), its state (roster, current player, match
// settings, page stack, opened screens, pending actions, camera, lights), the operations the
// actions and screens call, and the steps of its frame loop (frame step, painting, picking).
// The window (frmMainMenu) adds the screen, the pacing and the loading order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/RadixSort.h"
#include "engine3d/shared/ADTQueue.h"
#include "game/shell/MenuDrawStates.h"
#include "game/shell/MenuHost.h"
#include "media/TonekSound.h"
#include "records/MenuDatum.h"

namespace kelvo::shell {

// The seven objects that travel from the menu to the game and back.
using MenuDatum = records::MenuDatum;

class MenuState : public MenuHost {
public:
    MenuState();
    ~MenuState() override;

    // The window's two events.
    std::function<void()> terminateAppRequest;
    std::function<void(const MenuDatum&)> sendGameInformation;

    // MenuHost
    void requestApplicationTermination() override;
    void raiseGameInformationSend() override;
    bool setMenuMusicToPlayIndex(int16_t index) override;
    media::SpriteSizeLimit spriteSizeLimit() const override { return spriteSize_; }
    void addQueuedAction(IActionRef i) override;
    bool addNewMenu3D(Menu3DRef newMenu) override;
    bool setNewMenu3D(Menu3DRef newMenu) override;
    Menu3DRef popLastMenu3D() override;
    Menu3DRef getCurrentMenu3D() override;
    records::PlayerRef getCurrentPlayer() override;
    void setCurrentPlayer(records::PlayerRef p) override;
    bool addPlayer(records::PlayerRef p) override;
    bool removePlayer(const records::PlayerRef& p) override;
    int32_t getNumPlayers() override;
    PlayersRef getPlayers() override { return players_; }
    platform::Picture& getRenderPicturebox() override { return renderPicture_; }
    QWidget* screenParent() override { return nullptr; }
    void addOpenedForm(MenuScreen& screen) override;
    bool removeOpenedForm(MenuScreen& screen) override;
    void holdScreen(std::shared_ptr<MenuScreen> screen) override;
    int showMessage(const std::string& message, int32_t mType) override;
    bool resizeMenuMetrics(bool minimizeMaximize) override;
    bool revalidateVisualObjects() override;
    records::PlayerRef createDefaultPlayer(const std::string& name, int32_t keyMapIndex) override;
    bool playMusic(int16_t musicIndex) override;
    bool playSound(const std::string& key) override;
    void enableClickHandler(bool doHandle) override { clickHandlerEnabled_ = doHandle; }
    std::shared_ptr<UpgradeCategories> getUpgradeInfo() override { return upgradeInfo_; }
    std::shared_ptr<UpgradeMeshes> getUpgradeMeshes() override { return upgradeMeshes_; }
    std::vector<std::string> getUpgradeNames() override { return upgradeNames_; }
    std::shared_ptr<records::CycleList> getCycleStatistics() override { return cycles_; }
    std::shared_ptr<EnvironmentList> getEnvironments() override { return environments_; }
    std::shared_ptr<records::GameSettings> getGameInfo() override;
    void setGameInfo(std::shared_ptr<records::GameSettings> g) override;

    // Keeps what a match handed back: the roster (its first player becomes the current one),
    // the match settings, cycles, upgrades and surroundings. Error 1 for no roster or an empty
    // one, after the rest was kept.
    void receiveInformationFromGame(const MenuDatum& datum);
    void initializeMenuStack();
    bool hasMenuStack() const { return menuStack_ != nullptr; }
    int32_t menuStackSize() const { return menuStack_ ? menuStack_->size() : 0; }
    // Closes every opened screen (failures ignored) and starts an empty list.
    void initializeOpenedFormsContainer();
    // The user turned to the 3D page: every opened screen that is not busy closes.
    void deactivateScreens();
    const OpenedForms& openedForms() const { return openedForms_; }

    // Content.
    void setPaths();
    void loadMenuMusic();
    void playStartMusic();
    void loadInterfaceSounds();
    bool loadCycleStatistics();
    void loadUpgrades();
    bool loadEnvironments();
    void createMenuLights();
    void ensureDefaults();
    Menu3DRef createMainMenu();

    // The frame loop's steps.
    // Runs the queued actions once, in order; failures are passed over.
    void runQueuedActions();
    // One frame step: camera, damping, draw state, page, screens, lights, hover test.
    void frameStep();
    void jitterMenuLights();
    // Draws the page and the screens into the render picture with the version line; false
    // when a draw failed (nothing should then be shown).
    bool paintRenderPicture();
    // Mouse over the visible picture: the right button spins the camera; every move is kept.
    void mouseMoved(int16_t button, float X, float Y);
    // A press: for button 1 the item under the last move is clicked.
    void mousePressed(int16_t button, int16_t shift);
    // Picking: the nearest item under the last mouse position gets the hover (button 0) or
    // the click (button 1).
    void dispatchMouseToSubMenus(int16_t button, int16_t shift);
    // The items of a page, nearest first.
    std::vector<SubMenuRef> itemsNearestFirst(const std::vector<SubMenuRef>& items);

    // State the window and the tests read.
    float cameraRadius = 6.0f, cameraAzimuth = -3.14159265f / 3, cameraElevation = 0;
    float azimuthVelocity = 0, elevationVelocity = 0;
    int32_t lastMouseX = -1, lastMouseY = -1;
    bool clickHandlerEnabled() const { return clickHandlerEnabled_; }
    const Menu3DRef& displayedMenu() const { return displayedMenu_; }
    const DrawStateRef& drawState() const { return drawState_; }
    void resetDrawState() { drawState_ = std::make_shared<MenuDrawStateNormal>(); }
    const engine::LightList& menuLights() const { return menuLights_; }
    int16_t playingMusicIndex() const { return playingMusicIndex_; }
    int16_t musicIndexToPlay() const { return musicIndexToPlay_; }
    const records::PlayerRef& currentPlayer() const { return currentPlayer_; }
    bool hasQueuedActions() const { return actionQueue_ && !actionQueue_->isEmpty(); }

    // The sound settings and display settings files ("ss" with their extensions).
    static std::string settingsFileName();

protected:
    void startMenuTransition(Menu3DRef newMenu);

    bool clickHandlerEnabled_ = true;
    std::unique_ptr<media::TonekSoundCollector> music_;
    std::unique_ptr<media::TonekSound> drone_;
    int16_t playingMusicIndex_ = 0;
    std::shared_ptr<ADTStack> menuStack_;
    std::shared_ptr<ADTQueue> actionQueue_;
    Menu3DRef displayedMenu_;
    int16_t musicIndexToPlay_ = 0;
    DrawStateRef drawState_ = std::make_shared<MenuDrawStateNormal>();
    PlayersRef players_;
    std::shared_ptr<records::CycleList> cycles_;
    records::PlayerRef currentPlayer_;
    std::shared_ptr<records::GameSettings> gameInfo_;
    std::shared_ptr<EnvironmentList> environments_;
    std::shared_ptr<UpgradeCategories> upgradeInfo_;
    std::shared_ptr<UpgradeMeshes> upgradeMeshes_;
    std::vector<std::string> upgradeNames_;
    engine::LightList menuLights_;
    OpenedForms openedForms_;
    // Strong references of the screens opened; dropped at the frame step after they close.
    std::vector<std::shared_ptr<MenuScreen>> heldScreens_;
    Collection<std::shared_ptr<media::TonekSound>> uiSounds_;
    std::unique_ptr<engine::RadixSort> depthSorter_;
    std::vector<ObjectRef> sortedItems_;
    platform::Picture renderPicture_;
    // The menu's own sprite size, set from the render picture when it takes its size.
    media::SpriteSizeLimit spriteSize_;
};

}  // namespace kelvo::shell
