/*
 * Builds the test riders and turns each RiderSpec into a player profile, and optionally a cycle of
 * its own, then appends them to the given collections in the riders' order.
 */
#include "tests/support/Roster.h"

namespace kelvo::roster {

std::vector<RiderSpec> bots(int n, int teams) {
    std::vector<RiderSpec> out;
    for (int i = 1; i <= n; ++i) {
        RiderSpec r;
        r.name = "Bot" + std::to_string(i);
        // Teams are dealt in turn: with 7 bots and 3 teams, bots 1 to 7 get teams 1, 2, 3, 1, 2,
        // 3, 1.
        r.team = teams > 1 ? (i - 1) % teams + 1 : 1;
        // Each bot gets a multiple of 0x102030 kept to 24 bits: bot 1 is 0x102030, bot 2 is
        // 0x204060.
        r.color = static_cast<int32_t>(0x102030 * i) & 0xFFFFFF;
        out.push_back(r);
    }
    return out;
}

records::PlayerRef makePlayer(const RiderSpec& r) {
    auto p = std::make_shared<records::CPlayerInfo>();
    p->setName(r.name);
    p->setHuman(r.human);
    p->setTeamNumber(r.team);
    p->setColor(r.color);
    p->setMeshIndex(r.meshIndex);
    p->setScore(r.money);
    p->setFrags(r.frags);
    p->setLeftKey(r.keys[0]);
    p->setRightKey(r.keys[1]);
    p->setUpKey(r.keys[2]);
    p->setDownKey(r.keys[3]);
    p->setNitroKey(r.keys[4]);
    return p;
}

std::shared_ptr<records::CCycleInfo> makeCycle(const RiderSpec& r) {
    auto cycle = std::make_shared<records::CCycleInfo>();
    cycle->setAcceleration(r.acceleration);
    cycle->setFrameNumForAcceleration(r.framesForAcceleration);
    cycle->setNitroAbility(r.nitro);
    cycle->setNitroBoost(r.nitroBoost);
    cycle->setNitroDrop(r.nitroDrop);
    cycle->setMaximumNitro(r.maximumNitro);
    cycle->setMaximumSpeed(r.maximumSpeed);
    cycle->setSpeedDropPerTurn(r.speedDropPerTurn);
    return cycle;
}

void addRiders(const std::vector<RiderSpec>& riders, Profiles& profiles) {
    for (const RiderSpec& r : riders) profiles.add(makePlayer(r));
}

void addRidersWithOwnCycles(const std::vector<RiderSpec>& riders, Profiles& profiles, Cycles& cycles) {
    // The spec is a copy, so rewriting meshIndex leaves the caller's riders unchanged.
    for (RiderSpec r : riders) {
        cycles.add(makeCycle(r));
        // The count taken after the add names the cycle just added: if cycles held 2, this rider
        // rides cycle 3.
        r.meshIndex = cycles.count();
        profiles.add(makePlayer(r));
    }
}

}  // namespace kelvo::roster
