/*
 * Builds the navigation pages and the actions their items run. buildItem turns a recipe into a
 * coloured cube or tetrahedron item with its own hover action and move sound. Each page action
 * builds its page once, in its constructor, and pushes that page on the host's page stack each
 * time it runs, while ActionGotoPrev pops back to the page below. Screen loaders create their
 * screen on first use and keep it. The prompt variants show the message box first and go on only
 * for one result code.
 */
#include "game/shell/NavigationActions.h"

#include "engine3d/MeshIO.h"
#include "game/shell/GamePages.h"
#include "game/shell/MenuHost.h"
#include "game/shell/MenuRelatedMod.h"
#include "game/shell/frmMsgBox.h"
#include "platform/Error.h"

namespace kelvo::shell {

// Cubes get 0.5 and tetrahedra 0.25 as their size argument. Every item gets a new hover action and
// mouse-move sound, so only the click action differs between items.
SubMenuRef buildItem(const ItemRecipe& recipe, IActionRef clickAction) {
    auto shape = recipe.shape == ItemRecipe::Cube
                     ? engine::PrimitiveMaker::makeCube(recipe.x, recipe.y, recipe.z, 0.5f)
                     : engine::PrimitiveMaker::makeTetrahedron(recipe.x, recipe.y, recipe.z, 0.25f);
    auto mesh = MenuRelatedMod::createColoredMesh(shape, recipe.r, recipe.g, recipe.b);
    return MenuRelatedMod::createSubMenu(std::make_shared<ActionHoverSubMenu>(), std::move(clickAction),
                                         std::make_shared<EventMouseMoveSound>(), mesh,
                                         MenuRelatedMod::menuTexturePath + recipe.image, recipe.firstFrame,
                                         recipe.frameCount, recipe.spriteX, recipe.spriteY, recipe.spriteZ);
}

// The screen itself is not made here. ActionFrmLoader::execute creates it by name on its first
// run.
IActionRef screenLoader(std::string_view formName) {
    auto loader = std::make_shared<ActionFrmLoader>();
    loader->initializeOnFirstUse(std::string(formName));
    return loader;
}

namespace {

// others may be null for a page without extra sprites.
Menu3DRef makePage(const std::vector<ObjectRef>& items, const std::vector<ObjectRef>* others) {
    auto page = std::make_shared<Menu3D>();
    page->initialize(&items, others);
    return page;
}

// Only result code 6 counts as agreement; any other result declines.
bool askYes(const std::string& prompt) {
    MenuMessageBox& box = menuMessageBox();
    box.showMessage(prompt, 4);
    return box.getResult() == 6;
}

}  // namespace

// The page is built once and reused on every run, so each visit shows the same page object.
ActionOptMenu::ActionOptMenu() {
    using R = ItemRecipe;
    const std::vector<ObjectRef> items = {
        buildItem(R{R::Cube, 0, 0, 0, 150, 0, 0, "keyboard_ .dib", 1, 27, 0, 0, 0}, screenLoader(screen_name::Keys)),
        buildItem(R{R::Cube, 0, 0.75f, 0, 0, 150, 0, "sound_ .dib", 1, 18, 0, 0.75f, 0}, screenLoader(screen_name::Sound)),
        buildItem(R{R::Cube, 0, -0.75f, 0, 170, 162, 0, "video_ .dib", 1, 29, 0, -0.75f, 0},
                  screenLoader(screen_name::Display)),
        buildItem(R{R::Tetrahedron, 0.75f, 0.75f, 0, 0, 0, 150, "back_ .dib", 1, 33, 0.75f, 0, 0},
                  std::make_shared<ActionGotoPrev>()),
    };
    page_ = makePage(items, nullptr);
}

// The result of addNewMenu3D is passed on, whereas the help and exit pages raise error 1 on
// failure.
bool ActionOptMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    return frmMain.addNewMenu3D(page_);
}

