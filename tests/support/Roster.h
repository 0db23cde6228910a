#pragma once
// The riders of the tests and benchmarks, described once and turned into the records the match
// and the menu read: profiles (CPlayerInfo) and, where every rider brings its own, cycles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collection.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"

namespace kelvo::roster {

struct RiderSpec {
    std::string name = {};
    bool human = false;
    int32_t team = 1;
    int32_t color = 0x00FF00;
    int32_t meshIndex = 1;  // the cycle ridden, 1-based in the cycle list
    int32_t money = 0;      // the profile's score
    int32_t frags = 0;
    std::array<int16_t, 5> keys{};  // virtual-key codes of left, right, up, down, nitro
    // The figures of the rider's own cycle (addRidersWithOwnCycles).
    bool nitro = true;
    int32_t maximumSpeed = 10;
    int32_t acceleration = 1;
    int32_t framesForAcceleration = 3;
    int32_t speedDropPerTurn = 1;
    float nitroBoost = 1.0f;
    float nitroDrop = 1.0f;
    float maximumNitro = 100.0f;
};

using Profiles = Collection<std::shared_ptr<records::CPlayerInfo>>;
using Cycles = Collection<std::shared_ptr<records::CCycleInfo>>;

// "Bot1".."Botn", teams dealt in turn when there are several, each its own colour.
std::vector<RiderSpec> bots(int n, int teams = 1);

records::PlayerRef makePlayer(const RiderSpec& rider);
std::shared_ptr<records::CCycleInfo> makeCycle(const RiderSpec& rider);

// The riders' profiles, in order, on the cycles their meshIndex names.
void addRiders(const std::vector<RiderSpec>& riders, Profiles& profiles);
// Every rider with a cycle of its own, made from its figures: rider k rides the cycle added
// k-th (after what `cycles` already held).
void addRidersWithOwnCycles(const std::vector<RiderSpec>& riders, Profiles& profiles, Cycles& cycles);

}  // namespace kelvo::roster
