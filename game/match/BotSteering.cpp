/*
 * Runs each step's movement pass. MoveColCursor shuffles the riders into order_, then searchAhead
 * may start the bots' path searches on a PathSearchPool by moving the riders straight ahead in
 * their records and putting them back. Each riding rider is then handled in that order: a bot goes
 * through findTarget, botGoal, a search result taken from the pool or made here, and
 * AIByTree::directionFromLegs; every rider then moves through MoveMyCursor. jobOf_ links riders to
 * pooled jobs, and regions_ is labelled at most once per pass. The pool is finished before
 * MoveColCursor returns, because the collision pass writes the grid.
 */
#include "game/match/BotSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/match/ArenaGrid.h"
#include "game/match/GameRules.h"
#include "game/match/MatchRandom.h"
#include "game/match/SoundCues.h"
#include "game/match/Riders.h"
#include "platform/Numbers.h"

namespace kelvo::match {

namespace {

// Far past any arena, yet a position plus a speed stays a 32-bit number. Speeds come from cycle
// files that may hold any value, so they are worked out wide and brought into range: a rider
// that fast leaves the arena in one step, whatever the exact figure.
constexpr double kFastest = 1 << 30;

// `v` rounded half to even and saturated to +-kFastest; NaN leaves `current` as it is.
int32_t saturatedSpeed(double v, int32_t current) {
    // Converting NaN to an integer is undefined, so it is caught before the clamp.
    if (std::isnan(v)) return current;
    // nearbyint under the default rounding mode rounds half to even; the clamp keeps the
    // conversion inside int32_t.
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -kFastest, kFastest));
}

}  // namespace

BotSteering::BotSteering(Riders& riders, const ArenaGrid& arena, SoundCues& sounds)
    : riders_(riders), arena_(arena), sounds_(sounds) {}

BotSteering::~BotSteering() = default;

void BotSteering::reserveRiders(std::size_t riders) {
    // order_ and jobOf_ are indexed by rider number from 1, so slot 0 is spare; queries_ never
    // holds more than kMaxJobs.
    order_.reserve(riders + 1);
    jobOf_.assign(riders + 1, -1);
    places_.reserve(riders);
    queries_.reserve(PathSearchPool::kMaxJobs);
}

void BotSteering::reserveForGrid() {
    const GridView view = gridView(arena_.grid());
    ai_.reserveFor(view);
    regions_.reserveFor(view);
    if (searchWorkers_ > 0) {
        // The pool exists only when workers are configured, and it is built on first need.
        if (!searchPool_) searchPool_ = std::make_unique<PathSearchPool>(searchWorkers_);
        searchPool_->reserveFor(view);
    }
}

void BotSteering::MoveColCursor(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                               const MatchRules& rules, std::vector<int32_t>& AIIndexAddFixedPoints) {
    AIIndexAddFixedPoints.clear();
    // {0} marks that no bot turned; turnTo overwrites it with the first bot that does.
    AIIndexAddFixedPoints.push_back(0);
    regionsLabelled_ = false;  // the collision pass has written the grid since
    // searchAhead must see the same order as the loop below, or its predicted positions would not
    // match.
    riders_.shuffleOrder(num_players, order_);
    const bool ahead = searchAhead(num_players, width, height, increment, rules);
    for (int32_t k = 1; k <= num_players; ++k) {
        const int32_t p = order_[k];
        PlayerRecord& r = riders_.record(p);
        if (r.state != PlayerState::Riding) continue;
        const bool requested = r.isNitro;
        if (r.isHuman) {
            // The nitro sound plays only when the request is first made, not while it is held.
            if (!r.wasNitro && requested && r.nitroEnabled) sounds_.playNitroSound();
        } else {
            steerBot(p, findTarget(p, num_players, rules), width, height, increment, AIIndexAddFixedPoints);
        }
        // Updated for every riding rider, so the next step can detect a new request.
        r.wasNitro = requested;
        MoveMyCursor(p, r.accelerationDue);
    }
    // The collision pass writes the grid: no search may still be reading it.
    if (ahead) searchPool_->finish();
}

