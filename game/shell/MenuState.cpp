/*
 * Holds the main menu's state apart from any window and runs its frame loop. Loaders read the
 * sound settings, music, interface sounds, cycle statistics, upgrades and surroundings into shared
 * members. Navigation actions then reach this state through the MenuHost calls, which queue
 * actions, push and pop pages on the page stack and start a draw-state transition for each page
 * change. Each frame, runQueuedActions drains the queue, frameStep moves the camera, draw state,
 * page, opened screens and lights, and paintRenderPicture draws them. Mouse moves store the last
 * position, which dispatchMouseToSubMenus tests against the item regions, nearest item first.
 */
#include "game/shell/MenuState.h"

#include <algorithm>

#include "game/shell/frmMsgBox.h"
#include "engine3d/GDIRegion.h"
#include "engine3d/MeshIO.h"
#include "platform/Color.h"
#include "engine3d/Scenery.h"
#include "game/shell/GamePages.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/NavigationActions.h"
#include "game/shell/ProgramVersion.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "records/DataPaths.h"
#include "records/GameRelatedMod.h"

namespace kelvo::shell {

namespace {

using records::GameRelatedMod::randomLong;

constexpr float kTwoPi = 6.28318530717958f;
constexpr double kHalfPi = 1.570796326794895;
// Each key is both the file stem under the menu sound folder and the name that playSound looks up.
const char* const kInterfaceSounds[] = {"click", "yes", "no", "type", "scroll", "check", "hover", "menuAppearD", "menuCloseD"};

// Shared by the settings readers below. A failed open raises error 1 with the given text followed
// by the settings path, so callers only ever see a non-null result.
std::shared_ptr<records::SoundSettings> readSoundSettings(const std::string& failure) {
    std::string name = MenuState::settingsFileName();
    auto settings = records::SoundSettingsIO::openSoundSettings(name);  // `name` becomes the file read
    if (!settings) raise(1, {}, failure + platform::displayPath(name));
    return settings;
}

}  // namespace

MenuState::MenuState() = default;
MenuState::~MenuState() = default;

std::string MenuState::settingsFileName() { return platform::programFolder().string() + "\\ss"; }

// When the window has bound no handler, the request is dropped.
void MenuState::requestApplicationTermination() {
    if (terminateAppRequest) terminateAppRequest();
}

// Both settings files are read afresh from the same base name on every call, and either failure
// raises error 1 before anything is sent. getGameInfo raises error 8 when there are no match
// settings. Without a bound handler the datum is built and then discarded.
void MenuState::raiseGameInformationSend() {
    auto sound = readSoundSettings("Error opening Audio Preference File during Menu information send request: Filename: ");
    std::string name = settingsFileName();
    auto display = records::DisplaySettingsIO::openSpriteSettings(name);
    if (!display)
        raise(1, {}, "Error opening Display Preference File during information send request: Filename: " +
                         platform::displayPath(name));
    MenuDatum datum{getPlayers(), getGameInfo(), display, sound, getCycleStatistics(), getUpgradeInfo(), getEnvironments()};
    if (sendGameInformation) sendGameInformation(datum);
}

// Only stores the index. playStartMusic checks the range later and falls back to 1.
bool MenuState::setMenuMusicToPlayIndex(int16_t index) {
    musicIndexToPlay_ = index;
    return true;
}

void MenuState::addQueuedAction(IActionRef i) {
    // The queue is made on first use.
    if (!actionQueue_) actionQueue_ = std::make_shared<ADTQueue>();
    actionQueue_->enqueue(std::move(i));
}

// This must run before displayedMenu_ is replaced, because the transition takes the page still
// shown as its old page.
void MenuState::startMenuTransition(Menu3DRef newMenu) {
    auto change = std::make_shared<MenuDrawStateMnuChg>();
    change->initialize(displayedMenu_, std::move(newMenu), this);
    drawState_ = change;
}

// The pushed page becomes the stack top, so a later popLastMenu3D followed by getCurrentMenu3D
// returns to the page below it.
bool MenuState::addNewMenu3D(Menu3DRef newMenu) {
    if (!newMenu) return false;
    startMenuTransition(newMenu);
    if (!menuStack_) initializeMenuStack();
    menuStack_->push(newMenu);
    displayedMenu_ = std::move(newMenu);
    return true;
}

// Shows a page without touching the stack. ActionGotoPrev uses it to show the page that is already
// on the stack top.
bool MenuState::setNewMenu3D(Menu3DRef newMenu) {
    if (!newMenu) return false;
    startMenuTransition(newMenu);
    displayedMenu_ = std::move(newMenu);
    return true;
}

// Creates the stack on first use, so neither this nor getCurrentMenu3D dereferences a null stack.
Menu3DRef MenuState::popLastMenu3D() {
    if (!menuStack_) initializeMenuStack();
    return std::static_pointer_cast<Menu3D>(menuStack_->pop());
}

Menu3DRef MenuState::getCurrentMenu3D() {
    if (!menuStack_) initializeMenuStack();
    return std::static_pointer_cast<Menu3D>(menuStack_->peek());
}

records::PlayerRef MenuState::getCurrentPlayer() {
    if (!currentPlayer_)
        raise(3, "frmMainMenu.getCurrentPlayer", "There is currently no currentPlayers.  Cannot access");
    return currentPlayer_;
}

void MenuState::setCurrentPlayer(records::PlayerRef p) {
    if (!p) raise(4, "frmMainMenu.setCurrentPlayer", "Parameter p is NULL");
    currentPlayer_ = std::move(p);
}

// A missing roster is created on the first add, and a null player raises error 5.
bool MenuState::addPlayer(records::PlayerRef p) {
    if (!p) raise(5, "frmMainMenu.addPlayer", "Cannot add player since parameter is NULL");
    if (!players_) players_ = std::make_shared<records::PlayerList>();
    players_->add(std::move(p));
    return true;
}

// The roster is indexed from 1 to count, and only the first matching entry is removed. Example:
// with three players and p second, item(2) matches and is removed.
bool MenuState::removePlayer(const records::PlayerRef& p) {
    if (!p || !players_) return false;
    for (int32_t i = 1; i <= players_->count(); ++i) {
        if (players_->item(i) == p) {
            players_->remove(i);
            return true;
        }
    }
    return false;
}

int32_t MenuState::getNumPlayers() { return players_ ? players_->count() : 0; }

void MenuState::addOpenedForm(MenuScreen& screen) { openedForms_.push_back(&screen); }

// Null screens are ignored. A kept screen is let go by frameStep once it leaves openedForms_.
void MenuState::holdScreen(std::shared_ptr<MenuScreen> screen) {
    if (screen) heldScreens_.push_back(std::move(screen));
}

// Returns the result code the shared box reports after showMessage.
int MenuState::showMessage(const std::string& message, int32_t mType) {
    MenuMessageBox& box = menuMessageBox();
    box.showMessage(message, mType);
    return box.getResult();
}

// Without a window there is nothing to centre on; the window re-centres its screens.
bool MenuState::resizeMenuMetrics(bool) { return true; }

// Recomputes the cached limit from the current render picture. spriteSizeLimit() returns this
// cached value.
bool MenuState::revalidateVisualObjects() {
    spriteSize_ = media::spriteSizeLimit(renderPicture_);
    return true;
}

records::PlayerRef MenuState::createDefaultPlayer(const std::string& name, int32_t keyMapIndex) {
    return MenuRelatedMod::createDefaultPlayer(name, keyMapIndex);
}

// Matches by address, and only the first entry is erased.
bool MenuState::removeOpenedForm(MenuScreen& screen) {
    auto it = std::find(openedForms_.begin(), openedForms_.end(), &screen);
    if (it == openedForms_.end()) return false;
    openedForms_.erase(it);
    return true;
}

// Indices run from 1 to the number of loaded pieces, and 0 in playingMusicIndex_ means nothing is
// playing. Example: with the two menu pieces loaded, 3 is refused, while 2 stops the playing piece
// 1 before starting 2.
bool MenuState::playMusic(int16_t musicIndex) {
    if (!music_ || musicIndex < 1 || musicIndex > music_->getNumWaveFiles()) return false;
    if (playingMusicIndex_ != 0) music_->stopWaveFile(playingMusicIndex_);
    music_->playWaveFile(musicIndex, true);
    playingMusicIndex_ = musicIndex;
    return true;
}

// Stopping first restarts a sound that is already playing, so quick repeats of the same key each
// play from the start.
bool MenuState::playSound(const std::string& key) {
    if (!uiSounds_.contains(key)) return false;
    const auto& sound = uiSounds_.item(key);
    sound->StopPlay();
    sound->Play(false);
    return true;
}

std::shared_ptr<records::GameSettings> MenuState::getGameInfo() {
    if (!gameInfo_) raise(8, {}, "Cannot give game settings since gameInfo == NULL");
    return gameInfo_;
}

void MenuState::setGameInfo(std::shared_ptr<records::GameSettings> g) {
    if (!g) raise(9, {}, "Parameter g is null in setGameInfo");
    gameInfo_ = std::move(g);
}

void MenuState::receiveInformationFromGame(const MenuDatum& datum) {
    const PlayersRef& thePlayers = datum.players;
    // The roster is replaced before it is checked, so a null or empty roster is still stored when
    // the error is raised.
    players_ = thePlayers;
    // The rest is kept also when no human is left, so that a menu after a match of bots
    // keeps its cycles, upgrades, surroundings and settings. The display and sound settings
    // are not kept: the next match start reads them afresh.
    if (datum.cycleInfo) cycles_ = datum.cycleInfo;
    if (datum.gameInfo) gameInfo_ = datum.gameInfo;
    if (datum.environmentInfo) environments_ = datum.environmentInfo;
    if (datum.upgradeInfo) upgradeInfo_ = datum.upgradeInfo;
    if (!thePlayers)
        raise(1, {}, "Error receiving inbound information in Menu.receiveInformationFromGame.  Player collection == NULL");
    if (thePlayers->count() == 0)
        raise(1, {},
              "Error receiving inbound information in Menu.receiveInformationFromGame. Player collection is "
              "instantiated but contains no elements");
    // The first entry of the 1-based roster.
    currentPlayer_ = thePlayers->item(1);
}

void MenuState::initializeMenuStack() { menuStack_ = std::make_shared<ADTStack>(); }

// Iterates a copy because unloadScreen may remove the screen from openedForms_ while the loop
// runs.
void MenuState::initializeOpenedFormsContainer() {
    const OpenedForms forms = openedForms_;
    for (MenuScreen* form : forms) {
        try {
            form->unloadScreen();
        } catch (...) {
        }
    }
    openedForms_.clear();
}

// Iterates a copy for the same reason: a screen may leave the list while it deactivates.
void MenuState::deactivateScreens() {
    const OpenedForms forms = openedForms_;
    for (MenuScreen* form : forms) form->deactivate();
}

void MenuState::setPaths() { MenuRelatedMod::setPaths(); }

// Builds a fresh collector each time, so indices restart at 1 and nothing is recorded as playing.
// With menu music off, the collector stays empty and every playMusic call returns false.
void MenuState::loadMenuMusic() {
    auto settings = readSoundSettings("Error opening Audio Preference File during Menu load: Filename: ");
    music_ = std::make_unique<media::TonekSoundCollector>();
    playingMusicIndex_ = 0;
    if (settings->menuMusic()) {
        music_->addWaveFile(MenuRelatedMod::menuSoundPath + "menu1_a.wav", 0);
        music_->addWaveFile(MenuRelatedMod::menuSoundPath + "menu1_b.wav", 0);
    }
    drone_.reset();
    if (settings->menuBackgroundNoise()) {
        Collection<std::string> drones;
        records::GameRelatedMod::listFilePaths(MenuRelatedMod::menuSoundPath + "drones\\", drones);
        // An empty drones folder leaves the menu without its drone.
        if (drones.count() > 0) {
            drone_ = std::make_unique<media::TonekSound>();
            // Picks one of the listed drone files at random.
            drone_->OpenFile(drones.item(randomLong(drones.count(), 1)));
        }
    }
}

// Example: musicIndexToPlay_ starts at 0, which is below 1, so piece 1 plays. An index of 3 with
// two pieces also falls back to 1. With no collector, pieces is 0, the index becomes 1 and
// playMusic refuses it.
void MenuState::playStartMusic() {
    auto settings = readSoundSettings("Error opening Audio Preference File during Menu load: Filename: ");
    if (settings->menuMusic()) {
        const int32_t pieces = music_ ? music_->getNumWaveFiles() : 0;
        if (musicIndexToPlay_ > pieces || musicIndexToPlay_ < 1) musicIndexToPlay_ = 1;
        playMusic(musicIndexToPlay_);
    }
    if (settings->menuBackgroundNoise() && drone_) drone_->Play(true);
}

// Clears first so that a reload does not add a second entry under each key.
void MenuState::loadInterfaceSounds() {
    uiSounds_.clear();
    for (const char* key : kInterfaceSounds)
        uiSounds_.add(MenuRelatedMod::createSoundBuffer(MenuRelatedMod::menuSoundPath + key + ".wav"), key);
}

// Cycles already present, such as those received from a match, are kept as they are. Otherwise
// every readable file in the cycle folder is added. An unreadable file is skipped and makes the
// result false, while the rest still load.
bool MenuState::loadCycleStatistics() {
    if (cycles_) return true;
    cycles_ = std::make_shared<records::CycleList>();
    Collection<std::string> names;
    records::GameRelatedMod::listFileNames(MenuRelatedMod::csfPath, names);
    bool all = true;
    for (const auto& name : names) {
        std::string file = MenuRelatedMod::csfPath + name;
        auto cycle = records::CycleStatIO::OpenFile(file);
        if (!cycle) {
            all = false;
            continue;
        }
        cycles_->add(cycle);
    }
    return all;
}

void MenuState::loadUpgrades() {
    // Categories received from a match are kept and not added again. The meshes and names are
    // always rebuilt from the upgrade folder, one of each per file, in listing order.
    const bool fill = !upgradeInfo_;
    if (fill) upgradeInfo_ = std::make_shared<UpgradeCategories>();
    upgradeMeshes_ = std::make_shared<UpgradeMeshes>();
    upgradeNames_.clear();
    Collection<std::string> names;
    records::GameRelatedMod::listFileNames(MenuRelatedMod::uifPath, names);
    const std::string extension = records::UpgradeInfoIO::getExtension();
    engine::OrbrinMeshIOClient reader;
    for (const auto& name : names) {
        std::string file = MenuRelatedMod::uifPath + name;
        auto upgrades = records::UpgradeInfoIO::OpenFile(file);
        if (!upgrades) raise(1, {}, "Invalid filename detected: " + platform::displayPath(file));
        std::string category = name;
        // Every occurrence of the upgrade extension is cut from the file name, not only the last
        // one. What remains is both the category name and the mesh file stem.
        for (size_t at; (at = category.find(extension)) != std::string::npos;) category.erase(at, extension.size());
        upgradeNames_.push_back(category);
        if (fill) upgradeInfo_->add(upgrades);
        const std::string meshFile = MenuRelatedMod::meshPath + category + reader.getExtension();
        // The category names a mesh file beside the others, never a path of its own.
        std::vector<engine::Solid3dRef> solids;
        if (records::isPlainName(category)) solids = reader.OpenFile(meshFile);
        // A missing or empty mesh, or a category that is not a plain name, raises error 2. An
        // unreadable upgrade file has already raised error 1 above.
        if (solids.empty()) raise(2, {}, "Error loading associated upgrade mesh.  Attempted to load: " + platform::displayPath(meshFile));
        auto mesh = std::make_shared<engine::Mesh>();
        for (const auto& s : solids) mesh->addSolid(s);
        upgradeMeshes_->add(mesh);
    }
}

// Returns false and leaves the surroundings untouched when they already exist, such as ones
// received from a match.
bool MenuState::loadEnvironments() {
    if (environments_) return false;
    environments_ = MenuRelatedMod::createEnvironmentList();
    return true;
}

// Clears first so a second call does not double the lights. It then makes five lights at fixed
// positions, each initialized with 120 for its last three values.
void MenuState::createMenuLights() {
    menuLights_.clear();
    const float positions[5][3] = {{100, 100, 0}, {100, 0, -100}, {100, -100, 100}, {-100, 100, -100}, {-100, -100, 0}};
    for (const auto& p : positions) {
        auto light = std::make_shared<LightSource>();
        light->initialize(p[0], p[1], p[2], 120, 120, 120);
        menuLights_.push_back(light);
    }
}

// Creates only the roster and match settings that are missing. The font of the render picture is
// set on every call.
void MenuState::ensureDefaults() {
    if (!players_) players_ = std::make_shared<records::PlayerList>();
    if (!gameInfo_) gameInfo_ = std::make_shared<records::GameSettings>();
    renderPicture_.setFontName("RuzodirEzizerur");
    renderPicture_.setFontSize(14);
    renderPicture_.setFontTransparent(true);
}

// Each item pairs a shape recipe with the action its click runs, while the logo is a still sprite
// with no action. initialize receives pointers to the two vectors while they are still alive in
// this scope.
Menu3DRef MenuState::createMainMenu() {
    using R = ItemRecipe;
    const std::vector<ObjectRef> items = {
        buildItem(R{R::Cube, 0.75f, 0, 0, 0, 150, 0, "play_ .dib", 1, 29, 0.75f, 0, 0}, std::make_shared<ActionPlayMenu>()),
        buildItem(R{R::Cube, 0, 0, 0, 170, 162, 0, "options_ .dib", 1, 19, 0, 0, 0}, std::make_shared<ActionOptMenu>()),
        buildItem(R{R::Cube, 0, -0.75f, 0, 150, 20, 0, "help.dib", -1, -1, 0, -0.75f, 0}, std::make_shared<ActionHelpMenu>()),
        buildItem(R{R::Tetrahedron, 0, 1.5f, 0, 20, 20, 150, "exit_ .dib", 1, 9, 0, 0.75f, 0},
                  std::make_shared<ActionExitMenu>()),
    };
    const std::vector<ObjectRef> others = {
        MenuRelatedMod::createStillSprite(MenuRelatedMod::menuTexturePath + "miniLogo.dib", -0.75f, 0, 0)};
    auto page = std::make_shared<Menu3D>();
    page->initialize(&items, &others);
    return page;
}

// Emptiness is checked on each pass, so an action queued by another action during this call also
// runs before the call returns. Only std::exception failures are caught.
void MenuState::runQueuedActions() {
    while (actionQueue_ && !actionQueue_->isEmpty()) {
        auto action = std::static_pointer_cast<IAction>(actionQueue_->dequeue());
        try {
            // A queued action that fails is passed over; the next one runs.
            action->execute(*this, nullptr, players_);
        } catch (const std::exception&) {
        }
    }
}

void MenuState::frameStep() {
    // The velocities come from mouseMoved and are subtracted, so dragging right turns the azimuth
    // down.
    cameraAzimuth -= azimuthVelocity;
    cameraElevation -= elevationVelocity;
    // The azimuth wraps back into 0 to 2π. The elevation is held just inside ±π/2, so the camera
    // never reaches a pole.
    if (cameraAzimuth < 0) cameraAzimuth = float(double(cameraAzimuth) + 6.28318530717958);
    if (cameraAzimuth > kTwoPi) cameraAzimuth = float(double(cameraAzimuth) - 6.28318530717958);
    if (cameraElevation >= float(kHalfPi)) cameraElevation = float(kHalfPi - 0.0001);
    if (cameraElevation <= -kHalfPi) cameraElevation = float(-kHalfPi + 0.0001);
    // Damping divides each velocity by 1.03 per step. A velocity of 0.1 falls to about 0.097 after
    // one step and below half its value after 24 steps.
    azimuthVelocity = float(azimuthVelocity / 1.03);
    elevationVelocity = float(elevationVelocity / 1.03);

    // Screens that closed since the last step are let go here, outside their own calls.
    std::erase_if(heldScreens_, [this](const auto& s) {
        // A held screen stays while its address is still in openedForms_. A screen that closes
        // later in this step is dropped at the next step.
        return std::find(openedForms_.begin(), openedForms_.end(), s.get()) == openedForms_.end();
    });
    // Each part is guarded on its own: one failing screen skips only itself, not the other
    // screens, the page or the light drift.
    const auto part = [](auto&& run) {
        try {
            run();
        } catch (const std::exception&) {
        }
    };
    // frameMove returns the state for the next frame, which lets a transition hand over to the
    // following state.
    part([this] { drawState_ = drawState_->frameMove(); });
    part([this] {
        // The local copy keeps the page alive if its own step changes displayedMenu_.
        if (auto page = displayedMenu_) page->frameMove(*this);
    });
    const OpenedForms forms = openedForms_;  // a screen may unregister during its step
    for (MenuScreen* form : forms)
        part([&] { form->frameMove(*this); });
    part([this] { jitterMenuLights(); });
}

// The offsets in d are not reset between lights, so each light moves by the sum of the steps drawn
// so far. (axis - 1) / 2 picks X, Y or Z from axes 1–2, 3–4 and 5–6, and odd axes add the step
// while even axes subtract it. Example: axis 4 with step 3 lowers d[1] by 3. Each offset is kept
// within ±200.
void MenuState::jitterMenuLights() {
    int16_t d[3] = {0, 0, 0};
    for (const auto& light : menuLights_) {
        const int32_t axis = randomLong(6, 1);
        const int32_t step = randomLong(4, 0);
        int16_t& offset = d[(axis - 1) / 2];
        offset = int16_t(std::clamp<int32_t>(offset + ((axis % 2) ? step : -step), -200, 200));
        light->X += d[0];
        light->Y += d[1];
        light->z += d[2];
    }
}

// Holds its own reference, so the state lives through the draw even if the draw replaces
// drawState_. The version line is drawn on top only after a successful draw.
bool MenuState::paintRenderPicture() {
    auto state = drawState_;
    if (!state->draw(renderPicture_, *this, displayedMenu_, menuLights_, cameraAzimuth, cameraElevation, cameraRadius,
                     0, 0, 0, openedForms_))
        return false;
    renderPicture_.setForeColor(platform::rgb(0, 255, 255));
    renderPicture_.textOut(0, 0, std::string(kProgramTitle) + " - Version " + versionNumber());
    return true;
}

// Only a drag with button 2 after a known position sets the spin. A 30-pixel move to the right
// gives an azimuth velocity of 0.1 per step. The first move only records the position, since
// lastMouseX and lastMouseY start at -1.
void MenuState::mouseMoved(int16_t button, float X, float Y) {
    if (button == 2 && lastMouseX != -1 && lastMouseY != -1) {
        azimuthVelocity = (X - float(lastMouseX)) / 300;
        elevationVelocity = (Y - float(lastMouseY)) / 300;
    }
    lastMouseX = kelvo::nearestLong(X);
    lastMouseY = kelvo::nearestLong(Y);
}

// Presses with button 0 or below are ignored. Buttons above 1 reach the picking but match no
// branch there.
void MenuState::mousePressed(int16_t button, int16_t shift) {
    if (button >= 1) dispatchMouseToSubMenus(button, shift);
}

// The sorter and the sorted list are members that are reused on each call. Each item's zmax is
// refreshed before it is added. The sorted order is then walked backwards, so the item with the
// largest zmax comes first.
std::vector<SubMenuRef> MenuState::itemsNearestFirst(const std::vector<SubMenuRef>& items) {
    if (!depthSorter_) depthSorter_ = std::make_unique<engine::RadixSort>();
    depthSorter_->reset(15);
    for (const auto& item : items) {
        item->SetZMax();
        depthSorter_->addObject(item, item->zmax());
    }
    depthSorter_->getSortedObjects(sortedItems_);
    std::vector<SubMenuRef> nearestFirst;
    for (auto it = sortedItems_.rbegin(); it != sortedItems_.rend(); ++it)
        nearestFirst.push_back(std::static_pointer_cast<SubMenu>(*it));
    return nearestFirst;
}

// Does nothing while an action has turned the click handler off.
void MenuState::dispatchMouseToSubMenus(int16_t button, int16_t shift) {
    if (!clickHandlerEnabled_) return;
    const Menu3DRef page = displayedMenu_;  // an action may change the page under us
    if (!page) return;
    SubMenuRef selected;
    for (const auto& item : itemsNearestFirst(page->getSubMenus())) {
        // Faces turned away are left out: their corners are not carried to the screen, so
        // their regions would be stale and catch clicks far from the item.
        for (const auto& region : item->getGDIRegions(false, true, 1)) {
            if (region->inRegion(lastMouseX, lastMouseY)) {
                selected = item;
                break;
            }
        }
        if (selected) break;
    }
    // The first item with a region under the last mouse position wins. A press over no item does
    // nothing.
    if (!selected) return;
    const float x = float(lastMouseX), y = float(lastMouseY);
    // A failed hover action raises error 1, while the result of a click action is not checked.
    if (button == 0) {
        if (!selected->executeHoverAction(*this, selected, players_))
            raise(1, {}, "Error executing Hover Action in frmMainMenu");
        selected->mouseMove(0, shift, x, y);
    } else if (button == 1) {
        selected->executeClickAction(*this, selected, players_);
        selected->mouseClick();
        selected->mouseDown(1, shift, x, y);
    }
}

}  // namespace kelvo::shell
