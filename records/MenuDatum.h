#pragma once
// What travels between the menu and the game window: the seven menu objects. The same objects
// travel menu to game to menu; nothing is copied. Both sides hold it, so it sits below both.
#include <memory>

#include "platform/Collection.h"
#include "records/Boxes.h"
#include "records/DataFiles.h"
#include "records/Settings.h"

namespace kelvo::records {

using EnvironmentList = Collection<std::shared_ptr<EnvironmentStr>>;
// The upgrades by category, as the menu keeps them.
using UpgradeCategoryList = Collection<std::shared_ptr<UpgradeList>>;

// The seven objects, in the order the menu sends them.
struct MenuDatum {
    std::shared_ptr<PlayerList> players = nullptr;
    std::shared_ptr<GameSettings> gameInfo = nullptr;
    std::shared_ptr<DisplaySettings> displayInfo = nullptr;
    std::shared_ptr<SoundSettings> soundInfo = nullptr;
    std::shared_ptr<CycleList> cycleInfo = nullptr;
    std::shared_ptr<UpgradeCategoryList> upgradeInfo = nullptr;
    std::shared_ptr<EnvironmentList> environmentInfo = nullptr;
};

}  // namespace kelvo::records
