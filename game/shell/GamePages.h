#pragma once
// The two pages between the main page and a match: the game-type page and the one pre-game
// page all four game types share. Choosing a type writes its code and number of teams into
// the menu's match settings; opening the pre-game page makes sure there is a player and
// surroundings.
#include <cstdint>
#include <memory>
#include <string>

#include "game/shell/NavigationActions.h"
#include "records/ColorConfigIO.h"

namespace kelvo::shell {

// Builds the pre-game page and reads the colour cut-offs; shows the page and sets up deathmatch.
class ActionPreGameDMMenu : public PageAction {
public:
    ActionPreGameDMMenu();
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
    // The number of teams of a game type: high + 1 of the last cut-off of that name; 0 for none.
    int32_t getTeamUBound(const std::string& gameTypeName) const;

private:
    std::shared_ptr<records::CutoffList> cutoffs_;
};

// Runs the pre-game page action, then switches the match to its own game type.
class ActionPreGameOfType : public IAction {
public:
    explicit ActionPreGameOfType(uint8_t gameType) : gameType_(gameType) {}
    void setMenuAction(std::shared_ptr<ActionPreGameDMMenu> action) { menuAction_ = std::move(action); }
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

private:
    uint8_t gameType_;
    std::shared_ptr<ActionPreGameDMMenu> menuAction_;
};

class ActionPreGameTDMMenu : public ActionPreGameOfType {
public:
    ActionPreGameTDMMenu() : ActionPreGameOfType(2) {}
};
class ActionPreGameCTFMenu : public ActionPreGameOfType {
public:
    ActionPreGameCTFMenu() : ActionPreGameOfType(3) {}
};
class ActionPreGameMUTMenu : public ActionPreGameOfType {
public:
    ActionPreGameMUTMenu() : ActionPreGameOfType(4) {}
};

// Builds the game-type page (and with it the pre-game page); shows the game-type page.
class ActionPlayMenu : public PageAction {
public:
    ActionPlayMenu();
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;
    const std::shared_ptr<ActionPreGameDMMenu>& preGameAction() const { return preGame_; }

private:
    std::shared_ptr<ActionPreGameDMMenu> preGame_;
};

}  // namespace kelvo::shell
