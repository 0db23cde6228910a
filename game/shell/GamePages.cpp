/*
 * Builds two menu pages and the actions that show them. ActionPlayMenu's page offers the four game
 * types. Each type's action first runs the one shared ActionPreGameDMMenu, which shows the
 * pre-game ring of screens, starts its music, sets deathmatch and its team count, and makes sure a
 * player and an environment exist. The type's action then overwrites the game type and team count
 * with its own. The cut-offs that give each type's team count are read once, when
 * ActionPreGameDMMenu is built.
 */
#include "game/shell/GamePages.h"

#include <cmath>

#include "engine3d/MeshIO.h"
#include "game/shell/ActionPlay.h"
#include "game/shell/MenuHost.h"
#include "game/shell/MenuRelatedMod.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/GameRelatedMod.h"

namespace kelvo::shell {

namespace {

Menu3DRef makePage(const std::vector<ObjectRef>& items) {
    auto page = std::make_shared<Menu3D>();
    page->initialize(&items, nullptr);
    return page;
}

std::string colorConfigFile() {
    // This is the same colour configuration file that ActionPlay opens.
    return platform::programFolder().string() + "\\tcbgt" + records::ColorConfigIO::getExtension();
}

}  // namespace

ActionPreGameDMMenu::ActionPreGameDMMenu() {
    using R = ItemRecipe;
    // The six items sit at 60-degree steps on a circle of radius 0.75; item 1 sits at about
    // (0.375, 0.65).
    const double third = std::acos(-1.0) / 3;
    struct Ring {
        const char* image;
        int32_t frames;
        IActionRef click;
    };
    const Ring ring[] = {
        {"player_ .dib", 26, screenLoader(screen_name::Roster)}, {"garage_ .dib", 35, screenLoader(screen_name::Garage)},
        {"shop_ .dib", 19, screenLoader(screen_name::Shop)},       {"grid_ .dib", 30, screenLoader(screen_name::MatchSettings)},
        {"stats_ .dib", 35, screenLoader(screen_name::Stats)},     {"options_ .dib", 19, std::make_shared<ActionOptMenu>()},
    };
    std::vector<ObjectRef> items;
    for (int k = 0; k < 6; ++k) {
        const float x = float(0.75 * std::cos(k * third)), y = float(0.75 * std::sin(k * third));
        items.push_back(buildItem(R{R::Cube, x, y, 0, 150, 0, 0, ring[k].image, 1, ring[k].frames, x, y, 0}, ring[k].click));
    }
    auto back = std::make_shared<ActionGotoPrevMusic>();
    back->initialize(1);
    items.push_back(buildItem(R{R::Tetrahedron, 1.5f, 0.75f, 0, 0, 0, 150, "back_ .dib", 1, 33, 1.5f, 0, 0}, back));
    // The play item: two small tetrahedra in their own colours.
    auto playMesh = std::make_shared<engine::Mesh>();
    playMesh->addSolid(engine::PrimitiveMaker::makeTetrahedron(0, 0.9375f, 0, 0.125f));
    playMesh->addSolid(engine::PrimitiveMaker::makeTetrahedron(0, 0.9375f, 0, -0.125f));
    items.push_back(MenuRelatedMod::createSubMenu(std::make_shared<ActionHoverSubMenu>(), std::make_shared<ActionPlay>(),
                                                  std::make_shared<EventMouseMoveSound>(), playMesh,
                                                  MenuRelatedMod::menuTexturePath + "play_kelvo_ .dib", 1, 30, 0, 0, 0));
    page_ = makePage(items);

    // Because the cut-offs are read here, a missing or unreadable file raises from this
    // constructor, and so from ActionPlayMenu's constructor too.
    records::ColorConfigIO config;
    const std::string file = colorConfigFile();
    if (!config.openColorConfigurations(file))
        raise(1, {}, "Cannot open Color Configuration file.  Attempted to open: " + platform::displayPath(file));
    cutoffs_ = config.getCutoffs();
    if (!cutoffs_) raise(1, {}, "Error acquiring Color indexing cutoffs from Color Configuration File.");
}

int32_t ActionPreGameDMMenu::getTeamUBound(const std::string& gameTypeName) const {
    int32_t teams = 0;
    if (!cutoffs_) return 0;
    // Every cut-off must be readable, not just the one asked for. The last one with the name wins,
    // and no match gives 0; a high bound of 3 gives 4 teams.
    for (const auto& cutoff : *cutoffs_) {
        std::string name;
        int32_t low = 0, high = 0;
        if (!cutoff || !records::ColorConfigIO::readCutoff(*cutoff, name, low, high))
            raise(1, {}, "Error obtaining cutoff values for maximum teamNumbers in PreGameDMMenu");
        if (name == gameTypeName) teams = high + 1;
    }
    return teams;
}

bool ActionPreGameDMMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    // Both steps run whatever the other returns, and the result is true only if both succeed.
    const bool shown = frmMain.addNewMenu3D(page_);
    const bool music = frmMain.playMusic(2);
    auto settings = frmMain.getGameInfo();
    // Every visit resets the game to deathmatch; ActionPreGameOfType runs this first and then sets
    // its own type.
    settings->setGType(records::gtDeathmatch);
    settings->setNumberOfTeams(static_cast<int16_t>(getTeamUBound(records::GameTypes::getGameTypeName(1))));
    // An empty roster gets one default human, who is made the current player.
    if (frmMain.getNumPlayers() == 0) {
        auto player = MenuRelatedMod::createDefaultPlayer("Player 1", 0);
        player->setName("Player 1");
        player->setHuman(true);
        frmMain.addPlayer(player);
        frmMain.setCurrentPlayer(player);
    }
    if (!settings->environmentStringanizer()) {
        auto environments = frmMain.getEnvironments();
        // Only settings without an environment get one, picked by randomLong(count, 2), and only
        // when there are at least two environments.
        if (environments && environments->count() >= 2) {
            const int32_t k = records::GameRelatedMod::randomLong(environments->count(), 2);
            settings->setEnvironmentStringanizer(environments->item(k));
        }
    }
    return shown && music;
}