bool BotSteering::searchAhead(int32_t num_players, int32_t width, int32_t height, int32_t increment,
                              const MatchRules& rules) {
    // Cleared even with no workers, so steerBot finds no job for anyone.
    std::fill(jobOf_.begin(), jobOf_.end(), -1);
    if (searchWorkers_ == 0) return false;
    // Each bot's search as it will probably be: the riders before it in this pass's order have
    // moved on straight ahead at their speed. The records stand in for that and are put back.
    queries_.clear();
    places_.clear();
    for (int32_t k = 1; k <= num_players; ++k) {
        const int32_t p = order_[k];
        PlayerRecord& r = riders_.record(p);
        if (r.state != PlayerState::Riding) continue;
        // Only bots get a search ahead, and only up to kMaxJobs of them; the rest search on this
        // thread when steered.
        if (!r.isHuman && queries_.size() < PathSearchPool::kMaxJobs) {
            const int32_t target = findTarget(p, num_players, rules);
            if (target != BotTarget::None) {
                int32_t gx = 0, gz = 0, tx = 0, tz = 0;
                botGoal(p, target, width, height, increment, gx, gz, tx, tz);
                jobOf_[static_cast<std::size_t>(p)] = static_cast<int32_t>(queries_.size());
                // The step is at least 1, as in steerBot, so that the two queries can compare
                // equal.
                queries_.push_back(PathQuery{r.x, r.z, gx, gz, std::max(r.speed, 1)});
            }
        }
        places_.push_back(Place{p, r.x, r.z, r.oldX, r.oldZ, r.speed});
        int32_t speed = r.speed;
        // Mirrors MoveMyCursor without nitro: accelerate when due, capped at the maximum; a rider
        // under nitro keeps its present speed in the prediction.
        if (!r.isNitro && r.accelerationDue) speed = std::min(speed + r.acceleration, r.maximumSpeed);
        r.speed = std::max(speed, 1);
        r.oldX = r.x;
        r.oldZ = r.z;
        Direction::advance(r.direction, r.speed, r.x, r.z);
    }
    // Every saved rider is restored, so the records leave this call as they came in.
    for (const Place& place : places_) {
        PlayerRecord& r = riders_.record(place.rider);
        r.x = place.x;
        r.z = place.z;
        r.oldX = place.oldX;
        r.oldZ = place.oldZ;
        r.speed = place.speed;
    }
    // One search is not worth a thread's wake-up.
    if (queries_.size() < 2) {
        // With no jobs left, steerBot makes every search itself.
        std::fill(jobOf_.begin(), jobOf_.end(), -1);
        return false;
    }
    if (!searchPool_) searchPool_ = std::make_unique<PathSearchPool>(searchWorkers_);
    // floorRegions labels the grid here, on this thread, before the workers read it.
    searchPool_->start(queries_, gridView(arena_.grid()), &floorRegions());
    return true;
}

const FloorRegions& BotSteering::floorRegions() {
    // The cached labels are invalidated at the start of each MoveColCursor.
    if (!regionsLabelled_) {
        regions_.label(gridView(arena_.grid()));
        regionsLabelled_ = true;
    }
    return regions_;
}

void BotSteering::setSearchWorkers(int workers) {
    searchWorkers_ = std::max(workers, 0);
    // Dropping the pool makes the next use build one with the new worker count.
    searchPool_.reset();
}

void BotSteering::MoveMyCursor(int32_t index, bool acc) {
    PlayerRecord& p = riders_.record(index);
    // The old position is what Collisions walks from to reach the new one.
    p.oldX = p.x;
    p.oldZ = p.z;
    if (!p.isNitro) {
        double speed = p.speed;
        // Acceleration is used up only here, by clearing accelerationDue.
        if (acc) {
            speed += p.acceleration;
            p.accelerationDue = false;
        }
        // Capped before saturating, for example speed 10, acceleration 2, maximum 11: 12 becomes
        // 11.
        p.speed = saturatedSpeed(std::min(speed, static_cast<double>(p.maximumSpeed)), p.speed);
    } else if (p.nitroEnabled && p.hasNitro) {
        // The boost falls back to the normal maximum, not to 1.2 times it; no clamp under nitro.
        p.speed = saturatedSpeed(static_cast<double>(p.nitroBoost) * p.acceleration + p.speed, p.speed);
        if (p.speed > 1.2 * p.maximumSpeed) p.speed = p.maximumSpeed;
        riders_.DecNitro(index);
    }
    // A speed of 0 or less would move the rider backwards past cells nobody examines.
    p.speed = std::clamp(p.speed, 1, static_cast<int32_t>(kFastest));
    Direction::advance(p.direction, p.speed, p.x, p.z);
}

