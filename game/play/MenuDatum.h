#pragma once
// What travels between the menu and the game window: the seven menu objects, and what comes
// back from a match (the riders' results with the seven objects). The same objects travel
// menu to game to menu; nothing is copied.
#include <memory>

#include "platform/Collection.h"
#include "records/Boxes.h"
#include "records/CycleInfo.h"
#include "records/DataFiles.h"
#include "records/MatchResults.h"
#include "records/PlayerInfo.h"
#include "records/Settings.h"

namespace kelvo::match { class PlayersCls; }

namespace kelvo::play {

using PlayerList = Collection<std::shared_ptr<records::CPlayerInfo>>;
using CycleList = Collection<std::shared_ptr<records::CCycleInfo>>;
using UpgradeList = Collection<std::shared_ptr<records::cUpgradeInfo>>;
// The upgrades by category, as the menu keeps them.
using UpgradeCategoryList = Collection<std::shared_ptr<records::UpgradeList>>;
using EnvironmentList = Collection<std::shared_ptr<records::EnvironmentStr>>;

using PlayersRef = std::shared_ptr<PlayerList>;
using GameInfoRef = std::shared_ptr<records::GameSettings>;
using DisplayInfoRef = std::shared_ptr<records::DisplaySettings>;
using SoundInfoRef = std::shared_ptr<records::SoundSettings>;
using CycleInfoRef = std::shared_ptr<CycleList>;
using UpgradeInfoRef = std::shared_ptr<UpgradeCategoryList>;
using EnvironmentInfoRef = std::shared_ptr<EnvironmentList>;
using GamePlayersRef = std::shared_ptr<match::PlayersCls>;

// The seven objects, in the order the menu sends them.
struct MenuDatum {
    PlayersRef players;
    GameInfoRef gameInfo;
    DisplayInfoRef displayInfo;
    SoundInfoRef soundInfo;
    CycleInfoRef cycleInfo;
    UpgradeInfoRef upgradeInfo;
    EnvironmentInfoRef environmentInfo;
};

// What a match hands back: its riders' results, then the seven menu objects.
struct GameDatum {
    records::MatchResults results;
    MenuDatum menu;
};

}  // namespace kelvo::play