bool ActionPreGameOfType::execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) {
    if (!menuAction_) return false;
    // The shared pre-game page runs first, so the type and team count set here replace the
    // deathmatch values it set. The other order would leave every match a deathmatch.
    const bool result = menuAction_->execute(frmMain, sender, players);
    auto settings = frmMain.getGameInfo();
    settings->setGType(gameType_);
    settings->setNumberOfTeams(static_cast<int16_t>(menuAction_->getTeamUBound(records::GameTypes::getGameTypeName(gameType_))));
    return result;
}

// All four type items share this one pre-game action, so they show the same page and its cut-offs
// are read once.
ActionPlayMenu::ActionPlayMenu() : preGame_(std::make_shared<ActionPreGameDMMenu>()) {
    using R = ItemRecipe;
    auto typed = [this](std::shared_ptr<ActionPreGameOfType> a) {
        a->setMenuAction(preGame_);
        return a;
    };
    auto back = std::make_shared<ActionGotoPrevMsgBox>();
    back->initialize("Are you sure you want to go to the main menu?");
    // Two rows of two under the back item: one behind the other, as seen from the menu's
    // camera, the four cubes covered each other.
    const float side = 0.4f;
    // The four cubes sit at x = ±0.4 in two rows, y = 0 and y = -0.75.
    const std::vector<ObjectRef> items = {
        buildItem(R{R::Cube, side, 0, 0, 150, 0, 0, "DeathMatch.dib", -1, -1, side, 0, 0}, preGame_),
        buildItem(R{R::Cube, -side, 0, 0, 150, 0, 0, "TeamDeathMatch.dib", -1, -1, -side, 0, 0},
                  typed(std::make_shared<ActionPreGameTDMMenu>())),
        buildItem(R{R::Cube, side, -0.75f, 0, 150, 0, 0, "CaptureTheFlag.dib", -1, -1, side, -0.75f, 0},
                  typed(std::make_shared<ActionPreGameCTFMenu>())),
        buildItem(R{R::Cube, -side, -0.75f, 0, 150, 0, 0, "Mutant.dib", -1, -1, -side, -0.75f, 0},
                  typed(std::make_shared<ActionPreGameMUTMenu>())),
        MenuRelatedMod::createSubMenu(
            std::make_shared<ActionHoverSubMenu>(), back, nullptr,
            MenuRelatedMod::createColoredMesh(engine::PrimitiveMaker::makeTetrahedron(0, 1.5f, 0, 0.25f), 0, 0, 150),
            MenuRelatedMod::menuTexturePath + "back_ .dib", 1, 33, 0, 0.75f, 0),
    };
    page_ = makePage(items);
}

bool ActionPlayMenu::execute(MenuHost& frmMain, const SubMenuRef&, const PlayersRef&) {
    // Only shows the page; the result is whatever addNewMenu3D returns.
    return frmMain.addNewMenu3D(page_);
}

}  // namespace kelvo::shell