// --- bots -----------------------------------------------------------------------------------

int32_t BotSteering::findTarget(int32_t me, int32_t num_players, const MatchRules& rules) const {
    const PlayerRecord& m = riders_.record(me);
    // The rules' objective, the flag or the base, takes precedence over chasing.
    if (const int32_t objective = rules.botObjective(riders_, me); objective != BotTarget::None) return objective;
    const BotChase chase = rules.botChase();
    if (!chase.chases) return BotTarget::None;
    // Starting at 1000000 lets almost any rider in the arena beat the first comparison.
    int64_t bestDx = 1000000, bestDz = 1000000;
    int32_t chosen = BotTarget::None;
    for (int32_t k = 1; k <= num_players; ++k) {
        if (k == me) continue;
        const PlayerRecord& c = riders_.record(k);
        if (c.state != PlayerState::Riding) continue;
        if (chase.sparesTeamMates && c.teamNumber == m.teamNumber) continue;
        int64_t dx = std::llabs(static_cast<int64_t>(m.x) - c.x);
        int64_t dz = std::llabs(static_cast<int64_t>(m.z) - c.z);
        if (chase.carrierSeemsNearer && k == riders_.GetFlagCarrier()) {
            // Halving the carrier's distances makes it win against riders up to twice as near.
            dx = static_cast<int64_t>(kelvo::nearest(dx / 2.0));
            dz = static_cast<int64_t>(kelvo::nearest(dz / 2.0));
        }
        // A candidate must be nearer on both axes at once: from best (10, 50), a rider at (5, 60)
        // is not taken, so the result depends on loop order.
        if (dx < bestDx && dz < bestDz) {
            bestDx = dx;
            bestDz = dz;
            chosen = k;
        }
    }
    return chosen;
}

void BotSteering::getTeamGoalPoint(int32_t me, int32_t x, int32_t z, int32_t width, int32_t height,
                                  int32_t increment, int32_t& goalX, int32_t& goalZ, int32_t& third) const {
    const auto sums = riders_.teamFrags(riders_.PNumPlayers());
    const int16_t team = riders_.record(me).teamNumber;
    // A team number outside 1 to 4 counts as zero frags.
    const int32_t mine = team >= 1 && team <= 4 ? sums[team] : 0;
    const int16_t teams = std::min<int16_t>(riders_.GetTeamNumMax(riders_.PNumPlayers()), 4);
    bool behind = false;
    // Behind when any team has strictly more frags than this one; a tie is not behind.
    for (int t = 1; t <= teams; ++t)
        if (sums[t] > mine) behind = true;
    const auto near = static_cast<int32_t>(kelvo::nearest(increment / 3.0));
    const auto farX = static_cast<int32_t>(kelvo::nearest(width - increment - increment / 3.0));
    // For example increment 12, width 800: near is 4 and farX is 784.
    const auto farZ = static_cast<int32_t>(kelvo::nearest(height - increment - increment / 3.0));
    goalX = x;
    goalZ = z;
    // Teams 1 and 2 choose an x and keep their z, teams 3 and 4 the reverse; any other team number
    // keeps the bot where it is.
    switch (team) {
        case 1: goalX = behind ? farX : near; break;
        case 2: goalX = behind ? near : farX; break;
        case 3: goalZ = behind ? near : farZ; break;
        case 4: goalZ = behind ? farZ : near; break;
        default: break;
    }
    // botGoal reads none of the third value.
    third = 1;
}

void BotSteering::botGoal(int32_t p, int32_t target, int32_t width, int32_t height, int32_t increment,
                         int32_t& gx, int32_t& gz, int32_t& tx, int32_t& tz) const {
    const PlayerRecord& me = riders_.record(p);
    int32_t third = 0;
    if (target == BotTarget::Flag) {
        arena_.getFlagPosition(gx, gz, third);
    } else if (target == BotTarget::Base) {
        getTeamGoalPoint(p, me.x, me.z, width, height, increment, gx, gz, third);
    } else {
        const PlayerRecord& t = riders_.record(target);
        gx = t.x;
        gz = t.z;
        // A rider target is aimed at one step ahead of it, along its direction at its speed.
        Direction::advance(t.direction, t.speed, gx, gz);
    }
    // The goal is brought onto the floor's cells; the max with 0 keeps the clamp's bounds in order
    // on a tiny arena.
    gx = std::clamp(gx, 0, std::max(width - increment, 0));
    gz = std::clamp(gz, 0, std::max(height - increment, 0));
    // A positive target is read as a rider index; for anything else the goal itself stands in for
    // where the target came from.
    if (target > 0) {
        tx = riders_.record(target).oldX;
        tz = riders_.record(target).oldZ;
    } else {
        tx = gx;
        tz = gz;
    }
}

