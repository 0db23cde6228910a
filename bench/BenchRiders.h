#pragma once
// The riders the match benchmarks race: `humans` idle humans first, then bots, every one on a
// modest cycle of its own.
#include <string>
#include <vector>

#include "tests/support/Roster.h"

namespace kelvo::bench {

inline void addRiders(int count, int humans, roster::Profiles& profiles, roster::Cycles& cycles) {
    std::vector<roster::RiderSpec> riders;
    for (int i = 1; i <= count; ++i) {
        roster::RiderSpec r;
        r.name = i <= humans ? "Human" + std::to_string(i) : "Bot" + std::to_string(i);
        r.human = i <= humans;
        r.color = 0x2060A0;
        r.maximumSpeed = 6;
        r.nitroDrop = 2;
        riders.push_back(r);
    }
    roster::addRidersWithOwnCycles(riders, profiles, cycles);
}

}  // namespace kelvo::bench
