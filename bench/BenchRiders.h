#pragma once
// The riders the match benchmarks race: `humans` idle humans first, then bots, every one on the
// same modest cycle.
#include <memory>
#include <string>

#include "platform/Collection.h"
#include "records/CycleInfo.h"
#include "records/PlayerInfo.h"

namespace kelvo::bench {

inline void addRiders(int count, int humans, Collection<std::shared_ptr<records::CPlayerInfo>>& profiles,
                      Collection<std::shared_ptr<records::CCycleInfo>>& cycles) {
    for (int i = 1; i <= count; ++i) {
        auto c = std::make_shared<records::CCycleInfo>();
        c->setAcceleration(1);
        c->setFrameNumForAcceleration(3);
        c->setMaximumSpeed(6);
        c->setSpeedDropPerTurn(1);
        c->setNitroAbility(true);
        c->setMaximumNitro(100);
        c->setNitroBoost(1);
        c->setNitroDrop(2);
        cycles.add(c);
        auto p = std::make_shared<records::CPlayerInfo>();
        p->setName(i <= humans ? "Human" + std::to_string(i) : "Bot" + std::to_string(i));
        p->setHuman(i <= humans);
        p->setMeshIndex(i);
        p->setColor(0x2060A0);
        profiles.add(p);
    }
}

}  // namespace kelvo::bench
