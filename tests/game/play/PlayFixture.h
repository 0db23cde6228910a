#pragma once
// The seven menu objects of a match built from the generated content (the program folder's
// cycles), for the game window's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine3d/Scenery.h"
#include "game/play/MenuDatum.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "tests/support/Roster.h"

namespace kelvo::play::playtest {

using Rider = kelvo::roster::RiderSpec;

// Human k's keys: the arrows and Space for the first, then W A S D Q, I J K L U, 4 6 8 5 0.
inline Rider human(int k, std::string name) {
    static const int16_t maps[4][5] = {
        {37, 39, 38, 40, 32}, {65, 68, 87, 83, 81}, {74, 76, 73, 75, 85}, {100, 102, 104, 101, 96}};
    Rider r;
    r.name = std::move(name);
    r.human = true;
    r.team = k;
    r.color = k == 1 ? 0xFFE600 : k == 2 ? 0x008CFF : k == 3 ? 0xC828FF : 0x28FF78;
    r.meshIndex = (k - 1) % 4 + 1;  // 1 pathfinder, 2 striker, 3 inferno, 4 bulwark
    for (int j = 0; j < 5; ++j) r.keys[j] = maps[k - 1][j];
    return r;
}

inline Rider bot(int k, int32_t team = 1) {
    Rider r;
    r.name = "Bot" + std::to_string(k);
    r.team = team;
    r.color = (0x3050F0 * (k + 3)) & 0xFFFFFF;
    r.meshIndex = k % 4 + 1;
    return r;
}

inline MenuDatum makeMenuDatum(const std::vector<Rider>& riders, int gameType, int32_t gameLimit,
                               int32_t width = 300, int32_t height = 100) {
    MenuDatum d;
    d.cycleInfo = std::make_shared<CycleList>();
    for (const char* name : {"\\csf\\pathfinder.csf", "\\csf\\striker.csf", "\\csf\\inferno.csf", "\\csf\\bulwark.csf"}) {
        std::string file = name;
        auto cycle = records::CycleStatIO::OpenFile(file);
        cycle->setMeshFilename("\\mesh\\" + cycle->getMeshFilename());  // as the menu does after reading
        d.cycleInfo->add(cycle);
    }
    d.players = std::make_shared<PlayerList>();
    kelvo::roster::addRiders(riders, *d.players);
    d.gameInfo = std::make_shared<records::GameSettings>();
    d.gameInfo->setGType(static_cast<uint8_t>(gameType));
    d.gameInfo->setGameLimit(gameLimit);
    d.gameInfo->setGridWidth(width);
    d.gameInfo->setGridHeight(height);
    auto surroundings = std::make_shared<records::EnvironmentStr>();
    surroundings->initialize(std::make_shared<engine::StaticEnvironmentFlat>(), "Flat");
    d.gameInfo->setEnvironmentStringanizer(surroundings);
    d.environmentInfo = std::make_shared<EnvironmentList>();
    d.environmentInfo->add(surroundings);
    d.displayInfo = std::make_shared<records::DisplaySettings>();
    d.soundInfo = std::make_shared<records::SoundSettings>();
    d.upgradeInfo = std::make_shared<UpgradeCategoryList>();
    return d;
}

// A return hands back the very seven objects the menu sent, not copies.
inline void expectSameObjects(const MenuDatum& back, const MenuDatum& sent) {
    EXPECT_EQ(back.players, sent.players);
    EXPECT_EQ(back.gameInfo, sent.gameInfo);
    EXPECT_EQ(back.displayInfo, sent.displayInfo);
    EXPECT_EQ(back.soundInfo, sent.soundInfo);
    EXPECT_EQ(back.cycleInfo, sent.cycleInfo);
    EXPECT_EQ(back.upgradeInfo, sent.upgradeInfo);
    EXPECT_EQ(back.environmentInfo, sent.environmentInfo);
}

}  // namespace kelvo::play::playtest