void BotSteering::steerBot(int32_t p, int32_t target, int32_t width, int32_t height, int32_t increment,
                          std::vector<int32_t>& turned) {
    PlayerRecord& me = riders_.record(p);
    const uint8_t cur = me.direction;
    // A speed below 1 (a speed-down cell last step) searches with step 1, as a speed of 0 does.
    const int32_t step = std::max(me.speed, 1);
    const GridView view = gridView(arena_.grid());
    // A turn resets the frame count, slows the bot, cancels acceleration and records the bot in
    // `turned`, filling the {0} placeholder first.
    auto turnTo = [&](uint8_t next) {
        riders_.ZeroFrameCount(p);
        riders_.DecSpeed(p);
        riders_.SetAcc(p, false);
        riders_.SetDirection(p, next);
        if (turned.size() == 1 && turned[0] == 0) turned[0] = p;
        else turned.push_back(p);
    };

    uint8_t next;
    float distance = 0;
    if (target == BotTarget::None) {
        // With no target the bot wanders, passing its own position and previous position as the
        // target's.
        next = static_cast<uint8_t>(ai_.chooseDirection(cur, me.x, me.z, me.oldX, me.oldZ, me.x, me.z,
                                                         me.oldX, me.oldZ, step, width, height, increment, view));
        if (next == cur) riders_.IncFrameCount(p);
        else turnTo(next);
    } else {
        int32_t gx = 0, gz = 0, tx = 0, tz = 0;
        botGoal(p, target, width, height, increment, gx, gz, tx, tz);
        // The search made ahead when its inputs are still this bot's, else one made now.
        const PathQuery query{me.x, me.z, gx, gz, step};
        const int32_t job = jobOf_[static_cast<std::size_t>(p)];
        // A pooled answer is used only when its query equals the one made now; a stale job is
        // dropped and the search is redone here.
        const bool ahead = job >= 0 && searchPool_->query(job) == query;
        if (job >= 0 && !ahead) searchPool_->drop(job);
        const PathLegs legs = ahead ? searchPool_->answer(job, ai_) : searchPath(ai_, query, view, &floorRegions());
        // Without a traced path this is the fallback direction.
        next = static_cast<uint8_t>(AIByTree::directionFromLegs(legs, cur, me.x, me.z, me.oldX, me.oldZ, gx, gz, tx,
                                                                tz, step, width, height, increment, view));
        const int64_t ddx = static_cast<int64_t>(me.x) - gx;
        const int64_t ddz = static_cast<int64_t>(me.z) - gz;
        // The squared distance is computed in 64 bits before it is narrowed to float.
        const auto d = static_cast<double>(ddx * ddx + ddz * ddz);
        distance = static_cast<float>(d);
        if (next == cur) {
            riders_.IncFrameCount(p);
            if (target == BotTarget::Flag) {
                if (randomLong(100, 0) > 95) riders_.setAttemptToSetNitro(p);
            } else if (me.botTargetDistance <= d && me.botTarget == target) {
                if (randomLong(100, 0) > 95) riders_.setAttemptToSetNitro(p);
            }
        } else {
            turnTo(next);
            sounds_.PlayTurnSound(me.x, me.z, me.speed, me.x, me.z);
        }
    }

    // Once the frame count reaches framesForAcceleration + 1, the next MoveMyCursor accelerates.
    if (me.frameCount == static_cast<float>(int64_t{me.framesForAcceleration} + 1)) {
        riders_.ZeroFrameCount(p);
        riders_.SetAcc(p, true);
    }
    riders_.SetDirection(p, next);
    me.botTarget = target;
    // The distance is kept only for a real target, so the next step compares against the last
    // chase.
    if (target != BotTarget::None) me.botTargetDistance = distance;
}

}  // namespace kelvo::match
