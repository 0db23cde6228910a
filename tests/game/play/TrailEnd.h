#pragma once
// Where the arena view puts the moving end of a riding rider's trail: just ahead of its cycle.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine3d/Walls.h"
#include "game/match/Riders.h"
#include "game/play/ArenaView.h"

namespace kelvo::play::playtest {

// The world has the cells' coordinates negated; a moving cycle's trail ends 1.1 ahead of it
// (directions 1 +z, 2 +x, 3 -z, 4 -x).
inline void expectTrailEndsAtItsCycle(const ArenaView& arena, const match::Riders& riders, int32_t rider) {
    const float ahead = riders.GetSpeed(rider) > 0 ? 1.1f : 0.0f;
    const uint8_t d = riders.PD(rider);
    const float x = -float(riders.PX(rider)) + (d == 2 ? ahead : d == 4 ? -ahead : 0.0f);
    const float z = -float(riders.PZ(rider)) + (d == 1 ? ahead : d == 3 ? -ahead : 0.0f);
    const PointRecord& end = arena.walls().at(static_cast<std::size_t>(rider - 1))->currentWall()->pointRecord(3);
    EXPECT_NEAR(end.Coord[0], x, 1e-4f) << "rider " << rider;
    EXPECT_NEAR(end.Coord[2], z, 1e-4f) << "rider " << rider;
}

}  // namespace kelvo::play::playtest
