#pragma once
// The match start: refuses a match that cannot be played, builds the bots (named from
// "ain.txt", on the smallest teams, on a random cycle, in their team's colour, with random
// upgrades), makes the match settings consistent, ends the menu loop, has the window hand the
// seven match objects over, and only then appends the bots to the same roster.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/Actions.h"
#include "game/shell/MenuHost.h"
#include "records/ColorConfigIO.h"

namespace kelvo::shell {

class ActionPlay : public IAction {
public:
    bool execute(MenuHost& frmMain, const SubMenuRef& sender, const PlayersRef& players) override;

    // Appends gameInfo.botCount new bots to `bots`; false only without a list.
    static bool buildBots(const records::GameSettings& gameInfo, const records::CycleList& cycles,
                          const records::PlayerList& players, const records::ColorList& colors,
                          const UpgradeCategories& upgradeInfo, const std::vector<std::string>& upgradeNames,
                          const std::string& botNamesFile, records::PlayerList* bots);
    // The bounds of the first cut-off of that name; both unchanged when there is none.
    static void getCutoffRange(const records::CutoffList& cutoffs, const std::string& gameTypeName, int32_t& low,
                               int32_t& high);
    // Every line of the file as one name; false (and one empty name) for no name or no file.
    static bool readNameLines(const std::string& fileName, std::vector<std::string>& lines);
    // Game limit 0 -> 10, grid sides at least 100, plain surroundings when none, deathmatch
    // for an unknown type. False for no settings.
    static bool validateGameSettings(records::GameSettings* gameInfo);

    static constexpr const char* kOnePlayerMessage =
        "Cannot start game.  Cannot play game with only one player.  Either add human players through the Player "
        "Menu or add bots through the Grid Menu.";

private:
    std::shared_ptr<records::CutoffList> cutoffs_;
};

}  // namespace kelvo::shell
