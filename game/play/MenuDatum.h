#pragma once
// What travels between the menu and the game window: the seven menu objects (records/MenuDatum.h),
// and what comes back from a match (the riders' results with the seven objects).
#include <memory>

#include "records/MatchResults.h"
#include "records/MenuDatum.h"

namespace kelvo::match { class PlayersCls; }

namespace kelvo::play {

using records::CycleList;
using records::EnvironmentList;
using records::MenuDatum;
using records::PlayerList;
using records::UpgradeCategoryList;
using records::UpgradeList;

using PlayersRef = std::shared_ptr<PlayerList>;
using GameInfoRef = std::shared_ptr<records::GameSettings>;
using DisplayInfoRef = std::shared_ptr<records::DisplaySettings>;
using SoundInfoRef = std::shared_ptr<records::SoundSettings>;
using CycleInfoRef = std::shared_ptr<CycleList>;
using UpgradeInfoRef = std::shared_ptr<UpgradeCategoryList>;
using EnvironmentInfoRef = std::shared_ptr<EnvironmentList>;
using GamePlayersRef = std::shared_ptr<match::PlayersCls>;

// What a match hands back: its riders' results, then the seven menu objects.
struct GameDatum {
    records::MatchResults results;
    MenuDatum menu;
};

}  // namespace kelvo::play