ActionHelpMenu::ActionHelpMenu() {
    using R = ItemRecipe;
    const std::vector<ObjectRef> items = {
        buildItem(R{R::Cube, 0.75f, 0, 0, 150, 0, 0, "about.dib", -1, -1, 0.75f, 0, 0}, screenLoader(screen_name::About)),
        buildItem(R{R::Cube, -0.75f, 0, 0, 0, 150, 0, "instructions_ .dib", 1, 11, -0.75f, 0, 0},
                  screenLoader(screen_name::Instructions)),
        buildItem(R{R::Cube, 0, 0, 0, 170, 160, 0, "credits_ .dib", 1, 23, 0, 0, 0}, screenLoader(screen_name::Credits)),
        // Above the row, as on the main page: in front of it, its label ran into about and
        // credits and covered them from the mouse.
        buildItem(R{R::Tetrahedron, 0, 1.5f, 0, 0, 0, 150, "back_ .dib", 1, 33, 0, 0.75f, 0},
                  std::make_shared<ActionGotoPrev>()),
    };
    page_ = makePage(items, nullptr);
}

bool ActionHelpMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    if (!frmMain.addNewMenu3D(page_)) raise(1, {}, "Error setting menu in ActionHelpMenu.execute(...)");
    return true;
}

ActionExitMenu::ActionExitMenu() {
    using R = ItemRecipe;
    const std::vector<ObjectRef> items = {
        buildItem(R{R::Cube, 0.75f, 0, 0, 0, 150, 0, "\\yes_ .dib", 1, 9, 0.75f, 0, 0}, std::make_shared<ActionExitApp>()),
        buildItem(R{R::Tetrahedron, -0.75f, 0.75f, 0, 150, 0, 0, "\\no_ .dib", 1, 9, -0.75f, 0, 0},
                  std::make_shared<ActionGotoPrev>()),
    };
    const std::vector<ObjectRef> others = {MenuRelatedMod::createStillSprite(MenuRelatedMod::menuTexturePath + "exitQ.dib", 0, 0, 0)};
    page_ = makePage(items, &others);
}

bool ActionExitMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    if (!frmMain.addNewMenu3D(page_)) raise(1, {}, "Error setting menu in ActionExitMenu.execute(...)");
    return true;
}

// Pops the shown page, then shows the new top with setNewMenu3D so that it is not pushed twice.
// Returns false when no page is left below.
bool ActionGotoPrev::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    frmMain.popLastMenu3D();
    auto page = frmMain.getCurrentMenu3D();
    if (!page) return false;
    frmMain.setNewMenu3D(page);
    return true;
}

bool ActionGotoPrevMsgBox::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    if (!askYes(prompt_)) return false;
    return inner_.execute(frmMain, sender, players);
}

// Music starts even when going back failed, and true needs both steps to succeed.
bool ActionGotoPrevMusic::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    const bool back = inner_.execute(frmMain, sender, players);
    const bool music = frmMain.playMusic(static_cast<int16_t>(musicIndex_));
    return back && music;
}

// Declining returns false before either step runs.
bool ActionGotoPrevMsgBoxMusic::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    if (!askYes(prompt_)) return false;
    const bool back = inner_.execute(frmMain, sender, players);
    const bool music = frmMain.playMusic(static_cast<int16_t>(musicIndex_));
    return back && music;
}

bool ActionFrmLoader::initialize(std::shared_ptr<MenuScreen> frm) {
    if (!frm) raise(1, "ActionFrmLoader.initialize", "parameter Form does not implement IAction");
    form_ = std::move(frm);
    return true;
}

// The screen is made once and kept in form_, so later runs show the same screen again. holdScreen
// keeps it alive until it leaves the opened list.
bool ActionFrmLoader::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef& players) {
    if (!form_ && !formName_.empty()) {
        if (auto form = MenuRelatedMod::makeScreen(formName_)) initialize(std::move(form));
    }
    if (!form_) return false;  // the program made no such screen
    form_->showScreen();
    frmMain.holdScreen(form_);
    return form_->execute(frmMain, players);
}

// Termination is requested first, then the close-menu action runs and its result is returned.
bool ActionExitApp::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    frmMain.requestApplicationTermination();
    return ActionCloseMenu().execute(frmMain, sender, players);
}

// playerIndex_ cycles from 1 to count. Example: with three players and the index at 3, the next
// run wraps to player 1. An empty roster resets the index to 0 and raises error 1.
bool ActionChngPly::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef& players) {
    const int32_t count = players ? players->count() : 0;
    if (count == 0) {
        playerIndex_ = 0;
        raise(1, "ActionChngPly.execute", "Cannot change players since no players exist");
    }
    ++playerIndex_;
    if (playerIndex_ > count) playerIndex_ = 1;
    frmMain.setCurrentPlayer(players->item(playerIndex_));
    return true;
}

}  // namespace kelvo::shell
