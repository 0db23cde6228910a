// Creation of the riders and the per-rider operations.
#include "game/match/Riders.h"

#include <algorithm>

#include "game/match/MatchRandom.h"
#include "game/match/ScoreMath.h"
#include "platform/Numbers.h"
#include "records/CycleInfo.h"
#include "records/GameRelatedMod.h"
#include "records/PlayerInfo.h"
#include "records/Upgrades.h"

namespace kelvo::match {

namespace {

// Keeps a colour channel inside 0..255 after the random shift: 10 - 30 gives 0, and 250 + 45 gives
// 255.
int16_t clampChannel(int32_t v) { return static_cast<int16_t>(std::clamp(v, 0, 255)); }

}  // namespace

// Sizes the list to num_players default records (none when negative), then fills riders
// 1..num_players from profile i and the cycle its mesh index names. A false return can come
// part-way, with earlier riders filled and later ones left at their defaults. Any std::exception
// thrown while building is also turned into false.
bool Riders::InitializePlayers(int32_t num_players, const PlayerList& thePlayers,
                                   const CycleList& theCycles) {
    try {
        records::UpgradeEval eval;
        players_.assign(static_cast<std::size_t>(std::max(num_players, 0)), PlayerRecord{});
        for (int32_t i = 1; i <= num_players; ++i) {
            reseedFromClock();
            if (i > thePlayers.count()) return false;
            const auto& profile = thePlayers.item(i);
            if (!profile) return false;
            const int32_t cycleIndex = profile->meshIndex();
            std::shared_ptr<records::CCycleInfo> cycle;
            // A mesh index outside 1..count leaves the cycle null, and the evaluator's initialize
            // decides whether that is accepted.
            if (cycleIndex >= 1 && cycleIndex <= theCycles.count()) cycle = theCycles.item(cycleIndex);
            if (!eval.initialize(profile, cycle)) return false;
            const auto ev = eval.evaluate();
            if (!ev) return false;

            PlayerRecord& p = rec(i);
            p.accelerationDue = false;
            p.acceleration = ev->acceleration();
            // Both this frame count and the speed drop below are kept at least 1, whatever the
            // cycle file holds.
            p.framesForAcceleration = std::max(ev->frameNumForAcceleration(), 1);
            p.frameCount = 0;

            int32_t r = 0, g = 0, b = 0;
            records::GameRelatedMod::splitRGB(profile->color(), r, g, b);
            // Each channel is shifted from the profile colour by 15 times a number drawn by
            // randomLong(5, -5).
            const int32_t dr = 15 * randomLong(5, -5);
            const int32_t dg = 15 * randomLong(5, -5);
            const int32_t db = 15 * randomLong(5, -5);
            p.red = clampChannel(r + dr);
            p.green = clampChannel(g + dg);
            p.blue = clampChannel(b + db);
            // Packs the channels with red in the lowest byte: red 1, green 2, blue 3 gives 1 + 512
            // + 196608 = 197120.
            p.colour = p.red + 256 * p.green + 65536 * p.blue;

            p.direction = Direction::PlusZ;
            p.hasNitro = ev->nitroAbility();
            // Without the nitro ability, the nitro fields keep their PlayerRecord defaults.
            if (p.hasNitro) {
                p.nitro = ev->maximumNitro();
                p.nitroDrop = ev->nitroDrop();
                p.maxNitro = ev->maximumNitro();
                p.nitroBoost = ev->nitroBoost();
                p.nitroEnabled = true;
            }
            p.score = 0;
            p.frags = 0;
            p.speed = 0;
            p.speedDropPerTurn = std::max(ev->speedDropPerTurn(), 1);
            p.maximumSpeed = ev->maximumSpeed();
            p.height3D = 0;
            p.state = PlayerState::Respawning;
            p.isHuman = profile->human();
            p.keyStack = 0;
            p.name = profile->name();
            p.teamNumber = static_cast<int16_t>(profile->teamNumber());
        }
        flagCarrier_ = -1;
        respawnAll_ = false;
        // Room for the killer's name a death writes, made now so that a step allocates nothing.
        std::size_t longestName = 0;
        for (const PlayerRecord& p : players_) longestName = std::max(longestName, p.name.size());
        for (PlayerRecord& p : players_) p.killerName.reserve(longestName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int32_t Riders::PNumHumans() const {
    return static_cast<int32_t>(std::count_if(players_.begin(), players_.end(),
                                              [](const PlayerRecord& p) { return p.isHuman; }));
}

int32_t Riders::GetNumDying(int32_t num_players) const {
    int32_t n = 0;
    for (int32_t i = 1; i <= num_players; ++i)
        if (rec(i).state == PlayerState::Dying) ++n;
    return n;
}

// Starts from rider 1 and checks at most the riders that exist; returns 0 when there are none.
int16_t Riders::GetTeamNumMax(int32_t num_players) const {
    if (players_.empty()) return 0;
    int16_t best = rec(1).teamNumber;
    for (int32_t i = 2; i <= std::min(num_players, PNumPlayers()); ++i) best = std::max(best, rec(i).teamNumber);
    return best;
}

// Adds speed squared divided by 1.5, rounded to nearest with halves to even and then saturated.
// Speed 2 adds 4 / 1.5 = 2.67, which rounds to 3; speed 3 adds exactly 6. The square is taken in
// 64 bits.
void Riders::IncScore(int32_t index) {
    PlayerRecord& p = rec(index);
    const double square = static_cast<double>(static_cast<int64_t>(p.speed) * p.speed);
    p.score = nearestScore(square / 1.5 + p.score);
}

void Riders::AddScore(int32_t index, int32_t amount) {
    rec(index).score = addScore(rec(index).score, amount);
}

// Moves the stored scale one step toward GoalScale. A dying rider moves 15% of the gap either way;
// otherwise growing takes 25% and shrinking 3.5%. From 1.0, the next scale is 1.25 toward 2.0, or
// 0.965 toward 0.0.
float Riders::CalculateScale(int32_t index, float GoalScale) {
    PlayerRecord& p = rec(index);
    const float diff = GoalScale - p.scale;
    if (diff == 0) return p.scale;
    const bool growing = diff >= 0;
    double step;
    if (p.state == PlayerState::Dying) step = diff * 0.15;
    else step = diff > 0 ? diff * 0.25 : diff * 0.035;
    float next = static_cast<float>(p.scale + step);
    // Stops the scale at the goal rather than letting a step carry it past.
    if ((growing && next > GoalScale) || (!growing && next < GoalScale)) next = GoalScale;
    p.scale = next;
    return next;
}

void Riders::FalseMatchWinner(int32_t num_players) {
    for (int32_t i = 1; i <= num_players; ++i) rec(i).matchWinner = false;
}

// Stores Int(UpperLimit * rnd() + LowerLimit) as the explosion number, raised to 1 when the result
// is below 1.
void Riders::SetRndExpNum(int32_t index, int16_t LowerLimit, int16_t UpperLimit) {
    reseedFromClock();
    const double n = kelvo::Int(UpperLimit * static_cast<double>(rnd()) + LowerLimit);
    rec(index).explosionNumber = n < 1 ? 1 : static_cast<int32_t>(n);
}

void Riders::DecNitro(int32_t index) {
    PlayerRecord& p = rec(index);
    // Nitro is not floored here and can fall below zero; setAttemptToSetNitro then reports no
    // nitro.
    if (p.hasNitro) p.nitro -= p.nitroDrop;
}

void Riders::SetNitro(int32_t index, float val) {
    PlayerRecord& p = rec(index);
    // Caps the value at the rider's maximum; riders without the nitro ability are left unchanged.
    if (p.hasNitro) p.nitro = val > p.maxNitro ? p.maxNitro : val;
}

void Riders::setAttemptToSetNitro(int32_t index) {
    PlayerRecord& p = rec(index);
    // Changes isNitro only while nitro is enabled, setting it true only when some nitro remains
    // above zero.
    if (p.nitroEnabled) p.isNitro = p.nitro > 0;
}

// Fires when the stack is 0. Once IncKeyStack carries the stack past 20, it is reset to 0 and
// fires again, so a held key fires first and then every 21 increments.
bool Riders::IsKeyStackTrigger(int32_t index) {
    PlayerRecord& p = rec(index);
    if (p.keyStack > 20) p.keyStack = 0;
    return p.keyStack == 0;
}

// Steps the spectator to the next riding rider after the one watched, wrapping back to 1; a
// watched number out of range also restarts at 1. When nobody is riding, it returns at once, since
// the loop would otherwise never end. If the watched rider is the only one riding, the loop comes
// back to it.
void Riders::MoveRNDSpectatorView(int32_t num_players, int32_t index) {
    num_players = std::min(num_players, PNumPlayers());
    bool anyRiding = false;
    for (int32_t i = 1; i <= num_players && !anyRiding; ++i)
        anyRiding = rec(i).state == PlayerState::Riding;
    if (!anyRiding) return;
    int32_t& watched = rec(index).spectatedPlayer;
    do {
        watched += 1;
        if (watched > num_players || watched < 1) watched = 1;
    } while (rec(watched).state != PlayerState::Riding);
}

void Riders::SetRNDSpectatorView(int32_t index, bool UseKillerIndex) {
    const int32_t n = PNumPlayers();
    auto randomRider = [n] { return static_cast<int32_t>(kelvo::Int(rnd() * static_cast<double>(n) + 1)); };
    PlayerRecord& p = rec(index);
    if (!UseKillerIndex) {
        p.spectatedPlayer = randomRider();
    } else {
        // A killer index of 0 falls back to a random rider.
        p.spectatedPlayer = p.killerIndex;
        if (p.spectatedPlayer == 0) p.spectatedPlayer = randomRider();
    }
    // The rider chosen above is only where the search starts; the spectator ends on the next
    // riding rider after it.
    MoveRNDSpectatorView(n, index);
}

// Returns the one rider with the most frags, or -1 when the top is shared or not above 0. Frags 3,
// 3, 1 give -1; frags 3, 2, 1 give rider 1.
int32_t Riders::calculateNewMutant() const {
    int32_t best = -1, bestFrags = 0;
    bool shared = false;
    for (int32_t i = 1; i <= PNumPlayers(); ++i) {
        const int32_t f = rec(i).frags;
        if (best == -1 || f > bestFrags) {
            best = i; bestFrags = f; shared = false;
        } else if (f == bestFrags) {
            shared = true;
        }
    }
    return (best == -1 || shared || bestFrags <= 0) ? -1 : best;
}

void Riders::calculateNewMutantAuto() { flagCarrier_ = calculateNewMutant(); }

// Returns the one rider with the fewest frags, which may be zero or negative; returns -1 when the
// lowest is shared or there are no riders.
int32_t Riders::getBottomFeeder() const {
    int32_t best = -1, bestFrags = 0;
    bool shared = false;
    for (int32_t i = 1; i <= PNumPlayers(); ++i) {
        const int32_t f = rec(i).frags;
        if (best == -1 || f < bestFrags) {
            best = i; bestFrags = f; shared = false;
        } else if (f == bestFrags) {
            shared = true;
        }
    }
    return shared ? -1 : best;
}

// Slot 0 is unused, and riders whose team is outside 1..4 add to no sum.
std::array<int32_t, 5> Riders::teamFrags(int32_t num_players) const {
    std::array<int32_t, 5> sums{};
    for (int32_t i = 1; i <= num_players; ++i) {
        const int16_t t = rec(i).teamNumber;
        if (t >= 1 && t <= 4) sums[t] += rec(i).frags;
    }
    return sums;
}

bool Riders::allPlayersOut() const {
    for (const PlayerRecord& p : players_)
        if (p.state != PlayerState::Out && p.state != PlayerState::Spectating) return false;
    return true;
}

// Clamps num_players to the riders that exist and writes it back, then fills order[1..n] with
// 1..n. It then makes n swaps of two randomly drawn positions, where a position swapped with
// itself changes nothing.
void Riders::shuffleOrder(int32_t& num_players, std::vector<int32_t>& order) const {
    num_players = std::clamp(num_players, 0, PNumPlayers());
    order.resize(static_cast<std::size_t>(num_players) + 1);
    for (int32_t k = 1; k <= num_players; ++k) order[k] = k;
    for (int32_t k = 1; k <= num_players; ++k) {
        const int32_t a = randomLong(num_players, 1);
        const int32_t b = randomLong(num_players, 1);
        std::swap(order[a], order[b]);
    }
}

std::vector<ScoreBoardRow> Riders::scoreBoardRows(int32_t num_players) const {
    std::vector<ScoreBoardRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(num_players, 0)));
    for (int32_t i = 1; i <= num_players; ++i) {
        const PlayerRecord& p = rec(i);
        rows.push_back({i, p.score, p.name, p.frags, p.colour});
    }
    // Selection sort, most frags first; a later row replaces the pick only with more frags.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        std::size_t m = r;
        for (std::size_t k = r + 1; k < rows.size(); ++k)
            if (rows[k].frags > rows[m].frags) m = k;
        if (m != r) std::swap(rows[r], rows[m]);
    }
    return rows;
}

// Reports the lowest-numbered rider carrying the mark; winner is left untouched when no rider has
// it.
bool Riders::getMatchWinner(int32_t& winner, int32_t num_players) const {
    for (int32_t i = 1; i <= num_players; ++i)
        if (rec(i).matchWinner) {
            winner = i;
            return true;
        }
    return false;
}

}  // namespace kelvo::match
